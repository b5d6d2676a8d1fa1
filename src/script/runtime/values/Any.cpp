/*
 * Implements the parts of the script value that depend on its tag: number conversion, string
 * bytes, class lookup and the first registration of new objects. Inline strings live in the
 * payload and heap strings in a String, and the two string accessors hide that difference.
 */
#include "script/runtime/values/Any.h"

#include "script/runtime/objects/Base.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/ObjectRegistry.h"
#include "script/runtime/Environment.h"
#include "script/runtime/values/String.h"

namespace moss {

int Any::as_int() const {
  switch (tag()) {
    case TAG_INT: return payload_.i;
    case TAG_FLOAT: {
      // Truncation toward zero; out-of-range floats saturate instead of
      // being undefined behaviour.
      float f = payload_.f;
      // Only NaN differs from itself; it becomes 0.
      if (!(f == f)) return 0;
      // The bound is 2 to the 31st, exact as a float, so 3e9 gives 2147483647 while smaller values
      // reach the cast, where -7.9 gives -7.
      if (f >= 2147483648.0f) return 2147483647;
      if (f <= -2147483648.0f) return static_cast<int>(-2147483647 - 1);
      return static_cast<int>(f);
    }
    default: return 0;
  }
}

float Any::as_float() const {
  switch (tag()) {
    case TAG_INT: return static_cast<float>(payload_.i);
    case TAG_FLOAT: return payload_.f;
    default: return 0.0f;
  }
}

const char* Any::string_data() const {
  if (tag() == TAG_STRING) return static_cast<const String*>(payload_.p)->data();
  return payload_.s;
}

int Any::string_size() const {
  if (tag() == TAG_STRING) return static_cast<const String*>(payload_.p)->size();
  if (tag() != TAG_SMALL_STRING) return 0;
  // The length is not stored: the first zero byte or the limit of three ends the string.
  int n = 0;
  while (n < kSmallStringMax && payload_.s[n] != 0) ++n;
  return n;
}

Class* Any::class_of() const {
  if (tag() == TAG_BASE) return static_cast<Base*>(payload_.p)->get_class();
  if (Class* known = known_class_of_tag(tag())) return known;
  return class_of_tag(tag());
}

Any make_small_string(const char* bytes, int size) {
  // Starting from an all-zero payload keeps the unused bytes zero, which raw_equal relies on.
  Any a = empty_string();
  for (int i = 0; i < size && i < kSmallStringMax && bytes[i] != 0; ++i) a.payload_.s[i] = bytes[i];
  return a;
}

// Defaults for objects without members or an owner: definitions are ignored and lookups give
// undefined.
void RefCountingBase::define(const Any&, const Any&, const Any&, int) {}
AnyRef RefCountingBase::lookup_member(const Any&, const Any&, bool, int*, bool*) { return undefined_value(); }
AnyRef RefCountingBase::owner() const { return null_value(); }
void RefCountingBase::set_owner(const Any&) {}
AnyRef RefCountingBase::definition_name() const { return null_value(); }

AnyRef AnyRef::adopt(Base* object, Class* klass) {
  object->set_class(klass);
  return adopt(static_cast<RefCountingBase*>(object));
}

AnyRef AnyRef::adopt(RefCountingBase* object) {
  // Registering adds the count that the new handle owns.
  environment()->registry.register_object(object);
  AnyRef result;
  // Assigned through the Any base to skip the counting assignment, which would add a second count
  // that nobody releases.
  static_cast<Any&>(result) = Any(object);
  return result;
}

}  // namespace moss
