#pragma once
// The parts of the kind group 200 (kinds 200 to 911 and 2600 to 2606), each
// in its own file; every part answers kNotListed for the kinds it lacks.

#include "enemy/shot/kinds/KindKit.h"

namespace YMB::EnemyShotKinds {

// Bullets, after-images, the growing beam, stars, mirror images, icicles.
int BehaveBulletKinds(EnemyShotStatic& shot, ICtxEnemyShot& face);
// Bombs with their blasts and smoke, blades, chargers, short hits.
int BehaveBombKinds(EnemyShotStatic& shot, ICtxEnemyShot& face);
// Balls, the heavy orb, crescents, streaks, orbiting and dark orbs.
int BehaveBallKinds(EnemyShotStatic& shot, ICtxEnemyShot& face);
// Sparks, the boss after-image, the storm, the pillar and the boss gun.
int BehaveSparkKinds(EnemyShotStatic& shot, ICtxEnemyShot& face);

// The look most of these kinds share, set after their set-up.
struct Look {
  float alpha = 1.0f;
  int drawType = 1;
  int blend = 1;
  bool notDrawWay = false;
  bool noWay = false;
};
void ApplyLook(EnemyShotStatic& shot, const Look& look);
// Draw type 2 with the stretched cell's size.
void Stretch(EnemyShotStatic& shot, int cellX, int cellY);
// An angle turned by a step, kept within 0 .. 2 pi.
float TurnedAngle(float angle, double step);
// The bullets' flicker: cells 0, 0, 1 of four frames each.
int BulletCell(int count);
// The parent when it is a live enemy shot.
EnemyShotTask* GetParentShot(const ITask& shot);
// One particle at the shot's box centre.
void ParticleAtCentre(ICtxEnemyShot& face, const EnemyShotStatic& shot, int kind);

}  // namespace YMB::EnemyShotKinds
