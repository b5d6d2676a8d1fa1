// An ordinary enemy's death frames and the boss's warp out of the room.
#include "app/FrameTiming.h"
#include "app/resources/CommonResources.h"
#include "app/state/GameState.h"
#include "enemy/EnemyDrops.h"
#include "enemy/EnemyTask.h"
#include "enemy/death/DefeatSteps.h"
#include "player/PlayTaskEffect.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"

namespace YMB {
namespace {

constexpr int kSparkPeriod = 8;
constexpr int kImpactStar = 25;
constexpr int kWarpRing = 7;
constexpr int kWarpSoundFrame = 10;
constexpr int kWarpRise = 16;
// The special items' platforms show a star of their own.
bool HasOwnStar(int kind) { return kind == 3900 || kind == 3910; }


}  // namespace

Point EnemyTask::deathCentre() const {
  const int top = hitTopOffset();
  const int bottom = hitBottomOffset();
  return {sprite.x + sprite.sizeX / 2, sprite.y + top + (bottom - top) / 2};
}

void EnemyTask::updateDeath(ICtx& ctx) {
  if (fields.explosion >= 1) {
    if (c_count < fields.explosion) {
      // Hidden while the count mod twice the period is below the period.
      const int period = System::BlinkPeriod();
      sprite.notDraw = c_count % (2 * period) < period ? 1 : 0;
      if (c_count % kSparkPeriod == 0) Enemy::FireExplosionSparks(*this, ctx, true);
      ++c_count;
      return;
    }
    fields.explosion = 0;
    sprite.graphic = 0;
    c_count = 0;
    Enemy::DropItem(*this, ctx);
    onDeadEffectEnd();
    return;
  }
  if (sprite.graphic == -1) {
    ctx.enemyContext().fireEffects(kImpactStar, deathCentre(), 1, HasOwnStar(c_num) ? 1 : 0, self());
    sprite.graphic = 0;
    Enemy::DropItem(*this, ctx);
    return;
  }
  sprite.graphic = 0;
  onDeadEffectEnd();
  // A script or another enemy made it: it simply goes. One the map placed
  // holds its cell until it is far away, or until its revival count runs out.
  if (fields.id == -1) kill(ctx);
  if (fields.revival > 0) {
    if (fields.revival < fields.revcnt) kill(ctx);
    ++fields.revcnt;
  }
}

void EnemyTask::warpOut(ICtx& ctx, int columnBase, int row) {
  switch (c_count) {
    case 0:
      ctx.enemyContext().fireEffects(kWarpRing, deathCentre(), 1, 0, self());
      sprite.graphic = row;
      sprite.anime = columnBase + 2;
      break;
    case 2: sprite.anime = columnBase + 1; break;
    case 6: sprite.anime = columnBase; break;
    case kWarpSoundFrame:
      Sound::PlayTaskEffect(*this, Start::CommonSoundVariable(Start::CommonSound::ClearWarp), -1.0f);
      break;
    default: break;
  }
  if (c_count >= kWarpSoundFrame) {
    sprite.y -= kWarpRise;
    c_move_y -= kWarpRise;
  }
  ++c_count;
  if (sprite.y + sprite.sizeY + Scroll::Y() < 0) Enemy::HideAndDropBossItem(*this, ctx);
}

}  // namespace YMB
