#pragma once
// How the natives read script values given to them: a value as a bool, and
// named options from a Map argument.

#include "script/runtime/values/Any.h"

namespace YMB::Script {

// True only for true and the String "true" (not 1, not "TRUE").
bool ToBool(const moss::Any& value);

// The option's value when the Map holds one other than null, undefined or
// false; else the default. So an explicit false keeps the default.
int IntOption(int fallback, const char* name, const moss::Any& map);
bool BoolOption(bool fallback, const char* name, const moss::Any& map);

}  // namespace YMB::Script
