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

namespace YMB::Background {
void SelectForRoom(ICtxEnemy& ctx, int direction, bool reload);
void SpawnSnowField(ICtxEnemy& ctx, int direction, int mode, int particleKind);
}  // namespace YMB::Background

namespace YMB::Stage {
void HandleEventCell(ICtxEnemy& ctx, int code, int column, int row);
void UpdateEffects();
void StartBossDefeatFlash();
void DrawMapEffectSurface(ICtxDraw& ctx, int a, int b, int c);
// The sweat effect above the player's head.
void StartSweatEffect();
}  // namespace YMB::Stage
