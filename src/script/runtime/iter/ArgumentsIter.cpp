/*
 * Steps through an argument pack in two phases: next counts index_ over the ordered values, then
 * hands each later call to a nested MapIter over the named pairs. A non-null named_ marks the
 * second phase, which is not left again.
 */
#include "script/runtime/iter/ArgumentsIter.h"

#include "script/runtime/Allocator.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/values/Arguments.h"
#include "script/runtime/values/Map.h"

namespace moss {

ArgumentsIter::ArgumentsIter(const Any& arguments) : arguments_(arguments) {}

bool ArgumentsIter::next(AnyRef* key, AnyRef* value) {
  const Arguments* args = as_arguments(arguments_);
  if (!args) return false;
  if (named_.is_null()) {
    if (index_ < args->size()) {
      *key = Any(index_);
      *value = args->at(index_++);
      return true;
    }
    // A pack without named pairs ends here, and named_ stays null.
    if (!args->named_map()) return false;
    named_ = AnyRef::adopt(new_object<MapIter>(args->named(), MapIter::PAIRS), class_of_type<MapIter>());
  }
  return static_cast<MapIter*>(named_.base())->next(key, value);
}

void ArgumentsIter::visit_members(int delta) {
  Base::visit_members(delta);
  arguments_.visit(delta);
  named_.visit(delta);
}

AnyRef make_arguments_iter(const Any& arguments) {
  return AnyRef::adopt(new_object<ArgumentsIter>(arguments), class_of_type<ArgumentsIter>());
}

}  // namespace moss
