#pragma once
// What the mid-bosses and their pieces share: their set-up rows, the drop
// from 480 pixels above, the two fight walls, and the parent read every frame
// (never trusted to still be there).

#include "enemy/midbosses/MidBossKinds.h"

namespace YMB::Enemy::MidBosses {

inline constexpr int kEntryHeight = 480;
inline constexpr int kEntrySpeed = 16;
inline constexpr int kEntryFrames = 30;
inline constexpr int kExplosionFrames = 105;

// The steps the three mid-bosses share.
struct Step {
  static constexpr int kSetUp = 0;
  static constexpr int kFight = 1;
  static constexpr int kRaiseWalls = 3;
  static constexpr int kDrop = 10;
  static constexpr int kUnfold = 11;
};

// The set-up of `kind` from its row (false: no row).
bool SetUpKind(EnemyStatic& e, ICtxEnemy& ctx, int kind);

// Step 0's additions for a mid-boss: it starts 480 pixels higher, cannot
// hurt while it drops, and explodes as a mid-boss.
void StartAbove(EnemyStatic& e);
// Step 10: 16 pixels lower a frame; after 30 frames it is back at its placed
// height and goes on to step 11.
void Drop(EnemyStatic& e);
// Step 3: the walls at the screen's left edge and through the centre.
void RaiseWalls(EnemyStatic& e, ICtxEnemy& ctx);

// The parent enemy while it exists and has not been removed; else null.
EnemyStatic* ParentOf(const EnemyStatic& e);
bool ParentDown(const EnemyStatic* parent);  // gone, removed, or out of life
// Out of life with its explosion over.
bool ExplodedAway(const EnemyStatic& e);
bool TimeStopped();

}  // namespace YMB::Enemy::MidBosses
