#pragma once
// Turns the generator's image into a runtime Code: tables copied, names
// interned, constants made into script values, once slots undefined and the
// top-level function bound to function record 0.
#include "script/compiler/CodeImage.h"
#include "script/runtime/values/Any.h"

namespace moss {

// Needs a script environment on the calling thread.
AnyRef make_code_from(const CodeImage& image);

}  // namespace moss
