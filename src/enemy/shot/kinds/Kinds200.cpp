// The kind group 200: kinds 200 to 911 and 2600 to 2606 by their parts,
// and the small helpers those parts share.
#include "enemy/shot/kinds/Kinds200.h"

#include <cmath>
#include <numbers>

#include "world/ICtxShot.h"

namespace YMB::EnemyShotKinds {

// Finds the part that answers for a shot: kinds outside the two ranges are refused at once, then
// the parts are asked in order until one returns something other than kNotListed. The helpers
// below it keep no state of their own; they adjust the shot they are given or compute a value from
// their arguments.
int BehaveKinds200(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const int kind = shot.c_num;
  if (!((kind >= 200 && kind <= 911) || (kind >= 2600 && kind <= 2606))) return kNotListed;
  for (auto part : {BehaveBulletKinds, BehaveBombKinds, BehaveBallKinds, BehaveSparkKinds}) {
    const int answer = part(shot, face);
    if (answer != kNotListed) return answer;
  }
  return kNotListed;
}

void ApplyLook(EnemyShotStatic& shot, const Look& look) {
  shot.sprite.alpha = look.alpha;
  shot.sprite.drawType = look.drawType;
  shot.sprite.blend = look.blend;
  // The two flags are only raised here; false leaves whatever the shot already has.
  if (look.notDrawWay) shot.sprite.notDrawWay = 1;
  if (look.noWay) shot.c_NoWayF = true;
}

void Stretch(EnemyShotStatic& shot, int cellX, int cellY) {
  shot.sprite.drawType = 2;
  shot.sprite.orgX = cellX;
  shot.sprite.orgY = cellY;
}

float TurnedAngle(float angle, double step) {
  constexpr double kTwoPi = 2.0 * std::numbers::pi;
  double turned = angle + step;
  // One correction each way is enough only for an angle in range and a step under a full turn: 6.0
  // + 0.5 gives 6.5, wrapped to about 0.217.
  if (turned >= kTwoPi) turned -= kTwoPi;
  if (turned < 0.0) turned += kTwoPi;
  return static_cast<float>(turned);
}

int BulletCell(int count) {
  const int cell = (count / 4) % 3 - 1;
  return cell < 0 ? 0 : cell;
}

EnemyShotTask* GetParentShot(const ITask& shot) {
  ITask* parent = ITask::getParent(shot);
  if (parent == nullptr || parent->isDead() || !parent->isEnemyShot()) return nullptr;
  return dynamic_cast<EnemyShotTask*>(parent);
}

void ParticleAtCentre(ICtxEnemyShot& face, const EnemyShotStatic& shot, int kind) {
  Particles(face, shot, kind, shot.sprite.x + shot.sprite.sizeX / 2, shot.sprite.y + shot.sprite.sizeY / 2, 1, 0);
}

}  // namespace YMB::EnemyShotKinds
