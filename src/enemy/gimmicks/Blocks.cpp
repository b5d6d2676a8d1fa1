// Blocks that are moving walls: the falling blocks 9000 and 9010, the block
// only weapon 11 (or player kind 1) brings, the breakable block 700 and the
// invisible outside-wall block 1100.
#include "app/state/GameState.h"
#include "enemy/EnemyDefences.h"
#include "enemy/gimmicks/Gimmicks.h"
#include "enemy/gimmicks/GimmickKit.h"
#include "world/GameConstants.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"

namespace YMB::Gimmick {

namespace {

// Drives several blocks that act as moving walls, each through c_status: step 0 sets the block up,
// and later steps, where there are any, wait for a trigger and count frames. The two falling kinds
// hang still until triggered, then count a delay and clear c_flyF, which lets the enemy movement
// code add gravity. The others do their work at set-up, apart from the breakable one, which also
// watches its life.
constexpr int kUnderLayer = 35;
constexpr int kFallingBlockDelay = 50;
constexpr int kBlockDelay = 20;
constexpr int kStageTwelve = 12;
constexpr int kStageTwelveDelay = 30;
constexpr double kStageTwelveGravity = 0.23;
constexpr int kWeaponOfBlock = 11;
constexpr int kBreakableLife = 6;
constexpr int kStrongCode = 4;
constexpr int kNoLifeAlways = 2;

// The offset changes every two counts: 0 and 1 give 0, 2 and 3 give 2, 4 and 5 give 0 again.
int Shake(int count) { return 2 * ((count / 2) % 2); }

bool InStageTwelve() { return State().stage.number == kStageTwelve; }

}  // namespace

Result FallingBlock(EnemyStatic& block, ICtxEnemy& face) {
  switch (block.c_status) {
    case 0:
      SetUpRow(block, face, {.image = FloorPicture(), .sizeX = 64, .hitRight = 64, .moveWall = true});
      block.c_layer = kUnderLayer;
      block.c_priority = Const::PRIORITY_MOVEWALL;
      block.fields.moveWallThroughF = true;
      block.fields.ladderWallF = false;
      break;
    case 1:
      ++block.c_count;
      block.c_vx = 0.0;
      block.c_vy = 0.0;
      if (block.fields.downHitF) {
        block.c_status = 2;
        block.c_count = 0;
      }
      break;
    case 2:
      if (block.c_flyF) block.sprite.shiftY = Shake(block.c_count);
      // This test must follow the shake: at count 50 the shake has just set an offset of 2, and
      // clearing it here leaves the picture level with its hit box for the fall. The count runs on
      // past 50, so the release happens once.
      if (block.c_count == kFallingBlockDelay) {
        block.c_flyF = false;
        block.sprite.shiftY = 0;
      }
      ++block.c_count;
      break;
    default: break;
  }
  return Result::Served;
}

Result StageTwelveBlock(EnemyStatic& block, ICtxEnemy& face) {
  const bool twelve = InStageTwelve();
  switch (block.c_status) {
    case 0:
      SetUpRow(block, face, {.image = Picture("mapchip/block_016.bmp"), .moveWall = true});
      block.c_layer = Const::LAYER_WALL;
      block.c_priority = Const::PRIORITY_MOVEWALL;
      block.fields.ladderWallF = false;
      block.sprite.notDrawWay = 1;
      if (twelve) {
        block.sprite.sizeY = 64;
        block.c_hit_d = 64;
        // Exempts the block from the far-off-screen removal in updateEnemy, so step 2 ends its
        // life itself once its top is below the screen.
        block.c_NotDeleteF = true;
      }
      break;
    case 1: {
      ++block.c_count;
      block.c_vx = 0.0;
      block.c_vy = 0.0;
      const PlayerRecord& player = State().player.record;
      // In stage twelve the block also falls without being touched, once the player's centre is to
      // the right of its own. A block at x 100 and 32 wide has its centre at 116, so a player
      // centre of 117 sets it off.
      const bool passed = twelve && block.sprite.x + block.sprite.sizeX / 2 < static_cast<int>(player.x) + player.width / 2;
      if (block.fields.downHitF || passed) {
        block.c_status = 2;
        block.c_count = 0;
        if (twelve) PlaySound(block, "block_fall.wav");
      }
      break;
    }
    case 2:
      if (twelve && block.sprite.y + Scroll::Y() > 480) block.c_life = 0;
      // The release takes the place of the shake on this frame, so the offset cleared here is not
      // set again. Elsewhere than stage twelve the block drops after 20 counts with no shake or
      // effect.
      if (block.c_count == (twelve ? kStageTwelveDelay : kBlockDelay)) {
        block.c_flyF = false;
        if (twelve) {
          block.sprite.shiftY = 0;
          face.fireKindDefeatEffect(block);
          block.c_gravity = kStageTwelveGravity;
          block.sprite.anime = 1;
          block.c_gravityF = true;
        }
      } else if (twelve && block.c_flyF) {
        block.sprite.shiftY = Shake(block.c_count);
        // Fires at counts 0, 4 and so on up to 28, before the release at 30 fires one more.
        if (block.c_count % 4 == 0) face.fireKindDefeatEffect(block);
      }
      ++block.c_count;
      break;
    default: break;
  }
  return Result::Served;
}

Result WeaponBlock(EnemyStatic& block, ICtxEnemy& face) {
  if (block.c_status != 0) return Result::Served;
  // Either the weapon or the second player kind is enough to keep the block. The choice is made
  // once, at set-up, so a block that is refused ends here.
  if (State().player.weaponRecords[kWeaponOfBlock].owned == 0 && State().player.kind != PlayerKind::Second) {
    block.c_life = 0;
    return block.end(face);
  }
  SetUpRow(block, face, {.image = FloorPicture(), .sizeX = 64, .hitRight = 64, .moveWall = true});
  block.c_layer = Const::LAYER_WALL;
  block.c_priority = Const::PRIORITY_MOVEWALL;
  block.fields.ladderWallF = false;
  block.c_ScrollDrawF = true;
  return Result::Served;
}

Result BreakableBlock(EnemyStatic& block, ICtxEnemy& face) {
  if (block.c_status == 0) {
    SetUpRow(block, face, {.image = Picture("enemy/e700.bmp"), .life = kBreakableLife, .moveWall = true});
    block.c_layer = Const::LAYER_WALL;
    block.c_priority = Const::PRIORITY_MOVEWALL;
    const Enemy::DefenceOwner owner{block.c_num, block.c_life, State().player.kind};
    Enemy::SetDefenceTypeStrong(block.fields, kStrongCode, owner);
    Enemy::SetDefenceGroup(block.fields, 2, 0);
    // A nonzero value makes updateEnemy skip the common death and keep calling this behaviour at
    // zero life, which the broken state below depends on.
    block.fields.noLifeActive = kNoLifeAlways;
    block.c_NotDeleteF = true;
  }
  if (block.c_life <= 0) {
    // Broken, it stays as an invisible task the player passes through.
    block.fields.moveWallF = false;
    block.sprite.notDraw = 1;
    Enemy::SetDefenceType(block.fields, 1, {block.c_num, block.c_life, State().player.kind});
  }
  return Result::Served;
}

Result OutsideBlock(EnemyStatic& block, ICtxEnemy& face) {
  if (block.c_status != 0) return Result::Served;
  SetUpRow(block, face, {.moveWall = true});
  // The shift left by 32 is applied in the set-up step alone, so a start at 320 becomes 288 and
  // stays there; without the early return it would move again on every frame.
  block.setPosition(block.c_move_x - 32, block.c_move_y);
  block.c_priority = Const::PRIORITY_MOVEWALL;
  block.c_NotDeleteF = true;
  block.c_NotTimeStopF = true;
  block.fields.moveWallOutSideF = true;
  return Result::Served;
}

}  // namespace YMB::Gimmick
