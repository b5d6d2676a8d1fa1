#pragma once
// What a built-in enemy asks about the player and the screen: touches (none
// mirrors the enemy's hit box), facing, aiming, and its place on the screen.

namespace YMB {

class EnemyTask;

namespace Enemy {

// The enemy's hit box (unmirrored) against the player's, grown by m on every
// side, or by its own margin on each side.
bool HitBoxTouchesPlayer(const EnemyTask& enemy);
bool TouchesPlayerGrown(const EnemyTask& enemy, int m);
bool TouchesPlayerWithMargin(const EnemyTask& enemy, int left, int right, int top, int bottom);
// The player's hit box lies inside the enemy's, edges included.
bool ContainsPlayer(const EnemyTask& enemy);
// The enemy's bottom edge meets the player's exact bottom (tops, upside down).
bool IsLevelWithPlayer(const EnemyTask& enemy);
// Facing the player's centre; equal centres face nowhere.
bool IsFacingPlayer(const EnemyTask& enemy);
// Turns toward the player's centre; equal centres face right.
void FacePlayer(EnemyTask& enemy);
int DistanceXToPlayer(const EnemyTask& enemy);

// c_vx, c_vy toward the player's hit-box centre, or toward a point (which
// also sets c_angle), at `speed`.
void AimAtPlayer(EnemyTask& enemy, double speed);
void AimAtPoint(EnemyTask& enemy, double speed, double px, double py);
// c_vx = speed toward the facing side.
void SetFrontVx(EnemyTask& enemy, double speed);
// Stops at the screen's edge on the facing side; true when not jumping.
bool StopAtScreenEdge(EnemyTask& enemy);
bool IsHitBoxOnScreen(const EnemyTask& enemy);
// The exact position takes the integer one.
void SyncPosition(EnemyTask& enemy);

}  // namespace Enemy
}  // namespace YMB
