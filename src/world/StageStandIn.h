#pragma once
// Stand-ins for the stage world's own later pieces (map queries,
// backgrounds, stage events and effects, the stage start) that the
// context operations forward to, until they land.

#include <string>
#include <vector>

#include "world/map/StageMap.h"

namespace YMB {
class ITask;
class ICtxEnemy;
class ICtxDraw;
}  // namespace YMB

namespace YMB::Stage {
void DrawMapEffectSurface(ICtxDraw& ctx, int a, int b, int c);
}  // namespace YMB::Stage
