#pragma once
// The flight interlude's pictures: the saucer the player rides to the final
// part and the two beams that lift and lower it.

#include "SampleStep.h"

namespace sample {

// Two 96 x 96 frames: a saucer with a glass dome, its rim lights blinking
// from one frame to the other.
Picture FlightShip();
// One 128 x 64 frame: the upper part of the beam under the ship, widening
// downwards.
Picture UpperBeam();
// Four 96 x 64 frames: a beam of light widening downwards, its bands moving
// down a step each frame.
Picture LowerBeam();

}  // namespace sample
