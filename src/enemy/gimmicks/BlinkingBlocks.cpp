// Blocks that appear and vanish in turn, timed by their kind's digits; one
// with no hidden time appears once and stays.
#include "app/state/GameState.h"
#include "enemy/gimmicks/Gimmicks.h"
#include "enemy/gimmicks/PlatformKit.h"
#include "world/GameConstants.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"

namespace YMB::Gimmick {

namespace {

// Runs a block through a timed cycle: a first wait, a shown span as a moving wall, and a hidden
// span in which it is neither drawn nor a wall. DecodeGimmickKind supplies the three lengths on
// every call. Appear opens a shown span after either wait, and the count it resets to zero tells
// the next frame to switch drawing and wall on together.
constexpr int kShownStep = 1;
constexpr int kHiddenStep = 2;
constexpr int kFirstWaitStep = 3;
// A block shown for good keeps counting from here, past its appearing cells.
constexpr int kSettled = 15;

void Appear(EnemyStatic& block) {
  block.c_status = kShownStep;
  block.c_count = 0;
  const int left = block.sprite.x + Scroll::XInt();
  const int top = block.sprite.y + Scroll::Y();
  // Any overlap with the 640 by 480 screen is enough for the sound: at a visible height, a block
  // 32 wide is silent with its left at -32 and heard at -31.
  if (left + block.sprite.sizeX > 0 && left < 640 && top + block.sprite.sizeY > 0 && top < 480)
    PlayFlatSound("block01.wav");
}

int AppearingCell(int count) {
  if (count < 5) return 1;
  if (count < 10) return 2;
  if (count < 15) return 3;
  return 0;
}

}  // namespace

Result BlinkingBlock(EnemyStatic& block, ICtxEnemy& face) {
  const GimmickDigits digits = DecodeGimmickKind(block.c_num, block.sprite.way, State().player.kind);
  switch (block.c_status) {
    case 0:
      SetUpRow(block, face, {.image = &State().stage.fixedResources.variable("block"), .firstStep = kFirstWaitStep});
      block.c_priority = Const::PRIORITY_MOVEWALL;
      block.sprite.notDrawWay = 1;
      block.sprite.notDraw = 1;
      block.sprite.way = 0;
      break;
    case kFirstWaitStep:
      ++block.c_count;
      if (block.c_count > digits.firstFrames) Appear(block);
      break;
    case kShownStep:
      block.sprite.anime = AppearingCell(block.c_count);
      block.sprite.graphic = 0;
      if (block.c_count == 0) {
        block.sprite.notDraw = 0;
        block.fields.moveWallF = true;
      }
      if (block.c_count > digits.shownFrames) {
        if (digits.hiddenFrames == 0) {
          // Going back to 15 keeps the count off zero and past the appearing cells, so cell 0
          // stays drawn. With 60 shown frames the count climbs to 61, returns to 15 and climbs
          // again.
          block.c_count = kSettled;
        } else {
          block.c_status = kHiddenStep;
          block.c_count = 0;
        }
      } else {
        ++block.c_count;
      }
      break;
    case kHiddenStep:
      if (block.c_count == 0) {
        block.sprite.notDraw = 1;
        block.fields.moveWallF = false;
      }
      if (block.c_count > digits.hiddenFrames) Appear(block);
      else ++block.c_count;
      break;
    default: break;
  }
  return Result::Served;
}

}  // namespace YMB::Gimmick
