// Aimed and eight-way balls (500 to 517, 2606), the heavy orb with its
// after-glow (520, 521), crescent waves (600 to 614), giant streaks (620 to
// 623), orbiting orbs (900, 905, 901, 902) and dark orbs (910, 911).
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/state/GameState.h"
#include "enemy/shot/kinds/Kinds200.h"
#include "platform/Kit.h"
#include "player/Numbers.h"
#include "world/ICtxShot.h"

namespace YMB::EnemyShotKinds {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr Box kBallHit{4, 28, 4, 28};

// ---- balls ----------------------------------------------------------------

struct BallRow {
  // vx and vy make the move; angle merely turns the picture and has to agree with them.
  double vx, vy, angle;
};
// Indexed by kind - 510, clockwise on the screen from the right because y grows downwards. Kind
// 513 takes entry 3, which goes left and down at 135 degrees.
constexpr BallRow kEightWays[] = {
    {12, 0, 0},           {8, 8, kPi / 4},          {0, 12, kPi / 2},  {-8, 8, 3 * kPi / 4},
    {-12, 0, kPi},        {-8, -8, 5 * kPi / 4},    {0, -12, 3 * kPi / 2}, {8, -8, 7 * kPi / 4},
};

// Kind 2606 by the entry of its parent's path list: where on the parent it
// appears and where it goes. A facing of -1 takes the parent's.
struct ParentBallRow {
  int facing;
  int dx, dy;
  // speed is a forward speed whose sign comes from the facing, so the rows with facing 0 hold
  // positive values and still go left.
  double speed, vy, angle;
};
constexpr ParentBallRow kParentBalls[] = {
    {1, 20, 68, 10, 0, 0},          {1, 26, 80, 7.5, 7.5, kPi / 4},      {-1, 38, 72, 0, 10, kPi / 2},
    {0, 26, 80, 7.5, 7.5, 3 * kPi / 4}, {0, 20, 68, 10, 0, kPi},         {0, 26, 56, 7.5, -7.5, 5 * kPi / 4},
    {-1, 38, 56, 0, -10, 3 * kPi / 2}, {1, 26, 56, 7.5, -7.5, 7 * kPi / 4},
};
constexpr std::size_t kBallWayEntry = 4;

int ParentBall(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  ParentEnemy parent = GetParentEnemy(shot);
  // Only a built-in parent keeps the path list the ball reads.
  if (!parent || parent.task->usesKindScript() || parent.fields->pathX.size() <= kBallWayEntry)
    return shot.end(face);
  const int way = parent.fields->pathX[kBallWayEntry];
  // Ways 1 to 8 map to rows 0 to 7; another value would read outside the table.
  if (way < 1 || way > 8) return shot.end(face);
  const ParentBallRow& row = kParentBalls[way - 1];
  const int facing = row.facing < 0 ? parent.task->sprite.way : row.facing;
  shot.setUpAtParent(face, facing, row.dx, row.dy, kBallHit, 2, EnemyShot::Picture("s500.bmp"), row.speed, row.vy);
  shot.sprite.angle = static_cast<float>(row.angle);
  ApplyLook(shot, {1.0f, 4, 1, true, false});
  // Brings c_move_x and c_move_y, from which updateMotion steps, into line with the sprite placed
  // at the parent.
  shot.setPosition(shot.sprite.x, shot.sprite.y);
  Particles(face, shot, 21, shot.sprite.x + shot.sprite.sizeX / 2, shot.sprite.y + shot.sprite.sizeY / 2,
            KitRandom(2) + 1, 1);
  BeginStep(shot, 1);
  return kActed;
}

int Ball(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  // After the set-up the kind has nothing more to do; updateMotion carries the ball on at its set
  // speed.
  if (shot.c_status != 0) return kActed;
  const int kind = shot.c_num;
  if (kind == 500) {
    shot.setUp(face, true, kBallHit, 4, EnemyShot::Picture("s500.bmp"), false, true, 0.0, 0.0, 32, 32);
    // Aiming follows setUp because it measures from the sprite's centre and replaces the zero
    // speeds given above.
    shot.aimAtPlayer(10.0);
  } else {
    const BallRow& row = kEightWays[kind - 510];
    shot.setUpBall(face, row.vx, row.vy);
    shot.sprite.angle = static_cast<float>(row.angle);
  }
  ApplyLook(shot, {1.0f, 4, 1, true, true});
  shot.c_layer = Const::LAYER_UNDER;
  shot.fireEffectsAtCentre(face, 21);
  BeginStep(shot, 1);
  return kActed;
}

// ---- the heavy orb --------------------------------------------------------

int HeavyOrb(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status == 0) {
    shot.setUp(face, true, {16, 112, 16, 112}, 6, EnemyShot::Picture("weapon04.bmp"), false, true, 0.0, 0.0, 128,
               128);
    shot.aimAtPlayer(6.5);
    ApplyLook(shot, {1.0f, 4, 1, true, true});
    shot.c_StrongF = true;
    shot.c_layer = Const::LAYER_UNDER;
    Particles(face, shot, 23, shot.sprite.x, shot.sprite.y, 1, 0);
    BeginStep(shot, 1);
    return kActed;
  }
  // Leaves a glow at counts 1, 11, 21 and so on. fireShotFront makes this orb the parent, which
  // OrbGlow needs to find its place.
  if (shot.c_count % 10 == 1) shot.fireShotFront(face, 0, 521, 0);
  return kActed;
}

int OrbGlow(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status == 0) {
    const EnemyShotTask* orb = GetParentShot(shot);
    if (orb == nullptr) return shot.end(face);
    // The glow is 256 wide and the orb 128, so (128 - 256) / 2 = -64 puts their centres together.
    // An orb at 300 gives a glow from 236 to 492, both centred on 364.
    shot.setPosition(orb->sprite.x - 64, orb->sprite.y - 64);
    shot.setUp(face, false, {80, 176, 80, 176}, 0, EnemyShot::Picture("weapon04_effect.bmp"), false, true, 0.0, 0.0,
               256, 256);
    shot.sprite.angle = orb->sprite.angle;
    // The glow drifts one pixel a frame along the orb's angle, against the orb's 6.5, and so falls
    // behind it. These lines come after setUp, which writes zero speeds.
    shot.c_vx = std::cos(shot.sprite.angle);
    shot.c_vy = std::sin(shot.sprite.angle);
    ApplyLook(shot, {0.5f, 4, 2, true, true});
    shot.c_StrongF = true;
    BeginStep(shot, 1);
    return kActed;
  }
  // The orb is read at set-up alone, so the glow fades out by itself even if the orb has ended.
  shot.sprite.alpha -= 0.01f;
  if (shot.sprite.alpha < 0.0f) return shot.end(face);
  return kActed;
}

// ---- crescents and streaks --------------------------------------------------

struct CrescentRow {
  int kind;
  Box hit;
  int attack;
  double speed, vy;
  double angleRight, angleLeft;
};
constexpr Box kUpright{32, 64, 8, 92};
constexpr Box kSquare{32, 64, 32, 64};
constexpr Box kFlat{8, 92, 32, 64};
// The forward speed is mirrored by the way, but the picture is turned by angle, hence one angle
// for each side. Kind 611 rises at 7 * kPi / 4 to the right and at 5 * kPi / 4 to the left.
constexpr CrescentRow kCrescents[] = {
    {600, kUpright, 4, 7, 0, 0, kPi},
    {610, kUpright, 5, 7, 0, 0, kPi},
    {611, kSquare, 5, 4.5, -4.5, 7 * kPi / 4, 5 * kPi / 4},
    {612, kFlat, 5, 0, -7, 3 * kPi / 2, 3 * kPi / 2},
    {613, kSquare, 5, 4.5, 4.5, kPi / 4, 3 * kPi / 4},
    {614, kFlat, 5, 0, 7, kPi / 2, kPi / 2},
};

const CrescentRow* FindCrescent(int kind) {
  for (const CrescentRow& row : kCrescents)
    if (row.kind == kind) return &row;
  return nullptr;
}

int Crescent(EnemyShotStatic& shot, ICtxEnemyShot& face, const CrescentRow& row) {
  if (shot.c_status == 0) {
    int attack = row.attack;
    // Against the third player kind, kinds 610 to 614 drop from attack 5 to 4, while kind 600
    // keeps its 4.
    if (row.kind >= 610 && State().player.kind == PlayerKind::Third) --attack;
    shot.setUp(face, true, row.hit, attack, EnemyShot::Picture("s600.bmp"), false, true, row.speed, row.vy, 96, 96);
    shot.sprite.angle = static_cast<float>(shot.sprite.way == 1 ? row.angleRight : row.angleLeft);
    ApplyLook(shot, {1.0f, 4, 2, true, false});
    shot.c_layer = Const::LAYER_UNDER;
    BeginStep(shot, 1);
    return kActed;
  }
  // Alpha pulses over ten counts: 1.0 falls by 0.1 to 0.5 in five frames and climbs back in the
  // next five. The limits stop float rounding from carrying it outside that range.
  if (shot.c_count % 10 < 5) {
    shot.sprite.alpha = std::max(0.5f, shot.sprite.alpha - 0.1f);
  } else {
    shot.sprite.alpha = std::min(1.0f, shot.sprite.alpha + 0.1f);
  }
  return kActed;
}

struct StreakRow {
  int kind;
  int sizeX, sizeY;
  Box hit;
  const char* picture;
  double speed, vy;
  int cellX, cellY;
  bool notDrawWay;
  bool mirror;
};
// Indexed by kind - 620, so the order of the rows matters. The diagonal streaks are 444 square but
// hit with a 12 x 12 box at their middle; 623 reuses the picture of 621 mirrored, as it rises
// where 621 falls.
constexpr StreakRow kStreaks[] = {
    {620, 640, 32, {100, 540, 4, 28}, "s620.bmp", 40, 0, 64, 32, true, false},
    {621, 444, 444, {216, 228, 216, 228}, "s621.bmp", 25, 25, 128, 128, false, false},
    {622, 32, 640, {4, 28, 100, 500}, "s622.bmp", 0, 40, 32, 64, true, false},
    {623, 444, 444, {216, 228, 216, 228}, "s621.bmp", 25, -25, 128, 128, false, true},
};

int Streak(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status != 0) return kActed;
  const StreakRow& row = kStreaks[shot.c_num - 620];
  shot.setUp(face, true, row.hit, 8, EnemyShot::Picture(row.picture), false, true, row.speed, row.vy, row.sizeX,
             row.sizeY);
  ApplyLook(shot, {1.0f, 2, 2, row.notDrawWay, false});
  Stretch(shot, row.cellX, row.cellY);
  if (row.mirror) shot.sprite.mirror = 1;
  BeginStep(shot, 1);
  return kActed;
}

// ---- orbiting and dark orbs ------------------------------------------------

constexpr int kOrbsOnCircle = 6;
constexpr int kOrbLifetime = 400;

int OrbRing(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const bool inward = shot.c_num == 905;
  for (int k = 0; k < kOrbsOnCircle; ++k) {
    // Six orbs stand 60 degrees apart, starting 480 out for kind 905 and at radius 0 for 900. They
    // belong to the ring's parent, so they outlast the ring, which ends in this same call.
    ITask* made = shot.fireOnCircle(face, inward ? 902 : 901, k * kPi / 3.0, inward ? 480.0 : 0.0);
    // The way decides the turning direction in OrbitingOrb, so flipping it makes the inward orbs
    // circle against the outward ones.
    if (auto* orb = dynamic_cast<EnemyShotTask*>(made); orb != nullptr && inward) orb->sprite.way = 1 - orb->sprite.way;
  }
  shot.c_count = 0;
  return shot.end(face);
}

int OrbitingOrb(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const bool inward = shot.c_num == 902;
  if (shot.c_status == 0) {
    shot.setUp(face, true, kBallHit, 0, EnemyShot::Picture("s901.bmp"), false, true, 0.0, 0.0, 32, 32);
    ApplyLook(shot, {0.8f, 4, 1, true, true});
    // Exempt from removal off screen, because an inward orb starts 480 away and later orbs fly far
    // out; kOrbLifetime ends them instead.
    shot.c_NotDeleteF = true;
    // Must follow setUp, which clears notDraw. The orb stays hidden until the next step has placed
    // it around its parent.
    shot.sprite.notDraw = 1;
    BeginStep(shot, 1);
    return kActed;
  }
  ParentEnemy parent = GetParentEnemy(shot);
  // The orbit's centre is the parent's: with it gone the orb ends.
  if (!parent) return shot.end(face);
  shot.sprite.notDraw = 0;
  const ITaskNPC& centre = *parent.task;
  // The centre lies 48 right and 56 below the parent's corner, less half the orb: a parent at x
  // 200 gives 200 - 16 + 48 = 232.
  shot.sprite.orgX = centre.sprite.x - shot.sprite.sizeX / 2 + 48;
  shot.sprite.orgY = centre.sprite.y - shot.sprite.sizeY / 2 + 56;
  shot.sprite.angle = TurnedAngle(shot.sprite.angle, shot.sprite.way == 0 ? 0.05 : -0.05);
  // The attack stays 0 until the orb reaches its circle. Inward, 480 less 6 a frame first drops
  // below 100 on the 64th step and is held at 100; outward, 3 a frame first passes 80 on the 27th.
  // Past count 100 both widen by 12 a frame.
  if (shot.c_count <= 100) {
    if (inward) {
      shot.c_radius -= 6.0f;
      if (shot.c_radius < 100.0f) {
        shot.c_radius = 100.0f;
        shot.c_attack = 6;
      }
    } else {
      shot.c_radius += 3.0f;
      if (shot.c_radius > 80.0f) {
        shot.c_radius = 80.0f;
        shot.c_attack = 6;
      }
    }
  } else {
    shot.c_radius += 12.0f;
  }
  const double angle = shot.sprite.angle;
  shot.setPosition(Numbers::Trunc(std::cos(angle) * shot.c_radius) + shot.sprite.orgX,
                   Numbers::Trunc(std::sin(angle) * shot.c_radius) + shot.sprite.orgY);
  if (shot.c_count > kOrbLifetime) return shot.end(face);
  return kActed;
}

int DarkOrb(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status != 0) return kActed;
  const bool rising = shot.c_num == 910;
  // Kind 910 flies upwards at 8 a frame. Kind 911 is set up without the fly flag, so applyGravity
  // acts on it.
  shot.setUp(face, true, kBallHit, rising ? 4 : 3, EnemyShot::Picture("s910.bmp"), false, rising, 0.0,
             rising ? -8.0 : 0.0, 32, 32);
  shot.sprite.angle = rising ? static_cast<float>(kPi) : 0.0f;
  ApplyLook(shot, {0.8f, 4, 1, true, true});
  // Its touch darkens the player's view.
  shot.c_HitDarkF = true;
  BeginStep(shot, 1);
  return kActed;
}

}  // namespace

// The ranges tested here keep kind - 510 and kind - 620 inside their tables, so they must change
// together with those. kNotListed tells Dispatch that these kinds are not its concern, and a
// listed kind must not answer it once set up.
int BehaveBallKinds(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const int kind = shot.c_num;
  if (kind == 500 || (kind >= 510 && kind <= 517)) return Ball(shot, face);
  if (kind == 2606) return shot.c_status == 0 ? ParentBall(shot, face) : kActed;
  if (kind == 520) return HeavyOrb(shot, face);
  if (kind == 521) return OrbGlow(shot, face);
  if (const CrescentRow* row = FindCrescent(kind)) return Crescent(shot, face, *row);
  if (kind >= 620 && kind <= 623) return Streak(shot, face);
  if (kind == 900 || kind == 905) return OrbRing(shot, face);
  if (kind == 901 || kind == 902) return OrbitingOrb(shot, face);
  if (kind == 910 || kind == 911) return DarkOrb(shot, face);
  return kNotListed;
}

}  // namespace YMB::EnemyShotKinds
