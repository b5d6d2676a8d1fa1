#include "binding/ScriptCall.h"

#include "binding/ScriptErrorLog.h"

#include "script/runtime/Environment.h"
#include "script/runtime/interp/ScriptCall.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/interp/VMInterface.h"
#include "script/runtime/library/Stream.h"

namespace YMB::Script {

namespace {

bool HasInterpreter() { return moss::environment() != nullptr && moss::current_vm_interface() != nullptr; }

template <class AddArguments>
CallResult Call(const moss::Any& callee, AddArguments addArguments) {
  if (!HasInterpreter()) return {};
  CallBudget budget;
  moss::ScriptCall call(moss::ScriptVM::current(), 1);
  addArguments(call);
  call.invoke(callee);
  return FinishCall(call);
}

// Jumps, in thousands, that one call from the game into scripts may take,
// with whatever calls back into the game and from there into scripts again:
// about a millisecond of plain looping. A frame's callbacks take a few
// hundred jumps and a stage's top levels a few thousand. Not more: every
// turn of a loop through a handler may leave values on the interpreter's
// stack, which each collection then visits, so such a loop slows down the
// longer it runs.
constexpr int kCallBudgetThousands = 100;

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

CallResult FinishCall(moss::ScriptCall& call) {
  CallResult done;
  done.value = call.result(0);
  moss::AnyRef error = call.take_exception();
  if (error.is_true()) {
    PrintError(error);
    done.value = moss::AnyRef();  // a call that raised leaves a stale slot
    done.raised = true;
  }
  return done;
}

CallResult CallValueTold(const moss::Any& callee) {
  return Call(callee, [](moss::ScriptCall&) {});
}

moss::AnyRef CallValue(const moss::Any& callee, const moss::Any& first) {
  return Call(callee, [&](moss::ScriptCall& call) { call.arg(first); }).value;
}

moss::AnyRef CallValue(const moss::Any& callee, const moss::Any& first, const moss::Any& second) {
  return Call(callee, [&](moss::ScriptCall& call) { call.arg(first).arg(second); }).value;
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
  if (ScriptErrorLog* log = ScriptErrorLog::current()) {
    log->report(error);
    return;
  }
  if (moss::Stream* stream = moss::as_stream(moss::stderr_stream())) stream->print_line(error);
  // Printing may itself fail (a to_s that raises); that error is dropped.
  moss::ScriptVM::current().take_exception();
}

}  // namespace YMB::Script
