#pragma once
// The script value and its counted handle.
//
// Representation on this 64-bit machine: a value is a 32-bit type word and an
// 8-byte payload (16 bytes in all), so that the payload can hold a pointer.
// The type word keeps the layout scripts depend on: bits 0-3 the tag, bit 6
// the finalize mark, bits 7-31 the reference count in steps of 128 (only
// meaningful in an object's own embedded value). Immediate payloads (Int,
// Float, up to three string bytes) use the low bytes of the payload and keep
// the rest zero, so that raw equality is "same tag, same 8 payload bytes".
// Int stays 32-bit with wrap-around and Float stays 32-bit single precision.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace moss {

class RefCountingBase;
class Base;
class Class;
class String;
class Array;
class Map;
class Values;
class AnyRef;
class VMInterface;

enum Tag : std::uint32_t {
  TAG_NULL = 0,
  TAG_UNDEFINED = 1,
  TAG_FALSE = 2,
  TAG_TRUE = 3,
  TAG_INT = 4,
  TAG_FLOAT = 5,
  TAG_SMALL_STRING = 6,  // up to three bytes inside the value
  TAG_BASE = 7,          // plain object; its class is its own class field
  TAG_STRING = 8,        // heap String
  TAG_ARRAY = 9,
  TAG_VALUES = 10,
  TAG_TREE_NODE = 11,
  TAG_NATIVE_METHOD = 12,
  TAG_NATIVE_FUN = 13,
  TAG_IVAR_READER = 14,
  TAG_IVAR_WRITER = 15,
};

inline constexpr std::uint32_t kTagMask = 0xF;
inline constexpr std::uint32_t kFinalizeMark = 0x40;
inline constexpr std::uint32_t kRefCountUnit = 128;
// A count that reached the top of its 25 bits stays there: the object is
// pinned for the rest of the environment instead of wrapping into "dead".
inline constexpr std::uint32_t kRefCountPinned = 0xFFFFFF80u;
inline constexpr int kSmallStringMax = 3;

// Member accessibility.
enum Accessibility : int { KIND_PUBLIC = 0, KIND_PROTECTED = 1, KIND_PRIVATE = 2 };

// One script value, uncounted: copying it never touches a reference count.
class Any {
 public:
  constexpr Any() : type_(TAG_NULL), payload_{} {}
  Any(int value) : type_(TAG_INT), payload_{} { payload_.i = value; }
  Any(float value) : type_(TAG_FLOAT), payload_{} { payload_.f = value; }
  Any(double value) : Any(static_cast<float>(value)) {}
  Any(bool value) : type_(value ? TAG_TRUE : TAG_FALSE), payload_{} {}
  // A value naming an object under the object's own tag.
  explicit Any(const RefCountingBase* object);
  Any(const char*) = delete;  // strings allocate: use make_string
  // Without this a pointer to any type whose definition is not in sight would
  // quietly become a Bool.
  Any(const void*) = delete;

  static constexpr Any with_tag(Tag tag) { Any a; a.type_ = tag; return a; }

  Tag tag() const { return static_cast<Tag>(type_ & kTagMask); }
  std::uint32_t type_word() const { return type_; }
  bool is_ref() const { return tag() >= TAG_BASE; }
  bool is_null() const { return tag() == TAG_NULL; }
  bool is_undefined() const { return tag() == TAG_UNDEFINED; }
  bool is_int() const { return tag() == TAG_INT; }
  bool is_float() const { return tag() == TAG_FLOAT; }
  bool is_number() const { return tag() == TAG_INT || tag() == TAG_FLOAT; }
  bool is_string() const { return tag() == TAG_SMALL_STRING || tag() == TAG_STRING; }
  bool is_object() const { return tag() == TAG_BASE; }
  // Truthiness: everything above false is true (Int 0, Float 0.0 and "" too).
  bool is_true() const { return tag() > TAG_FALSE; }

  // Raw payload access; meaningful only under the matching tag.
  int ivalue() const { return payload_.i; }
  float fvalue() const { return payload_.f; }
  std::uint64_t raw_payload() const { return payload_.raw; }
  std::uint32_t payload32() const { return static_cast<std::uint32_t>(payload_.raw); }
  RefCountingBase* object() const { return is_ref() ? payload_.p : nullptr; }
  // The object of a tag-7 value, null otherwise.
  Base* base() const { return tag() == TAG_BASE ? payload_.b : nullptr; }

  // Numeric access without method calls.
  int as_int() const;
  float as_float() const;

  // Bytes and byte size of a String value (inline or heap); the bytes of an
  // inline string are the payload itself and stay valid while the value does.
  const char* string_data() const;
  int string_size() const;

  // The class a value answers to: the object's class field for tag 7, the
  // class bound to the tag otherwise.
  Class* class_of() const;

  // Adds delta counts to the object a reference names (collector visits).
  void visit(int delta) const;

  // ---- operations that may call script code (see ValueOps.cpp) ----
  AnyRef member(const Any& primary, const Any& secondary = with_tag(TAG_UNDEFINED),
                bool search_ancestors = true, int* accessibility = nullptr) const;
  void define(const Any& primary, const Any& value, const Any& secondary = with_tag(TAG_UNDEFINED),
              int accessibility = KIND_PUBLIC) const;
  AnyRef owner() const;
  void set_owner(const Any& owner) const;
  bool is(const Any& klass) const;
  bool is(const Class* klass) const;
  // Runs a call already prepared on the interpreter.
  void invoke(VMInterface& vm) const;
  void invoke_member(VMInterface& vm, const Any& primary, const Any& secondary = with_tag(TAG_UNDEFINED),
                     bool search_ancestors = true, bool no_error = false) const;
  AnyRef call() const;
  AnyRef call(const Any& a1) const;
  AnyRef call(const Any& a1, const Any& a2) const;
  AnyRef call(const Any& a1, const Any& a2, const Any& a3) const;
  AnyRef call(const Any& a1, const Any& a2, const Any& a3, const Any& a4) const;
  AnyRef call_method(const Any& name) const;
  AnyRef call_method(const Any& name, const Any& a1) const;
  AnyRef call_method(const Any& name, const Any& a1, const Any& a2) const;
  AnyRef call_method(const Any& name, const Any& a1, const Any& a2, const Any& a3) const;

  int to_i() const;
  float to_f() const;
  AnyRef to_s() const;
  AnyRef to_array() const;
  AnyRef to_map() const;
  AnyRef object_name() const;
  AnyRef object_name_list() const;
  AnyRef serial_save() const;
  void serial_load(const Any& saved) const;

 protected:
  friend class RefCountingBase;
  friend class AnyRef;
  friend Any make_small_string(const char* bytes, int size);

  void add_ref_if_object() const;
  void release_if_object() const;

  std::uint32_t type_;
  union Payload {
    std::int32_t i;
    float f;
    char s[8];
    RefCountingBase* p;
    // The same pointer read as a Base: a Base begins with its only base
    // class, so for tag 7 both name one address.
    Base* b;
    // Set whole before an Int, a Float or inline bytes fill its low bytes:
    // braces alone set only a union's first member, the Int's four bytes,
    // and left the rest whatever the memory held before. Then a computed
    // Int missed the equal constant among a Map's keys (a switch's cases)
    // in one compiler's build and not in another's.
    std::uint64_t raw = 0;
  } payload_;
};

// Identity: same tag (low four bits) and same payload; no coercion.
inline bool raw_equal(const Any& a, const Any& b) {
  return a.tag() == b.tag() && a.raw_payload() == b.raw_payload();
}

inline constexpr Any null_value() { return Any(); }
inline constexpr Any undefined_value() { return Any::with_tag(TAG_UNDEFINED); }
// The empty string: an inline string with no bytes.
inline constexpr Any empty_string() { return Any::with_tag(TAG_SMALL_STRING); }

// An inline string of the bytes before the first zero byte among the first
// `size` (at most three) bytes.
Any make_small_string(const char* bytes, int size);

// A value that owns one reference to the object it names.
class AnyRef : public Any {
 public:
  AnyRef() = default;
  AnyRef(const Any& value) : Any(value) { add_ref_if_object(); }
  AnyRef(const AnyRef& other) : Any(other) { add_ref_if_object(); }
  AnyRef(AnyRef&& other) noexcept : Any(other) { other.type_ = TAG_NULL; other.payload_.raw = 0; }
  AnyRef(int value) : Any(value) {}
  AnyRef(float value) : Any(value) {}
  AnyRef(double value) : Any(value) {}
  AnyRef(bool value) : Any(value) {}
  AnyRef(const char*) = delete;
  ~AnyRef() { release_if_object(); }

  AnyRef& operator=(const Any& value) {
    value.add_ref_if_object();
    release_if_object();
    Any::operator=(value);
    return *this;
  }
  AnyRef& operator=(const AnyRef& value) { return *this = static_cast<const Any&>(value); }
  AnyRef& operator=(AnyRef&& value) noexcept {
    if (this != &value) {
      release_if_object();
      Any::operator=(value);
      value.type_ = TAG_NULL;
      value.payload_.raw = 0;
    }
    return *this;
  }

  // Takes the first reference of a freshly constructed plain object: sets its
  // class and registers it with the collector (count 1, owned by the result).
  static AnyRef adopt(Base* object, Class* klass);
  // The same for an object whose tag (8-15) decides its class.
  static AnyRef adopt(RefCountingBase* object);
};

}  // namespace moss

// Completes the inline counting operations above.
#include "script/runtime/RefCountingBase.h"
