#pragma once
// The least of the enemy subsystem's boss services that the script actions
// need until the enemy task lands: the current boss, turning an enemy into
// the boss, and reaching an enemy's script fields from a plain task.

namespace YMB {
class ICtx;
class ITask;
}  // namespace YMB

namespace YMB::Enemy {

struct ScriptFields;

// The task's enemy fields, or null for a task that has none.
ScriptFields* FieldsOf(ITask* task);
// The live current boss, or null.
ITask* CurrentBoss();
ScriptFields* CurrentBossFields();

// The enemy becomes the current boss: boss flags on, cruel life 14, boss state
// 10, and the boss's resources loaded for its kind.
void BecomeBoss(ITask& enemy, ScriptFields& fields, ICtx& ctx, double gravity);

}  // namespace YMB::Enemy
