#pragma once
// What the built-in enemy shot kinds share: their parents looked up by
// class, the player's values they aim at, sounds and particles.

#include "enemy/EnemyScriptFields.h"
#include "enemy/shot/EnemyShotStatic.h"
#include "enemy/shot/ShotPictures.h"

namespace YMB::EnemyShotKinds {

using Box = EnemyShotTask::Box;

// The shot's parent when it is a live enemy (an NPC with the enemies'
// script fields); both null otherwise.
struct ParentEnemy {
  ITaskNPC* task = nullptr;
  Enemy::ScriptFields* fields = nullptr;
  explicit operator bool() const { return task != nullptr; }
};
ParentEnemy GetParentEnemy(const ITask& shot);
// The parent when it is a live NPC of any class (an enemy or a shot).
ITaskNPC* GetParentNpc(const ITask& shot);
// The parent lives and its c_life is at least 1.
bool ParentAlive(const ITask& shot);

// Starts the kind's first acting step, counting from 0.
inline void BeginStep(EnemyShotStatic& shot, int step) {
  shot.c_status = step;
  shot.c_count = 0;
}

// A sound of the common set or the stage's, panned at the shot.
void PlaySound(const EnemyShotStatic& shot, const char* fileName);
void Particles(ICtxEnemyShot& face, const EnemyShotStatic& shot, int kind, int x, int y, int count, int parameter);

// The player's frame left, top and width, and its hit box's centre height.
int PlayerX();
int PlayerY();
int PlayerFrameWidth();
int PlayerHitCentreY();
bool TouchesPlayer(const EnemyShotStatic& shot);
// An attacking shot on the bomb-explosion layer over this shot.
bool BombExplosionOver(ICtxEnemyShot& face, EnemyShotStatic& shot);

// The fuse bombs' burning cell: 0, rising to 3, held, falling, in 96 frames.
int FuseCell(int count);
// The spark's height over the bomb's top for a cell.
int FuseSparkHeight(int cell);

}  // namespace YMB::EnemyShotKinds
