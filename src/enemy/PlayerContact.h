#pragma once
// Enemies and enemy shots touching the player: whether this frame's touch
// hurts. The caller hands the hurt to Player::TakeDamage with its attack
// once the frame's other steps have run (an enemy that dies this frame hurts
// no one).

namespace YMB {

class EnemyTask;
class IShotTask;

namespace Enemy {

// The enemy's hit box against the player's, in play and with an attack of
// its own; a moving wall the player stands on (its top not above the player's
// feet at the frame's start, `startY`) carries rather than hurts, and a
// harmless one-way platform rising into the player from below is ignored.
bool TouchesPlayer(const EnemyTask& enemy, int startY);

// An enemy shot's hit box (mirrored by its facing, never flipped) against the
// player's, while the player can be hurt; a shot that pushes the player
// touches it also without an attack and outside play.
bool ShotTouchesPlayer(const IShotTask& shot);

}  // namespace Enemy
}  // namespace YMB
