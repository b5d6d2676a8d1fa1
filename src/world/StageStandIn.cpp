#include "world/StageStandIn.h"

namespace YMB {

int MapCheck::WaterChipForDrawing(const StageMap::Impl&, const StageFile::Header&, int, int) { return 0; }
int MapCheck::CheckRect(ICtxEnemy&, ITask*, int, int, int, int, int, int, int, int) { return 0; }
void MapCheck::SpawnAmbientEffects(ICtxEnemy&, int) {}

void Background::SelectForRoom(ICtxEnemy&, int, bool) {}
void Background::SpawnSnowField(ICtxEnemy&, int, int, int) {}

void Stage::HandleEventCell(ICtxEnemy&, int, int, int) {}
void Stage::UpdateEffects() {}
void Stage::StartBossDefeatFlash() {}
void Stage::StartStage() {}
void Stage::SpawnMapItemsAround(double, double) {}
void Stage::DrawMapEffectSurface(ICtxDraw&, int, int, int) {}

}  // namespace YMB
