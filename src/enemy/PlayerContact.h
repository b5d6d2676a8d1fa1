#pragma once
// Enemies and enemy shots touching the player: whether this frame's touch
// hurts. The caller hands the hurt to Player::TakeDamage with its attack
// once the frame's other steps have run (an enemy that dies this frame hurts
// no one).

namespace YMB {

class EnemyTask;
class ICtxEnemy;
class IShotTask;
struct Square;

namespace Enemy {

// Where the enemy stood at the frame's start, whether it was held this
// frame, and its contact speed.
struct ContactMove {
  int startX = 0;
  int startY = 0;
  bool held = false;
  double vx = 0.0;
  double vy = 0.0;
};

// The enemy's hit box against the player's, in play and with an attack of
// its own: true when the touch hurts. A moving wall the player stands on
// (its top not above the player's feet at the frame's start) carries rather
// than hurts, one that moved into the player pushes it out of its way, and a
// harmless one-way platform rising into the player from below is ignored.
bool ContactPlayer(EnemyTask& enemy, ICtxEnemy& ctx, const ContactMove& move);

// A shot's hit box in the world, mirrored by its facing, never flipped. A
// script may place a shot at the edge of the Int range: the sums wrap as the
// game's Ints do.
Square ShotHitRect(const IShotTask& shot);

// An enemy shot's hit box (mirrored by its facing, never flipped) against the
// player's, while the player can be hurt; a shot that pushes the player
// touches it also without an attack and outside play.
bool ShotTouchesPlayer(const IShotTask& shot);

// A moving wall that moved by (dx, dy) from a place whose y was `oldY` and
// now overlaps the player pushes it out of its way. A player still caught is
// squeezed: out sideways past an outside-type wall (or a 900000 kind), else
// 17 pixels down when there is room, else crushed (while on screen) or put
// on top of the wall.
void PushPlayerByMoveWall(EnemyTask& wall, ICtxEnemy& ctx, int oldY, int dx, int dy);

// A moving wall the player stands on takes the player along: down with it,
// and sideways while the player stands still and the wall drifts at half a
// pixel a frame or more.
void CarryPlayerOnMoveWall(EnemyTask& wall, ICtxEnemy& ctx, int dx, int dy);

}  // namespace Enemy
}  // namespace YMB
