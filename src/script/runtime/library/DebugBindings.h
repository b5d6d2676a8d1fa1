#pragma once
// The builtin "debug" object and the HookInfo members.

#include "script/runtime/values/Any.h"

namespace moss {

void register_debug_bindings();
AnyRef debug_object();

}  // namespace moss
