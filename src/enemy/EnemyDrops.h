#pragma once
// What a beaten enemy leaves: the random item of an ordinary enemy, the boss
// item, and the start of a boss's defeat.

namespace YMB {

class EnemyTask;
class ICtx;

namespace Enemy {


// Rolls for an item by c_item_per and the player kind's thresholds and drops
// it at the hit box's centre; a creation that fails drops nothing.
void DropItem(EnemyTask& enemy, ICtx& ctx);
// Hides the boss, ends the battle and, in a boss room, drops the boss item.
void HideAndDropBossItem(EnemyTask& enemy, ICtx& ctx);
// Silences everything, clears the boss's invincibility and what the world
// removes on a boss's defeat, and stops the boss.
void BeginBossDefeat(EnemyTask& enemy, ICtx& ctx);

}  // namespace Enemy
}  // namespace YMB
