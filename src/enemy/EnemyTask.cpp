#include "enemy/EnemyTask.h"

#include <cstdint>

#include "app/state/BossPhase.h"
#include "app/state/GameState.h"
#include "enemy/BossState.h"
#include "enemy/EnemyBattle.h"
#include "enemy/PlayerContact.h"
#include "enemy/EnemyWater.h"
#include "enemy/KindRanges.h"
#include "enemy/death/DefeatSteps.h"
#include "player/Numbers.h"
#include "player/shot/PlayerShotTask.h"
#include "world/ICtxDraw.h"
#include "world/ICtxEnemy.h"
#include "world/map/StageMap.h"
#include "world/Scroll.h"
#include "world/StageData.h"
#include "world/map/MapCheck.h"
#include "world/map/WorldMapView.h"

namespace YMB {

namespace {

// Facing codes 4 to 9 of a map object without parameter shift the enemy half a cell.
constexpr int kFirstShiftedFacing = 4;
constexpr int kFirstRaisedFacing = 7;
constexpr int kLastShiftedFacing = 9;
// How far above or below the screen a spawn cell's top still counts as on it.
constexpr int kCellTopAbove = -17;
constexpr int kCellTopBelow = 465;
// Where the room checks look for a scroll stop: a cell just beyond each side
// of the screen, in the row above it.
constexpr int kLeftProbeX = -1;
constexpr int kRightProbeX = 577;
constexpr int kProbeY = -48;
// A vertically scrolling stage reaches this many screens up and down.
constexpr int kVerticalRooms = 10;
// Placement code 2: face the player.
constexpr int kFacePlayer = 2;
constexpr int kBossCruelLife = 14;
// The flyer's stone that takes water cells over while it lies in them.
constexpr int kWaterMarker = 5100;
constexpr int kWhiteFlash = 10310;

// What an enemy keeps up on the whole screen goes with it when it stops
// acting: left behind with its room, the white flash would whiten the next
// one for good, since only its own frames fade its white.
void EndScreenEffects(int kind, ICtx& ctx) {
  if (kind == kWhiteFlash) ctx.stageData().drawFields.whiteAlpha = 0.0f;
}

}  // namespace

EnemyTask::Placement EnemyTask::placementOf(int way, int x, int y, int parameter) {
  if (parameter != -1) return {x, y, way, false};
  Placement at{x, y, way, false};
  if (way >= kFirstShiftedFacing && way <= kLastShiftedFacing) {
    const bool raised = way >= kFirstRaisedFacing;
    at = {x - 16, raised ? y - 32 : y, way - (raised ? kFirstRaisedFacing : kFirstShiftedFacing), true};
  }
  // Codes 6 and 9 shift first and then face the player from where they stand.
  if (at.way == kFacePlayer) at.way = at.x <= State().player.record.x ? 1 : 0;
  return at;
}

EnemyTask::EnemyTask(int kind, int way, int cellId, int x, int y, bool roomFlag, int priority,
                     const TaskParent& parent, int parameter)
    : EnemyTask(kind, placementOf(way, x, y, parameter), cellId, roomFlag, priority, parent, parameter) {
  // A raised placement moves the box up but keeps the exact y it was given.
  c_move_y = y;
}

EnemyTask::EnemyTask(int kind, const Placement& at, int cellId, bool roomFlag, int priority, const TaskParent& parent,
                     int parameter)
    : ITaskNPC(parent, priority, kind, Const::LAYER_NONE, at.way, at.x, at.y) {
  fields.halfShift = at.halfShift ? 1 : 0;
  fields.id = cellId;
  fields.roomF = roomFlag;
  fields.numArg = parameter;
  fields.initScrollX = Scroll::XInt();
  fields.initScrollY = Scroll::Y();
}

void EnemyTask::onAttach(ICtx& ctx) {
  if (fields.id != -1) ctx.enemyContext().markEnemySlotSpawned(fields.id);
}

void EnemyTask::onDispose(ICtx& ctx) {
  if (fields.id != -1) ctx.enemyContext().releaseEnemySlot(fields.id);
  // A lifeless one ended them as it lost its life.
  if (c_life > 0) EndScreenEffects(c_num, ctx);
  if (fields.bossF) Enemy::ResetBossState();
  if (c_ScrollDrawF) return;
  c_life = 0;
  sprite.graphic = 0;
  // The dropper's pool goes back to plain water.
  if (c_num == kWaterMarker) {
    const Square box = hitRect();
    if (MapCheck::CheckWaterForTask(ctx.enemyContext(), this, sprite.x, sprite.y, hitLeftOffset(), hitRightOffset(),
                                    hitTopOffset(), hitBottomOffset()) == Const::E_WATER)
      Enemy::UnmarkWaterCells(ctx, (box.x1 + box.x2) / 2 / 32, (box.y1 + box.y2) / 2 / 32);
  }
}

void EnemyTask::update(ICtx& ctx) { updateEnemy(ctx); }

int EnemyTask::runBehaviour(ICtx& ctx) {
  if (c_status != 0 && !fields.scrollManageF &&
      (State().stage.gameMode == GameMode::Ready || ctx.isScrolling()))
    return 0;
  return behave(ctx);
}

void EnemyTask::draw(ICtxDraw& ctx) {
  const bool keptThroughScrolls = c_ScrollDrawF;
  if (State().stage.gameMode == GameMode::Ready && !ctx.stageData().bossRoomF && !keptThroughScrolls)
    return;
  if (ctx.isScrolling() && !keptThroughScrolls) return;
  drawEnemy(ctx);
}

bool EnemyTask::isRemovedOnScroll() const {
  if (fields.roomF && fields.startState == Enemy::StartState::WaitingForScroll) return false;
  if (!fields.scrollManageF) return true;
  if (c_NotDeleteF) return false;
  return isSpawnCellOffScreen();
}

void EnemyTask::freeze(ICtx& ctx, int frames) {
  ITaskNPC::freeze(ctx, frames);
  fields.savedStrongF = c_StrongF;
  fields.savedNotAttackF = fields.notAttackF;
  c_StrongF = true;
  fields.notAttackF = true;
}

void EnemyTask::unfreeze() {
  ITaskNPC::unfreeze();
  fields.notAttackF = fields.savedNotAttackF;
  c_StrongF = fields.savedStrongF;
}

void EnemyTask::becomeBoss(ICtx& ctx, double gravity) {
  c_gravity = gravity;
  c_NotTimeStopF = true;
  c_NotDeleteF = true;
  c_gravityF = false;
  fields.bossF = true;
  fields.notMoveOutSideF = true;
  fields.damF = true;
  fields.cruelF = true;
  fields.cLife = kBossCruelLife;
  EnemyState& enemy = State().enemy;
  enemy.bossTask = self();
  enemy.cruelWatch = true;
  enemy.bossBattleStep = ToInt(BossPhase::Declared);
  enemy.shotRemovalRangeFactor = 1;
  ctx.stageMap().loadBossResources(c_num, 1);
}

bool EnemyTask::manageRoomScroll(ICtx& ctx) {
  if (State().stage.gameMode == GameMode::Ready) return true;
  if (ctx.isScrolling()) return !fields.scrollManageF;
  if (fields.id != -1 && !c_eventF && !fields.roomF && ctx.isScrollFinished() && leavesWithItsRoom(ctx)) return true;
  // Waiting to start, an enemy far off the screen does nothing yet. Enemies
  // kept however far they go and scene figures are exempt: a scene's ship
  // starts below the screen and must rise into it.
  return fields.startState == Enemy::StartState::WaitingForScroll && !fields.bossF && !c_NotDeleteF &&
         !isSceneFigure() && isFarOutOfScreen(ctx);
}

bool EnemyTask::isSceneFigure() const {
  return !usesKindScript() && Enemy::ServesKind(Enemy::KindRoutine::EventKinds, c_num);
}

bool EnemyTask::leavesWithItsRoom(ICtx& ctx) {
  if (c_priority != Const::PRIORITY_EFFECT) {
    const bool vertical = ctx.stageData().verticalSection();
    // Beyond a scroll stop at the screen's edge the enemy is out of the room:
    // it stays, lifeless and unseen, so the map does not place it again.
    if ((screenRight() < 0 && scrollStopBeyond(ctx, kLeftProbeX)) ||
        (isCellOffScreenSide(false, vertical) && scrollStopBeyond(ctx, kLeftProbeX)) ||
        (screenLeft() >= Const::SCREEN_X + 1 && scrollStopBeyond(ctx, kRightProbeX)) ||
        (isCellOffScreenSide(true, vertical) && scrollStopBeyond(ctx, kRightProbeX))) {
      // Once: a lifeless enemy asks again every frame.
      if (c_life > 0) EndScreenEffects(c_num, ctx);
      c_life = 0;
      sprite.graphic = 0;
      return true;
    }
  }
  if (!fields.bossF && isSpawnCellOffScreen()) {
    kill(ctx);
    return true;
  }
  return false;
}

bool EnemyTask::scrollStopBeyond(ICtx& ctx, int screenX) {
  WorldMapView map(ctx.enemyContext());
  return MapCheck::RectHasOChip(map, screenX - Scroll::XInt(), kProbeY - Scroll::Y(), 0, 32, 0, 32) != 0;
}

bool EnemyTask::isCellOffScreenSide(bool right, bool vertical) const {
  if (fields.id == -1) return false;
  const int row = fields.id / 10000;
  const int column = fields.id % 10000;
  const double left = column * 32 - 16 * fields.halfShift + Scroll::X();
  const int top = row * 32 + Scroll::Y();
  const int rooms = vertical ? kVerticalRooms : 0;
  if (top <= kCellTopAbove - Const::SCREEN_Y * rooms || top >= kCellTopBelow + Const::SCREEN_Y * rooms) return true;
  return right ? left >= Const::SCREEN_X : left + sprite.sizeX <= 0.0;
}

bool EnemyTask::isFarOutOfScreen(const ICtx& ctx) const {
  const bool vertical = const_cast<ICtx&>(ctx).stageData().verticalSection();
  const std::int64_t across =
      fields.roomF || vertical ? kVerticalRooms : State().enemy.shotRemovalRangeFactor;
  const std::int64_t down = vertical ? kVerticalRooms : 1;
  const std::int64_t sx = Scroll::XInt();
  const std::int64_t sy = Scroll::Y();
  return std::int64_t{right()} + sx <= -Const::SCREEN_X * across ||
         std::int64_t{left()} + sx >= Const::SCREEN_X * (across + 1) ||
         std::int64_t{bottom()} + sy + 32 <= -32 - Const::SCREEN_Y * down ||
         std::int64_t{top()} + sy >= 45 + Const::SCREEN_Y * down;
}

bool EnemyTask::isSpawnCellOffScreen() const {
  if (fields.id == -1) return false;
  const int row = fields.id / 10000;
  const int column = fields.id % 10000;
  const double left = column * 32 - 16 * fields.halfShift + Scroll::X();
  const double right = left + sprite.sizeX;
  const int top = row * 32 + Scroll::Y();
  return right <= 0.0 || left >= Const::SCREEN_X || top <= kCellTopAbove || top >= kCellTopBelow;
}

bool EnemyTask::hitBy(ICtx& ctx, ITask& shot) {
  auto* playerShot = dynamic_cast<PlayerShotTask*>(&shot);
  return playerShot == nullptr || playerShot->onHitted(ctx, this);
}

}  // namespace YMB
