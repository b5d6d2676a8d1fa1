#pragma once
// The player's flow of time as the shots read it: slow (1) and fast (2)
// time, the script's time stop (stopTimeState 2), and the event lock.

namespace YMB::Shot {

int TimeState();
int StopTimeState();
// The player is held by an event: its control is stopped (controlStop) or
// its stop flag (stopControlF) is raised.
bool PlayerEventLocked();

}  // namespace YMB::Shot
