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

}  // namespace

moss::AnyRef CallValue(const moss::Any& callee) { return ResultUnlessRaised(callee.call()); }

moss::AnyRef CallValue(const moss::Any& callee, const moss::Any& first) {
  return ResultUnlessRaised(callee.call(first));
}

moss::AnyRef CallValue(const moss::Any& callee, const moss::Any& first, const moss::Any& second) {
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
