/*
 * Gives number ranges their bounds, membership tests and integer walk. IntRange turns its open and
 * closed ends into one half-open pair, begin() up to but not including end(), shared by contains
 * and each; FloatRange compares with its ends directly.
 */
#include "script/runtime/values/Range.h"

#include "script/runtime/Allocator.h"
#include "script/runtime/objects/ClassRegistry.h"

namespace moss {

void Range::visit_members(int delta) {
  Base::visit_members(delta);
  left_.visit(delta);
  right_.visit(delta);
}

std::int64_t IntRange::begin() const {
  return static_cast<std::int64_t>(left_.ivalue()) + ((kind_ & kRangeLeftOpen) ? 1 : 0);
}

std::int64_t IntRange::end() const {
  // One past the last member: 1..3 ends at 4 when closed and at 3 when right-open. A closed range
  // up to 2147483647 ends at 2147483648, which needs the 64 bits.
  return static_cast<std::int64_t>(right_.ivalue()) + ((kind_ & kRangeRightOpen) ? 0 : 1);
}

bool IntRange::contains(int value) const { return begin() <= value && value < end(); }

bool IntRange::contains(float value) const {
  const double x = value;
  // A double holds these bounds exactly, where a float would round large ones. NaN fails both
  // tests.
  return x >= static_cast<double>(begin()) && x < static_cast<double>(end());
}

AnyRef IntRange::each() const {
  return AnyRef::adopt(new_object<IntRangeIter>(begin(), end()), class_of_type<IntRangeIter>());
}

bool FloatRange::contains(float x) const {
  const float left = left_.fvalue(), right = right_.fvalue();
  const bool above = (kind_ & kRangeLeftOpen) ? x > left : x >= left;
  const bool below = (kind_ & kRangeRightOpen) ? x < right : x <= right;
  return above && below;
}

bool IntRangeIter::next(int* value) {
  if (current_ >= end_) return false;
  *value = static_cast<int>(current_);
  ++current_;
  return true;
}

AnyRef make_int_range(int left, int right, int kind) {
  return AnyRef::adopt(new_object<IntRange>(left, right, kind), class_of_type<IntRange>());
}

AnyRef make_float_range(float left, float right, int kind) {
  return AnyRef::adopt(new_object<FloatRange>(left, right, kind), class_of_type<FloatRange>());
}

}  // namespace moss
