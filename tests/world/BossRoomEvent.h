#pragma once
// The room where beaten bosses are fought again, as the game marks it: its
// map event cell (code 1002) comes into view.

#include "world/ICtx.h"

namespace YMB::Testing {

inline void EnterBossRoom(ICtx& world) { world.handleMapEventCell(1002, 0, 0, 0); }

}  // namespace YMB::Testing
