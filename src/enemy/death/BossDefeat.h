#pragma once
// The defeat sequences of the built-in bosses, one frame per call, chosen by
// kind. Each returns what the update returns (0).

namespace YMB {
class EnemyTask;
class ICtx;
}  // namespace YMB

namespace YMB::Enemy {

// The sequence of the boss's kind; a kind without its own plays the plain one.
int RunBuiltInBossDefeat(EnemyTask& boss, ICtx& ctx);

// The boss fades into white (11000, 11100, 11300, 12120).
void RunWhiteOutDefeat(EnemyTask& boss, ICtx& ctx);
void RunDefeat11200(EnemyTask& boss, ICtx& ctx);
void RunDefeat11400(EnemyTask& boss, ICtx& ctx);
void RunDefeat11500(EnemyTask& boss, ICtx& ctx);
void RunDefeat12500(EnemyTask& boss, ICtx& ctx);

}  // namespace YMB::Enemy
