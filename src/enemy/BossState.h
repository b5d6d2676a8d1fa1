#pragma once
// The current boss as the rest of the game asks for it (the stage events, the
// talk window, the boss natives) and the reset of the boss state when the
// boss leaves the world. The state itself lives in State().enemy.

namespace YMB {
class ITask;
}  // namespace YMB

namespace YMB::Enemy {

struct ScriptFields;

// The task's enemy fields, or null for a task that has none.
ScriptFields* FieldsOf(ITask* task);
// The live current boss, or null.
ITask* CurrentBoss();
ScriptFields* CurrentBossFields();

// What c_get_old_boss_cruel and c_get_old_boss_life answer: the current
// boss's cruel mark and its own life (false and 0 without a boss).
bool OldBossCruel();
int OldBossLife();

// The cruel-voice watch for the enemy being updated in world frame
// `worldFrame`: once the recorded voice's length has passed, the boss speaks
// again (c_no_voice 0) and the watch ends.
void TickCruelVoice(ITask& enemy, int worldFrame);

// The boss gauge's view of the current boss, taken from the boss task once a
// frame; the boss's removal empties it.
void RefreshBossView();

// A boss leaves: no phase, no boss, no cruel watch, no screen margin for the
// shots, the gauge emptied, and the player's battle-over mark cleared.
void ResetBossState();

}  // namespace YMB::Enemy
