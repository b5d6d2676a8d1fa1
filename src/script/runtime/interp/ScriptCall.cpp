/*
 * Forwards a native call to the VM step by step: construction sets it up, arguments are pushed
 * before the callee is entered, and results are read before finish() drops the call.
 */
#include "script/runtime/interp/ScriptCall.h"

#include "script/runtime/interp/ScriptVM.h"

namespace moss {

ScriptCall::ScriptCall(VMInterface& vm, int results_wanted, const Any& self) : vm_(vm) {
  vm_.setup_call(results_wanted, self);
}

ScriptCall::ScriptCall(ScriptVM& vm, int results_wanted, const Any& self) : vm_(vm), interpreter_(&vm) {
  vm_.setup_call(results_wanted, self);
}

ScriptCall& ScriptCall::arg(const Any& value) {
  vm_.push_arg(value);
  return *this;
}

ScriptCall& ScriptCall::named_arg(const Any& name, const Any& value) {
  vm_.push_named_arg(name, value);
  return *this;
}

void ScriptCall::invoke(const Any& callee) { callee.invoke(vm_); }

void ScriptCall::invoke_member(const Any& receiver, const Any& primary, const Any& secondary, bool search_ancestors,
                               bool no_error) {
  receiver.invoke_member(vm_, primary, secondary, search_ancestors, no_error);
}

AnyRef ScriptCall::result(int i) {
  // Read before the exception test, since this read may run the function that raises.
  AnyRef value = vm_.result(i);
  // A call that raised leaves a stale slot behind; it answers nothing.
  return vm_.has_pending_exception() ? AnyRef(undefined_value()) : value;
}

void ScriptCall::finish() {
  if (!open_) return;
  // Cleared before the cleanup so that the destructor's finish() does not drop a second call.
  open_ = false;
  vm_.cleanup_call();
}

AnyRef ScriptCall::take_exception() {
  // Finishing first lets a function still waiting to run raise its exception.
  finish();
  return interpreter_ != nullptr ? interpreter_->take_exception() : AnyRef();
}

}  // namespace moss
