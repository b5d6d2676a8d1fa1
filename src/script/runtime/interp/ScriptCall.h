#pragma once
// The one way native code calls a script value: a call object set up on
// construction, given its arguments, invoked, asked for its results and always
// dropped - by finish() or, when native code leaves early, by the destructor.
// An exception the callee raised stays pending for the native caller to
// propagate, or is handed out by take_exception().
//
//   ScriptCall call(vm, 1);
//   call.arg(x).arg(y);
//   call.invoke(callee);
//   AnyRef value = call.result(0);
//   AnyRef thrown = call.take_exception();  // or call.finish() to keep it pending

#include "script/runtime/interp/VMInterface.h"
#include "script/runtime/values/Any.h"

namespace moss {

class ScriptVM;

class ScriptCall {
 public:
  // A call wanting `results_wanted` results; `self` is the callee's self.
  ScriptCall(VMInterface& vm, int results_wanted, const Any& self = undefined_value());
  ScriptCall(ScriptVM& vm, int results_wanted, const Any& self = undefined_value());
  ~ScriptCall() { finish(); }
  ScriptCall(const ScriptCall&) = delete;
  ScriptCall& operator=(const ScriptCall&) = delete;

  ScriptCall& arg(const Any& value);
  ScriptCall& named_arg(const Any& name, const Any& value);

  // Enters the callee with the arguments given so far; a script function runs
  // when a result is asked for or the call finishes.
  void invoke(const Any& callee);
  void invoke_member(const Any& receiver, const Any& primary, const Any& secondary = undefined_value(),
                     bool search_ancestors = true, bool no_error = false);

  // Result i of the call (runs an entered function first); undefined while
  // an exception is pending.
  AnyRef result(int i);

  // Drops the call, running an entered function first; later calls do nothing.
  void finish();
  // Finishes and takes the pending exception; a null reference when none is
  // pending. Only for calls made on an interpreter.
  AnyRef take_exception();

 private:
  VMInterface& vm_;
  ScriptVM* interpreter_ = nullptr;
  bool open_ = true;
};

}  // namespace moss
