#pragma once
// The enemy's side of a fight: the player's shots hitting it (defence
// entries, guard factors, invincibility after a hit, deflections), its death,
// and a boss's defeat handed to its own ending.

namespace YMB {

class EnemyTask;
class ICtxEnemy;
class ITask;

namespace Enemy {

// One registered player shot tested against the enemy: true when it hit and
// was handled (so at most one shot takes effect per frame); misses and
// deflections answer false.
bool HitByPlayerShot(ITask& shot, EnemyTask& enemy, ICtxEnemy& ctx);

// The frame's fight steps after the behaviour: the invincibility count, the
// player-shot test and the death check; an enemy that lives on hurts the
// player it touched (`touchedPlayer`) by its attack. The result is the
// update's (-1 when the death hook removed the enemy).
int UpdateFight(EnemyTask& enemy, ICtxEnemy& ctx, bool touchedPlayer);

}  // namespace Enemy
}  // namespace YMB
