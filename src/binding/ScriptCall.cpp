#include "binding/ScriptCall.h"

#include "script/runtime/Environment.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/interp/VMInterface.h"
#include "script/runtime/library/Stream.h"

namespace YMB::Script {

namespace {

// A call that raised has no result (the interpreter leaves a stale slot).
moss::AnyRef ResultUnlessRaised(moss::AnyRef result) {
  moss::VMInterface* vm = moss::current_vm_interface();
  return vm != nullptr && vm->has_pending_exception() ? moss::AnyRef() : result;
}

// Jumps, in thousands, that one call from the game into scripts may take,
// with whatever calls back into the game and from there into scripts again:
// about a millisecond of plain looping. A frame's callbacks take a few
// hundred jumps and a stage's top levels a few thousand. Not more: every
// turn of a loop through a handler may leave values on the interpreter's
// stack, which each collection then visits, so such a loop slows down the
// longer it runs.
constexpr int kCallBudgetThousands = 100;

bool HasInterpreter() { return moss::environment() != nullptr && moss::current_vm_interface() != nullptr; }

}  // namespace

CallBudget::CallBudget() {
  if (!HasInterpreter()) return;
  moss::ScriptVM& vm = moss::ScriptVM::current();
  outermost_ = vm.branch_budget() == -1;
  if (outermost_) vm.set_branch_budget(kCallBudgetThousands);
}

CallBudget::~CallBudget() {
  // An exhausted budget ends with its call: the next call starts afresh.
  if (outermost_ && HasInterpreter()) moss::ScriptVM::current().set_branch_budget(-1);
}

moss::AnyRef CallValue(const moss::Any& callee) {
  CallBudget budget;
  return ResultUnlessRaised(callee.call());
}

moss::AnyRef CallValue(const moss::Any& callee, const moss::Any& first) {
  CallBudget budget;
  return ResultUnlessRaised(callee.call(first));
}

moss::AnyRef CallValue(const moss::Any& callee, const moss::Any& first, const moss::Any& second) {
  CallBudget budget;
  return ResultUnlessRaised(callee.call(first, second));
}

bool ReportPendingError() {
  if (moss::environment() == nullptr || moss::current_vm_interface() == nullptr) return false;
  moss::AnyRef error = moss::ScriptVM::current().take_exception();
  if (!error.is_true()) return false;
  PrintError(error);
  return true;
}

void PrintError(const moss::Any& error) {
  if (moss::environment() == nullptr || moss::current_vm_interface() == nullptr) return;
  if (moss::Stream* stream = moss::as_stream(moss::stderr_stream())) stream->print_line(error);
  // Printing may itself fail (a to_s that raises); that error is dropped.
  moss::ScriptVM::current().take_exception();
}

}  // namespace YMB::Script
