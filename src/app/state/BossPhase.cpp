/*
 * Both functions reach the phase through the installed game state, so a ScopedGameState swaps it
 * too.
 */
#include "app/state/BossPhase.h"

#include "app/state/GameState.h"

namespace YMB {

BossPhase CurrentBossPhase() { return AsBossPhase(State().enemy.bossBattleStep); }

void SetBossPhase(BossPhase phase) { State().enemy.bossBattleStep = ToInt(phase); }

}  // namespace YMB
