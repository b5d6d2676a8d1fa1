#include "enemy/EnemyStatic.h"

#include <iterator>

#include "app/Log.h"
#include "app/state/GameState.h"
#include "enemy/EnemySpriteDraw.h"
#include "enemy/field/FieldKit.h"
#include "enemy/KindRanges.h"
#include "world/ICtxDraw.h"
#include "world/GameConstants.h"
#include "world/ICtxEnemy.h"

namespace YMB {

namespace {

// The path followers that stay through a warp while in this step.
constexpr int kFirstWarpKeeper = 1900;
constexpr int kLastWarpKeeper = 1999;
constexpr int kWarpKeeperStep = 2;
// The stones that mark the water they sink in.
constexpr int kDroppedStone = 5100;
constexpr int kThrownStone = 5110;
// The special items' platforms.
constexpr int kItemPlatformA = 3900;
constexpr int kItemPlatformB = 3910;

}  // namespace

EnemyStatic::EnemyStatic(int kind, int way, int cellId, int x, int y, bool roomFlag, int priority,
                         const TaskParent& parent)
    : EnemyScript(kind, way, cellId, x, y, roomFlag, parent, moss::null_value(), -1) {
  c_priority = priority;
  home = {sprite.x, sprite.y};
  fields.pathX.assign(kPathLength, 0);
  fields.pathY.assign(kPathLength, 0);
}

void EnemyStatic::onAttach(ICtx& ctx) {
  EnemyTask::onAttach(ctx);
  update(ctx);
  // A kind that ended in its set-up has been disposed already; an instance
  // made now would never be released.
  if (isDead()) return;
  createScriptInstance(ctx);
}

void EnemyStatic::onDispose(ICtx& ctx) {
  EnemyScript::onDispose(ctx);
  if (c_ScrollDrawF || (c_num != kDroppedStone && c_num != kThrownStone)) return;
  ICtxEnemy& face = ctx.enemyContext();
  if (Enemy::Field::WaterUnder(*this, face) == Const::E_WATER) Enemy::Field::UnmarkWaterAtCentre(*this, face);
}

int EnemyStatic::behave(ICtx& ctx) {
  using Routine = KindResult (EnemyStatic::*)(ICtxEnemy&);
  static constexpr Routine kChain[] = {&EnemyStatic::behaveKinds200,  &EnemyStatic::behaveEventKinds,
                                       &EnemyStatic::behaveKinds1000, &EnemyStatic::behaveBosses,
                                       &EnemyStatic::behaveKinds700,  &EnemyStatic::behaveKinds2000};
  static_assert(std::size(kChain) == Enemy::kKindRoutines);
  ICtxEnemy& face = ctx.enemyContext();
  bool served = false;
  int position = 0;
  for (Routine routine : kChain) {
    // Each routine runs only for the kinds of its ranges.
    if (!Enemy::ServesKind(static_cast<Enemy::KindRoutine>(position++), c_num)) continue;
    const KindResult result = (this->*routine)(face);
    if (result == KindResult::Removed || result == KindResult::FrameEnded) return -1;
    served = served || result == KindResult::Served;
  }
  if (served) return 0;
  // A kind no code knows would otherwise stay at step 0 for ever, where the
  // far-away removal never reaches it.
  if (fields.id != -1)
    Log::Error("enemy", "no built-in enemy kind %d; the enemy ends (stage %d, the map cell at column %d, row %d)", c_num,
               State().stage.number, fields.id % 10000, fields.id / 10000);
  else
    Log::Error("enemy", "no built-in enemy kind %d; the enemy ends (stage %d, made while the stage ran)", c_num,
               State().stage.number);
  // Its map cell stays marked, or the map would place it again next frame.
  fields.id = -1;
  end(ctx);
  return -1;
}

void EnemyStatic::drawEnemy(ICtxDraw& ctx) { Enemy::DrawSprite(*this, ctx); }

bool EnemyStatic::isRemovedOnWarp() const {
  return !(c_num >= kFirstWarpKeeper && c_num <= kLastWarpKeeper && c_status == kWarpKeeperStep);
}

bool EnemyStatic::isRemovedByShotClear() const { return c_num == kItemPlatformA || c_num == kItemPlatformB; }

EnemyStatic::KindResult EnemyStatic::end(ICtx& ctx) {
  kill(ctx);
  return KindResult::Removed;
}

}  // namespace YMB
