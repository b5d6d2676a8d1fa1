#pragma once
// Walks the direct superclasses of a class in the order they were inherited.

#include "script/runtime/objects/Base.h"

namespace moss {

class ClassInheritedClassesIter : public Base {
 public:
  explicit ClassInheritedClassesIter(const Any& klass) : class_(klass) {}
  // false at the end; else the next superclass.
  bool next(AnyRef* superclass);
  void visit_members(int delta) override;

 private:
  AnyRef class_;
  int index_ = 0;
};

AnyRef make_class_inherited_classes_iter(const Any& klass);

}  // namespace moss
