#pragma once
// The map edits that spread over joined cells (sand turning lethal, water
// taken over by an enemy): a work list rather than recursion, so a field as
// large as the map cannot exhaust the stack.

#include <cstdint>
#include <span>

#include "world/map/MapWorld.h"

namespace YMB::MapCheck {

// Adds `delta` to every in-map cell joined to (column, row) (above, right,
// below, left) whose raw attribute is one of `followed`, walking from the
// start cell; the start cell itself is changed only when `changeStart`. A
// changed cell leaves the followed values (delta is never 0), so each cell
// is visited once.
void FloodAdd(MapWorld& world, int column, int row, bool changeStart, std::span<const std::int32_t> followed,
              std::int32_t delta);

}  // namespace YMB::MapCheck
