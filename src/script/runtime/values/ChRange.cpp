/*
 * Builds, tests and walks closed character ranges. make_ch_range checks the ends, each copies them
 * into a new iterator, and contains and the iterator both rely on char_compare for the order.
 */
#include "script/runtime/values/ChRange.h"

#include "script/runtime/Allocator.h"
#include "script/runtime/Environment.h"
#include "script/runtime/Errors.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/values/String.h"

namespace moss {

bool ChRange::contains(const Any& ch) const {
  return char_compare(left_, ch) <= 0 && char_compare(ch, right_) <= 0;
}

AnyRef ChRange::each() const {
  return AnyRef::adopt(new_object<ChRangeIter>(left_, right_), class_of_type<ChRangeIter>());
}

bool ChRangeIter::next(AnyRef* ch) {
  // Testing before stepping makes the last character part of the walk: "a".."c" gives a, b, c, and
  // a left end that sorts after the right gives nothing.
  if (char_compare(current_, last_) > 0) return false;
  *ch = current_;
  current_ = next_char(current_);
  return true;
}

void ChRangeIter::visit_members(int delta) {
  Base::visit_members(delta);
  current_.visit(delta);
  last_.visit(delta);
}

AnyRef make_ch_range(const Any& left, const Any& right, int kind) {
  AnyRef l = left, r = right;
  if (kind != 0) {
    raise_error(ErrorKind::RuntimeError, "MRE1025");
    l = r = empty_string();
  } else if (string_length(l) != 1 || string_length(r) != 1) {
    raise_error(ErrorKind::RuntimeError, "MRE1023");
    l = r = empty_string();
  }
  return AnyRef::adopt(new_object<ChRange>(l, r), class_of_type<ChRange>());
}

}  // namespace moss
