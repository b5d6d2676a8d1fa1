/*
 * Picks the painter function for a scenery value and hands back the backdrop it returns.
 */
#include "backdrops/Sceneries.h"

namespace sample {

Backdrop PaintScenery(Scenery scenery) {
  switch (scenery) {
    case Scenery::Waterworks: return Waterworks();
    case Scenery::Arena: return Arena();
    case Scenery::Meadow: return Meadow();
    case Scenery::SnowyNight: return SnowyNight();
    case Scenery::SunsetCliffs: return SunsetCliffs();
    case Scenery::Works: return Works();
    case Scenery::Storm: return Storm();
    case Scenery::DesertRuins: return DesertRuins();
    case Scenery::Glacier: return Glacier();
    case Scenery::Tower: return Tower();
    case Scenery::Brambles: return Brambles();
    case Scenery::Keep: return Keep();
    case Scenery::SeaGate: return SeaGate();
    case Scenery::CloudSea: return CloudSea();
    case Scenery::Hall: return Hall();
    case Scenery::Inferno: return Inferno();
  }
  // Only a value that names no enumerator, such as a cast integer, gets here. The switch has no
  // default, so a compiler can warn when a new scenery has no case.
  return Meadow();
}

}  // namespace sample
