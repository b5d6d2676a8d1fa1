#pragma once
// The shapes the players' shots are drawn with, each filling the cell it is
// given at any size: the shot sheets cut them by frame, and the weapon menu
// shows each weapon by the shape of its shot. `column` is the shot's frame
// where the shape moves with it.

#include <cstdint>

#include "figures/Canvas.h"

namespace sample {

// A long ice shard lying across the cell, pointing right, with a bright edge.
void IceShard(Canvas& cell, int column);
// A six-armed frost star filling the cell from its top-left corner.
void FrostStar(Canvas& cell);
// A frost burst: a ring that widens and thins with the frame.
void FrostRing(Canvas& cell, int column);
// The sword's wave: a crescent facing right, its tips trailing.
void Crescent(Canvas& cell, int column);
// A coil of wire, its turns shifting along with the frame.
void Coil(Canvas& cell, int column);
// A flame, its tongues licking up in turn; `jet` lays it on its side.
void Flame(Canvas& cell, int column, bool jet, std::uint32_t hot, std::uint32_t rim);
// A four-bladed spinner, turned a little more each frame.
void Spinner(Canvas& cell, int column);
// A clock face whose hand has moved on a quarter each column.
void Clock(Canvas& cell, int column);
// A crystal standing in the cell, its facets catching the light in turn.
void Crystal(Canvas& cell, int column, std::uint32_t colour);
// A soft glow, brightest at its heart.
void Glow(Canvas& cell, std::uint32_t colour);
// An energy bolt flying right: a bright head and a tapering tail.
void Bolt(Canvas& cell, int column, std::uint32_t colour);

}  // namespace sample
