#pragma once
// The parts of the kind group 1000 (kinds 1000 to 1500 and 2100 to 2199),
// each in its own file; every part answers kNotListed for the kinds it lacks.

#include "app/state/BossPhase.h"
#include "enemy/shot/kinds/Kinds200.h"

namespace YMB::EnemyShotKinds {

// The wall boss's eye and bullets, its wall, the pull-out bar.
int BehaveWallKinds(EnemyShotStatic& shot, ICtxEnemyShot& face);
// The screw boss's rail blocks: controller, spawners, blocks, devices.
int BehaveRailKinds(EnemyShotStatic& shot, ICtxEnemyShot& face);
// Scythes, the crusher and its ghosts, the screen blade, the wheel, rings,
// spinning pieces and the falling boss's after-image.
int BehaveScytheKinds(EnemyShotStatic& shot, ICtxEnemyShot& face);
// Fire bombs and columns, the fire orb, glass shards, the aimed bullet.
int BehaveFireKinds(EnemyShotStatic& shot, ICtxEnemyShot& face);
// The final battle: the strike, bouncing orbs, spiral rings, the deadly orb,
// lasers, the sword run and converging rings.
int BehaveFinalKinds(EnemyShotStatic& shot, ICtxEnemyShot& face);

// The blink step: 1, 2 or 3 by how often frames are drawn. Only what is
// drawn may depend on it.
int BlinkStep();
// The parent enemy's c_status, or -1 without a live one.
int ParentStatus(const ITask& shot);
// A sound of "data/common/sound/" played without a blocking handle.
void PlayEffectSound(const char* fileName);

}  // namespace YMB::EnemyShotKinds
