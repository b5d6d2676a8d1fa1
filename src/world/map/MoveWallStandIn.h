#pragma once
// Stand-in for the enemy subsystem's moving-wall predicates that the map test
// hands to the world's search of priority 28, until the enemies land. Each
// takes the search's rectangle and flags as arguments, so nested searches
// never share them; a predicate that stops the search writes its wall code.

#include "world/map/MapWorld.h"

namespace YMB::MoveWall {

// Whether the candidate stops the tested NPC; writes -1, 9 or 1 into result.
bool TestForNpc(ITask& candidate, const MapSubject& tested, const MoveWallSearch& search, int& result);
// Whether the candidate stops the player; may carry the player with it.
bool TestForPlayer(ITask& candidate, const MoveWallSearch& search, int& result);

}  // namespace YMB::MoveWall
