// Invisible cells that act on the player standing or moving in them: the
// conveyors 900 and 800, the down-draught 810 and the snow 850. Each family
// raises its own flag of the player's frame (the player code clears them as
// a frame begins), so cells side by side act once per frame.
#include <algorithm>

#include "app/state/GameState.h"
#include "enemy/gimmicks/Gimmicks.h"
#include "enemy/gimmicks/GimmickKit.h"
#include "platform/Kit.h"
#include "world/GameConstants.h"
#include "world/ICtxEnemy.h"
#include "world/StageData.h"
#include "world/map/MapMath.h"

namespace YMB::Gimmick {

namespace {

constexpr double kConveyorPush = 2.0;
constexpr int kBeltDust = 37;
constexpr int kBeltDustCloud = 20;
constexpr int kDraughtSpray = 19;
constexpr double kDraughtTopSpeed = 18.0;
constexpr int kSnowSoundInterval = 20;

PlayerRecord& Rec() { return State().player.record; }

bool PlayerMayBePushed() { return Rec().moveState != Player::MoveState::Ladder && PlayerAlive(); }

// The cell's hit box in world pixels.
Square CellBox(const EnemyStatic& cell) {
  return {cell.sprite.x + cell.c_hit_l, cell.sprite.y + cell.c_hit_u, cell.sprite.x + cell.c_hit_r,
          cell.sprite.y + cell.c_hit_d};
}

// The player's feet are in the cell: the boxes meet horizontally and the
// bottom edge lies from the cell's top to one pixel above its bottom.
bool FeetInCell(const EnemyStatic& cell) {
  const Square player = PlayerHitBox(Rec());
  const Square box = CellBox(cell);
  return player.x1 <= box.x2 - 1 && player.x2 - 1 >= box.x1 && player.y2 >= box.y1 && player.y2 <= box.y2 - 1;
}

void SetUpInvisible(EnemyStatic& cell, ICtxEnemy& face, int hitTop) {
  SetUpRow(cell, face, {.hitTop = hitTop});
  cell.c_NotDeleteF = true;
  cell.sprite.notDraw = 1;
}

}  // namespace

Result ConveyorCell(EnemyStatic& cell, ICtxEnemy& face) {
  if (cell.c_status == 0) {
    SetUpRow(cell, face, {});
    cell.c_layer = Const::LAYER_WALL;
    cell.c_NotDeleteF = true;
    return Result::Served;
  }
  if (cell.c_status != 1) return Result::Served;
  PlayerRecord& player = Rec();
  if (!PlayerMayBePushed() || player.BeltF || !FeetInCell(cell)) return Result::Served;
  player.BeltF = true;
  // A slide against the belt keeps its ground.
  const bool slidingAgainst = player.moveState == Player::MoveState::Slide && player.way != cell.sprite.way;
  if (!slidingAgainst) face.pushPlayer(Math::ApplyWay(kConveyorPush, cell.sprite.way), 0, 0, 0);
  return Result::Served;
}

Result ConveyorBand(EnemyStatic& cell, ICtxEnemy& face) {
  if (cell.c_status == 0) {
    // The band is the 16 pixels above its map cell.
    cell.setPosition(cell.c_move_x, cell.c_move_y - 32);
    SetUpInvisible(cell, face, 16);
    return Result::Served;
  }
  if (cell.c_status != 1) return Result::Served;
  PlayerRecord& player = Rec();
  if (!PlayerMayBePushed() || player.RiverF || !Overlaps(PlayerHitBox(player), CellBox(cell)))
    return Result::Served;
  player.RiverF = true;
  face.pushPlayer(Math::ApplyWay(kConveyorPush, cell.sprite.way), 0, 0, 0);
  const Square box = PlayerHitBox(player);
  const int feetX = (box.x1 + box.x2) / 2;
  if (player.vx != 0.0)
    face.fireEffects(kBeltDust, {feetX + (player.vx > 0.0 ? 40 : 0), box.y2}, 2, 0, cell.self());
  // The stage's dust value is its spark value (c_sd_Spark: the rooms' effect
  // codes 101, 103 and 105 and scripts raise it): in a dusty room the band
  // throws up a cloud under every rider.
  if (face.stageData().gimmicks.sparks.level > 0) face.fireEffects(kBeltDust, {feetX, box.y2}, kBeltDustCloud, 0, cell.self());
  return Result::Served;
}

Result DraughtCell(EnemyStatic& cell, ICtxEnemy& face) {
  if (cell.c_status == 0) {
    SetUpInvisible(cell, face, 16);
    cell.c_priority = Const::PRIORITY_HIGH;
    return Result::Served;
  }
  if (cell.c_status != 1) return Result::Served;
  PlayerRecord& player = Rec();
  if (player.RiverF || !PlayerAlive() || !Overlaps(PlayerHitBox(player), CellBox(cell))) return Result::Served;
  player.RiverF = true;
  if (player.moveState == Player::MoveState::Rising || player.moveState == Player::MoveState::Airborne)
    player.vy = std::min(player.vy + player.gravity / 2.0, kDraughtTopSpeed);
  const int x = static_cast<int>(player.x) + player.width / 2 - 8 + KitRandom(15);
  face.fireEffects(kDraughtSpray, {x, static_cast<int>(player.y) + player.height / 2}, 10, 0, cell.self());
  return Result::Served;
}

Result SnowCell(EnemyStatic& cell, ICtxEnemy& face) {
  if (cell.c_status == 0) {
    SetUpInvisible(cell, face, 0);
    cell.c_layer = Const::LAYER_WALL;
    return Result::Served;
  }
  if (cell.c_status != 1) return Result::Served;
  PlayerRecord& player = Rec();
  if (player.SnowF || !PlayerAlive() || !FeetInCell(cell)) return Result::Served;
  player.SnowF = true;
  bool slideStarts = false;
  if (player.moveState == Player::MoveState::Ground) {
    if (player.vx > 1.0) player.vx -= 1.0;
    else if (player.vx < -1.0) player.vx += 1.0;
  } else if (player.moveState == Player::MoveState::Slide) {
    const int length = State().player.tuning.slideFrames;
    // The snow holds a slide back, less so once it has run half its way (by
    // the frames it has really run), and carries it while it is held: a
    // ceiling keeps it or its count stands at its length.
    const bool held = player.slideHoldF || player.slideCount >= length;
    const double change = held ? 2.0 : player.slideCount2 * 2 >= length ? -1.0 : -2.0;
    player.vx += player.way == 1 ? change : -change;
    slideStarts = player.slideCount2 <= 1;
  }
  if (player.vx == 0.0) return Result::Served;
  const bool onGroundBeat = player.moveState == Player::MoveState::Ground && face.stageData().worldFrame % kSnowSoundInterval == 0;
  if (onGroundBeat || slideStarts) PlaySound(cell, "snow.wav");
  return Result::Served;
}

}  // namespace YMB::Gimmick
