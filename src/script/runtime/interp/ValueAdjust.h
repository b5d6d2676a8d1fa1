#pragma once
// Multiple-value adjustment: `have` values in consecutive slots become `want`
// values in place (the slots must have room for both counts). Surplus values
// fold into one Values chain in the last wanted slot; a Values in the last
// slot spreads over missing ones; anything still missing is undefined.

#include "script/runtime/values/Any.h"

namespace moss {

void adjust_values(Any* slots, int have, int want);

}  // namespace moss
