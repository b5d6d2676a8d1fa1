/*
 * Hands out an Array's values one per call, turning a step count into an index from either end.
 */
#include "script/runtime/iter/ArrayIter.h"

#include "script/runtime/Allocator.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/values/Array.h"

namespace moss {

bool ArrayIter::next(AnyRef* value) {
  Array* array = as_array(array_);
  const int k = step_++;
  // In reverse over 3 values, steps 0, 1 and 2 read indexes 2, 1 and 0.
  if (!array || k >= array->size()) return false;
  *value = array->at(reverse_ ? array->size() - 1 - k : k);
  return true;
}

void ArrayIter::visit_members(int delta) {
  Base::visit_members(delta);
  array_.visit(delta);
}

AnyRef make_array_iter(const Any& array, bool reverse) {
  return AnyRef::adopt(new_object<ArrayIter>(array, reverse), class_of_type<ArrayIter>());
}

}  // namespace moss
