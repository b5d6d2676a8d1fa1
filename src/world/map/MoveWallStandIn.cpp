#include "world/map/MoveWallStandIn.h"

namespace YMB {

// No enemy is a moving wall yet.
bool MoveWall::TestForNpc(ITask&, const MapSubject&, const MoveWallSearch&, int&) { return false; }
bool MoveWall::TestForPlayer(ITask&, const MoveWallSearch&, int&) { return false; }

}  // namespace YMB
