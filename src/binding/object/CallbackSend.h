#pragma once
// How the engine sends a callback to a script instance: the method named by
// the slot's String, sent the way every script call is made (ScriptCall.h).

#include <string>

#include "binding/ScriptCall.h"
#include "script/runtime/values/Any.h"

namespace YMB::Script {

using SendResult = CallResult;

// Sends the method `name` (a String, interned here) with up to three arguments.
SendResult SendMethod(const moss::Any& instance, const moss::Any& name);
SendResult SendMethod(const moss::Any& instance, const moss::Any& name, const moss::Any& first);
SendResult SendMethod(const moss::Any& instance, const moss::Any& name, const moss::Any& first,
                      const moss::Any& second, const moss::Any& third);

// A callback's result as an int: null, undefined and false 0; an Int itself;
// a Float truncated (saturating); anything else through its to_i, 0 when that
// raises (the error is printed) or gives no number.
int ResultToInt(const moss::Any& value);

// The missing-c_state warning: a box the first time for a script name until
// the next stage load, then counted in the log (ScriptErrorLog::warn).
void WarnStateUnset(const std::string& scriptName);

}  // namespace YMB::Script
