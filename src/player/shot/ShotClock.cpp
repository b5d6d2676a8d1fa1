#include "player/shot/ShotClock.h"

#include "app/GameState.h"

namespace YMB::Shot {

int TimeState() { return State().player.record.timeState; }
int StopTimeState() { return State().player.record.stopTimeState; }
// Which of the record's locks an event holds the player by is not settled
// yet: nothing holds the shots' player tests meanwhile.
bool PlayerEventLocked() { return false; }

}  // namespace YMB::Shot
