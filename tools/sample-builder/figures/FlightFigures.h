#pragma once
// The flight interlude's pictures: the saucer the player rides to the final
// part. In flight it is drawn in two pieces that the scene keeps together
// (the top, 128 wide, over the underside, 96 wide, both centred on the same
// column, the top's bottom 35 rows over the underside's top); when it stops
// the top lifts off like a lid and the open ship shows between them.

#include "SampleStep.h"

namespace sample {

// Two 96 x 96 frames: a whole saucer of the same make, its glass dome on
// top, its rim lights blinking from one frame to the other.
Picture FlightShipClosed();
// Two 96 x 96 frames: the ship with its lid off, its deck and cockpit seen
// from the side, its lights blinking from one frame to the other.
Picture FlightShipOpen();
// One 128 x 64 frame: the ship's top, a glass dome on its wide rim, the rim's
// underside at the picture's bottom rows.
Picture FlightShipTop();
// Four 96 x 64 frames: the ship's underside under the rim (from row 20),
// its lamps chasing round and its engine's light pulsing downwards.
Picture FlightShipUnderside();

}  // namespace sample
