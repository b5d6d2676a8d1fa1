#pragma once
// Lists every interned String. It walks a copy of the table taken when it is
// made: strings interned meanwhile regrow the table and would move its
// chains under a live walk.

#include "script/runtime/objects/Base.h"

namespace moss {

class InternedStringIter : public Base {
 public:
  InternedStringIter();
  // false after the last; else the next String.
  bool next(AnyRef* text);
  void visit_members(int delta) override;

 private:
  AnyRef strings_;
  int position_ = 0;
};

}  // namespace moss
