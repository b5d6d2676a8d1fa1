#pragma once
// Steps through an argument pack: the ordered values with their Int index,
// then the named pairs with their names.

#include "script/runtime/objects/Base.h"

namespace moss {

class ArgumentsIter : public Base {
 public:
  explicit ArgumentsIter(const Any& arguments);
  // false at the end; else the index or name and its value.
  bool next(AnyRef* key, AnyRef* value);
  void visit_members(int delta) override;

 private:
  AnyRef arguments_;
  AnyRef named_;  // a MapIter over the named pairs, made once the ordered ones are done
  int index_ = 0;
};

AnyRef make_arguments_iter(const Any& arguments);

}  // namespace moss
