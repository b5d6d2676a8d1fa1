#pragma once
// What a script object gets of the stage's resource scripts: per header index,
// a reference to the int holding one loaded handle (a name-cache entry or a
// fixed variable), so a reloaded resource is seen; null where the load failed,
// so later indexes keep theirs.

#include <vector>

namespace YMB {

using HandleRef = const int*;
using HandleList = std::vector<HandleRef>;

}  // namespace YMB
