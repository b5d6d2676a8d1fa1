#pragma once
// The area maps' pictures: a land of hills and mountains in a sea, and the
// route's stage markers.

#include <cstdint>
#include <string>

#include "SampleStep.h"

namespace sample {

// A 648 x 480 chart: the sea with its shallows, a land of a few rounded parts
// with a coast, mountains and woods, a compass rose and a border; `seed`
// varies the grain.
Picture AreaMap(std::uint32_t sea, std::uint32_t land, int seed);
// The markers' 128 x 128 sheet: two rows (the waiting colour, then red) of a
// large and a small round marker, each centred in its 64 x 64 cell.
Picture RouteMarkers(std::uint32_t colour);

}  // namespace sample
