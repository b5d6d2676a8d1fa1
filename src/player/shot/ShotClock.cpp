#include "player/shot/ShotClock.h"

namespace YMB::Shot {

// The player record does not carry the time states and locks yet: time
// runs normally and nothing holds the player.
int TimeState() { return 0; }
int StopTimeState() { return 0; }
bool PlayerEventLocked() { return false; }

}  // namespace YMB::Shot
