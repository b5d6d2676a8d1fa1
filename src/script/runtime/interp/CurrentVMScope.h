#pragma once
// Makes an interpreter the thread's current one for as long as the scope
// lives, then gives the previous one back. A fiber runs on an interpreter
// of its own: natives called from its code must raise their errors there
// (where the fiber's handlers catch them) and call back through it.

#include "script/runtime/Environment.h"

namespace moss {

// set_current_vm for a value already known to be the given interpreter.
void set_current_vm(const Any& vm, VMInterface* vm_interface);

class CurrentVMScope {
 public:
  CurrentVMScope(const Any& vm, VMInterface* vm_interface)
      : previous_(current_vm()), previous_interface_(current_vm_interface()) {
    set_current_vm(vm, vm_interface);
  }
  ~CurrentVMScope() { set_current_vm(previous_, previous_interface_); }
  CurrentVMScope(const CurrentVMScope&) = delete;
  CurrentVMScope& operator=(const CurrentVMScope&) = delete;

 private:
  AnyRef previous_;
  VMInterface* previous_interface_;
};

}  // namespace moss
