/*
 * Switches an enemy between air and water gravity as its hit box meets or leaves water, and
 * splashes at the crossing. The gravity value itself is the remembered state: UpdateWaterGravity
 * compares it with the air value to look for either an entry or an exit. A crossing calls
 * SplashWater before the speed and gravity change. The cell functions wrap the context's map in a
 * view for MapCheck.
 */
#include "enemy/EnemyWater.h"

#include <algorithm>

#include "app/resources/CommonResources.h"
#include "enemy/EnemyTask.h"
#include "enemy/EnemyWalking.h"
#include "player/PlayTaskEffect.h"
#include "world/GameConstants.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"
#include "world/map/MapCheck.h"
#include "world/map/WorldMapView.h"

namespace YMB::Enemy {
namespace {

constexpr int kScreenHeight = 480;
constexpr int kSplashKind = 35;
constexpr int kSplashDrops = 50;
constexpr double kEntrySpeedLimit = 10.0;

// Water under a one-pixel band of the hit box, from `top` to `top` + 1.
bool WaterInBand(EnemyTask& enemy, ICtx& ctx, const Square& box, int top) {
  return MapCheck::CheckWaterForTask(ctx.enemyContext(), &enemy, enemy.sprite.x, enemy.sprite.y, box.x1, box.x2,
                                     top, top + 1) == Const::WATER;
}

}  // namespace

void UpdateWaterGravity(EnemyTask& enemy, ICtx& ctx, bool quiet) {
  if (enemy.c_gravityF) return;
  const int sy = Scroll::Y();
  // One pixel of the hit box past the top or bottom screen edge is enough to skip the test; the
  // gravity then keeps its last value.
  if (enemy.sprite.y + enemy.c_hit_u + sy < 0 || enemy.sprite.y + enemy.c_hit_d + sy > kScreenHeight) return;
  const Square box = MirroredHitBox(enemy);
  const int bottomBand = box.y2 - 1;
  if (enemy.c_gravity == kAirGravity) {
    if (!WaterInBand(enemy, ctx, box, bottomBand) && !WaterInBand(enemy, ctx, box, box.y1)) return;
    if (!quiet) SplashWater(enemy, ctx, enemy.c_vy, true);
    // Caps falling only: 14 becomes 10, while a rising -14 stays.
    if (!enemy.c_flyF) enemy.c_vy = std::min(enemy.c_vy, kEntrySpeedLimit);
    enemy.c_gravity = kWaterGravity;
    return;
  }
  // Both bands must be dry, so an enemy with only its feet wet keeps water gravity.
  if (WaterInBand(enemy, ctx, box, box.y1) || WaterInBand(enemy, ctx, box, bottomBand)) return;
  if (!quiet) SplashWater(enemy, ctx, enemy.c_vy, false);
  enemy.c_gravity = kAirGravity;
}

void SplashWater(EnemyTask& enemy, ICtx& ctx, double vy, bool entering) {
  if (enemy.c_flyF) return;
  const int lower = enemy.c_hit_d + 8;
  const int upper = enemy.c_hit_u + 32;
  int offset = enemy.c_hit_u + (enemy.c_hit_d - enemy.c_hit_u) / 2;
  // Picks the end of the box that crosses the surface: falling in (vy 5, entering) or rising out
  // (vy -5, leaving) gives the lower offset, the opposite cases the upper. With vy 0 the middle
  // stays.
  if (vy != 0.0) offset = (vy > 0) == entering ? lower : upper;
  const Point at{enemy.sprite.x + enemy.sprite.sizeX / 2, enemy.sprite.y + offset};
  ctx.enemyContext().fireEffects(kSplashKind, at, kSplashDrops, enemy.c_hit_r - enemy.c_hit_l, enemy.self());
  Sound::PlayTaskEffect(enemy, Start::CommonSoundVariable(Start::CommonSound::Water), -1.0f);
}

void MarkWaterCells(ICtx& ctx, int column, int row) {
  WorldMapView view(ctx.enemyContext());
  MapCheck::MarkWaterCells(view, column, row);
}

void UnmarkWaterCells(ICtx& ctx, int column, int row) {
  WorldMapView view(ctx.enemyContext());
  MapCheck::UnmarkWaterCells(view, column, row);
}

}  // namespace YMB::Enemy
