#pragma once
// Ranges of characters ("a".."c"): a closed range whose two ends are
// one-character Strings, iterated in the character-code library's order.

#include "script/runtime/values/Range.h"

namespace moss {

class ChRange : public Range {
 public:
  ChRange(const Any& left, const Any& right) : Range(left, right, 0) {}
  // left <= ch <= right in character order.
  bool contains(const Any& ch) const;
  AnyRef each() const;
};

class ChRangeIter : public Base {
 public:
  ChRangeIter(const Any& first, const Any& last) : current_(first), last_(last) {}
  // false once the current character passes the last one.
  bool next(AnyRef* ch);
  void visit_members(int delta) override;

 private:
  AnyRef current_;
  AnyRef last_;
};

// The String range operator: a ChRange of two one-character Strings; an open
// kind raises "MRE1025", a longer end "MRE1023", and both give a range of
// two empty Strings.
AnyRef make_ch_range(const Any& left, const Any& right, int kind);

}  // namespace moss
