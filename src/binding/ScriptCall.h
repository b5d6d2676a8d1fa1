#pragma once
// How the script host calls into scripts: every call of a script value from
// native code goes through these, so the way a call is made and its error
// reported is decided in one place.

#include "script/runtime/values/Any.h"

namespace YMB::Script {

// Bounds the calls made while it lives by a jump budget (ScriptCall.cpp
// says how large), unless a budget is already running (a call nested in
// another, or a caller that set a tighter one), which then bounds them
// instead. A script that never ends (a damaged compiled file whose handler
// throws back into its own try) ends with the runtime's error, reported as
// any script error is, and the game goes on.
class CallBudget {
 public:
  CallBudget();
  ~CallBudget();
  CallBudget(const CallBudget&) = delete;
  CallBudget& operator=(const CallBudget&) = delete;

 private:
  bool outermost_ = false;
};

// Calls the value with the arguments and answers its first result, null when
// the call raised; the error stays pending for ReportPendingError.
moss::AnyRef CallValue(const moss::Any& callee);
moss::AnyRef CallValue(const moss::Any& callee, const moss::Any& first);
moss::AnyRef CallValue(const moss::Any& callee, const moss::Any& first, const moss::Any& second);

// Takes the current interpreter's pending error, if any, and prints it on the
// script error stream; true when there was one.
bool ReportPendingError();

// Prints an error already taken from the interpreter on the script error stream.
void PrintError(const moss::Any& error);

}  // namespace YMB::Script
