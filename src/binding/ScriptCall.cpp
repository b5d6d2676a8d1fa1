#include "binding/ScriptCall.h"

#include "script/runtime/Environment.h"
#include "script/runtime/interp/ScriptCall.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/interp/VMInterface.h"
#include "script/runtime/library/Stream.h"

namespace YMB::Script {

namespace {

bool HasInterpreter() { return moss::environment() != nullptr && moss::current_vm_interface() != nullptr; }

template <class AddArguments>
moss::AnyRef Call(const moss::Any& callee, AddArguments addArguments) {
  if (!HasInterpreter()) return moss::AnyRef();
  moss::ScriptCall call(moss::ScriptVM::current(), 1);
  addArguments(call);
  call.invoke(callee);
  return FinishCall(call).value;
}

}  // namespace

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

moss::AnyRef CallValue(const moss::Any& callee) {
  return Call(callee, [](moss::ScriptCall&) {});
}

moss::AnyRef CallValue(const moss::Any& callee, const moss::Any& first) {
  return Call(callee, [&](moss::ScriptCall& call) { call.arg(first); });
}

moss::AnyRef CallValue(const moss::Any& callee, const moss::Any& first, const moss::Any& second) {
  return Call(callee, [&](moss::ScriptCall& call) { call.arg(first).arg(second); });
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
