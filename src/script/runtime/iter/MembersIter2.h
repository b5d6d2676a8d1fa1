#pragma once
// Walks a scope object's variables by index, naming each from its code's
// identifiers: for scopes that are still open, whose variables have no map.

#include "script/runtime/objects/Base.h"

namespace moss {

class MembersIter2 : public Base {
 public:
  // `frame`: a Frame value.
  explicit MembersIter2(const Any& frame) : frame_(frame) {}
  // false at the end; else the next variable's name and value.
  bool next(AnyRef* name, AnyRef* value);
  void visit_members(int delta) override;

 private:
  AnyRef frame_;
  int index_ = 0;
};

AnyRef make_members_iter2(const Any& frame);

}  // namespace moss
