#pragma once
// The places the sample stages are set in, each a backdrop of its own: the
// far picture says where the player is, the near one frames it.

#include "backdrops/Scenery.h"

namespace sample {

enum class Scenery {
  Waterworks,    // vaulted channels with water pouring from the walls
  Arena,         // tiers of arches under a dusk sky
  Meadow,        // hills, woods and clouds on a fine day
  SnowyNight,    // snowy peaks and firs under the moon
  SunsetCliffs,  // a keep on a crag against a red sunset
  Works,         // brass gears and girders in a furnace's light
  Storm,         // peaks in a thunderstorm above the clouds
  DesertRuins,   // dunes, a stepped temple and broken columns
  Glacier,       // ice peaks and crystals under an aurora
  Tower,         // a tower's ivied stone with windows on the dusk
  Brambles,      // thorn thickets, roses and dead trees at dusk
  Keep,          // a castle's keep under the full moon
  SeaGate,       // a fortress gate over a stormy sea
  CloudSea,      // a floating fortress over a sea of golden clouds
  Hall,          // a great hall of stained glass and columns
  Inferno,       // the last fortress's spires over falling lava
};

Backdrop PaintScenery(Scenery scenery);

// The works' far picture with its gears turned by `turn` radians: the
// frames the works stage animates.
Picture WorksFar(double turn);

// By place (OutdoorSceneries.cpp, IndoorSceneries.cpp, DarkSceneries.cpp).
Backdrop Meadow();
Backdrop SnowyNight();
Backdrop SunsetCliffs();
Backdrop Storm();
Backdrop DesertRuins();
Backdrop Glacier();
Backdrop CloudSea();
Backdrop Waterworks();
Backdrop Arena();
Backdrop Works();
Backdrop Tower();
Backdrop Hall();
Backdrop Brambles();
Backdrop Keep();
Backdrop SeaGate();
Backdrop Inferno();

}  // namespace sample
