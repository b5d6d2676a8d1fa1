#pragma once
// Enemies in water: lighter gravity inside, a splash and its sound on the way
// in and out, and the map edit that marks a pool as taken over by an enemy.

namespace YMB {

class EnemyTask;
class ICtx;

namespace Enemy {

inline constexpr double kAirGravity = 0.65;
inline constexpr double kWaterGravity = 0.23;

// Switches the gravity as the hit box enters or leaves water (not while the
// enemy keeps its own gravity, or is above or below the screen); `quiet`
// makes no splash.
void UpdateWaterGravity(EnemyTask& enemy, ICtx& ctx, bool quiet);
// Fifty drops and the water sound at the surface the enemy crosses.
void SplashWater(EnemyTask& enemy, ICtx& ctx, double vy, bool entering);

// The water cells joined to (column, row) read 1009 instead of 9; Unmark
// gives them back.
void MarkWaterCells(ICtx& ctx, int column, int row);
void UnmarkWaterCells(ICtx& ctx, int column, int row);

}  // namespace Enemy
}  // namespace YMB
