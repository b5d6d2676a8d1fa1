/*
 * Draws one map chip per call at fixed pixel positions on a 32 x 32 grid. DrawChip picks a painter
 * by look, and each painter lays its parts from back to front, so later calls cover earlier ones.
 * The cell is not cleared first: whatever a painter leaves alone keeps its old content. Needles,
 * ice and the boss door ignore the tint, and the seed varies nothing but grain. Sconces and posts
 * are mirrored halves that meet on the edge between two cells.
 */
#include "figures/ChipTexture.h"

#include <algorithm>
#include <cmath>

namespace sample {

namespace {

// The painters also use literal coordinates, so changing this alone would not scale them.
constexpr int kChip = 32;

// Grain over a flat colour, a lit top-left edge and a dark bottom-right one.
void Bevelled(Canvas& canvas, double x, double y, double w, double h, std::uint32_t colour, int seed) {
  for (int row = 0; row < static_cast<int>(h); ++row) {
    for (int column = 0; column < static_cast<int>(w); ++column) {
      const int px = static_cast<int>(x) + column;
      const int py = static_cast<int>(y) + row;
      std::uint32_t shade = Shade(colour, 0.88 + 0.24 * Grain(px, py, seed));
      if (row == 0 || column == 0) shade = Shade(colour, 1.3);
      // Tested after the lit edge, so the dark one wins the top right and bottom left corners.
      if (row == static_cast<int>(h) - 1 || column == static_cast<int>(w) - 1) shade = Shade(colour, 0.55);
      canvas.pixel(px, py, shade);
    }
  }
}

void Brick(Canvas& canvas, std::uint32_t colour, int seed) {
  canvas.rect(0, 0, kChip, kChip, Shade(colour, 0.45));  // mortar
  for (int course = 0; course < 4; ++course) {
    // Odd courses start half a brick to the left, at -8, 8 and 24. The canvas clips the outer two,
    // and the brick cut off at column 31 carries on at column 0 of the next chip. Each brick fills
    // 15 x 7 of a 16 x 8 slot, which leaves one pixel of mortar.
    const int offset = course % 2 == 0 ? 0 : -8;
    for (int x = offset; x < kChip; x += 16) Bevelled(canvas, x + 1, course * 8 + 1, 15, 7, colour, seed + course);
  }
}

void Stone(Canvas& canvas, std::uint32_t colour, int seed) {
  Bevelled(canvas, 0, 0, kChip, kChip, colour, seed);
  canvas.line({6, 9}, {14, 15}, Shade(colour, 0.6));
  canvas.line({14, 15}, {12, 24}, Shade(colour, 0.6));
  canvas.line({22, 5}, {26, 12}, Shade(colour, 0.6));
}

void RoundStone(Canvas& canvas, std::uint32_t colour, int seed) {
  canvas.ellipse(16, 16, 15.5, 15.5, Shade(colour, 0.55));
  // Smaller than the dark disc and set up and to the left, it leaves a rim about 1 pixel wide on
  // the left and 3 on the right.
  canvas.ellipse(15, 15, 13.5, 13.5, colour);
  canvas.ellipse(11, 10, 5, 4, Shade(colour, 1.3));
  for (int y = 0; y < kChip; ++y) {
    for (int x = 0; x < kChip; ++x) {
      // Darkens roughly 15 pixels in 100. Without the drawn() test the transparent corners would
      // be speckled too, since pixel() makes black visible.
      if (canvas.drawn(x, y) && Grain(x, y, seed) > 0.85) canvas.pixel(x, y, Shade(canvas.at(x, y), 0.8));
    }
  }
}

void Ladder(Canvas& canvas, std::uint32_t colour) {
  canvas.rect(0, 0, kChip, kChip, 0x282018);
  const std::uint32_t wood = Mix(colour, 0xA06830, 0.7);
  canvas.rect(5, 0, 4, kChip, wood);
  canvas.rect(23, 0, 4, kChip, wood);
  canvas.rect(5, 0, 1, kChip, Shade(wood, 1.3));
  canvas.rect(23, 0, 1, kChip, Shade(wood, 1.3));
  for (int y = 4; y < kChip; y += 10) {
    canvas.rect(9, y, 14, 3, wood);
    canvas.rect(9, y + 2, 14, 1, Shade(wood, 0.6));
  }
}

void Needles(Canvas& canvas) {
  canvas.rect(0, 26, kChip, 6, 0x505860);
  canvas.rect(0, 26, kChip, 1, 0x9098A0);
  for (int x = 0; x < kChip; x += 8) {
    // The spikes reach one row into the base, so no gap shows where they meet.
    canvas.polygon({{x + 0.5, 27.0}, {x + 4.0, 3.0}, {x + 7.5, 27.0}}, 0xC8D0D8);
    canvas.line({x + 4.0, 4.0}, {x + 6.5, 26.0}, 0x707880);
  }
}

void Ice(Canvas& canvas, int seed) {
  Bevelled(canvas, 0, 0, kChip, kChip, 0x90D0F0, seed);
  canvas.line({4, 26}, {14, 6}, 0xF0FAFF);
  canvas.line({10, 28}, {24, 4}, 0xE0F4FF);
  canvas.rect(0, 0, kChip, 3, 0xF8FCFF);
}

void Shutter(Canvas& canvas, std::uint32_t colour) {
  // Bars five wide, every eight columns, leave gaps of three. This holds across the seam as well:
  // column 31 and columns 0 and 1 of the next chip.
  for (int x = 2; x < kChip; x += 8) {
    canvas.rect(x, 0, 5, kChip, Mix(colour, 0x8088A0, 0.6));
    canvas.rect(x, 0, 1, kChip, 0xD0D8E0);
  }
  canvas.rect(0, 14, kChip, 4, 0x606878);
}

void BossDoor(Canvas& canvas, int seed) {
  Bevelled(canvas, 0, 0, kChip, kChip, 0x703038, seed);
  canvas.rect(4, 4, 24, 24, 0x501820);
  canvas.polygon({{16, 6}, {26, 16}, {16, 26}, {6, 16}}, 0xD0A030);
  canvas.ellipse(16, 16, 4, 4, 0xF04030);
}

void Grass(Canvas& canvas, std::uint32_t colour) {
  const std::uint32_t green = Mix(colour, 0x40A030, 0.7);
  canvas.rect(0, 22, kChip, 10, Mix(colour, 0x604020, 0.7));
  for (int x = 0; x < kChip; x += 4) {
    // x * 7 modulo 9 gives 0, 1, 2 and so on up to 7 here, so the blades grow from 10 at x = 0 to
    // 17 at x = 28, whose tip is at row 6.
    const double height = 10 + (x * 7) % 9;
    canvas.polygon({{x + 0.0, 23.0}, {x + 2.0, 23.0 - height}, {x + 4.0, 23.0}}, x % 8 == 0 ? green : Shade(green, 1.25));
  }
}

// One half of a wall sconce: `side` -1 draws the left chip, whose right edge
// is the sconce's middle, +1 the right one. A cup of iron with a brass rim,
// its bowl tapering into a stem, and an arm bent back to a plate on the wall.
void SconceHalf(Canvas& canvas, int side, std::uint32_t colour) {
  const std::uint32_t iron = Mix(colour, 0x3A3430, 0.75);
  const std::uint32_t brass = 0xC89A48;
  const double mid = side < 0 ? kChip : 0;  // the sconce's middle line
  // Offsets count away from the middle line: offset 14 is x = 18 on the left chip and x = 14 on
  // the right, so one set of numbers draws both halves.
  const auto at = [&](double offset) { return mid + side * offset; };
  const auto span = [&](double from, double to, double y, double h, std::uint32_t c) {
    // On the left half a lies to the right of b, and rect() draws nothing for a negative width,
    // hence the minimum and the absolute value.
    const double a = at(from), b = at(to);
    canvas.rect(std::min(a, b), y, std::abs(b - a), h, c);
  };
  // The cup, stem and collar hang from this row, while the wall plate and the arm's lower end stay
  // at fixed rows. Moving the cup therefore changes the arm's length.
  const double rim = kSconceCupTop;
  span(0, 15, rim, 3, brass);                               // the rim
  span(0, 15, rim, 1, Shade(brass, 1.35));
  canvas.polygon({{at(0), rim + 3}, {at(14), rim + 3}, {at(9), rim + 11}, {at(0), rim + 11}}, iron);  // the bowl
  span(0, 12, rim + 4, 1, Shade(iron, 1.4));
  span(0, 3, rim + 11, 6, Shade(iron, 0.8));                // the stem
  span(0, 6, rim + 17, 3, brass);                           // the collar
  canvas.limb({at(2), rim + 19}, {at(10), rim + 22}, 3, iron);   // the arm back to the wall
  canvas.limb({at(10), rim + 22}, {at(12), 31}, 3, iron);
  span(9, 15, 28, 4, Shade(iron, 1.2));                     // the wall plate
  canvas.pixel(static_cast<int>(at(12)), 29, brass);
}

// One half of a sconce's post: an iron pole on the cell pair's middle line,
// lit on its left, with a brass band; with `foot`, splayed feet on the floor.
void PostHalf(Canvas& canvas, int side, std::uint32_t colour, bool foot) {
  const std::uint32_t iron = Mix(colour, 0x3A3430, 0.75);
  const double mid = side < 0 ? kChip : 0;
  const auto at = [&](double offset) { return mid + side * offset; };
  const auto span = [&](double from, double to, double y, double h, std::uint32_t c) {
    const double a = at(from), b = at(to);
    canvas.rect(std::min(a, b), y, std::abs(b - a), h, c);
  };
  // Three columns a side make a pole six wide, its left half lit and its right half dark.
  span(0, 3, 0, kChip, side < 0 ? Shade(iron, 1.3) : Shade(iron, 0.8));
  span(0, 4, 12, 3, 0xC89A48);
  if (foot) {
    canvas.polygon({{at(0), 20}, {at(3), 20}, {at(13), 30}, {at(13), 32}, {at(0), 32}}, iron);
    span(0, 14, 30, 2, Shade(iron, 0.7));
  }
}

}  // namespace

void DrawChip(Canvas& canvas, ChipLook look, std::uint32_t colour, int seed) {
  // There is no default: a value outside the enum draws nothing.
  switch (look) {
    case ChipLook::Brick: Brick(canvas, colour, seed); break;
    case ChipLook::Stone: Stone(canvas, colour, seed); break;
    case ChipLook::RoundStone: RoundStone(canvas, colour, seed); break;
    case ChipLook::Ladder: Ladder(canvas, colour); break;
    case ChipLook::Needles: Needles(canvas); break;
    case ChipLook::Ice: Ice(canvas, seed); break;
    case ChipLook::Shutter: Shutter(canvas, colour); break;
    case ChipLook::BossDoor: BossDoor(canvas, seed); break;
    case ChipLook::Grass: Grass(canvas, colour); break;
    case ChipLook::SconceLeft: SconceHalf(canvas, -1, colour); break;
    case ChipLook::SconceRight: SconceHalf(canvas, 1, colour); break;
    case ChipLook::PostLeft: PostHalf(canvas, -1, colour, false); break;
    case ChipLook::PostRight: PostHalf(canvas, 1, colour, false); break;
    case ChipLook::PostFootLeft: PostHalf(canvas, -1, colour, true); break;
    case ChipLook::PostFootRight: PostHalf(canvas, 1, colour, true); break;
  }
}

}  // namespace sample
