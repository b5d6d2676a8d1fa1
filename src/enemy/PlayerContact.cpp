#include "enemy/PlayerContact.h"

#include <array>
#include <cmath>

#include "app/state/GameState.h"
#include "enemy/EnemyTask.h"
#include "player/Numbers.h"
#include "player/PlayerGeometry.h"
#include "player/PlayerRoutines.h"
#include "player/shot/IShotTask.h"
#include "world/GameConstants.h"
#include "world/ICtxEnemy.h"
#include "world/Int32.h"
#include "world/Scroll.h"
#include "world/map/MapCheck.h"
#include "world/map/WorldMapView.h"

namespace YMB::Enemy {
namespace {

constexpr int kSqueezeDrop = 17;  // how far a squeezed player may slip down
constexpr int kSidewaysFirstKind = 900000;
constexpr int kSidewaysLastKind = 999999;
constexpr int kCellSize = 32;
constexpr int kScreenHeight = 480;
// A drift slower than this does not take a standing player along.
constexpr double kCarryDrift = 0.5;

bool PlayerProtected(const PlayerRecord& record) { return record.hazardImmuneF || record.noDamage != 0; }

// The player's hit box at (x, y) against the map alone.
int MapOnlyAt(ICtxEnemy& ctx, int x, int y) {
  const PlayerRecord& record = State().player.record;
  WorldMapView view(ctx);
  return MapCheck::CheckRect(view, MapSubject::Player(), x, y, PlayerGeometry::HitLeftOffset(record),
                             PlayerGeometry::HitRightOffset(record), PlayerGeometry::HitTopOffset(record),
                             PlayerGeometry::HitBottomOffset(record), 0, Const::MAPCHECK_NOT_MOVE_WALL);
}

// The player's hit box at (x, y), moving walls included.
int MapAt(ICtxEnemy& ctx, int x, int y) {
  const PlayerRecord& record = State().player.record;
  return ctx.checkMapRect(ctx.player(), x, y, PlayerGeometry::HitLeftOffset(record),
                          PlayerGeometry::HitRightOffset(record), PlayerGeometry::HitTopOffset(record),
                          PlayerGeometry::HitBottomOffset(record), 0, Const::MAPCHECK_NONE);
}

bool RoomForPlayer(int code) {
  return code == Const::SPACE || code == Const::LADDER || code == Const::LADDER_TOP || code == Const::LADDER_CATCH;
}

// The player's hit box, one pixel taller at the feet, touches the wall's rectangle.
bool StandsOn(const PlayerRecord& record, const Square& wall) {
  if (record.reversedGravityF) return false;
  Square feet = PlayerGeometry::HitRect(record);
  ++feet.y2;
  return Overlaps(feet, wall);
}

bool PlayerOverlapsWall(const EnemyTask& wall) {
  const Square player = PlayerGeometry::HitRect(State().player.record);
  return Overlaps(player, wall.hitRect());
}

// An outside-type wall squeezes the player out to the nearer side, else above
// or below it; where nothing fits the player stays.
void SqueezeSideways(EnemyTask& wall, ICtxEnemy& ctx) {
  PlayerRecord& record = State().player.record;
  const int x = PlayerGeometry::PosX(record);
  const int y = PlayerGeometry::PosY(record);
  const int leftPlace = wall.sprite.x - PlayerGeometry::HitRightOffset(record);
  const int rightPlace = wall.sprite.x - PlayerGeometry::HitLeftOffset(record) + kCellSize;
  const bool leftFirst = PlayerGeometry::CenterX(record) < wall.sprite.x + wall.sprite.sizeX / 2 - 2;
  for (int place : leftFirst ? std::array{leftPlace, rightPlace} : std::array{rightPlace, leftPlace}) {
    if (RoomForPlayer(MapOnlyAt(ctx, place, y))) {
      Player::MoveX(ctx.playerContext(), place - x, 0);
      return;
    }
  }
  const int abovePlace = wall.sprite.y - PlayerGeometry::HitBottomOffset(record);
  const int belowPlace = wall.sprite.y - PlayerGeometry::HitTopOffset(record) + kCellSize;
  const int hitCentreY = y + PlayerGeometry::HitTopOffset(record) +
                         (PlayerGeometry::HitBottomOffset(record) - PlayerGeometry::HitTopOffset(record)) / 2;
  const bool aboveFirst = hitCentreY < wall.sprite.y + wall.sprite.sizeY / 2;
  for (int place : aboveFirst ? std::array{abovePlace, belowPlace} : std::array{belowPlace, abovePlace}) {
    if (RoomForPlayer(MapOnlyAt(ctx, x, place))) {
      record.y = place;
      return;
    }
  }
}

// Any other wall lets the player slip down, or crushes it against the map
// (only while it is on screen), and what is left of it stands on the wall.
void SqueezeDown(EnemyTask& wall, ICtxEnemy& ctx) {
  PlayerRecord& record = State().player.record;
  if (MapAt(ctx, PlayerGeometry::PosX(record), PlayerGeometry::PosY(record) + kSqueezeDrop) == Const::SPACE) {
    record.y += kSqueezeDrop;
    return;
  }
  const Square hit = PlayerGeometry::HitRect(record);
  const int sy = Scroll::Y();
  const bool onScreen = hit.y1 + sy >= 0 && hit.y2 - 1 + sy < kScreenHeight;
  if (record.noDamage == 0 && onScreen && !record.bossEntryF) {
    if (wall.fields.moveWallKillF) {
      record.life = 0;
      return;
    }
    if (wall.fields.moveWallDamage > 0) Player::TakeDamage(wall.fields.moveWallDamage);
  }
  if (record.life <= 0) return;
  record.y = wall.sprite.y + wall.hitTopOffset() - PlayerGeometry::HitBottomOffset(record);
  if (record.moveState == Player::MoveState::Ladder) Player::StartFall();
}

// A wall rising under the player lifts it onto its top (short of a ceiling),
// so the wall's own hull does not hold back the sideways carry that follows.
void LiftOntoRisingWall(const EnemyTask& wall, ICtxEnemy& ctx) {
  const PlayerRecord& record = State().player.record;
  const int onTop = wall.hitTop() - PlayerGeometry::HitBottomOffset(record);
  const int rise = onTop - PlayerGeometry::PosY(record);
  if (rise < 0) ctx.pushPlayerY(rise, 0.0);
}

}  // namespace

bool ContactPlayer(EnemyTask& enemy, ICtxEnemy& ctx, const ContactMove& move) {
  const PlayerRecord& record = State().player.record;
  const ScriptFields& fields = enemy.fields;
  const int top = enemy.hitTopOffset();
  const int playerFeet = PlayerGeometry::PosY(record) + PlayerGeometry::HitBottomOffset(record) - 1;
  // A one-way platform that does no harm touches only a player above it.
  if (enemy.c_attack < 1 && fields.moveWallThroughF && (record.reversedGravityF || move.startY + top <= playerFeet))
    return false;
  const int dx = Numbers::Trunc(move.vx);
  const int dy = Numbers::Trunc(move.vy);
  const bool wall = fields.moveWallF && !fields.moveWallWaterF && !move.held;
  const Square before{move.startX + enemy.hitLeftOffset(), move.startY + top, move.startX + enemy.hitRightOffset(),
                      move.startY + enemy.hitBottomOffset()};
  if (!Overlaps(PlayerGeometry::HitRect(record), enemy.hitRect())) {
    if (wall && record.moveState != Player::MoveState::Ladder) {
      // The wall's place at the frame's start meets the player's box grown
      // by its sweep margin: the wall swept past the player and pushes it.
      if (Overlaps(PlayerGeometry::HitRect(record) + record.sweepMargin, before)) {
        PushPlayerByMoveWall(enemy, ctx, move.startY, dx, dy);
      } else if (StandsOn(record, before) && (!fields.moveWallThroughF || enemy.c_attack == 0)) {
        // Feet on the wall's top where it stood: the player rides along, or
        // the wall would drift or sink from under a player standing still.
        CarryPlayerOnMoveWall(enemy, ctx, dx, dy);
      }
    }
    return false;
  }
  bool touched = State().stage.gameMode == GameMode::Play && record.damageCount == 0 && !fields.notAttackF &&
                 enemy.c_attack > 0;
  // Standing on a moving wall is no hit.
  const bool standing = !record.reversedGravityF && playerFeet <= move.startY + top;
  if (touched && fields.moveWallF && standing) touched = false;
  if (wall && (!fields.moveWallThroughF || enemy.c_attack == 0)) {
    if (!standing && !Overlaps(PlayerGeometry::HitRect(record), before)) {
      // The wall moved into a player it did not hold: it pushes the player
      // out of its way, squeezing or crushing one with nowhere to go.
      PushPlayerByMoveWall(enemy, ctx, move.startY, dx, dy);
      return touched;
    }
    if (standing && dy < 0) LiftOntoRisingWall(enemy, ctx);
    CarryPlayerOnMoveWall(enemy, ctx, dx, dy);
  }
  return touched;
}

Square ShotHitRect(const IShotTask& shot) {
  using Int32::Wrap;
  std::int64_t left = shot.c_hit_l;
  std::int64_t right = shot.c_hit_r;
  if (shot.sprite.way == 1 && !shot.c_NoWayF) {
    left = Wrap(std::int64_t{shot.sprite.sizeX} - shot.c_hit_r);
    right = Wrap(std::int64_t{shot.sprite.sizeX} - shot.c_hit_l);
  }
  const std::int64_t x = shot.sprite.x;
  const std::int64_t y = shot.sprite.y;
  return {Wrap(x + left), Wrap(y + shot.c_hit_u), Wrap(x + right), Wrap(y + shot.c_hit_d)};
}

bool ShotTouchesPlayer(const IShotTask& shot) {
  const PlayerRecord& record = State().player.record;
  const bool canHurt =
      State().stage.gameMode == GameMode::Play && !record.hazardImmuneF && shot.c_attack > 0;
  if (!canHurt && !shot.c_pushShotF) return false;
  using Int32::Wrap;
  const Square box = ShotHitRect(shot);
  const std::int64_t px = PlayerGeometry::PosX(record);
  const std::int64_t py = PlayerGeometry::PosY(record);
  return Wrap(px + record.hitLeft) <= Wrap(std::int64_t{box.x2} - 1) && Wrap(px + record.hitRight - 1) >= box.x1 &&
         Wrap(py + record.hitTop) <= Wrap(std::int64_t{box.y2} - 1) && Wrap(py + record.hitBottom - 1) >= box.y1;
}

void PushPlayerByMoveWall(EnemyTask& wall, ICtxEnemy& ctx, int oldY, int dx, int dy) {
  PlayerRecord& record = State().player.record;
  if (dy != 0) {
    const int feet = PlayerGeometry::PosY(record) + PlayerGeometry::HitBottomOffset(record) - 1;
    // A wall sliding past the player's side does not lift or drop it.
    if (!(feet > oldY + wall.hitTopOffset() && wall.c_vx != 0.0)) {
      ctx.pushPlayerY(dy, dx);
      record.pushedVerticallyF = true;
    }
  }
  ctx.pushPlayer(dx, 0, 0, 1);
  record.pushedHorizontallyF = true;
  record.wallPushF = true;
  if (!PlayerOverlapsWall(wall)) return;
  const bool sideways = (wall.c_num >= kSidewaysFirstKind && wall.c_num <= kSidewaysLastKind) ||
                        wall.fields.moveWallOutSideF;
  if (sideways) {
    SqueezeSideways(wall, ctx);
  } else {
    SqueezeDown(wall, ctx);
  }
}

void CarryPlayerOnMoveWall(EnemyTask& wall, ICtxEnemy& ctx, int dx, int dy) {
  PlayerRecord& record = State().player.record;
  if (dy > 0) {
    record.pushedVerticallyF = true;
    const int x = PlayerGeometry::PosX(record);
    const int target = wall.c_flyF ? Numbers::Trunc(record.y + dy) : wall.sprite.y - record.height + 1;
    for (int i = 0; i < dy; ++i) {
      const int code = MapAt(ctx, x, target - i);
      if (code == Const::WALL || code == Const::SHUTTER || code == Const::SHUTTER_TOP ||
          code == Const::SHUTTER_TOP_UP || code == Const::OUTSIDE) {
        continue;
      }
      if (code == Const::NEEDLE) {
        if (!PlayerProtected(record)) record.life = 0;
        continue;
      }
      if (code == Const::DAMAGE_NEEDLE) {
        Player::TakeHazardDamage();
        continue;
      }
      if (wall.c_flyF) {
        ctx.pushPlayerY(dy - i, 0.0);
      } else {
        ctx.pushPlayerY(wall.hitTop() + 1 - record.height - i - record.y, 0.0);
      }
      break;
    }
  }
  if (record.vx == 0.0 && std::abs(wall.c_vx) >= kCarryDrift) {
    ctx.pushPlayer(dx, 0, 0, 0);
    record.pushedHorizontallyF = true;
  }
}

}  // namespace YMB::Enemy
