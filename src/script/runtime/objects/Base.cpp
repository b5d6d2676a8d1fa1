/*
 * Moves an object between the shared empty variable block and a block of its own, and keeps the
 * count on its class in step. Switching to an own block takes one count on a class that is set,
 * and leaving or destroying the block gives it back. copy_base_from makes the block first, so that
 * set_class then counts the copied class.
 */
#include "script/runtime/objects/Base.h"

#include "script/runtime/Allocator.h"
#include "script/runtime/objects/Class.h"

namespace moss {

namespace {
// Shared by every object without variables of its own; it never owns
// storage. Objects are made only once an environment exists, long after
// this runs.
[[maybe_unused]] const InstanceVariables* const shared_empty_block_built = new (Base::shared_empty_block())
    InstanceVariables();
}  // namespace

void Base::drop_instance_variables() {
  instance_variables_->~InstanceVariables();
  object_free(instance_variables_, sizeof(InstanceVariables));
  if (class_) release_object(class_);
}

void Base::set_counted_class(Class* klass) {
  // Adding before releasing keeps a class alive when it is set again over itself.
  if (klass) klass->add_ref();
  if (class_) class_->release();
  class_ = klass;
}

void Base::make_instance_variables() {
  if (has_own_instance_variables()) return;
  instance_variables_ = new (object_alloc(sizeof(InstanceVariables))) InstanceVariables();
  if (class_) class_->add_ref();
}

void Base::use_instance_variables(InstanceVariables* block) {
  if (!has_own_instance_variables() && class_) class_->add_ref();
  instance_variables_ = block;
}

void Base::leave_instance_variables() {
  if (!has_own_instance_variables()) return;
  instance_variables_ = shared_empty_block();
  if (class_) release_object(class_);
}

void Base::copy_base_from(const Base& other) {
  if (other.has_own_instance_variables()) {
    make_instance_variables();
    instance_variables_->copy_from(*other.instance_variables_);
  }
  set_class(other.class_);
}

void Base::visit_instance_variables(int delta) {
  if (class_) class_->add_count(delta);
  instance_variables_->visit(delta);
}

}  // namespace moss
