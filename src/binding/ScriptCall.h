#pragma once
// How the script host calls into scripts: every call of a script value or a
// callback method from native code goes through the runtime's call object
// here, and an error the script raised is taken at once and printed on the
// script error stream, never left pending for the caller to find.

#include "script/runtime/values/Any.h"

namespace moss {
class ScriptCall;
}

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

struct CallResult {
  moss::AnyRef value;  // the first result; null when the call raised
  bool raised = false;
};

// Takes a finished call's first result and its error, printing the error.
// Every call helper of the binding ends here.
CallResult FinishCall(moss::ScriptCall& call);

// Calls the value with the arguments and answers its first result, null when
// the call raised (the error is printed).
moss::AnyRef CallValue(const moss::Any& callee, const moss::Any& first);
moss::AnyRef CallValue(const moss::Any& callee, const moss::Any& first, const moss::Any& second);
// The same without arguments, telling also whether the call raised.
CallResult CallValueTold(const moss::Any& callee);

// Takes the current interpreter's pending error, if any, and prints it on the
// script error stream; true when there was one. For errors raised outside a
// call: a compile error, a conversion such as to_i.
bool ReportPendingError();

// Prints an error already taken from the interpreter on the script error
// stream, through the script host's error log when one is up (which writes
// an error repeated frame after frame whole only once).
void PrintError(const moss::Any& error);

}  // namespace YMB::Script
