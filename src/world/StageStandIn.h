#pragma once
// Stand-ins for the stage world's own later pieces (map queries, stage
// resources, backgrounds, stage events and effects, the stage start) that the
// context operations forward to, until they land.

#include <string>
#include <vector>

#include "world/map/StageMap.h"

namespace YMB {
class ITask;
class ICtxEnemy;
class ICtxDraw;
}  // namespace YMB

namespace YMB::StageResources {
// Which table of the stage's resource scripts.
enum class Table { BgImages, EffectImages, WeaponImages, ShotImages, EnemyImages,
                   BgSounds, EffectSounds, WeaponSounds, ShotSounds, EnemySounds, EnemyVoices };
// Empty until the stage's resource scripts are read.
const std::vector<int>& Handles(Table table, int kind);
void LoadStageGraphic(const std::string& path, int& graph);
}  // namespace YMB::StageResources

namespace YMB::Background {
void SelectForRoom(ICtxEnemy& ctx, int direction, bool reload);
void SpawnSnowField(ICtxEnemy& ctx, int direction, int mode, int particleKind);
}  // namespace YMB::Background

namespace YMB::Stage {
void HandleEventCell(ICtxEnemy& ctx, int code, int column, int row);
void UpdateEffects();
void StartBossDefeatFlash();
void StartStage();
void SpawnMapItemsAround(double x, double y);
void DrawMapEffectSurface(ICtxDraw& ctx, int a, int b, int c);
}  // namespace YMB::Stage
