/*
 * Builds each prop from a few flat shapes laid back to front, so the order of the drawing calls
 * decides what shows. Sizes are mostly fractions of one given height, width or radius, which lets
 * a prop scale as a whole. Irregular ones take their variation from Grain and a seed, so a copy
 * drawn again past a picture's edge needs the same seed to match. Nothing here wraps by itself;
 * Tiled does that for the caller.
 */
#include "backdrops/SceneryShapes.h"

#include <algorithm>
#include <cmath>

namespace sample {

namespace {

constexpr double kPi = 3.141592653589793;

}  // namespace

void Fir(Canvas& canvas, double x, double base, double height, std::uint32_t colour, std::uint32_t snow) {
  canvas.rect(x - height * 0.04, base - height * 0.15, height * 0.08, height * 0.15, Shade(colour, 0.6));
  constexpr int kTiers = 4;
  for (int tier = 0; tier < kTiers; ++tier) {
    // Tiers climb by 0.2 of the height but are 0.38 tall, so each overlaps the one below, snow
    // included. For height 100 they start 10, 30, 50 and 70 above the base, and the last tip ends
    // at 108.
    const double bottom = base - height * 0.1 - tier * height * 0.2;
    const double top = bottom - height * 0.38;
    const double half = height * (0.3 - tier * 0.055);
    canvas.polygon({{x - half, bottom}, {x, top}, {x + half, bottom}}, tier % 2 == 0 ? colour : Shade(colour, 1.1));
    if (snow != kTransparent) {
      canvas.polygon({{x - half * 0.55, top + (bottom - top) * 0.55}, {x, top}, {x + half * 0.55, top + (bottom - top) * 0.55},
                      {x + half * 0.2, top + (bottom - top) * 0.45}, {x - half * 0.15, top + (bottom - top) * 0.5}},
                     snow);
    }
  }
}

void LeafTree(Canvas& canvas, double x, double base, double height, std::uint32_t trunk, std::uint32_t leaves) {
  canvas.rect(x - height * 0.05, base - height * 0.55, height * 0.1, height * 0.55, trunk);
  canvas.limb({x, base - height * 0.45}, {x - height * 0.16, base - height * 0.65}, height * 0.05, trunk);
  const double r = height * 0.26;
  const Point crown{x, base - height * 0.7};
  const Point puffs[] = {{-0.7, 0.2}, {0.7, 0.25}, {0.0, -0.45}, {-0.45, -0.2}, {0.5, -0.15}, {0.0, 0.15}};
  // All the dark discs go down before any lit one, or a later puff's shadow would cover its
  // neighbour's light. The highest disc tops out 0.7 + 1.15 * 0.26, about 0.999 of the height,
  // above the base.
  for (const Point& puff : puffs) canvas.disc({crown.x + puff.x * r, crown.y + puff.y * r}, r * 0.7, Shade(leaves, 0.8));
  for (const Point& puff : puffs)
    canvas.disc({crown.x + puff.x * r - r * 0.12, crown.y + puff.y * r - r * 0.15}, r * 0.5, leaves);
  canvas.disc({crown.x - r * 0.4, crown.y - r * 0.5}, r * 0.3, Shade(leaves, 1.2));
}

// Draws one limb and calls itself for two shorter ones, 2^(depth + 1) - 1 limbs in all: 31 for
// depth 4. Depth must start at zero or more, since only an exact 0 ends the recursion. The two
// child seeds differ, so the halves of a fork do not mirror each other.
void BareTree(Canvas& canvas, Point root, double length, double angle, int depth, std::uint32_t colour, int seed) {
  const Point tip = Towards(root, kPi + angle, length);
  canvas.limb(root, tip, std::max(1.5, length * 0.09 * (depth + 1)), colour);
  if (depth == 0) return;
  const double spread = 0.35 + 0.3 * Grain(depth, seed, 5);
  BareTree(canvas, tip, length * (0.62 + 0.12 * Grain(seed, depth, 6)), angle + spread, depth - 1, colour, seed * 3 + 1);
  BareTree(canvas, tip, length * (0.62 + 0.12 * Grain(seed, depth, 7)), angle - spread * 0.8, depth - 1, colour, seed * 3 + 2);
}

void Gear(Canvas& canvas, Point centre, double radius, int teeth, double turn, std::uint32_t colour) {
  const std::uint32_t dark = Shade(colour, 0.55);
  for (int tooth = 0; tooth < teeth; ++tooth) {
    const double angle = turn + tooth * 2.0 * kPi / teeth;
    // A quarter of the tooth pitch to either side, so teeth and gaps are equally wide at the root:
    // 12 teeth sit 30 degrees apart and span 15. Roots start at 0.9 of the radius, under the disc
    // drawn next, and tips reach 1.12, so a wheel of radius 50 needs 56 pixels of room.
    const double half = kPi / teeth * 0.5;
    const Point a{centre.x + std::cos(angle - half) * radius * 0.9, centre.y + std::sin(angle - half) * radius * 0.9};
    const Point b{centre.x + std::cos(angle - half * 0.7) * radius * 1.12, centre.y + std::sin(angle - half * 0.7) * radius * 1.12};
    const Point c{centre.x + std::cos(angle + half * 0.7) * radius * 1.12, centre.y + std::sin(angle + half * 0.7) * radius * 1.12};
    const Point d{centre.x + std::cos(angle + half) * radius * 0.9, centre.y + std::sin(angle + half) * radius * 0.9};
    canvas.polygon({a, b, c, d}, colour);
  }
  canvas.disc(centre, radius, colour);
  canvas.arc(centre, radius * 0.78, radius * 0.86, 0.0, 2.0 * kPi, dark);
  // Holes between the spokes show the dark behind the wheel.
  for (int hole = 0; hole < 5; ++hole) {
    const double angle = turn + hole * 2.0 * kPi / 5 + kPi / 5;
    canvas.disc({centre.x + std::cos(angle) * radius * 0.5, centre.y + std::sin(angle) * radius * 0.5}, radius * 0.2, dark);
  }
  canvas.disc(centre, radius * 0.22, Shade(colour, 1.25));
  canvas.disc(centre, radius * 0.09, dark);
  // Leaves out `turn` on purpose of the light: teeth and holes rotate while the highlight stays
  // put.
  canvas.arc(centre, radius * 0.6, radius * 0.98, kPi * 1.05, kPi * 1.45, Shade(colour, 1.3));  // the lit rim
}

void RoundArch(Canvas& canvas, double x, double top, double width, double bottom, std::uint32_t colour) {
  const double r = width / 2.0;
  // A whole circle, whose lower half the rectangle covers. Keep `bottom` at least `width` below
  // `top`: at top 100 and width 40 the circle reaches down to 140.
  canvas.ellipse(x + r, top + r, r, r, colour);
  canvas.rect(x, top + r, width, bottom - top - r, colour);
}

void PointedArch(Canvas& canvas, double x, double top, double width, double bottom, std::uint32_t colour) {
  // Where the straight sides end and the curve begins: for top 100 and width 50 that is row 145,
  // with the shoulders at 125 and 110. `bottom` has to lie below it or the outline folds over.
  const double spring = top + width * 0.9;
  const double mid = x + width / 2.0;
  canvas.polygon({{x, bottom},
                  {x, spring},
                  {x + width * 0.06, spring - width * 0.4},
                  {x + width * 0.2, spring - width * 0.7},
                  {mid, top},
                  {x + width * 0.8, spring - width * 0.7},
                  {x + width * 0.94, spring - width * 0.4},
                  {x + width, spring},
                  {x + width, bottom}},
                 colour);
}

void Column(Canvas& canvas, double x, double top, double width, double bottom, std::uint32_t colour) {
  canvas.rect(x, top, width, bottom - top, colour);
  canvas.rect(x, top, width * 0.25, bottom - top, Shade(colour, 1.18));
  canvas.rect(x + width * 0.75, top, width * 0.25, bottom - top, Shade(colour, 0.72));
  for (double flute = 0.38; flute < 0.7; flute += 0.16) canvas.rect(x + width * flute, top, 2, bottom - top, Shade(colour, 0.85));
  // The capital sits above `top`, not below it: a column 40 wide reaches 12 pixels higher and 8
  // further out on each side. The base stays within `bottom`.
  canvas.rect(x - width * 0.2, top - width * 0.3, width * 1.4, width * 0.3, Shade(colour, 1.08));
  canvas.rect(x - width * 0.12, top, width * 1.24, width * 0.12, Shade(colour, 0.8));
  canvas.rect(x - width * 0.2, bottom - width * 0.3, width * 1.4, width * 0.3, Shade(colour, 0.9));
}

void Flame(Canvas& canvas, double x, double base, double height) {
  // Comes first because it tints what is already drawn; later it would wash over the flame's own
  // colours. Over transparent pixels it leaves nothing, and only the flame shows.
  Glow(canvas, {x, base - height * 0.5}, height * 2.2, 0xFFA040, 0.35);
  canvas.polygon({{x - height * 0.32, base}, {x - height * 0.2, base - height * 0.6}, {x, base - height},
                  {x + height * 0.12, base - height * 0.55}, {x + height * 0.3, base - height * 0.75}, {x + height * 0.32, base}},
                 0xF06018);
  canvas.polygon({{x - height * 0.18, base}, {x - height * 0.05, base - height * 0.6}, {x + height * 0.06, base - height * 0.38},
                  {x + height * 0.18, base}},
                 0xFFC040);
  canvas.ellipse(x, base - height * 0.12, height * 0.1, height * 0.12, 0xFFF0B0);
}

void Waterfall(Canvas& canvas, double x, double top, double width, double bottom, std::uint32_t colour, int seed) {
  canvas.rect(x, top, width, bottom - top, colour);
  for (int streak = 0; streak < static_cast<int>(width / 3); ++streak) {
    const double sx = x + Grain(streak, 0, seed) * width;
    const double from = top + Grain(streak, 1, seed) * (bottom - top) * 0.6;
    const double length = (bottom - top) * (0.2 + 0.4 * Grain(streak, 2, seed));
    canvas.rect(sx, from, 1, length, Shade(colour, 1.35 + 0.3 * Grain(streak, 3, seed)));
  }
  // Foam goes on last and spreads 1.8 times the stream's width, hiding the square foot of the
  // water.
  canvas.ellipse(x + width / 2, bottom, width * 0.9, width * 0.3, Shade(colour, 1.6));
  canvas.ellipse(x + width / 2, bottom - width * 0.1, width * 0.5, width * 0.2, 0xF0F8FF);
}

void Bricks(Canvas& canvas, double left, double top, double width, double height, int brickWidth, int brickHeight,
            std::uint32_t colour, int seed) {
  // The mortar fills the whole area first, and bricks inset by a pixel on each side leave joints
  // two pixels wide: a 32 x 16 brick is drawn 30 x 14. Both brick sizes must be above zero, or the
  // loops never end.
  canvas.rect(left, top, width, height, Shade(colour, 0.7));
  for (int row = 0; row * brickHeight < height; ++row) {
    const double y = top + row * brickHeight;
    const int offset = row % 2 == 0 ? 0 : brickWidth / 2;
    // Starts at -1 so that shifted rows begin with a part brick: at width 32 it would start 16
    // left of the wall and is cut to its last 15 pixels. In unshifted rows that column falls
    // wholly outside and is skipped.
    for (int column = -1; column * brickWidth < width; ++column) {
      const double x = left + column * brickWidth + offset;
      const double light = 0.88 + 0.22 * Grain(column + 1000, row, seed);
      const double x0 = std::max(left, x + 1), x1 = std::min(left + width, x + brickWidth - 1);
      const double y1 = std::min(top + height, y + brickHeight - 1);
      if (x1 <= x0) continue;
      canvas.rect(x0, y + 1, x1 - x0, y1 - y - 1, Shade(colour, light));
      canvas.rect(x0, y + 1, x1 - x0, 1, Shade(colour, light * 1.12));
    }
  }
}

}  // namespace sample
