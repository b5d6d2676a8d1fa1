/*
 * Calls a named method on a script instance and brings the outcome back to the engine. The
 * SendMethod overloads differ only in the arguments they add; Send does the rest, and ResultToInt
 * turns a returned value into a number.
 */
#include "binding/object/CallbackSend.h"

#include <cstdio>

#include "binding/ScriptCall.h"
#include "binding/ScriptErrorLog.h"
#include "binding/object/BindingMessages.h"
#include "script/runtime/Environment.h"
#include "script/runtime/interp/ScriptCall.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/interp/VMInterface.h"
#include "script/runtime/values/String.h"

namespace YMB::Script {

namespace {

bool HasInterpreter() { return moss::environment() != nullptr && moss::current_vm_interface() != nullptr; }

template <class AddArguments>
SendResult Send(const moss::Any& instance, const moss::Any& name, AddArguments addArguments) {
  SendResult sent;
  // Without an interpreter nothing can run, so the send is reported as raised and cannot pass for
  // a callback that returned normally.
  if (!HasInterpreter()) {
    sent.raised = true;
    return sent;
  }
  CallBudget budget;
  moss::ScriptCall call(moss::ScriptVM::current(), 1);
  // Arguments must be in place before invoke_member runs the method.
  addArguments(call);
  call.invoke_member(instance, moss::to_interned(name));
  return FinishCall(call);
}

}  // namespace

SendResult SendMethod(const moss::Any& instance, const moss::Any& name) {
  return Send(instance, name, [](moss::ScriptCall&) {});
}

SendResult SendMethod(const moss::Any& instance, const moss::Any& name, const moss::Any& first) {
  return Send(instance, name, [&](moss::ScriptCall& call) { call.arg(first); });
}

SendResult SendMethod(const moss::Any& instance, const moss::Any& name, const moss::Any& first,
                      const moss::Any& second, const moss::Any& third) {
  return Send(instance, name, [&](moss::ScriptCall& call) { call.arg(first).arg(second).arg(third); });
}

int ResultToInt(const moss::Any& value) {
  switch (value.tag()) {
    case moss::TAG_NULL:
    case moss::TAG_UNDEFINED:
    case moss::TAG_FALSE:
      return 0;
    case moss::TAG_INT:
    case moss::TAG_FLOAT:
      return value.as_int();
    default:
      break;
  }
  // The conversion below calls to_i, which needs an interpreter; the simple tags above are
  // answered without one.
  if (!HasInterpreter()) return 0;
  const int result = value.to_i();
  // true and a Map have no to_i: that error is the caller's 0, not a pending one.
  return ReportPendingError() ? 0 : result;
}

void WarnStateUnset(const std::string& scriptName) {
  char text[512];
  // A long script name is cut to fit the buffer, always with its terminator.
  std::snprintf(text, sizeof text, BindingMessages::kStateUnset, scriptName.c_str());
  WarnOncePerStage(text);
}

}  // namespace YMB::Script
