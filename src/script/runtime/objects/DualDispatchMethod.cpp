/*
 * Re-sends a call to self under name_, with the first argument's class as secondary key; without
 * arguments nothing is sent.
 */
#include "script/runtime/objects/DualDispatchMethod.h"

#include "script/runtime/interp/VMInterface.h"
#include "script/runtime/objects/Class.h"

namespace moss {

void DualDispatchMethod::call(VMInterface& vm) {
  if (vm.ordered_arg_count() < 1) return;
  // Keeps this object alive while the invoked member runs, even if that drops other references.
  AnyRef keep = Any(this);
  AnyRef self = vm.call_self();
  Class* argument_class = vm.arg(0).class_of();
  self.invoke_member(vm, name_, argument_class ? Any(argument_class) : undefined_value());
}

void DualDispatchMethod::set_owner(const Any& owner) { offer_owner(owner_, owner); }

void DualDispatchMethod::visit_members(int delta) {
  Base::visit_members(delta);
  owner_.visit(delta);
  name_.visit(delta);
}

}  // namespace moss
