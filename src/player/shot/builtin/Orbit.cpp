// Weapon 8 of characters 0 and 1: a ring of twelve orbs circling the player
// (controller 8, visible orbs 38, hit areas 48 between them), and the
// charged burst (108) whose twelve orbs (138) spiral out from where the
// player stood and end a running ring.
#include <cmath>
#include <numbers>

#include "player/shot/builtin/Families.h"
#include "player/shot/builtin/KindKit.h"

namespace YMB::ShotKinds {

namespace {

using Start::CommonSound;

constexpr int kRingPriority = Const::PRIORITY_UNIQUE_XANTHEL_VIRN_PARENT;
constexpr int kOrbPriority = Const::PRIORITY_UNIQUE_XANTHEL_VIRN_CHILD;
constexpr int kBurstOrbPriority = Const::PRIORITY_UNIQUE_XANTHEL_VIRN_CHARGE;
constexpr int kOrbLayer = Const::LAYER_PS_CAN_DELETE_ES;
constexpr int kRingOrbs = 12;
// Radians per frame, so a full circle takes about 84 frames.
constexpr double kTurn = 0.075;
constexpr float kRingRadius = 40.0f;
constexpr float kRingGrowth = 8.0f;
constexpr float kBurstGrowth = 12.0f;
constexpr float kBurstEnd = 640.0f;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The first kind takes 0, 60, 120 degrees and so on, the second the angles halfway between. The
// two kinds therefore alternate around the circle, 30 degrees apart.
void SpawnTwelve(PlayerShotStatic& shot, ICtxPlayerShot& face, int first, int second) {
  for (int k = 0; k < 6; ++k) shot.spawnChildOnCircle(face, first, k * std::numbers::pi / 3.0, 0);
  for (int k = 0; k < 6; ++k) shot.spawnChildOnCircle(face, second, std::numbers::pi / 6.0 + k * std::numbers::pi / 3.0, 0);
}

// The controller has no picture and an attack of 0; the orbs carry the attack.
void SetUpController(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  shot.setUpAtPlayer(face, true, Player().way, 0, 0, 32, 32, {0, 32, 0, 32}, 0, nullptr, false, true, 0.0, 0.0);
  shot.sprite.notDraw = 1;
  shot.c_NotDeleteF = true;
  shot.c_ScrollDrawF = true;
}

// The ring's centre: the player's frame centre less half an orb.
void PlayerRingCentre(int& x, int& y) {
  const PlayerRecord& player = Player();
  x = static_cast<int>(player.x) + 48 - 16;
  y = static_cast<int>(player.y) + 62 - 16;
  // Reversed gravity shifts the centre by the height's difference from 124: a height of 100 moves
  // it 24 up, and 124 leaves it alone.
  if (player.reversedGravityF) y += player.height - 124;
}

void SetUpOrb(PlayerShotStatic& shot, ICtxPlayerShot& face, int priority) {
  // The spawn gives each orb its place on the circle through this angle, so it is kept across the
  // placement and put back afterwards.
  const float angle = shot.sprite.angle;
  shot.setUpAtPlayer(face, false, Player().way, 0, 0, 32, 32, {4, 28, 4, 28}, 6, Picture("s901.bmp"), false, true,
                     0.0, 0.0);
  shot.sprite.angle = angle;
  shot.c_priority = priority;
  shot.c_layer = kOrbLayer;
  shot.sprite.alpha = 0.8f;
  shot.sprite.drawType = 4;
  shot.sprite.blend = 1;
  shot.sprite.notDrawWay = 1;
  shot.c_NoWayF = true;
  shot.c_OnceDeleteF = true;
  shot.c_NotDeleteF = true;
  shot.c_NotMoveF = true;
  // Orbs start hidden, before they have been placed on the circle. Acting orbs show themselves,
  // except kind 48, which stays an unseen hit area.
  shot.sprite.notDraw = 1;
}

// One turn: left-facing orbs turn one way, right-facing the other; the angle
// stays within 0..2 pi.
void Turn(PlayerShotStatic& shot) {
  double angle = shot.sprite.angle;
  angle += shot.sprite.way == 0 ? kTurn : -kTurn;
  // One correction is enough, since a step is far smaller than a full circle: 6.25 + 0.075 wraps
  // to about 0.042.
  if (angle > kTwoPi) angle -= kTwoPi;
  if (angle < 0.0) angle += kTwoPi;
  shot.sprite.angle = static_cast<float>(angle);
}

// The position is worked out afresh from centre, angle and radius, so rounding to whole pixels
// does not build up. Both coordinate pairs are written to keep them equal.
void PlaceOnCircle(PlayerShotStatic& shot, int centreX, int centreY) {
  shot.sprite.x = centreX + static_cast<int>(std::cos(shot.sprite.angle) * shot.c_radius);
  shot.sprite.y = centreY + static_cast<int>(std::sin(shot.sprite.angle) * shot.c_radius);
  shot.c_move_x = shot.sprite.x;
  shot.c_move_y = shot.sprite.y;
}

int Ring(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (shot.c_status == 0) {
    SetUpController(shot, face);
    shot.c_priority = kRingPriority;
    PlaySound(shot, CommonSound::Xanthel);
    SpawnTwelve(shot, face, 38, 48);
    BeginActing(shot);
    return kActed;
  }
  MoveToScreenOrigin(shot);
  // Losing a single orb ends the whole ring. The orbs take the counted priority in their own
  // set-up, so all twelve must have run it before this first count, or the ring would end at once.
  if (LiveCount(face, shot, kOrbPriority) < kRingOrbs || Player().modeCount2 > 0) return shot.end(face);
  return kActed;
}

int RingOrb(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (shot.c_status == 0) {
    SetUpOrb(shot, face, kOrbPriority);
    shot.c_ScrollDrawF = true;
    BeginActing(shot);
    return kActed;
  }
  const ITask* ring = ITask::getParent(shot);
  // This is how the other orbs go when the ring ends, whether Ring ended itself or a burst killed
  // it.
  if (ring == nullptr || ring->isDead()) return shot.end(face);
  if (shot.c_num == 38) shot.sprite.notDraw = 0;
  Turn(shot);
  // From 0 the radius reaches 40 in five frames and is then held there.
  shot.c_radius += kRingGrowth;
  if (shot.c_radius > kRingRadius) shot.c_radius = kRingRadius;
  int x = 0;
  int y = 0;
  // Read again each frame, so the ring follows the player.
  PlayerRingCentre(x, y);
  PlaceOnCircle(shot, x, y);
  return kActed;
}

int Burst(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (shot.c_status == 0) {
    SetUpController(shot, face);
    shot.c_StrongF = true;
    PlaySound(shot, CommonSound::XanthelCharge);
    PlayPlayerVoice(24);
    SpawnTwelve(shot, face, 138, 138);
    BeginActing(shot);
    return kActed;
  }
  MoveToScreenOrigin(shot);
  // Unlike the ring, the burst lasts until its last orb is gone.
  if (LiveCount(face, shot, kBurstOrbPriority) == 0) return shot.end(face);
  return kActed;
}

// c_org and c_vway keep the centre fixed at the set-up.
int BurstOrb(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (shot.c_status == 0) {
    SetUpOrb(shot, face, kBurstOrbPriority);
    // Each of the twelve orbs looks for a ring. Once one has killed it, the search passes over the
    // dead task and the others find nothing to do.
    if (ITask* ring = OtherByPriority(face, shot, kRingPriority)) ring->kill(face);
    PlayerRingCentre(shot.c_org, shot.c_vway);
    BeginActing(shot);
    return kActed;
  }
  shot.sprite.notDraw = 0;
  Turn(shot);
  shot.c_radius += kBurstGrowth;
  // There is no clamp here: from 0, step 53 gives 636 and step 54 gives 648, which ends the orb
  // before it is placed again.
  if (shot.c_radius > kBurstEnd) return shot.end(face);
  PlaceOnCircle(shot, shot.c_org, shot.c_vway);
  return kActed;
}

}  // namespace

int Orbit(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  switch (shot.c_num) {
    case 8:
      return Ring(shot, face);
    case 108:
      return Burst(shot, face);
    case 138:
      return BurstOrb(shot, face);
    // Kinds 38 and 48 both come here; RingOrb tells them apart only for drawing.
    default:
      return RingOrb(shot, face);
  }
}

}  // namespace YMB::ShotKinds
