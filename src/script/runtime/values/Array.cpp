/*
 * Implements the script's ordered list over one ValueVector. A script index passes through
 * checked_index or checked_range before the vector is touched, so a refused call changes nothing.
 * Larger operations build on smaller ones: splice is slice then erase, cat is clone then
 * cat_assign, and to_s wraps join. Comparing and joining call out to the elements, so they hold
 * counted handles and read the size again on each turn.
 */
#include "script/runtime/interp/NativeStack.h"
#include "script/runtime/values/Array.h"

#include <string>

#include "script/runtime/Allocator.h"
#include "script/runtime/Errors.h"
#include "script/runtime/interp/NativeLevel.h"
#include "script/runtime/values/String.h"

namespace moss {
namespace {

void raise_out_of_range() { raise_error(ErrorKind::RuntimeError, "MRE1020"); }
// A count must be at least 0: breaking that is the same range error.
void raise_negative_count() { raise_error(ErrorKind::RuntimeError, "MRE1020"); }

}  // namespace

Array::Array(std::int64_t size) : RefCountingBase(TAG_ARRAY) {
  // The vector must know its inline slots before upsize asks for room; up to four values then need
  // no second block.
  values_.use_inline_slots(inline_slots_, kInlineSlots);
  if (size < 0) {
    raise_negative_count();
    return;
  }
  values_.upsize(size);
}

Array::Array(const Any* values, int count) : RefCountingBase(TAG_ARRAY) {
  values_.use_inline_slots(inline_slots_, kInlineSlots);
  values_.upsize(count);
  for (int i = 0; i < count; ++i) values_[i] = values[i];
}

AnyRef make_array(std::int64_t size) { return AnyRef::adopt(new_object<Array>(size)); }

int Array::checked_index(int index, int limit) const {
  // Unsigned compare: only 0..limit-1 passes the fast path.
  if (static_cast<unsigned>(index) < static_cast<unsigned>(limit)) return index;
  if (index < 0) {
    // With limit 3, index -1 gives 2 and -3 gives 0, while -4 gives -1 and is refused.
    const std::int64_t from_end = static_cast<std::int64_t>(index) + limit;
    if (from_end >= 0) return static_cast<int>(from_end);
  }
  return -1;
}

bool Array::checked_range(int index, int n, int* start) const {
  const int i = checked_index(index, size());
  // The sum is taken in 64 bits, as i + n could overflow an int for a huge n. The index must name
  // an existing element even when n is 0, so an empty Array refuses every range.
  if (i < 0 || n < 0 || static_cast<std::int64_t>(i) + n > size()) return false;
  *start = i;
  return true;
}

void Array::resize(std::int64_t n) {
  if (n < 0) {
    raise_negative_count();
    return;
  }
  values_.resize(n);
}

AnyRef Array::op_at(int index) const {
  const int i = checked_index(index, size());
  if (i < 0) {
    raise_out_of_range();
    return undefined_value();
  }
  return values_[i];
}

void Array::op_set_at(int index, const Any& value) {
  const int i = checked_index(index, size());
  if (i < 0) {
    raise_out_of_range();
    return;
  }
  values_[i] = value;
}

void Array::insert(int index, const Any& value) {
  // The limit is size + 1 because a value may go after the last one. Negative indices count from
  // that extra place: with three values, -1 gives 3 and appends.
  const int i = checked_index(index, size() + 1);
  if (i < 0) {
    raise_out_of_range();
    return;
  }
  values_.insert(i, value);
}

void Array::push_back(const Any& value) { values_.push_back(value); }
void Array::push_front(const Any& value) { values_.insert(0, value); }

void Array::erase(int index, int n) {
  if (n < 0) {
    raise_negative_count();
    return;
  }
  int start;
  if (!checked_range(index, n, &start)) {
    raise_out_of_range();
    return;
  }
  values_.erase(start, n);
}

// On an empty Array the index is -1, which checked_index refuses, so this raises the range error.
void Array::pop_back() { erase(size() - 1, 1); }
void Array::pop_front() { erase(0, 1); }
AnyRef Array::front() const { return op_at(0); }
AnyRef Array::back() const { return op_at(size() - 1); }

AnyRef Array::slice(int index, int n) const {
  if (n == 0) return make_array();
  if (n < 0) {
    raise_negative_count();
    return null_value();
  }
  int start;
  if (!checked_range(index, n, &start)) {
    raise_out_of_range();
    return null_value();
  }
  return AnyRef::adopt(new_object<Array>(values_.data() + start, n));
}

AnyRef Array::splice(int index, int n) {
  // The copy must come first, since erase removes the values: on [a, b, c, d], splice(1, 2)
  // returns [b, c] and leaves [a, d].
  AnyRef result = slice(index, n);
  erase(index, n);
  return result;
}

void Array::clear() { values_.clear(); }

AnyRef Array::clone() const { return AnyRef::adopt(new_object<Array>(values_.data(), size())); }

AnyRef Array::cat(const Array& other) const {
  AnyRef keep_other = Any(&other);
  AnyRef result = clone();
  as_array(result)->cat_assign(other);
  return result;
}

void Array::cat_assign(const Array& other) {
  // Reads the count once: appending an Array to itself doubles it once.
  const int n = other.size();
  for (int i = 0; i < n; ++i) values_.push_back(other.values_[i]);
}

bool Array::op_eq(const Array& other) const {
  if (size() != other.size()) return false;
  // Nested Arrays compare through here natively: bounded like calls.
  NativeLevel level;
  if (!level.entered()) return false;
  AnyRef keep_this = Any(this), keep_other = Any(&other);
  // An element's op_eq may change either list, so both sizes bound each turn and are compared once
  // more at the end: if a call shortens one list from 3 to 2, the answer is false.
  for (int i = 0; i < size() && i < other.size(); ++i) {
    AnyRef a = values_[i], b = other.values_[i];
    if (raw_equal(a, b)) continue;
    AnyRef answer;
    with_stack_room([&] { answer = a.call_method(make_interned("op_eq"), b); });
    if (!answer.is_true()) return false;
  }
  return size() == other.size();
}

AnyRef Array::join(const Any& separator) const {
  AnyRef keep_this = Any(this);
  const bool plain = raw_equal(separator, empty_string());
  std::string text;
  for (int i = 0; i < size(); ++i) {
    if (i > 0 && !plain) text.append(separator.string_data(), static_cast<std::size_t>(separator.string_size()));
    AnyRef element = values_[i];
    AnyRef s = element.to_s();
    // A failing element (too deep a nesting) ends the text.
    if (error_pending()) break;
    text.append(s.string_data(), static_cast<std::size_t>(s.string_size()));
  }
  return make_string(text);
}

AnyRef Array::to_s() const {
  // If join stopped at a failing element, the bracket still closes the partial text and the error
  // stays pending.
  AnyRef joined = join(make_small_string(", ", 2));
  std::string text = "[";
  text.append(joined.string_data(), static_cast<std::size_t>(joined.string_size()));
  text += "]";
  return make_string(text);
}

}  // namespace moss
