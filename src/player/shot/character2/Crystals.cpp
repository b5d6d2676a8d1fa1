// Weapon 8: the crystals. An invisible controller puts twelve crystals on a
// ring round the player (every other one an invisible hit area) that widens
// to 50 pixels and turns, and sends six crystal shots out in a star with a
// light at its front. The ring ends as soon as one of its crystals is gone.
// Also the light the weapon-11 companion leaves (228).
#include <cmath>
#include <numbers>

#include "player/shot/character2/Character2Kit.h"
#include "player/shot/character2/Families.h"
#include "world/GameConstants.h"
#include "world/map/MapMath.h"

namespace YMB::ShotKinds::Character2 {

namespace {

constexpr int kController = 8;
constexpr int kOrbit = 38;
constexpr int kOrbitHidden = 48;
constexpr int kStarShots[] = {58, 68, 78, 88, 98, 108};
constexpr int kStarTrail = 208;
constexpr int kLight = 218;
constexpr int kCompanionLight = 228;
constexpr int kSpark = 44;

constexpr double kPi = std::numbers::pi;
// Must equal the number of crystals SetUpController spawns, six shown and six hidden. If it were
// larger, ActController would end the ring on its first call.
constexpr int kRingSize = 12;
constexpr float kTurn = 0.075f;
constexpr float kRadiusStep = 8.0f;
constexpr float kMostRadius = 50.0f;
constexpr int kSparkEvery = 15;
constexpr int kSparkChance = 80;
constexpr int kSparkRadius = 24;
constexpr double kStarSpeed = 6.0;
constexpr int kStarTrailFrames = 20;
constexpr int kStarFadeFrame = 40;
constexpr int kCrystalSize = 32;
constexpr int kLightSize = 64;

bool IsStarShot(int num) {
  for (int kind : kStarShots)
    if (kind == num) return true;
  return false;
}

// In degrees: 58 flies at -135, 68 at -45, 78 at 180, 88 at 0, 98 at -225 (the same as 135) and
// 108, the default, at -315 (the same as 45). That makes the four diagonals and both sides. Call
// it only for numbers IsStarShot accepts.
double StarAngle(int num) {
  switch (num) {
    case 58: return -3.0 * kPi / 4.0;
    case 68: return -kPi / 4.0;
    case 78: return kPi;
    case 88: return 0.0;
    case 98: return -5.0 * kPi / 4.0;
    default: return -7.0 * kPi / 4.0;
  }
}

// The controller's own box is placed first, because the spawns below start from it.
void SetUpController(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  shot.setUpAtPlayer(face, false, Player().way, 0, 0, kCrystalSize, kCrystalSize, {0, 0, 0, 0}, 0, nullptr, false, true,
                     0.0, 0.0);
  shot.sprite.notDraw = 1;
  shot.c_NotDeleteF = true;
  shot.c_ScrollDrawF = true;
  shot.c_priority = Const::PRIORITY_UNIQUE_XANTHEL_VIRN_PARENT;
  PlaySound(shot, "freeze04.wav");
  PlaySound(shot, "gormel_panduke.wav");
  if (!WeaponDemo()) PlayPlayerVoice(Voices::kCrystals);
  // Shown crystals stand at 0, 60, 120 degrees and so on, hidden ones at 30, 90, 150, so the
  // twelve are 30 degrees apart.
  for (int k = 0; k < 6; ++k) {
    shot.spawnChildOnCircle(face, kOrbit, k * kPi / 3.0, 0);
    shot.spawnChildOnCircle(face, kOrbitHidden, kPi / 6.0 + k * kPi / 3.0, 0);
  }
  for (int kind : kStarShots) SpawnAtCentre(shot, face, kind, Const::PRIORITY_NONE);
  shot.spawnChildAtFront(face, 0, kLight, kCrystalSize / 2, Const::PRIORITY_NONE, shot.self());
  Step(shot, 1);
}

int ActController(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  MoveToScreenOrigin(shot);
  // The crystals are counted by the priority SetUpOrbit gives them, so eleven left are enough to
  // end the ring. Once the controller is dead, ActOrbit ends the remaining crystals through their
  // parent check.
  if (face.countTasksByPriority(Const::PRIORITY_UNIQUE_XANTHEL_VIRN_CHILD) < kRingSize || Player().modeCount2 > 0)
    return shot.end(face);
  return kActed;
}

void SetUpOrbit(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  shot.setUpAtPlayer(face, false, Player().way, 0, 0, kCrystalSize, kCrystalSize, {4, 28, 4, 28}, 5,
                     Picture("gormel_panduke.bmp"), false, true, 0.0, 0.0);
  // ActController counts this priority; a crystal without it would be missing from the twelve.
  shot.c_priority = Const::PRIORITY_UNIQUE_XANTHEL_VIRN_CHILD;
  shot.c_layer = Const::LAYER_PS_CAN_DELETE_ES;
  shot.sprite.alpha = 1.0f;
  shot.sprite.drawType = static_cast<int>(DrawType::Rotate);
  shot.sprite.blend = 1;
  shot.sprite.notDrawWay = 1;
  shot.c_NoWayF = true;
  shot.c_OnceDeleteF = true;
  shot.c_NotDeleteF = true;
  shot.c_ScrollDrawF = true;
  shot.c_StrongF = true;
  Step(shot, 1);
}

// The place is worked out afresh from the player on every call, so the ring follows him. Only the
// angle and the radius carry over from one call to the next.
int ActOrbit(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  const ITask* controller = ITask::getParent(shot);
  if (controller == nullptr || controller->isDead()) return shot.end(face);
  shot.sprite.notDraw = shot.c_num == kOrbitHidden ? 1 : 0;
  const PlayerRecord& player = Player();
  // Half a crystal is taken off because x and y are the box's corner: the corner lies at 32, 46
  // from the player's position before the circle is added.
  const int centreX = static_cast<int>(player.x) + 48 - kCrystalSize / 2;
  int centreY = static_cast<int>(player.y) + 62 - kCrystalSize / 2;
  // 124 is twice the centre offset of 62, so a frame 124 high needs no shift, while one 100 high
  // moves the centre by -24.
  if (player.reversedGravityF) centreY += player.height - 124;
  // All crystals took their way from the player when the ring was made, so they turn in the same
  // direction and keep their spacing. At 0.075 radians a call a full turn takes about 84 calls.
  shot.sprite.angle = Math::WrapRadian(shot.sprite.angle + (shot.sprite.way == 0 ? kTurn : -kTurn));
  // From a radius of 0 this gives 8, 16 and so on to 48, and the seventh call stops at 50 instead
  // of 56.
  shot.c_radius = std::fmin(shot.c_radius + kRadiusStep, kMostRadius);
  shot.sprite.x = centreX + Shot::TruncPosition(std::cos(shot.sprite.angle) * shot.c_radius);
  shot.sprite.y = centreY + Shot::TruncPosition(std::sin(shot.sprite.angle) * shot.c_radius);
  shot.c_move_x = shot.sprite.x;
  shot.c_move_y = shot.sprite.y;
  // The chance is drawn only at counts 15, 30, 45 and so on. Hidden crystals throw sparks too.
  if (shot.c_count > 1 && shot.c_count % kSparkEvery == 0 && Chance(kSparkChance))
    SpawnNearCentre(shot, face, kSpark, kSparkRadius, Const::PRIORITY_NONE);
  return kActed;
}

void SetUpStarShot(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  // Replaces the creation point with the player's frame centre, so the six shots start together
  // there.
  shot.sprite.x = PlayerFrameCentreX();
  shot.sprite.y = PlayerFrameCentreY();
  shot.setUp(face, true, {4, 28, 4, 28}, 5, Picture("gormel_panduke.bmp"), false, true, 0.0, 0.0, kCrystalSize,
             kCrystalSize);
  shot.c_layer = Const::LAYER_PS_CAN_DELETE_ES;
  shot.c_OnceDeleteF = true;
  shot.c_StrongF = true;
  shot.sprite.blend = 2;
  shot.sprite.alpha = 0.9f;
  shot.setVelocityByAngle(StarAngle(shot.c_num), kStarSpeed);
  Step(shot, 1);
}

// The star flies until count 20, about 120 pixels at speed 6, dropping a trail light every third
// count. It then stands still until count 40 and fades from 0.9 in about nine calls.
int ActStarShot(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (shot.c_count < kStarTrailFrames && shot.c_count % 3 == 0) SpawnAtCentre(shot, face, kStarTrail, Const::PRIORITY_NONE);
  if (shot.c_count == kStarTrailFrames) {
    shot.c_vx = 0.0;
    shot.c_vy = 0.0;
  }
  // FadeOut lowers alpha whenever it is called, so the count has to be tested first; the other way
  // round the shot would fade from the start.
  if (shot.c_count > kStarFadeFrame && FadeOut(shot, 0.1f)) return shot.end(face);
  return kActed;
}

void SetUpGlow(PlayerShotStatic& shot, ICtxPlayerShot& face, int size, PlayerShotTask::Box hit, const char* picture,
               float alpha) {
  shot.setUp(face, true, hit, 0, Picture(picture), false, true, 0.0, 0.0, size, size);
  shot.sprite.alpha = alpha;
  shot.sprite.blend = 2;
  shot.sprite.drawType = static_cast<int>(DrawType::Stretch);
  // The centre is kept here because kLight changes its size later and needs a fixed point to grow
  // around.
  shot.trail[IShotTask::TrailX][0] = CentreX(shot);
  shot.trail[IShotTask::TrailY][0] = CentreY(shot);
  Step(shot, 1);
}

}  // namespace

int BehaveCrystals(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  const int num = shot.c_num;
  const bool settingUp = shot.c_status == 0;
  // Star numbers are picked out before the switch, which has no cases for them and would answer
  // kNotListed.
  if (IsStarShot(num)) {
    if (settingUp) {
      SetUpStarShot(shot, face);
      return kActed;
    }
    return ActStarShot(shot, face);
  }
  switch (num) {
    case kController:
      if (settingUp) {
        SetUpController(shot, face);
        return kActed;
      }
      return ActController(shot, face);
    case kOrbit:
    case kOrbitHidden:
      if (settingUp) {
        SetUpOrbit(shot, face);
        return kActed;
      }
      return ActOrbit(shot, face);
    case kStarTrail:
      if (settingUp) {
        SetUpGlow(shot, face, kCrystalSize, {4, 28, 4, 28}, "gormel_panduke.bmp", 0.8f);
        shot.c_layer = Const::LAYER_PS_TO_ES;
        return kActed;
      }
      // From 0.8 at 0.04 a call the trail light lasts about 20 calls.
      return FadeOut(shot, 0.04f) ? shot.end(face) : kActed;
    case kLight:
      if (settingUp) {
        SetUpGlow(shot, face, kLightSize, {4, 60, 4, 60}, "vd_light.bmp", 0.9f);
        return kActed;
      }
      // Widens as it fades, about its creation point.
      if (FadeOut(shot, 0.02f)) return shot.end(face);
      // The size follows the alpha: 0.88 after the first fade gives 64 + 15 = 79 pixels, 0.5 gives
      // 128, and it nears 192 at the end. Resizing keeps the corner in place, so the box has to be
      // centred again afterwards.
      shot.sprite.sizeX = kLightSize + Shot::TruncPosition(2.0 * kLightSize * (1.0 - shot.sprite.alpha));
      shot.sprite.sizeY = shot.sprite.sizeX;
      CentreAt(shot, shot.trail[IShotTask::TrailX][0], shot.trail[IShotTask::TrailY][0]);
      return kActed;
    case kCompanionLight:
      if (settingUp) {
        SetUpGlow(shot, face, kLightSize, {4, 60, 4, 60}, "vd_light.bmp", 0.9f);
        shot.c_layer = Const::LAYER_PS_TO_ES;
        return kActed;
      }
      // From 0.9 at 0.05 a call this light lasts about 18 calls, and unlike kLight it keeps its
      // size.
      return FadeOut(shot, 0.05f) ? shot.end(face) : kActed;
    default:
      return kNotListed;
  }
}

}  // namespace YMB::ShotKinds::Character2
