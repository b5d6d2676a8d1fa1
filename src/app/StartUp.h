#pragma once
// Preparing the kit: settings, window, screen mode, pacing, the kit itself,
// archives, talk table, draw target, registries, the common resources, and the
// removal of working files a crashed run left behind.

#include <cstdint>

namespace YMB::Start {

// 0 on success, -1 when the kit could not be initialised.
int YMB_Init();

// The window title, "MorgenfalkstreiterTQ[wolkentau] ver1.04a".
const char* WindowTitle();

}  // namespace YMB::Start
