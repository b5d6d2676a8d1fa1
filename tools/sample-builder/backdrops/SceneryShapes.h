#pragma once
// The things backdrops are made of: trees, gears, arches, flames, columns
// and falling water, each drawn at a point on a canvas.

#include <cstdint>

#include "backdrops/Scenery.h"
#include "figures/Canvas.h"

namespace sample {

// A fir `height` tall standing at (x, base): tiers of branches, each tier's
// top edge in `snow` when that is not the transparent colour.
void Fir(Canvas& canvas, double x, double base, double height, std::uint32_t colour, std::uint32_t snow);
// A broad-leafed tree: a trunk and a crown of overlapping discs.
void LeafTree(Canvas& canvas, double x, double base, double height, std::uint32_t trunk, std::uint32_t leaves);
// A bare, twisted tree with branches forking `depth` times.
void BareTree(Canvas& canvas, Point root, double length, double angle, int depth, std::uint32_t colour, int seed);
// A cog: `teeth` teeth around a rim, spokes and a hub, turned by `turn` radians.
void Gear(Canvas& canvas, Point centre, double radius, int teeth, double turn, std::uint32_t colour);
// A round-topped opening from `top` (the arch's crown) down to `bottom`.
void RoundArch(Canvas& canvas, double x, double top, double width, double bottom, std::uint32_t colour);
// A pointed opening, the same way.
void PointedArch(Canvas& canvas, double x, double top, double width, double bottom, std::uint32_t colour);
// A column with a base and a capital, from `top` to `bottom`, lit from the left.
void Column(Canvas& canvas, double x, double top, double width, double bottom, std::uint32_t colour);
// A flame standing on (x, base), with its glow on what is already drawn.
void Flame(Canvas& canvas, double x, double base, double height);
// A stream of water falling from (x, top) to `bottom`, streaked and foaming at its foot.
void Waterfall(Canvas& canvas, double x, double top, double width, double bottom, std::uint32_t colour, int seed);
// Bricks of `width` x `height` over a rectangle, each a little lighter or
// darker than `colour`, with mortar lines.
void Bricks(Canvas& canvas, double left, double top, double width, double height, int brickWidth, int brickHeight,
            std::uint32_t colour, int seed);

}  // namespace sample
