// A flame vent whose kind carries its timing: the hundreds digit is the first
// delay, the tens digit the period, both in quarter seconds; a glow warns
// before each flame.
#include "app/sound/SoundEffect.h"
#include "enemy/EnemyFire.h"
#include "enemy/gimmicks/Gimmicks.h"
#include "enemy/gimmicks/GimmickKit.h"
#include "world/ICtxEnemy.h"

namespace YMB::Gimmick {

namespace {

constexpr int kQuarter = 15;
constexpr int kFlameShot = 15;
constexpr int kFlameFrames = 60;
constexpr int kFirstDelayStep = 1;
constexpr int kFlameStep = 2;
constexpr int kPeriodStep = 5;

// Counts out `digit` quarters, glowing over the last two pairs of them.
void Wait(EnemyStatic& vent, int digit) {
  const int count = vent.c_count;
  if ((digit - 4) * kQuarter < count && count <= (digit - 2) * kQuarter) vent.sprite.anime = 1;
  else if ((digit - 2) * kQuarter < count && count <= digit * kQuarter) vent.sprite.anime = 2;
  else vent.sprite.anime = 0;
  if (count > digit * kQuarter) {
    vent.c_status = kFlameStep;
    vent.c_count = 0;
    vent.sprite.anime = 0;
  } else {
    ++vent.c_count;
  }
}

}  // namespace

Result FlameVent(EnemyStatic& vent, ICtxEnemy& face) {
  const int firstDelay = (vent.c_num / 100) % 10;
  const int period = (vent.c_num / 10) % 10;
  switch (vent.c_status) {
    case 0:
      SetUpRow(vent, face, {.image = Picture("enemy/e8000.bmp"), .hitLeft = 1, .hitRight = 31});
      break;
    case kFirstDelayStep: Wait(vent, firstDelay); break;
    case kPeriodStep: Wait(vent, period); break;
    case kFlameStep:
      if (vent.c_count == 0) {
        PlayFlatSound("erec.wav");
        // The flame stands 128 pixels ahead of the vent.
        Enemy::FireEnemyShotFront(vent, face, kFlameShot, vent.sprite.way - 128, -16);
      }
      if (vent.c_count > kFlameFrames) {
        vent.c_status = kPeriodStep;
        vent.c_count = 0;
      } else {
        ++vent.c_count;
      }
      break;
    default: break;
  }
  return Result::Served;
}

}  // namespace YMB::Gimmick
