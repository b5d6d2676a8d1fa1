// Weapon 2: the rolling fire. Thrown in a spinning arc, it turns into an
// invisible roller on landing that runs along the floor, climbs walls in
// 32-pixel steps and leaves rising flames behind; the flames leave tails.
//
// The arc, the roll's rhythm and the flames' lives are this game's own
// design within the set-up values: the roller lives 81 frames from its
// landing, a flame rises for 30 frames and fades over the next ten, a tail
// fades over 20.
#include <numbers>

#include "player/shot/character2/Character2Kit.h"
#include "player/shot/character2/Families.h"
#include "world/GameConstants.h"
#include "world/map/MapCheck.h"
#include "world/map/MapMath.h"

namespace YMB::ShotKinds::Character2 {

namespace {

constexpr int kFire = 2;
constexpr int kFlame = 22;
constexpr int kTail = 32;

constexpr int kArc = 1;
constexpr int kRolling = 2;

constexpr double kRollSpeed = 4.0;
constexpr double kHugGround = 60.0;
constexpr int kClimbStep = 32;
constexpr int kMostClimbSteps = 3;  // 96 pixels
constexpr int kRollFrames = 81;
constexpr int kFlameEvery = 10;
constexpr int kTailEvery = 5;
constexpr int kFlameRiseFrames = 31;
constexpr float kSpin = 0.3f;
constexpr int kVoiceChance = 30;
constexpr PlayerShotTask::Box kFireHit{16, 48, 16, 48};

bool BlockedAt(PlayerShotTask& shot, ICtx& ctx, int dx, int dy) {
  return MapCheck::IsBlockingCode(shot.checkMapOffset(ctx, dx, dy, 0, 0, 0, 0, shot.c_MapCheckType)) == 1;
}

void SetUpFire(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  shot.setUpAtPlayer(face, true, Player().way, 32, 64, 64, 64, kFireHit, 2, Picture("kaspe_sorven.bmp"), true, false,
                     kRollSpeed, -6.0);
  shot.sprite.angle = static_cast<float>(std::numbers::pi / 4.0);
  shot.sprite.drawType = static_cast<int>(DrawType::Rotate);
  shot.sprite.blend = 2;
  PlaySound(shot, "icicle.wav");
  if (Chance(kVoiceChance) && !WeaponDemo()) PlayPlayerVoice(Voices::kFire + KitRandom(1));
  Step(shot, kArc);
}

// A wall ahead is climbed a step at a time; false when three steps do not
// clear it.
bool ClimbWallAhead(PlayerShotTask& shot, ICtx& ctx) {
  const int ahead = shot.sprite.way == 1 ? static_cast<int>(kRollSpeed) : -static_cast<int>(kRollSpeed);
  if (!BlockedAt(shot, ctx, ahead, 0)) return true;
  for (int step = 1; step <= kMostClimbSteps; ++step) {
    if (!BlockedAt(shot, ctx, ahead, -kClimbStep * step) && !BlockedAt(shot, ctx, 0, -kClimbStep * step)) {
      shot.sprite.y -= kClimbStep * step;
      shot.c_move_y = shot.sprite.y;
      return true;
    }
  }
  return false;
}

int ActFire(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (shot.c_status == kArc) {
    Math::AddRadian(shot.sprite.angle, shot.sprite.way == 1 ? kSpin : -kSpin);
    if (shot.c_jump || shot.c_count == 0) return kActed;
    // Landed: the roll begins.
    shot.sprite.notDraw = 1;
    shot.c_attack = 0;
    shot.c_flyF = true;
    Step(shot, kRolling);
  }
  if (shot.c_count > kRollFrames) return shot.end(face);
  if (!ClimbWallAhead(shot, face)) return shot.end(face);
  shot.setFrontVx(kRollSpeed);
  shot.c_vy = kHugGround;
  if (shot.c_count % kFlameEvery == 1) {
    PlaySound(shot, "freeze.wav");
    SpawnAtCentre(shot, face, kFlame, Const::PRIORITY_NONE);
  }
  return kActed;
}

void SetUpFlame(PlayerShotStatic& shot, ICtxPlayerShot& face, int attack, double vy) {
  shot.setUp(face, true, kFireHit, attack, Picture("kaspe_sorven.bmp"), false, true, 0.0, vy, 64, 64);
  shot.sprite.blend = 2;
  shot.c_NotMoveF = true;  // still for its first frame
  Step(shot, 1);
}

int ActFlame(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  shot.c_NotMoveF = false;
  shot.sprite.anime = (shot.c_count / 4) % 4;
  if (shot.c_count < kFlameRiseFrames) {
    if (shot.c_count % kTailEvery == 1) SpawnAtCentre(shot, face, kTail, Const::PRIORITY_NONE);
    return kActed;
  }
  // Burnt out: harmless, fading.
  shot.c_attack = 0;
  return FadeOut(shot, 0.1f) ? shot.end(face) : kActed;
}

int ActTail(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  shot.c_NotMoveF = false;
  shot.sprite.anime = (shot.c_count / 4) % 4;
  return FadeOut(shot, 0.05f) ? shot.end(face) : kActed;
}

}  // namespace

int BehaveRollingFire(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  switch (shot.c_num) {
    case kFire:
      if (shot.c_status == 0) {
        SetUpFire(shot, face);
        return kActed;
      }
      return ActFire(shot, face);
    case kFlame:
      if (shot.c_status == 0) {
        SetUpFlame(shot, face, 4, -4.5);
        return kActed;
      }
      return ActFlame(shot, face);
    case kTail:
      if (shot.c_status == 0) {
        SetUpFlame(shot, face, 0, -1.0);
        return kActed;
      }
      return ActTail(shot, face);
    default:
      return kNotListed;
  }
}

}  // namespace YMB::ShotKinds::Character2
