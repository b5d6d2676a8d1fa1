#pragma once
// Enemies that act as moving walls (lifts, crushers, drifting platforms,
// water and oil bodies): what the map test and the player's own tests ask of
// each candidate of priority 28, and how a wall carries the other tasks that
// touch or ride it. The search rectangle and its flags travel as arguments,
// so the player's nested map-only test inside a search shares nothing.

#include "app/state/Square.h"
#include "enemy/EnemyScriptFields.h"
#include "world/map/MapWorld.h"

namespace YMB {

class EnemyTask;
class ICtxEnemy;
class ITask;
class ITaskNPC;

namespace MoveWall {

// The wall code a moving wall reads as: -1 outside, 9 water, else 1 (a wall).
int KindOf(const Enemy::ScriptFields& wall);

// Whether the candidate stops the tested NPC (`checker`); writes its code.
bool BlocksRect(ITask& candidate, const MapSubject& checker, const MoveWallSearch& search, int& out);
// The player's version: one-way walls hold only from above, a water wall
// writes 9 and stops nothing, and a wall the player stands on (in the
// toward-the-floor step) gives its drift and may carry the player along.
bool BlocksPlayerRect(ITask& candidate, ICtxEnemy& ctx, const MoveWallSearch& search, int& out);

// A live, solid (not water) wall overlapping the rectangle, the one-way rule included.
bool IsSolidForPlayer(ITask& candidate, const Square& rect);
// A water wall overlapping the rectangle, whatever its life.
bool IsWaterAt(ITask& candidate, const Square& rect);
// An oil wall overlapping the rectangle.
bool IsOilAt(ITask& candidate, const Square& rect);

// The task's hit rectangle, one pixel taller downward, overlaps `rect`.
bool OverlapsShifted(const ITaskNPC& task, const Square& rect);

// One move of a wall: where its box was and by how many whole pixels it went.
struct WallMove {
  int oldX = 0;
  int oldY = 0;
  int dx = 0;
  int dy = 0;
};
// Pushes a task the wall runs into out of its way, or lets a task that stood
// on it ride along; tasks that do not test walls and the built-in kinds from
// 200000 up stay where they are.
void CarryTask(ITask& task, EnemyTask& wall, ICtxEnemy& ctx, const WallMove& move);
// CarryTask for every task outside the moving-wall index.
void CarryTasks(EnemyTask& wall, ICtxEnemy& ctx, const WallMove& move);

}  // namespace MoveWall
}  // namespace YMB
