#include "script/runtime/iter/ClassInheritedClassesIter.h"

#include "script/runtime/objects/Class.h"
#include "script/runtime/objects/ClassRegistry.h"

namespace moss {

bool ClassInheritedClassesIter::next(AnyRef* superclass) {
  // The list is read at every step: inheriting meanwhile cannot leave it behind.
  Class* klass = as_class(class_);
  if (!klass || index_ >= static_cast<int>(klass->superclasses().size())) return false;
  *superclass = Any(klass->superclasses()[index_++]);
  return true;
}

void ClassInheritedClassesIter::visit_members(int delta) {
  Base::visit_members(delta);
  class_.visit(delta);
}

AnyRef make_class_inherited_classes_iter(const Any& klass) {
  return AnyRef::adopt(new_object<ClassInheritedClassesIter>(klass), class_of_type<ClassInheritedClassesIter>());
}

}  // namespace moss
