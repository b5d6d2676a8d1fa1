#pragma once
// Walking against the map: the look-ahead for walls and ledges, the walker's
// step that turns at them, the free distance ahead and the climb along a
// ladder. The script natives c_front_is_wall and c_front_is_fall use the same
// look-ahead through a WalkProbe of their object.

#include "app/state/Square.h"

namespace YMB {

class EnemyTask;
class ICtx;
class ITask;

namespace Enemy {

// What the look-ahead needs of a walker: its task (for the map test), its box
// position, facing and hit box (mirrored by the facing), and which way its
// feet point.
struct WalkProbe {
  ITask* task = nullptr;
  int x = 0;
  int y = 0;
  int way = 0;
  Square box;  // {left, top, right, bottom} offsets
  bool upsideDown = false;
};

// The enemy's hit box mirrored by its facing (unless c_NoWayF), never flipped.
Square MirroredHitBox(const EnemyTask& enemy);
WalkProbe ProbeOf(EnemyTask& enemy);

// The hit box `distance` pixels toward the facing side is free of the codes
// that stop a step.
bool FrontIsOpen(ICtx& ctx, const WalkProbe& probe, double distance);
// No floor continues within a move of `vx` (true standing still).
bool FrontIsFall(ICtx& ctx, const WalkProbe& probe, double vx);

// One walking step: shortens c_vx to the free part of the move (or to where
// the floor still holds) and turns round at a wall or ledge; a walker with
// speed 0 turns on every call; an airborne non-flyer does nothing.
void WalkTurning(EnemyTask& enemy, ICtx& ctx);
// The part of c_vx that can be moved before a wall (0 when none can).
double FreeDistanceX(EnemyTask& enemy, ICtx& ctx);
// Shortens c_vy to reach a ladder cell (or a ladder top); false and c_vy 0
// when none is within the move.
bool StepOnLadder(EnemyTask& enemy, ICtx& ctx);

}  // namespace Enemy
}  // namespace YMB
