#pragma once
// The area maps' pictures: a land of hills and mountains in a sea, and the
// route's stage markers.

#include <cstdint>
#include <string>

#include "SampleStep.h"

namespace sample {

// A 648 x 480 map: the sea, a land of a few rounded parts with a coast,
// mountains and woods, and the label in the top left corner; `seed` varies
// the grain.
Picture AreaMap(std::uint32_t sea, std::uint32_t land, const std::string& label, int seed);
// The markers' 128 x 128 sheet: two rows (the waiting colour, then red) of a
// large and a small round marker, each centred in its 64 x 64 cell.
Picture RouteMarkers(std::uint32_t colour);

}  // namespace sample
