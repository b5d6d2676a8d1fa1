/*
 * Carries out the small operations that particle kinds are put together from: they write a
 * particle's sprite and speed fields, read its parent, the player and the boss, and look up
 * pictures. A particle's place is held twice, as whole numbers in the sprite and as the finer
 * c_move pair, so code that writes the sprite's place directly has to copy it over with
 * SyncExactPosition. Size comes before centring or aiming, as both use half of it. The set-up
 * helpers each write just some of the draw fields and leave the others as they were.
 */
#include "effect/kinds/KindSupport.h"

#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "app/resources/CommonResources.h"
#include "app/state/GameState.h"
#include "binding/actions/DrawActions.h"
#include "enemy/BossState.h"
#include "enemy/EnemyTask.h"
#include "world/ICtxParticle.h"
#include "world/Int32.h"
#include "world/Scroll.h"

namespace YMB::Particle {

// A script may have put the position anywhere an Int reaches: the shift wraps.
void CentreOnPosition(ParticleTask& p) {
  p.sprite.x = Int32::Wrap(std::int64_t{p.sprite.x} - p.sprite.sizeX / 2);
  p.sprite.y = Int32::Wrap(std::int64_t{p.sprite.y} - p.sprite.sizeY / 2);
  SyncExactPosition(p);
}

void SetFrontSpeed(ParticleTask& p, double speed) { p.c_vx = p.sprite.way * speed - (1 - p.sprite.way) * speed; }

void SetFlatBlend(ParticleTask& p, int blend, float alpha) {
  p.sprite.drawType = Const::DRAW_FLAT;
  p.sprite.alpha = alpha;
  p.sprite.blend = blend;
}

void SetStretchDraw(ParticleTask& p, int blend, float alpha, int orgX, int orgY) {
  p.sprite.drawType = Const::DRAW_STRETCH;
  p.sprite.alpha = alpha;
  p.sprite.blend = blend;
  p.sprite.orgX = orgX;
  p.sprite.orgY = orgY;
}

void SetStretchRotateDraw(ParticleTask& p, float alpha, float angle, int orgX, int orgY) {
  p.sprite.drawType = Const::DRAW_STRETCH_ROTATE;
  p.sprite.alpha = alpha;
  p.sprite.blend = Const::ALPHA_ADD;
  p.sprite.angle = angle;
  p.sprite.orgX = orgX;
  p.sprite.orgY = orgY;
}

void SetPolygonDraw(ParticleTask& p, int blend, float alpha, float angle, float drawAngle, float zLeft,
                    float zRight) {
  p.sprite.drawType = Const::DRAW_POLYGON;
  p.sprite.alpha = alpha;
  p.sprite.blend = blend;
  p.sprite.angle = angle;
  p.sprite.drawAngle = drawAngle;
  p.sprite.zLeft = zLeft;
  p.sprite.zRight = zRight;
}

void SyncExactPosition(ParticleTask& p) {
  // Any fraction gathered in c_move is lost here, so this belongs after a jump to a new place and
  // not in smooth motion.
  p.c_move_x = p.sprite.x;
  p.c_move_y = p.sprite.y;
}

void AimAt(ParticleTask& p, int mode, double speed, double targetX, double targetY) {
  // Half the size is taken off the target so that the centre of the box, not its corner, heads for
  // it: for a target x of 320 and a size of 64 the corner aims at 288.
  const float angle = static_cast<float>(
      std::atan2(targetY - p.sprite.sizeY / 2 - p.sprite.y, targetX - p.sprite.sizeX / 2 - p.sprite.x));
  // The cosine and sine are cut to single precision before the speed is applied in double; leaving
  // out a cast would slightly change the paths.
  p.c_vx = static_cast<double>(static_cast<float>(std::cos(angle))) * speed;
  p.c_vy = static_cast<double>(static_cast<float>(std::sin(angle))) * speed;
  if (mode == 2) p.sprite.angle = angle;
}

void SetSize(ParticleTask& p, int size) {
  p.sprite.sizeX = size;
  p.sprite.sizeY = size;
}

void Grow(ParticleTask& p, int by) {
  p.sprite.sizeX += by;
  p.sprite.sizeY += by;
}

// Leaves alpha and blend alone, unlike SetStretchDraw, so it can be combined with Additive in
// either order.
void Stretched(ParticleTask& p, int cell) {
  p.sprite.drawType = Const::DRAW_STRETCH;
  p.sprite.orgX = cell;
  p.sprite.orgY = cell;
}

void RotatedStretched(ParticleTask& p, int cell) {
  p.sprite.drawType = Const::DRAW_STRETCH_ROTATE;
  p.sprite.orgX = cell;
  p.sprite.orgY = cell;
}

void Additive(ParticleTask& p) { p.sprite.blend = Const::ALPHA_ADD; }

void RandomDirection(ParticleTask& p) {
  p.sprite.angle = static_cast<float>(Random(359) * kPi / 180.0);
}

void Spin(ParticleTask& p, double a) {
  double angle = static_cast<double>(p.sprite.angle) + a;
  // One turn is added or removed at most, so a step must stay within a full turn. For example 6.2
  // + 0.2 = 6.4 becomes about 0.117.
  if (angle > kTwoPi) angle -= kTwoPi;
  if (angle < 0.0) angle += kTwoPi;
  p.sprite.angle = static_cast<float>(angle);
}

int BlinkPeriod() { return Action::BlinkPeriod(); }

void Blink(ParticleTask& p) {
  const int period = BlinkPeriod();
  // With a period of 3, counts 0 to 2 are hidden and 3 to 5 shown. The period must not be 0, as it
  // is part of the divisor.
  p.sprite.notDraw = p.c_count % (2 * period) < period ? 1 : 0;
  ++p.c_count;
}

int Die(ParticleTask& p, ICtxParticle& ctx) {
  p.kill(ctx);
  return -1;
}

Point PlayerCentre() {
  const PlayerRecord& player = State().player.record;
  // The position is cut to whole pixels first. Vertically the middle of the hit range counts, not
  // that of the picture: hitTop 4 and hitBottom 32 give y + 18.
  return {static_cast<int>(player.x) + player.width / 2,
          static_cast<int>(player.y) + player.hitTop + (player.hitBottom - player.hitTop) / 2};
}

EnemyTask* ParentEnemy(const ParticleTask& p) {
  ITask* parent = ITask::getParent(p);
  // The null and dead test has to come first, since the next one calls into the parent. Callers
  // must be ready for null in any frame, as the parent can die before its particle.
  if (ITask::isNullOrDead(parent) || !parent->isEnemy()) return nullptr;
  return dynamic_cast<EnemyTask*>(parent);
}

ITaskNPC* ParentEnemyShot(const ParticleTask& p) {
  ITask* parent = ITask::getParent(p);
  if (ITask::isNullOrDead(parent) || !parent->isEnemyShot()) return nullptr;
  return dynamic_cast<ITaskNPC*>(parent);
}

Point HitCentre(const ITaskNPC& task) {
  return {task.sprite.x + task.sprite.sizeX / 2, task.sprite.y + task.c_hit_u + (task.c_hit_d - task.c_hit_u) / 2};
}

ITaskNPC* CurrentBoss() { return dynamic_cast<ITaskNPC*>(Enemy::CurrentBoss()); }

bool TimeStopped() { return State().stage.timeStopped != 0; }

const int* EffectPicture(const char* file) {
  constexpr std::string_view kFolder = "effect/";
  const bool hasFolder = std::strchr(file, '/') != nullptr;
  const std::size_t length = std::strlen(file);
  // Asked at every particle's set-up: the common name is put together on
  // the stack, as a string only when it is too long for that.
  std::array<char, 128> name{};
  std::string longName;
  const char* common = file;
  // Strictly less leaves room for the closing zero: with the 7 characters of the folder, a name of
  // up to 120 fits.
  if (!hasFolder && kFolder.size() + length < name.size()) {
    std::memcpy(name.data(), kFolder.data(), kFolder.size());
    std::memcpy(name.data() + kFolder.size(), file, length + 1);
    common = name.data();
  } else if (!hasFolder) {
    // Held by the variable declared outside this block, so that common still points to live text
    // in the look-ups below.
    longName = std::string(kFolder) + file;
    common = longName.c_str();
  }
  if (const int* variable = Start::SystemPictureVariable(common)) return variable;
  // This look-up takes the bare file name, so "enemy/e890.bmp" is asked for as "e890.bmp".
  const char* slash = std::strrchr(file, '/');
  if (const int* variable = Start::KindPictureVariable(slash != nullptr ? slash + 1 : file)) return variable;
  FixedResourceHandles& preloads = State().stage.fixedResources;
  const std::string path = std::string("data/common/graphic/") + common;
  // Asked before the variable is taken, so a picture that is not loaded gives null and not a
  // pointer to an empty handle.
  if (preloads.handle(path) == -1) return nullptr;
  return &preloads.variable(path);
}

}  // namespace YMB::Particle
