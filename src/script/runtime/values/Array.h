#pragma once
// The script's ordered list (tag 9): a counted object holding a value vector.
// Index rules: a negative index counts from the end; every violation raises
// "MRE1020" and leaves the Array unchanged.

#include <cstdint>

#include "script/runtime/RefCountingBase.h"
#include "script/runtime/values/ValueVector.h"

namespace moss {

class Array : public RefCountingBase {
 public:
  // Slots kept inside the object: an Array of up to this many values (every
  // sized literal) is one block, made, visited and freed without a second.
  static constexpr int kInlineSlots = 4;

  Array() : RefCountingBase(TAG_ARRAY) { values_.use_inline_slots(inline_slots_, kInlineSlots); }
  // `size` nulls; a negative size raises "MRE1020" and gives an empty Array.
  explicit Array(std::int64_t size);
  Array(const Any* values, int count);

  int size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }
  ValueVector& values() { return values_; }
  const ValueVector& values() const { return values_; }
  // Unchecked element access for native code that has checked the index.
  const AnyRef& at(int i) const { return values_[i]; }
  void set_at(int i, const Any& value) { values_[i] = value; }

  void resize(std::int64_t n);
  AnyRef op_at(int index) const;  // undefined when out of range
  void op_set_at(int index, const Any& value);
  void insert(int index, const Any& value);
  void push_back(const Any& value);
  void push_front(const Any& value);
  void erase(int index, int n = 1);
  void pop_back();
  void pop_front();
  AnyRef front() const;
  AnyRef back() const;
  AnyRef slice(int index, int n = 1) const;  // null when out of range
  AnyRef splice(int index, int n = 1);
  void clear();
  AnyRef clone() const;
  AnyRef cat(const Array& other) const;
  void cat_assign(const Array& other);
  bool op_eq(const Array& other) const;
  AnyRef join(const Any& separator) const;
  AnyRef to_s() const;

  void visit_members(int delta) override { values_.visit(delta); }

 protected:
  // For the subclasses that are Arrays under a tag of their own.
  explicit Array(Tag tag) : RefCountingBase(tag) { values_.use_inline_slots(inline_slots_, kInlineSlots); }

 private:
  // Index rule for op_at/op_set_at (size) and insert (size + 1); -1 when invalid.
  int checked_index(int index, int limit) const;
  // Rule for erase and slice: start by the element rule, then 0 <= n, i + n <= size.
  bool checked_range(int index, int n, int* start) const;

  ValueVector values_;
  // Raw memory: the vector constructs and destroys the values it holds here.
  alignas(AnyRef) unsigned char inline_slots_[kInlineSlots * sizeof(AnyRef)];
};

// A new Array value.
AnyRef make_array(std::int64_t size = 0);
// The Array of a tag-9 value or of a parse-tree node (tag 11, an Array
// subclass), null otherwise.
inline Array* as_array(const Any& value) {
  const Tag tag = value.tag();
  return tag == TAG_ARRAY || tag == TAG_TREE_NODE ? static_cast<Array*>(value.object()) : nullptr;
}

// Whether `push_back` sent to an Array (a public member found from Array's
// class) is still the built-in native, so that the interpreter may append
// inline. Answered once per member-cache stamp.
bool array_push_back_is_builtin();

}  // namespace moss
