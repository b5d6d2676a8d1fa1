// The landing marker of a dropping boss: a glow on the floor where the boss
// will land, rising a little while the boss falls, fading once it is down;
// it shrinks with its alpha about its centre and goes with its boss.
#include <cmath>

#include "enemy/BossDropIn.h"
#include "enemy/EnemyAnimation.h"
#include "enemy/gimmicks/GimmickKit.h"
#include "enemy/gimmicks/StageProps.h"
#include "world/GameConstants.h"
#include "world/ICtxEnemy.h"

namespace YMB::Gimmick {

namespace {

constexpr int kSize = 96;
constexpr int kRisingBoss = 10400;
constexpr int kShiftedBoss = 10600;
constexpr int kRiseEvery = 12;
constexpr float kFadeStep = 0.05f;
constexpr int kWatchStep = 1;
constexpr int kFadeOutStep = 9;

// The anchor (the marker's centre) is kept as its home: the scroll origin
// fields are the common script's, which takes them when it attaches.
int& AnchorX(EnemyStatic& marker) { return marker.home.x; }
int& AnchorY(EnemyStatic& marker) { return marker.home.y; }

const EnemyTask* LiveBoss(const EnemyStatic& marker) {
  ITask* parent = ITask::getParent(marker);
  if (ITask::isNullOrDead(parent) || !parent->isEnemy()) return nullptr;
  const auto* boss = static_cast<const EnemyTask*>(parent);
  return boss->c_life > 0 ? boss : nullptr;
}

void SetUp(EnemyStatic& marker, ICtxEnemy& face, const EnemyTask* boss) {
  SetUpRow(marker, face, {.image = Picture("effect/boss_marker.bmp"), .sizeX = kSize, .sizeY = kSize,
                          .hitLeft = 32, .hitRight = 64, .hitTop = 49, .hitBottom = 95});
  marker.c_wallF = true;
  Enemy::SetStretchDraw(marker, ITaskNPC::kBlendNormal, 1.0f, kSize, kSize);
  AnchorX(marker) = marker.sprite.x + marker.sprite.sizeX / 2;
  AnchorY(marker) = marker.sprite.y + marker.sprite.sizeY / 2;
  marker.c_move_x = marker.sprite.x;
  marker.c_move_y = marker.sprite.y;
  marker.sprite.shiftY = 12;
  marker.c_NotTimeStopF = true;
  marker.c_layer = Const::LAYER_WALL;
  if (boss != nullptr && boss->c_num == kShiftedBoss) marker.sprite.shiftX = -2;
  marker.c_overlapF = true;
}

}  // namespace

Result BossMarker(EnemyStatic& marker, ICtxEnemy& face) {
  // The boss is tested before any step reads it.
  const EnemyTask* boss = LiveBoss(marker);
  if (boss == nullptr) return marker.end(face);
  switch (marker.c_status) {
    case 0: SetUp(marker, face, boss); break;
    case kWatchStep:
      if (boss->c_num == kRisingBoss && boss->c_status == Enemy::kDropFall) {
        if (marker.c_count % kRiseEvery == 0) --AnchorY(marker);
        ++marker.c_count;
      }
      if (boss->c_status == Enemy::kDropLanded) {
        marker.c_status = kFadeOutStep;
        marker.c_count = 0;
      }
      break;
    case kFadeOutStep:
      marker.sprite.alpha -= kFadeStep;
      if (marker.sprite.alpha <= 0.0f) return marker.end(face);
      break;
    default: break;
  }
  ++marker.fields.count2;
  const int size = static_cast<int>(std::trunc(marker.sprite.alpha * kSize));
  marker.sprite.sizeX = marker.sprite.sizeY = size;
  marker.setPosition(AnchorX(marker) - size / 2, AnchorY(marker) - size / 2);
  return Result::Served;
}

}  // namespace YMB::Gimmick
