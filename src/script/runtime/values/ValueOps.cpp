// Operations on any script value: member access through the caches, class
// tests, calls from native code and the conversions.

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "script/runtime/values/Array.h"
#include "script/runtime/interp/NativeStack.h"
#include "script/runtime/objects/Class.h"
#include "script/runtime/Environment.h"
#include "script/runtime/Errors.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/interp/NativeLevel.h"
#include "script/runtime/values/String.h"
#include "script/runtime/values/Values.h"
#include "script/runtime/interp/ScriptCall.h"

namespace moss {
namespace {

// Returns an owned copy, because callers pass temporaries such as object_name() whose bytes vanish
// with the expression. A value that is not a String gives an empty text.
std::string text_of(const Any& s) { return std::string(string_view_of(s)); }

// Names the member as class, "::", primary and, when a secondary is given, "#" and its name, as in
// "Point::move#2". A value without a class shows "?" in place of the class name.
void raise_undefined_member(const Any& value, const Any& primary, const Any& secondary) {
  Class* c = value.class_of();
  std::string name = c ? text_of(Any(c).object_name()) : std::string("?");
  name += "::";
  name += text_of(primary);
  if (!secondary.is_undefined()) {
    name += "#";
    name += text_of(secondary.object_name());
  }
  AnyRef object = make_string(name);
  raise_error(ErrorKind::UnsupportedError, "MRE1015", {{"object", object}});
}

// Relies on the order of the Tag values: everything from TAG_NATIVE_METHOD upward counts as
// callable. Any::owner makes the same test, so a new tag's position affects both.
bool callable_tag(Tag tag) { return tag == TAG_BASE || tag >= TAG_NATIVE_METHOD; }

// The classes whose variables serial_save and serial_load visit: the
// ancestors of the value's class, then the class itself.
std::vector<AnyRef> serial_classes(const Any& value) {
  // Ancestors come first, so on loading a class's own serial_load runs after those of its
  // ancestors. A value without a class gives an empty list, and nothing is saved or restored for
  // it.
  std::vector<AnyRef> classes;
  Class* c = value.class_of();
  if (!c) return classes;
  AnyRef ancestors = c->ancestors();
  if (Array* list = as_array(ancestors))
    for (int i = 0; i < list->size(); ++i) classes.emplace_back(list->at(i));
  classes.emplace_back(Any(c));
  return classes;
}

// An owner is asked which of its members holds a value whatever kind of
// object it is; only scope objects (classes among them) have members.
const Frame* owner_with_members(const Any& owner) {
  const Base* object = owner.base();
  return object ? dynamic_cast<const Frame*>(object) : nullptr;
}

bool declares_variables(Class* c) {
  return c->class_record() && c->class_record()->instance_variable_count > 0 && as_class(c->code());
}

}  // namespace

// The default for objects with no call of their own: the call operator is looked up as a member of
// the object's class and invoked with the object as self.
void RefCountingBase::call(VMInterface& vm) { self_value().invoke_member(vm, operator_name(OP_NAME_CALL)); }

// Only searches that include ancestors go through the member cache; an own-members search, or one
// without an environment, asks the object directly, and do_not_cache is then ignored because
// nothing is stored. For values other than TAG_BASE the answer is undefined and accessibility is
// left untouched.
AnyRef Any::member(const Any& primary, const Any& secondary, bool search_ancestors, int* accessibility) const {
  if (tag() != TAG_BASE) return undefined_value();
  ScriptEnvironment* env = environment();
  if (search_ancestors && env) return env->member_cache.lookup(*this, primary, secondary, accessibility);
  AnyRef keep = *this;
  bool do_not_cache = false;
  int found = KIND_PUBLIC;
  AnyRef result = keep.object()->lookup_member(primary, secondary, search_ancestors, &found, &do_not_cache);
  if (accessibility) *accessibility = found;
  return result;
}

void Any::define(const Any& primary, const Any& value, const Any& secondary, int accessibility) const {
  if (tag() == TAG_BASE) object()->define(primary, value, secondary, accessibility);
}

AnyRef Any::owner() const {
  if (tag() == TAG_BASE || tag() >= TAG_NATIVE_METHOD) return object()->owner();
  return null_value();
}

void Any::set_owner(const Any& owner) const {
  if (is_ref()) object()->set_owner(owner);
}

// A klass that is not a class must stop here: passed on as null, it would equal the null
// class_of() of a value without a class and answer true.
bool Any::is(const Any& klass) const {
  Class* k = as_class(klass);
  return k && is(k);
}

bool Any::is(const Class* klass) const {
  Class* c = class_of();
  // The exact class is settled by pointer before the environment is fetched; only real ancestor
  // questions reach is_cache, or is_inherited when there is no environment.
  if (c == klass) return true;
  if (!c || !klass) return false;
  ScriptEnvironment* env = environment();
  if (!env) return c->is_inherited(klass);
  return env->is_cache.is(c, const_cast<Class*>(klass));
}

void Any::invoke(VMInterface& vm) const {
  if (callable_tag(tag())) {
    // Holds a count during the call, since the called code may drop the last other reference to
    // this object.
    AnyRef keep = *this;
    keep.object()->call(vm);
    // An object that neither answered nor left an exception pending did not take the call, and
    // this is reported as a missing call operator. Testing the exception too keeps that report
    // from being raised on top of the first error.
    if (vm.call_answered() || vm.has_pending_exception()) return;
  }
  raise_undefined_member(*this, operator_name(OP_NAME_CALL), undefined_value());
}

// Looks the member up on the value's class, not on the value, so calling a member of a class
// object searches that object's own class. no_error silences only a missing member; errors raised
// by the member itself still come through.
void Any::invoke_member(VMInterface& vm, const Any& primary, const Any& secondary, bool search_ancestors,
                        bool no_error) const {
  AnyRef keep = *this;
  Class* c = class_of();
  AnyRef found = c ? Any(c).member(primary, secondary, search_ancestors) : AnyRef(undefined_value());
  if (found.is_undefined()) {
    if (!no_error) raise_undefined_member(*this, primary, secondary);
    return;
  }
  // The member is invoked with nothing but vm, so self has to be set there before the call.
  vm.set_call_self(keep);
  found.invoke(vm);
}

// Calls from native code into script: one result slot is requested and self is null. Without a
// current VM the answer is null and nothing runs. The overloads below differ only in the arguments
// they add, in order.
AnyRef Any::call() const {
  VMInterface* vm = current_vm_interface();
  if (!vm) return null_value();
  ScriptCall call(*vm, 1, null_value());
  call.invoke(*this);
  return call.result(0);
}

AnyRef Any::call(const Any& a1) const {
  VMInterface* vm = current_vm_interface();
  if (!vm) return null_value();
  ScriptCall call(*vm, 1, null_value());
  call.arg(a1);
  call.invoke(*this);
  return call.result(0);
}

AnyRef Any::call(const Any& a1, const Any& a2) const {
  VMInterface* vm = current_vm_interface();
  if (!vm) return null_value();
  ScriptCall call(*vm, 1, null_value());
  call.arg(a1).arg(a2);
  call.invoke(*this);
  return call.result(0);
}

AnyRef Any::call(const Any& a1, const Any& a2, const Any& a3) const {
  VMInterface* vm = current_vm_interface();
  if (!vm) return null_value();
  ScriptCall call(*vm, 1, null_value());
  call.arg(a1).arg(a2).arg(a3);
  call.invoke(*this);
  return call.result(0);
}

AnyRef Any::call(const Any& a1, const Any& a2, const Any& a3, const Any& a4) const {
  VMInterface* vm = current_vm_interface();
  if (!vm) return null_value();
  ScriptCall call(*vm, 1, null_value());
  call.arg(a1).arg(a2).arg(a3).arg(a4);
  call.invoke(*this);
  return call.result(0);
}

// Unlike call, self is this value and the target is found by name on its class. A missing member
// is handled by invoke_member in ScriptCall, and without a current VM the answer is null.
AnyRef Any::call_method(const Any& name) const {
  VMInterface* vm = current_vm_interface();
  if (!vm) return null_value();
  ScriptCall call(*vm, 1, *this);
  call.invoke_member(*this, name);
  return call.result(0);
}

AnyRef Any::call_method(const Any& name, const Any& a1) const {
  VMInterface* vm = current_vm_interface();
  if (!vm) return null_value();
  ScriptCall call(*vm, 1, *this);
  call.arg(a1);
  call.invoke_member(*this, name);
  return call.result(0);
}

AnyRef Any::call_method(const Any& name, const Any& a1, const Any& a2) const {
  VMInterface* vm = current_vm_interface();
  if (!vm) return null_value();
  ScriptCall call(*vm, 1, *this);
  call.arg(a1).arg(a2);
  call.invoke_member(*this, name);
  return call.result(0);
}

AnyRef Any::call_method(const Any& name, const Any& a1, const Any& a2, const Any& a3) const {
  VMInterface* vm = current_vm_interface();
  if (!vm) return null_value();
  ScriptCall call(*vm, 1, *this);
  call.arg(a1).arg(a2).arg(a3);
  call.invoke_member(*this, name);
  return call.result(0);
}

// Null and numbers are converted here; everything else, Strings and booleans included, is asked
// through its script to_i. An answer that is not a number becomes 0, so callers get an int in
// every case.
int Any::to_i() const {
  switch (tag()) {
    case TAG_NULL: return 0;
    case TAG_INT: case TAG_FLOAT: return as_int();
    default: {
      AnyRef r = call_method(make_interned("to_i"));
      return r.is_number() ? r.as_int() : 0;
    }
  }
}

float Any::to_f() const {
  switch (tag()) {
    case TAG_NULL: return 0.0f;
    case TAG_INT: case TAG_FLOAT: return as_float();
    default: {
      AnyRef r = call_method(make_interned("to_f"));
      return r.is_number() ? r.as_float() : 0.0f;
    }
  }
}

// Simple values are formatted natively and Strings are returned as they are. Objects answer
// through their script to_s, where a result that is not a String becomes null, so a caller must be
// ready for null.
AnyRef Any::to_s() const {
  char buffer[64];
  switch (tag()) {
    case TAG_NULL: return make_string("null");
    case TAG_UNDEFINED: return make_string("undefined");
    case TAG_FALSE: return make_string("false");
    case TAG_TRUE: return make_string("true");
    case TAG_INT: {
      // What "%d" prints, without the printf machinery.
      const auto end = std::to_chars(buffer, buffer + sizeof buffer, payload_.i).ptr;
      // to_chars writes no closing zero, so the size is passed. The longest Int, -2147483648,
      // takes 11 of the 64 bytes.
      return make_string(buffer, static_cast<int>(end - buffer));
    }
    case TAG_FLOAT:
      // Six significant digits: 0.5 prints as "0.5" and 1234567 as "1.23457e+06", so the text does
      // not always read back as the same Float.
      std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(payload_.f));
      return make_string(buffer);
    case TAG_SMALL_STRING: case TAG_STRING: return *this;
    default: {
      // Nested containers print through here natively: bounded like calls.
      NativeLevel level;
      // When no further level can be entered, the script method is not called and the text is
      // null.
      if (!level.entered()) return null_value();
      AnyRef r;
      with_stack_room([&] { r = call_method(make_interned("to_s")); });
      return r.is_string() ? r : AnyRef(null_value());
    }
  }
}

// An Array is returned as the same object, not as a copy, so changes through the result reach the
// original. Other values are asked through op_to_array, and an answer of another kind becomes
// null; to_map follows the same pattern.
AnyRef Any::to_array() const {
  if (as_array(*this)) return *this;
  AnyRef r = call_method(make_interned("op_to_array"));
  return as_array(r) ? r : AnyRef(null_value());
}

AnyRef Any::to_map() const {
  if (as_map(*this)) return *this;
  AnyRef r = call_method(make_interned("op_to_map"));
  return as_map(r) ? r : AnyRef(null_value());
}

// Builds a path outward through the owners by recursion: a member "run" with secondary 2 in an
// owner named "App" gives "App::run#2". Without an owner that knows the value, the definition name
// is used, then the fallbacks below.
AnyRef Any::object_name() const {
  switch (tag()) {
    case TAG_NULL: case TAG_UNDEFINED: case TAG_FALSE: case TAG_TRUE: case TAG_INT: case TAG_FLOAT:
    case TAG_SMALL_STRING: case TAG_STRING:
      return to_s();
    default: break;
  }
  AnyRef keep = *this;
  AnyRef owner_value = owner();
  if (const Frame* owner_object = owner_with_members(owner_value)) {
    // The owner may no longer hold this value, or hold it under no name; the answer is then no
    // Values pair and the object's own name is tried.
    AnyRef pair = owner_object->member_name_of(*this);
    if (Values* names = as_values(pair)) {
      std::string name = text_of(owner_value.object_name());
      name += "::";
      name += text_of(names->at(0));
      AnyRef secondary = names->at(1);
      if (!secondary.is_undefined()) {
        name += "#";
        name += text_of(secondary.object_name());
      }
      if (!name.empty()) return make_string(name);
    }
  }
  AnyRef own = keep.object()->definition_name();
  // Null here marks an object without a definition name, described by its class as "(instance of
  // Point)". An empty name is different: it falls through to the source position.
  if (own.is_null()) {
    Class* c = class_of();
    std::string name = "(instance of ";
    if (c) name += text_of(Any(c).object_name());
    name += ")";
    return make_string(name);
  }
  if (own.is_string() && own.string_size() > 0) return own;
  // A class without a name: where it was defined, when that is known.
  if (Class* c = as_class(*this)) {
    Class* code = as_class(c->code());
    if (code) {
      AnyRef position = code->source_position(c->scope() ? c->scope()->pc : 0);
      if (position.is_string() && position.string_size() > 0) return position;
    }
  }
  return make_string("?");
}

// Gives the same path as object_name in pieces, outermost first, each a pair of primary and
// secondary. The recursion ends at a value without an owner, which contributes a pair only when it
// is a class. An owner that does not know the value adds nothing, so the list can be shorter than
// the chain.
AnyRef Any::object_name_list() const {
  AnyRef keep = *this;
  AnyRef owner_value = owner();
  if (owner_value.is_null() || owner_value.is_undefined()) {
    AnyRef list = make_array();
    if (Class* c = as_class(*this)) as_array(list)->push_back(make_values({c->definition_name(), null_value()}));
    return list;
  }
  AnyRef list = owner_value.object_name_list();
  const Frame* owner_object = owner_with_members(owner_value);
  Array* names = as_array(list);
  if (owner_object && names) {
    AnyRef pair = owner_object->member_name_of(*this);
    if (!pair.is_null()) names->push_back(pair);
  }
  return list;
}

// Returns a Map from each class to its part of the state. A class's own serial_save decides its
// part; otherwise its declared variables are stored by name.
AnyRef Any::serial_save() const {
  AnyRef keep = *this;
  AnyRef saved = make_map();
  AnyRef serial_save_name = make_interned("serial_save");
  for (const AnyRef& class_value : serial_classes(*this)) {
    Class* c = as_class(class_value);
    // A builtin class binds its natives lazily; serial_save may be one of them.
    c->bind_all();
    // Only the class's own member is asked for: an inherited serial_save gets its turn with the
    // ancestor that defines it, and a full search would run it again for each descendant.
    AnyRef own = c->own_member(serial_save_name, undefined_value());
    AnyRef entry;
    if (!own.is_undefined()) {
      VMInterface* vm = current_vm_interface();
      if (vm) {
        ScriptCall call(*vm, 1, keep);
        call.invoke(own);
        entry = call.result(0);
      }
    } else if (is_object() && declares_variables(c)) {
      entry = make_map();
      const ClassRecord* record = c->class_record();
      for (int i = 0; i < record->instance_variable_count; ++i) {
        AnyRef value = keep.base()->instance_variables()->variable(record, i);
        // Keyed by name, so loading does not depend on the slot order at the time of saving.
        as_map(entry)->insert(c->instance_variable_name(i), value);
      }
    }
    // Inserted even when the class had nothing to save, so each visited class has a key.
    as_map(saved)->insert(class_value, entry);
  }
  return saved;
}

void Any::serial_load(const Any& saved_value) const {
  // Both values are held for the whole walk, because a script serial_load may release the caller's
  // references.
  AnyRef keep = *this, saved = saved_value;
  Map* by_class = as_map(saved);
  AnyRef serial_load_name = make_interned("serial_load");
  for (const AnyRef& class_value : serial_classes(*this)) {
    Class* c = as_class(class_value);
    AnyRef entry = by_class ? by_class->find_value(class_value) : AnyRef(undefined_value());
    c->bind_all();
    AnyRef own = c->own_member(serial_load_name, undefined_value());
    if (!own.is_undefined()) {
      if (VMInterface* vm = current_vm_interface()) {
        ScriptCall call(*vm, 0, keep);
        // A class with its own serial_load receives its entry whatever it is, even when nothing
        // was saved for it, and must cope with that. No result is requested.
        call.arg(entry);
        call.invoke(own);
      }
      continue;
    }
    // Anything but a Map of variables restores nothing.
    Map* variables = as_map(entry);
    if (!is_object() || !variables || !declares_variables(c)) continue;
    const ClassRecord* record = c->class_record();
    for (int i = 0; i < record->instance_variable_count; ++i) {
      AnyRef value = variables->find_value(c->instance_variable_name(i));
      // Each declared variable is assigned whatever the lookup gave, so a name absent from the Map
      // does not keep its former value.
      keep.base()->instance_variables()->variable(record, i) = value;
    }
  }
}

}  // namespace moss
