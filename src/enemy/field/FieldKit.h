#pragma once
// What the field enemies share beyond the framework: the cell sequences, the
// "player within N" test, their sounds and pictures, map tests of their own
// hit box, and the water marks of the stones.

#include "enemy/EnemyStatic.h"

namespace YMB {
class ICtxEnemy;
}

namespace YMB::Enemy::Field {

using Result = EnemyStatic::KindResult;

// The drop chance of every kind that drops the usual item.
inline constexpr int kStandardDrop = 25;
inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// 0, 1, 2, 1: a four-step sequence with its last step shown as the second.
constexpr int Cell3As1(int value) { return value == 3 ? 1 : value; }
// +speed facing right, -speed facing left.
constexpr double ByWay(const EnemyTask& enemy, double speed) { return enemy.sprite.way == 1 ? speed : -speed; }

// The enemy's frame widened by n on every side overlaps the player's hit box.
bool PlayerWithin(const EnemyTask& enemy, int n);
// The player's hit box overlaps {left, top, right, bottom} (right and bottom open).
bool PlayerOverlaps(int left, int top, int right, int bottom);
// The player's frame centre x, and its hit box's centre y.
int PlayerCentreX();
int PlayerHitCentreY();

// A common sound of the stage, played for the enemy at the default volume.
void PlaySound(const EnemyTask& enemy, const char* fileName);
// The variable of an enemy picture ("e200.bmp"), loaded on first use.
const int* Picture(const char* fileName);

void SetDefence(EnemyTask& enemy, int code);

// The map's answer for the enemy's (mirrored) hit box moved by (dx, dy) and
// grown by `grow` on every side.
int CheckHitBox(EnemyTask& enemy, ICtxEnemy& ctx, int dx = 0, int dy = 0, int grow = 0);
// The water test of the hit box: 9 water, 1009 water an enemy took over.
int WaterUnder(EnemyTask& enemy, ICtxEnemy& ctx);
// The water joined to the hit box's centre cell taken over, or given back.
void MarkWaterAtCentre(EnemyTask& enemy, ICtxEnemy& ctx);
void UnmarkWaterAtCentre(EnemyTask& enemy, ICtxEnemy& ctx);

// The enemy's integer position moved, with the exact one following.
void MoveTo(EnemyTask& enemy, int x, int y);

// The set-up of the field kind `kind` from its table row (false: no row).
bool SetUpKind(EnemyStatic& enemy, ICtxEnemy& ctx, int kind);

}  // namespace YMB::Enemy::Field
