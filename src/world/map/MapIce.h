#pragma once
// The player's ice physics, run from inside the map test: the step on an ICE
// cell under the player's feet, and the post-step that turns the ice push
// and momentum into pushes of the player.

#include "world/map/MapWorld.h"

namespace YMB::MapCheck::Ice {

// An ICE cell under the player's toward-the-floor test.
void Step(MapWorld& world);
// After every test (guarded against the tests the pushes make).
void PostStep(MapWorld& world, const MapSubject& subject);

}  // namespace YMB::MapCheck::Ice
