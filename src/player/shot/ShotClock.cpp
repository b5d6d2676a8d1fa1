#include "player/shot/ShotClock.h"

#include "app/state/GameState.h"

namespace YMB::Shot {

int TimeState() { return State().player.record.timeState; }
int StopTimeState() { return State().player.record.stopTimeState; }
// A scripted sequence stops the player's control (its counter) or raises the
// stop flag beside it; either holds the player.
bool PlayerEventLocked() {
  const PlayerRecord& record = State().player.record;
  return record.controlStop != 0 || record.stopControlF;
}

}  // namespace YMB::Shot
