/*
 * Answers both moving-wall queries with false, ignoring the task and rectangle.
 */
#include "world/EnemyStandIn.h"

#include "world/Square.h"

namespace YMB {

bool MoveWall::IsWaterWallAt(ITask&, const Square&) { return false; }
bool MoveWall::IsSolidWallForPlayerAt(ITask&, const Square&) { return false; }

}  // namespace YMB
