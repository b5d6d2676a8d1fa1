#pragma once
// The pieces the deaths and the boss defeats share: the explosion sparks,
// the end of a boss's battle with its burst, a story talk with the player
// held, the defeat voice, and a boss handed back to its own behaviour.

namespace YMB {
class EnemyTask;
class ICtx;
}  // namespace YMB

namespace YMB::Enemy {

// c_NoLifeActive: the enemy never dies of its life.
inline constexpr int kNoLifeAlways = 2;
// The defeat steps kept in c_status.
inline constexpr int kDefeatWait = 9;
inline constexpr int kDefeatFade = 13;
inline constexpr int kDefeatTalk = 411;
inline constexpr int kDefeatHandedOver = 412;
inline constexpr int kDefeatWarp = 501;

// A point inside the enemy's box, a burst of 25 to 74 explosion sparks there;
// the sound between the point and the burst, as the deaths play it. The
// random numbers: x, y, then the count.
void FireExplosionSparks(EnemyTask& enemy, ICtx& ctx, bool withSound);
// The battle ends: the boss hidden (its item in the boss room), the death
// sound and the burst of rings with index `burst`; what the burst's creation
// answered (1 made, 0 not).
int FinishBossBattle(EnemyTask& enemy, ICtx& ctx, int burst);
// The talk starts and holds the player until it ends.
void RequestStoryTalk(int talk);
// One of the boss's `choices` defeat lines (one: no draw), spoken as the boss;
// a built-in boss's list holds its fight lines first.
void PlayDefeatVoice(EnemyTask& enemy, ICtx& ctx, int choices);
// The boss's own behaviour takes over again, undying.
void HandOver(EnemyTask& enemy);
// The enemy ignores every player weapon.
void SetDefenceThrough(EnemyTask& enemy);
// The boss and the player face each other.
void FaceEachOther(EnemyTask& enemy);
bool StoryMode();
bool InBossRoom(ICtx& ctx);

}  // namespace YMB::Enemy
