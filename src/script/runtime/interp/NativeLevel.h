#pragma once
// One level of native recursion on the current interpreter, for as long as
// the guard lives; native code that would recurse past the limit stops.

#include "script/runtime/Environment.h"
#include "script/runtime/interp/VMInterface.h"

namespace moss {

class NativeLevel {
 public:
  NativeLevel() : vm_(current_vm_interface()), entered_(!vm_ || vm_->enter_native_level()) {}
  ~NativeLevel() {
    if (vm_ && entered_) vm_->leave_native_level();
  }
  NativeLevel(const NativeLevel&) = delete;
  NativeLevel& operator=(const NativeLevel&) = delete;

  // false: too deep, and the error is pending.
  bool entered() const { return entered_; }

 private:
  VMInterface* vm_;
  bool entered_;
};

}  // namespace moss
