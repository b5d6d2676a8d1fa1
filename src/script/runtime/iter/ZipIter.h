#pragma once
// Steps several iterables together ("zip"): each step steps every element
// and answers their values as one multiple-values chain, ending when any of
// them ends.

#include "script/runtime/interp/VMInterface.h"
#include "script/runtime/objects/Base.h"

namespace moss {

class ZipIter : public Base {
 public:
  // `iterables`: an Array, stepped from the last element to the first.
  explicit ZipIter(const Any& iterables);

  // Answers (this, values) while every element goes on, else (null, null).
  void block_first(VMInterface& vm) { step(vm, "block_first"); }
  void block_next(VMInterface& vm) { step(vm, "block_next"); }
  // Tells every element the loop ended early.
  void block_break(VMInterface& vm);

  void visit_members(int delta) override;

 private:
  void step(VMInterface& vm, const char* name);

  AnyRef iterators_;
};

AnyRef make_zip_iter(const Any& iterables);

}  // namespace moss
