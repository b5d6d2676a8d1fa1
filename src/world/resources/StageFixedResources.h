#pragma once
// The fixed handle variables of the preloaded lists live as long as the
// process: the shell's registries keep their addresses until the next
// scene's load releases them, after the stage map that loaded them is gone.

#include "world/resources/FixedResourceHandles.h"

namespace YMB::Stage {

FixedResourceHandles& FixedResources();

}  // namespace YMB::Stage
