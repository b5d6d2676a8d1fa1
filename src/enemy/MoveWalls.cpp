#include "enemy/MoveWalls.h"

#include "app/input/InputButtons.h"
#include "app/state/GameState.h"
#include "enemy/EnemyTask.h"
#include "player/Numbers.h"
#include "player/PlayerGeometry.h"
#include "world/GameConstants.h"
#include "world/ICtxEnemy.h"
#include "world/ITask.h"
#include "world/map/MapCheck.h"
#include "world/map/WorldMapView.h"

namespace YMB::MoveWall {
namespace {

constexpr int kBombWallKind = 700;  // a breakable wall bombs see through
constexpr int kItemGateKind = 6110;  // lets items fall through
constexpr int kUncarriedKinds = 200000;  // built-in kinds from here up are never carried
constexpr int kTowardFloor = 4;  // the player's step toward the floor

Square SearchRect(const MoveWallSearch& search) { return {search.left, search.top, search.right, search.bottom}; }

// An enemy as the wall tests see it: its box and its fields.
struct WallView {
  ITaskNPC* npc = nullptr;
  Enemy::ScriptFields* fields = nullptr;
  explicit operator bool() const { return npc != nullptr; }
};

// The enemy behind a candidate whose hit box overlaps `rect`. Every map
// test of every NPC searches the walls, and most walls are far away: the
// overlap goes first, the cast to the fields only for the few that touch.
WallView EnemyOverlapping(ITask& candidate, const Square& rect) {
  if (!candidate.isEnemy() || !candidate.isNPC()) return {};
  auto& npc = static_cast<ITaskNPC&>(candidate);
  if (!npc.hitRectOverlaps(rect)) return {};
  auto* holder = dynamic_cast<Enemy::IScriptFieldsHolder*>(&candidate);
  if (holder == nullptr) return {};
  return {&npc, &holder->enemyFields()};
}

// A one-way wall holds the player only from above, and never upside down.
bool OneWayLetsPlayerPass(const WallView& wall) {
  if (!wall.fields->moveWallThroughF) return false;
  const PlayerRecord& record = State().player.record;
  if (record.reversedGravityF) return true;
  const int feet = Numbers::Trunc(record.y + PlayerGeometry::HitBottomOffset(record) - 1);
  return feet >= wall.npc->hitTop();
}

bool IgnoredByBombs(const WallView& wall, int flags) {
  return (flags & Const::MAPCHECK_NO_BOMBWALL) != 0 && wall.npc->c_num == kBombWallKind;
}

// The player's hit box one pixel deeper, against the map alone: it stands on the map.
bool PlayerStandsOnMap(ICtxEnemy& ctx) {
  const PlayerRecord& record = State().player.record;
  int top = record.hitTop;
  int bottom = record.hitBottom;
  if (record.reversedGravityF) {
    top = record.height - record.hitBottom;
    bottom = record.height - record.hitTop;
  }
  WorldMapView view(ctx);
  const int code = MapCheck::CheckRect(view, MapSubject::Player(), PlayerGeometry::PosX(record),
                                       PlayerGeometry::PosY(record), record.hitLeft, record.hitRight, top,
                                       bottom + 1, 0, Const::MAPCHECK_NOT_MOVE_WALL);
  return code == Const::OUTSIDE || code == Const::WALL || code == Const::NEEDLE || code == Const::LADDER_TOP ||
         code == Const::DAMAGE_NEEDLE;
}

bool LeftAndRightFree() {
  const auto& buttons = State().input.buttons;
  return buttons[Input::kLeft] == Input::KEY_FREE && buttons[Input::kRight] == Input::KEY_FREE;
}

bool IsBlocking(int code) {
  return code == Const::WALL || code == Const::NEEDLE || code == Const::SHUTTER_TOP || code == Const::SHUTTER ||
         code == Const::SHUTTER_TOP_UP || code == Const::DAMAGE_NEEDLE;
}

// The task's own hit box at (x, y) is free of blocking codes.
bool FreeAt(ICtxEnemy& ctx, ITaskNPC& task, int x, int y, int flags) {
  return !IsBlocking(MapCheck::CheckRect(ctx, &task, x, y, task.hitLeftOffset(), task.hitRightOffset(),
                                         task.hitTopOffset(), task.hitBottomOffset(), -1, flags));
}

// The first of s = d, d - 1, ... toward 0 where the task is free: the vertical push.
int FreeVerticalStep(ICtxEnemy& ctx, ITaskNPC& task, int dy, int flags) {
  const int direction = dy > 0 ? 1 : -1;
  for (int s = dy; s != 0; s -= direction)
    if (FreeAt(ctx, task, task.sprite.x, task.sprite.y + s, flags)) return s;
  return 0;
}

// The same sideways; a leftward test lies one pixel beyond the move.
int FreeHorizontalStep(ICtxEnemy& ctx, ITaskNPC& task, int dx, int flags) {
  const int direction = dx > 0 ? 1 : -1;
  const int lead = dx < 0 ? -1 : 0;
  for (int s = dx; s != 0; s -= direction)
    if (FreeAt(ctx, task, task.sprite.x + s + lead, task.sprite.y, flags)) return s;
  return 0;
}

void SyncPosition(ITaskNPC& task) {
  task.sprite.x = Numbers::Trunc(task.c_move_x);
  task.sprite.y = Numbers::Trunc(task.c_move_y);
}

}  // namespace

int KindOf(const Enemy::ScriptFields& wall) {
  if (wall.moveWallOutSideF) return Const::OUTSIDE;
  if (wall.moveWallWaterF) return Const::WATER;
  return Const::WALL;
}

bool BlocksRect(ITask& candidate, const MapSubject& checker, const MoveWallSearch& search, int& out) {
  const WallView wall = EnemyOverlapping(candidate, SearchRect(search));
  if (!wall) return false;
  if (checker.task != nullptr && checker.task->isItem() && wall.npc->c_num == kItemGateKind) return false;
  const Enemy::ScriptFields& fields = *wall.fields;
  if (!fields.moveWallF || fields.moveWallPlayerF || wall.npc->c_life <= 0) return false;
  if (IgnoredByBombs(wall, search.flags)) return false;
  out = KindOf(fields);
  return true;
}

bool BlocksPlayerRect(ITask& candidate, ICtxEnemy& ctx, const MoveWallSearch& search, int& out) {
  const WallView wall = EnemyOverlapping(candidate, SearchRect(search));
  if (!wall) return false;
  Enemy::ScriptFields& fields = *wall.fields;
  if ((search.flags & Const::MAPCHECK_QUAKE) != 0 && !fields.syncQuakeF) return false;
  if (OneWayLetsPlayerPass(wall)) return false;
  if (!fields.moveWallF || wall.npc->c_life <= 0) return false;
  if (IgnoredByBombs(wall, search.flags)) return false;
  out = KindOf(fields);
  // The player's water test finds water walls by itself.
  if (out == Const::WATER) return false;
  PlayerRecord& record = State().player.record;
  if (record.lastStepDirection != kTowardFloor) return true;
  if (PlayerStandsOnMap(ctx)) return true;

  // The player stands on this wall.
  fields.downHitF = true;
  record.onPlatformF = true;
  const double drift = wall.npc->c_vx;
  if (drift == 0.0 || State().stage.timeStopped != 0 || Task::IsSlowMotionSkipFrame(ctx) ||
      (record.vx == 0.0 && LeftAndRightFree())) {
    return true;
  }
  // The player moves or steers: the wall lends its drift, unless it keeps none.
  if (fields.notInertiaF) return false;
  record.carryVx = drift;
  if (record.vx == 0.0 && record.moveState == Player::MoveState::Ground && wall.npc->c_vy == 0.0 &&
      (search.flags & Const::MAPCHECK_NOT_PUSH) == 0) {
    ctx.movePlayer(drift, 0.0, false);
  }
  return true;
}

bool IsSolidForPlayer(ITask& candidate, const Square& rect) {
  const WallView wall = EnemyOverlapping(candidate, rect);
  if (!wall || OneWayLetsPlayerPass(wall)) return false;
  const Enemy::ScriptFields& fields = *wall.fields;
  return fields.moveWallF && wall.npc->c_life > 0 && !fields.moveWallWaterF;
}

bool IsWaterAt(ITask& candidate, const Square& rect) {
  const WallView wall = EnemyOverlapping(candidate, rect);
  return wall && wall.fields->moveWallF && wall.fields->moveWallWaterF;
}

bool IsOilAt(ITask& candidate, const Square& rect) {
  const WallView wall = EnemyOverlapping(candidate, rect);
  return wall && wall.fields->moveWallF && wall.fields->moveWallOilF;
}

bool OverlapsShifted(const ITaskNPC& task, const Square& rect) {
  Square own = task.hitRect();
  ++own.y2;
  return Overlaps(own, rect);
}

void CarryTask(ITask& task, EnemyTask& wall, ICtxEnemy& ctx, const WallMove& move) {
  if (!task.isNPC()) return;
  auto& npc = static_cast<ITaskNPC&>(task);
  if (!npc.checksWalls() || (task.isEnemy() && task.c_num >= kUncarriedKinds)) return;
  if (wall.fields.moveWallThroughF && npc.hitBottom() - 1 >= wall.hitTopOffset() + move.oldY) return;

  const Square wallRect = wall.hitRect();
  if (OverlapsShifted(npc, wallRect)) {
    // The wall runs into the task: push it out, against the map alone.
    const int sy = FreeVerticalStep(ctx, npc, move.dy, Const::MAPCHECK_NOT_MOVE_WALL);
    npc.c_move_y += sy;
    npc.sprite.y += sy;
    npc.c_move_x += FreeHorizontalStep(ctx, npc, move.dx, Const::MAPCHECK_NOT_MOVE_WALL);
    SyncPosition(npc);
    return;
  }
  if (move.dy < 0) return;
  const Square oldRect{wallRect.x1 + move.oldX - wall.sprite.x, wallRect.y1 + move.oldY - wall.sprite.y,
                       wallRect.x2 + move.oldX - wall.sprite.x, wallRect.y2 + move.oldY - wall.sprite.y};
  if (!OverlapsShifted(npc, oldRect)) return;
  // The task stood on the wall: it rides along, the moving walls included.
  for (int i = 0; i < move.dy; ++i) {
    const double target = wall.c_flyF ? npc.c_move_y + move.dy - i : wall.c_move_y - npc.sprite.sizeY + 1 - i;
    if (FreeAt(ctx, npc, npc.sprite.x, Numbers::Trunc(target), Const::MAPCHECK_NONE)) {
      npc.c_move_y = target;
      npc.sprite.y = Numbers::Trunc(target);
      break;
    }
  }
  npc.c_move_x += FreeHorizontalStep(ctx, npc, move.dx, Const::MAPCHECK_NOT_MOVE_WALL);
  SyncPosition(npc);
}

void CarryTasks(EnemyTask& wall, ICtxEnemy& ctx, const WallMove& move) {
  ctx.forEachNonMoveWallTask([&](ITask& task) { CarryTask(task, wall, ctx, move); }, &wall);
}

}  // namespace YMB::MoveWall
