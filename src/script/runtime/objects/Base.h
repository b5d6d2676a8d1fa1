#pragma once
// The base of every object that has a class and can carry instance
// variables. Objects still on the shared empty variable block hold their
// class uncounted; an own block starts counting it.

#include <new>

#include "script/runtime/RefCountingBase.h"
#include "script/runtime/objects/InstanceVariables.h"

namespace moss {

class Base : public RefCountingBase {
 public:
  Base() : RefCountingBase(TAG_BASE) {}
  // Most objects never get variables of their own: their destruction and
  // visits test that inline.
  ~Base() override {
    if (has_own_instance_variables()) drop_instance_variables();
  }

  Class* get_class() const { return class_; }
  // Inline for new objects, which hold their class uncounted.
  void set_class(Class* klass) {
    if (has_own_instance_variables()) set_counted_class(klass);
    else class_ = klass;
  }
  bool has_own_instance_variables() const { return instance_variables_ != shared_empty_block(); }
  InstanceVariables* instance_variables() const { return instance_variables_; }
  // Replaces the shared empty block with an own one; idempotent.
  void make_instance_variables();
  // Copies another object's class and a deep copy of its own block.
  void copy_base_from(const Base& other);

  void visit_members(int delta) override {
    if (has_own_instance_variables()) visit_instance_variables(delta);
  }

  // Its address is a constant, so telling an own block from it costs one
  // compare; it is built before main and outlives every environment.
  static InstanceVariables* shared_empty_block() {
    return std::launder(reinterpret_cast<InstanceVariables*>(shared_empty_storage_));
  }

 protected:
  // For objects that keep their variable block inline (ScriptInstance):
  // start counting the class on the given block, and stop before it ends.
  void use_instance_variables(InstanceVariables* block);
  void leave_instance_variables();

 private:
  void set_counted_class(Class* klass);
  void drop_instance_variables();
  void visit_instance_variables(int delta);

  alignas(InstanceVariables) static inline unsigned char shared_empty_storage_[sizeof(InstanceVariables)];

  InstanceVariables* instance_variables_ = shared_empty_block();
  Class* class_ = nullptr;
};

}  // namespace moss
