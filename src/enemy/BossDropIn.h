#pragma once
// The built-in bosses' entry into a boss room: a landing marker, the boss
// held above the screen until the player stands, then its fall in light to
// the landing height, the boss music and the boss's line before the battle.

namespace YMB {

class EnemyTask;
class ICtx;

namespace Enemy {

inline constexpr int kDropWait = 800;     // holding above the screen
inline constexpr int kDropFall = 801;     // falling at two pixels a frame
inline constexpr int kDropLanded = 802;   // fading in on the floor
inline constexpr int kDropBattle = 301;   // the kinds' battle hub

// Only in a boss room: puts the boss above the screen at the right edge with
// cell (row, column) and fires the landing marker where it will land.
void StartBossDrop(EnemyTask& enemy, ICtx& ctx, int row, int column);
// One frame of steps 800 to 802 (`step` is the caller's c_status); the voice
// comes `voiceLead` frames before the battle starts.
void StepBossDrop(EnemyTask& enemy, ICtx& ctx, int voice, int step, int voiceLead);

}  // namespace Enemy
}  // namespace YMB
