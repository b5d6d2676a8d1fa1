#pragma once
// The words the built-in particle kinds are written in: random draws, fades,
// spins, blinks, the set-up shapes (centred, stretched, additive), the parent
// and player reads, and the pictures by file name.

#include <cmath>
#include <limits>
#include <numbers>

#include "app/state/GameState.h"
#include "effect/ParticleStatic.h"
#include "platform/Kit.h"
#include "world/GameConstants.h"
#include "world/Int32.h"
#include "world/Scroll.h"

namespace YMB {
class EnemyTask;
class ICtxParticle;
class ITaskNPC;
}  // namespace YMB

namespace YMB::Particle {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// KitRandom(n): 0 .. n inclusive.
inline int Random(int n) { return KitRandom(n); }

// ---- set-up and motion operations --------------------------------------

// The box centred on the point the particle was created at.
void CentreOnPosition(ParticleTask& p);
// +speed facing right, -speed otherwise.
void SetFrontSpeed(ParticleTask& p, double speed);
void SetFlatBlend(ParticleTask& p, int blend, float alpha);
void SetStretchDraw(ParticleTask& p, int blend, float alpha, int orgX, int orgY);
void SetStretchRotateDraw(ParticleTask& p, float alpha, float angle, int orgX, int orgY);
void SetPolygonDraw(ParticleTask& p, int blend, float alpha, float angle, float drawAngle, float zLeft,
                    float zRight);
void SyncExactPosition(ParticleTask& p);
// Speed toward the target from the box centre, the angle in single
// precision; mode 2 also keeps the angle in c_angle.
void AimAt(ParticleTask& p, int mode, double speed, double targetX, double targetY);
namespace Detail {
// Beyond the screen's right edge (c_x + scroll x >= 640), wholly above or
// below it, or, with `left`, wholly left of it: one look-up of the scroll.
inline bool IsOffScreen(const ITaskDrawable& task, bool left) {
  const auto& scroll = State().stage.drawValues;
  const long long sx = static_cast<int>(scroll.scrollX);
  const long long sy = scroll.scrollY;
  const long long x = task.sprite.x;
  const long long y = task.sprite.y;
  return (left && x + task.sprite.sizeX + sx < 0) || x + sx >= Const::SCREEN_X || y + task.sprite.sizeY + sy <= 0 ||
         y + sy >= Const::SCREEN_Y;
}
}  // namespace Detail
// Inline, as the two below: thousands of particles ask each frame.
inline bool IsOffScreenRightOrVertical(const ITaskDrawable& task) { return Detail::IsOffScreen(task, false); }
// The box wholly left of the screen.
inline bool IsOffScreenLeft(const ITaskDrawable& task) {
  return static_cast<long long>(task.sprite.x) + task.sprite.sizeX + Scroll::XInt() < 0;
}
// Either of the two.
inline bool IsOffScreenLeftRightOrVertical(const ITaskDrawable& task) { return Detail::IsOffScreen(task, true); }

// ---- vocabulary ----------------------------------------------------------

// c_alpha -= d in double, stored back as a float; true when it reached 0.
inline bool FadeBy(ParticleTask& p, double d) {
  p.sprite.alpha = static_cast<float>(static_cast<double>(p.sprite.alpha) - d);
  return p.sprite.alpha <= 0.0f;
}
// A float field raised (or lowered) by d the same way.
inline void AddFloat(float& field, double d) { field = static_cast<float>(static_cast<double>(field) + d); }
void SetSize(ParticleTask& p, int size);
void Grow(ParticleTask& p, int by);
void Stretched(ParticleTask& p, int cell);
void RotatedStretched(ParticleTask& p, int cell);
void Additive(ParticleTask& p);
// A random angle in whole degrees, kept in c_angle.
void RandomDirection(ParticleTask& p);
// c_angle += a, wrapped once into 0 .. 2 pi.
void Spin(ParticleTask& p, double a);
// +a when p is 1, -a when 0 (p * a - (1 - p) * a). A script may pass any
// int: 1 - p wraps at 32 bits as the game's ints always have.
inline double SignBy(int p, double a) { return p * a - Int32::Wrap(1LL - p) * a; }
// Hidden for the first blink period of every two, counting c_count.
void Blink(ParticleTask& p);
int BlinkPeriod();
// "After n frames": true in the frame in which the step's count exceeds n.
inline bool After(ParticleTask& p, int n) { return ++p.c_count > n; }
// To another step, its count from 0.
inline void Step(ParticleTask& p, int step) {
  p.c_status = step;
  p.c_count = 0;
}
// Kills the particle; -1 for the behaviour's result.
int Die(ParticleTask& p, ICtxParticle& ctx);
// A zero divisor counts as 1.
inline double SafeDivisor(double d) { return d == 0.0 ? 1.0 : d; }
// Toward zero, clamped to the Int range; NaN gives 0. Inline: every moving
// particle truncates its position each frame.
inline int Truncate(double value) {
  if (!(value == value)) return 0;
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

// ---- world reads --------------------------------------------------------

// The player's hit centre from the player record.
Point PlayerCentre();
// The parent while alive and an enemy (or enemy shot); else null.
EnemyTask* ParentEnemy(const ParticleTask& p);
ITaskNPC* ParentEnemyShot(const ParticleTask& p);
// A character task's hit centre.
Point HitCentre(const ITaskNPC& task);
// The live current boss, or null.
ITaskNPC* CurrentBoss();
// Time stands still for the world.
bool TimeStopped();

// ---- pictures -------------------------------------------------------------

// The handle variable of a picture under "data/common/graphic/effect/" (or
// another folder when the name has one): the common pictures, the player
// kind's own, then the stage's preloads; null when none holds it.
const int* EffectPicture(const char* file);

}  // namespace YMB::Particle
