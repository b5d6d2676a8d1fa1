// The time limit of a room: a minute counted down once the room's scroll has
// ended, a warning at 26 seconds, and when the warning has run its course
// the room is walled in by a spiral of crushing blocks.
#include <cstdint>

#include "app/state/GameState.h"
#include "binding/actions/DrawActions.h"
#include "enemy/EnemyFire.h"
#include "enemy/EnemySetUp.h"
#include "enemy/gimmicks/GimmickKit.h"
#include "enemy/gimmicks/StageProps.h"
#include "world/GameConstants.h"
#include "world/ICtxEnemy.h"
#include "world/StageData.h"

namespace YMB::Gimmick {

namespace {

constexpr int kSeconds = 60;
constexpr int kWarnBelow = 27;
constexpr int kWarnSounds = 210;
constexpr int kWarnInterval = 70;
constexpr int kWarnEnd = 300;
constexpr int kDelayedStart = 1545;
constexpr int kBlockInterval = 15;
constexpr int kWallBlock = 6110;
constexpr int kLastBlock = 84;
constexpr int kBlockAppearing = 16;

constexpr int kCountingStep = 1;
constexpr int kWallingStep = 2;
constexpr int kWarningStep = 4;
constexpr int kRestStep = 9;
constexpr int kDelayedStep = 22;

// Where the spiral turns clockwise: after 16 right, 4 down, 16 left, 3 up,
// 15 right, 2 down, 14 left and 1 up it ends with 13 right.
constexpr int kTurns[] = {16, 20, 36, 39, 54, 56, 70, 71};

bool Turns(int placed) {
  for (int turn : kTurns)
    if (turn == placed) return true;
  return false;
}

void Wall(EnemyStatic& limit, ICtxEnemy& face) {
  if (limit.c_count % kBlockInterval == 0) {
    PlayFlatSound("hurry.wav");
    Enemy::FireEnemyFront(limit, face, kWallBlock, 0, 0, Const::PRIORITY_LOW, limit.self());
    WrappingInt& direction = limit.fields.revcnt;
    WrappingInt& placed = limit.fields.count2;
    if (placed == kLastBlock) {
      direction = -1;
      limit.c_status = kRestStep;
      limit.c_count = 0;
      return;
    }
    // A script may have written the direction: it is kept to the four.
    direction = (direction % 4 + 4) % 4;
    if (Turns(placed)) direction = (direction + 1) % 4;
    constexpr int kDx[] = {32, 0, -32, 0};
    constexpr int kDy[] = {0, 32, 0, -32};
    limit.setPosition(limit.c_move_x + kDx[direction], limit.c_move_y + kDy[direction]);
    ++placed;
  }
  ++limit.c_count;
}

}  // namespace

Result TimeLimit(EnemyStatic& limit, ICtxEnemy& face) {
  StageData& stage = face.stageData();
  // The running flag and the seconds left are the timer the stage draws.
  std::int32_t& running = stage.drawFields.timer;
  int& secondsLeft = stage.drawFields.timerValue;
  if (Enemy::FinishScrollWait(limit, face)) {
    running = 1;
    stage.timeLimitWarning = 0;
    secondsLeft = kSeconds;
    limit.setPosition(limit.c_move_x, limit.c_move_y + 32);
    limit.fields.revival = 1;
    return Result::Served;
  }
  switch (limit.c_status) {
    case 0:
      SetUpRow(limit, face, {});
      limit.c_NotDeleteF = true;
      break;
    case kCountingStep:
      if (secondsLeft < kWarnBelow) {
        limit.c_status = kWarningStep;
        limit.c_count = 0;
      }
      break;
    case kWarningStep:
      if (stage.timeLimitWarning < kWarnSounds && stage.timeLimitWarning % kWarnInterval == 0)
        PlayFlatSound("time.wav");
      if (++stage.timeLimitWarning >= kWarnEnd) {
        limit.c_status = kWallingStep;
        limit.c_count = 0;
      }
      break;
    case kDelayedStep:
      if (++limit.c_count > kDelayedStart) {
        limit.c_status = kWallingStep;
        limit.c_count = 0;
      }
      break;
    case kWallingStep: Wall(limit, face); break;
    default: break;
  }
  if (running != 0) {
    int& ticks = limit.fields.revival;
    if (ticks % 60 == 0 && secondsLeft > 0) --secondsLeft;
    ++ticks;
  }
  return Result::Served;
}

Result TimeLimitBlock(EnemyStatic& block, ICtxEnemy& face) {
  switch (block.c_status) {
    case 0:
      SetUpRow(block, face, {.image = Picture("effect/hurry_block.bmp"), .moveWall = true});
      block.sprite.anime = 1;
      block.c_priority = Const::PRIORITY_MOVEWALL;
      block.fields.moveWallKillF = true;
      block.c_NotDeleteF = true;
      block.c_layer = Const::LAYER_OVER;
      break;
    case 1:
      if (block.c_count < kBlockAppearing) {
        block.sprite.anime = block.c_count % (2 * Action::BlinkPeriod());
        ++block.c_count;
      } else {
        block.sprite.anime = 0;
        block.c_status = 2;
        block.c_count = 0;
      }
      break;
    default: break;
  }
  return Result::Served;
}

}  // namespace YMB::Gimmick
