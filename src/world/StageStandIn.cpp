#include "world/StageStandIn.h"

namespace YMB {


void Background::SelectForRoom(ICtxEnemy&, int, bool) {}
void Background::SpawnSnowField(ICtxEnemy&, int, int, int) {}

void Stage::HandleEventCell(ICtxEnemy&, int, int, int) {}
void Stage::UpdateEffects() {}
void Stage::StartBossDefeatFlash() {}
void Stage::DrawMapEffectSurface(ICtxDraw&, int, int, int) {}
void Stage::StartSweatEffect() {}

}  // namespace YMB
