// Weapon 4 of characters 0 and 1: the shot aimed by the direction input in
// eight ways (4), the charged large shot (104) and its trail (134).
#include <cmath>
#include <numbers>

#include "app/InputButtons.h"
#include "platform/Kit.h"
#include "player/shot/builtin/Families.h"
#include "player/shot/builtin/KindKit.h"

namespace YMB::ShotKinds {

namespace {

using Start::CommonSound;

constexpr int kTrail = 134;
constexpr int kActionFrames = 12;

struct Aim {
  int dx;
  int dy;
  int facing;  // 0 left, 1 right, -1 the player's
  double vxSign;
  double vySign;
  bool diagonal;
};

// By direction code 1 (right) .. 8 (up-right), clockwise.
constexpr Aim kAims[8] = {
    {20, 68, 1, 1, 0, false},  {26, 80, 1, 1, 1, true},  {38, 72, -1, 0, 1, false}, {26, 80, 0, -1, 1, true},
    {20, 68, 0, -1, 0, false}, {26, 56, 0, -1, -1, true}, {38, 56, -1, 0, -1, false}, {26, 56, 1, 1, -1, true},
};

// With no direction held the shot goes straight ahead, code 1 to the right or 5 to the left, so
// the result is always 1 to 8 and fits kAims.
int AimCode() {
  const int code = Input::DirectionCode();
  if (code >= 1 && code <= 8) return code;
  return Player().way == 1 ? 1 : 5;
}

void SetUpAimed(PlayerShotStatic& shot, ICtxPlayerShot& face, bool charged) {
  const int code = AimCode();
  const Aim& aim = kAims[code - 1];
  // Straight up and straight down have no side of their own and keep the player's.
  const int way = aim.facing < 0 ? Player().way : aim.facing;
  const double straight = charged ? 8.0 : 10.0;
  // Applied to both axes at once, so it is lower than the straight speed: 7.5 on each axis makes
  // about 10.6 along the diagonal.
  const double slanted = charged ? 6.0 : 7.5;
  const double speed = aim.diagonal ? slanted : straight;
  if (charged) {
    shot.setUpAtPlayer(face, true, way, aim.dx, aim.dy, 128, 128, {16, 112, 16, 112}, 10, Picture("weapon04.bmp"),
                       false, true, 0.0, 0.0);
  } else {
    shot.setUpAtPlayer(face, true, way, aim.dx, aim.dy, 32, 32, {4, 28, 4, 28}, 10, Picture("s500.bmp"), false, true,
                       0.0, 0.0);
  }
  shot.c_vx = aim.vxSign * speed;
  shot.c_vy = aim.vySign * speed;
  // Each code turns the picture by a further 45 degrees: code 1 gives 0, code 3 gives 90 for a
  // shot flying down.
  shot.sprite.angle = static_cast<float>((code - 1) * std::numbers::pi / 4.0);
  shot.sprite.alpha = 1.0f;
  shot.sprite.drawType = 4;
}

// All the work is done in the first step; afterwards the shot flies on with the speed it was
// given.
int AimedShot(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (shot.c_status == 0) {
    SetUpAimed(shot, face, false);
    PlaySound(shot, CommonSound::Kevosnar);
    EffectsAtCentre(shot, face, 21, KitRandom(2) + 1);
    // Only a player standing on the ground gets the action timer.
    if (Player().moveState == Player::MoveState::Ground) Player().actionTimer = kActionFrames;
    BeginActing(shot);
  }
  return kActed;
}

int Charged(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (shot.c_status == 0) {
    SetUpAimed(shot, face, true);
    shot.c_layer = 35;
    shot.c_StrongF = true;
    PlaySound(shot, CommonSound::Don00);
    PlayPlayerVoice(20);
    EffectsAtCentre(shot, face, 23, 1);
    BeginActing(shot);
    return kActed;
  }
  // Leaves a trail piece at counts 1, 11, 21 and so on, with the shot as its parent.
  if (shot.c_count % 10 == 1) shot.spawnChildAtFront(face, 64, kTrail, 0, Const::PRIORITY_NONE, shot.self());
  return kActed;
}

int Trail(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (shot.c_status == 0) {
    const auto* parent = dynamic_cast<const PlayerShotTask*>(ITask::getParent(shot));
    // The piece is 256 pixels wide and the charged shot 128, so 64 less on both axes puts their
    // centres together.
    const int x = (parent != nullptr ? parent->sprite.x : shot.sprite.x) - 64;
    const int y = (parent != nullptr ? parent->sprite.y : shot.sprite.y) - 64;
    // Drifts slowly the way the parent flies: only the sign of its speed counts. An axis without
    // motion, or a missing parent, gives 0.
    const double vx = parent == nullptr || parent->c_vx == 0.0 ? 0.0 : (parent->c_vx > 0.0 ? 0.5 : -0.5);
    const double vy = parent == nullptr || parent->c_vy == 0.0 ? 0.0 : (parent->c_vy > 0.0 ? 0.5 : -0.5);
    PlaceCorner(shot, face, x, y, 256, 256, {80, 176, 80, 176}, 5, Picture("weapon04_effect.bmp"), vx);
    shot.c_vy = vy;
    if (parent != nullptr) {
      shot.sprite.angle = parent->sprite.angle;
      shot.sprite.drawType = parent->sprite.drawType;
      shot.sprite.way = parent->sprite.way;
    }
    shot.sprite.alpha = 0.5f;
    BeginActing(shot);
    return kActed;
  }
  shot.sprite.alpha -= 0.005f;
  if (shot.sprite.alpha < 0.25f) shot.c_attack = 0;
  if (shot.sprite.alpha < 0.0f) return shot.end(face);
  return kActed;
}

}  // namespace

int EightWay(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (shot.c_num == 104) return Charged(shot, face);
  if (shot.c_num == kTrail) return Trail(shot, face);
  return AimedShot(shot, face);
}

}  // namespace YMB::ShotKinds
