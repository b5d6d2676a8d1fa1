#pragma once
// Walks an Array forward or backward; the count is read at every step, so
// values pushed during a forward walk are visited too.

#include "script/runtime/objects/Base.h"

namespace moss {

class ArrayIter : public Base {
 public:
  ArrayIter(const Any& array, bool reverse) : array_(array), reverse_(reverse) {}
  // false at the end; else the next value.
  bool next(AnyRef* value);
  void visit_members(int delta) override;

 private:
  AnyRef array_;
  int step_ = 0;
  bool reverse_;
};

// A new iterator over an Array value.
AnyRef make_array_iter(const Any& array, bool reverse = false);

}  // namespace moss
