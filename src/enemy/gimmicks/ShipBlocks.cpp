// Around the flying ship: blocks that crumble in a wave from the screen's
// middle once the ship is disabled, and the invisible emitters that send
// shots across a band of the screen.
#include "app/state/GameState.h"
#include "enemy/EnemyFire.h"
#include "enemy/gimmicks/GimmickKit.h"
#include "enemy/gimmicks/StageProps.h"
#include "platform/Kit.h"
#include "world/GameConstants.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"
#include "world/StageData.h"

namespace YMB::Gimmick {

namespace {

constexpr int kFallFrame = 30;
constexpr double kFallGravity = 0.23;
constexpr double kWaveSpeed = 5.0;
constexpr int kEmitInterval = 20;
constexpr int kBandWidth = 544;
constexpr int kFirstBandShot = 1197;

}  // namespace

Result CrumbleBlock(EnemyStatic& block, ICtxEnemy& face) {
  const int crumble = face.stageData().crumbleCounter;
  switch (block.c_status) {
    case 0:
      SetUpRow(block, face, {.image = Picture("mapchip/block_016.bmp"), .sizeY = 128, .hitBottom = 64,
                             .moveWall = true});
      block.c_layer = Const::LAYER_WALL;
      block.c_priority = Const::PRIORITY_MOVEWALL;
      block.fields.ladderWallF = false;
      block.sprite.notDrawWay = 1;
      block.c_ScrollDrawF = true;
      block.c_NotTimeStopF = true;
      // Placed after the ship went down, it has crumbled already: lifeless
      // it never starts, so it is hidden too, not left standing as a ghost.
      if (crumble > 0) {
        block.c_life = 0;
        block.sprite.notDraw = 1;
      }
      block.setPosition(block.c_move_x, block.sprite.y + 16);
      break;
    case 1: {
      const double centre = 320 - Scroll::X();
      const double x = block.centerX();
      const double reach = (block.sprite.way == 0 ? centre - x : x - centre) / kWaveSpeed;
      if (reach < crumble) {
        block.c_status = 2;
        block.c_count = 0;
        block.sprite.anime = 1;
      }
      break;
    }
    case 2:
      if (block.c_flyF) {
        if (block.c_count % 4 == 0) face.fireKindDefeatEffect(block);
        block.sprite.shiftY = (block.c_count % 2) * 2;
      }
      if (block.c_count == kFallFrame) {
        block.c_flyF = false;
        face.fireKindDefeatEffect(block);
        block.c_gravity = kFallGravity;
        block.c_gravityF = true;
        block.sprite.anime = 2;
        block.sprite.shiftY = 0;
      }
      ++block.c_count;
      break;
    default: break;
  }
  return Result::Served;
}

Result BandEmitter(EnemyStatic& emitter, ICtxEnemy& face) {
  if (emitter.c_status == 0) {
    // No set-up call: an invisible point with nothing to hit.
    emitter.sprite.notDraw = 1;
    emitter.sprite.sizeX = emitter.sprite.sizeY = 0;
    emitter.c_hit_l = emitter.c_hit_r = emitter.c_hit_u = emitter.c_hit_d = 0;
    emitter.c_life = 1;
    emitter.c_wallF = false;
    emitter.c_flyF = true;
    emitter.c_status = 1;
    return Result::Served;
  }
  if (emitter.c_status != 1) return Result::Served;
  if (emitter.c_count % kEmitInterval == 0 && KitRandom(99) < 50) {
    const int way = KitRandom(1);
    const int dy = KitRandom(127);
    const int kind = (emitter.c_num / 10) % 10 + kFirstBandShot;
    Enemy::FireEnemyShotFacing(emitter, face, kind, kBandWidth - kBandWidth * way, dy, way);
  }
  ++emitter.c_count;
  return Result::Served;
}

}  // namespace YMB::Gimmick
