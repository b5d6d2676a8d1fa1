/*
 * Draws small shot pictures from a few flat shapes placed by fractions of the cell's width and
 * height, so one routine serves different cell sizes. Parts are painted back to front, later ones
 * covering earlier ones, and every figure but the glow ends with its outline. No state is kept
 * between calls: whatever moves is worked out afresh from the frame number passed in.
 */
#include "figures/ShotFigures.h"

#include <algorithm>
#include <cmath>

namespace sample {
namespace {

constexpr double kTurn = 6.283185307179586;

}  // namespace

// The glint slides along the upper, paler half and repeats every four columns: column 0 runs it
// from 0.25 to 0.45 of the width, column 3 from 0.70 to 0.90.
void IceShard(Canvas& cell, int column) {
  const double w = cell.width(), h = cell.height();
  const double glint = 0.25 + 0.15 * (column % 4);
  cell.polygon({{1, h / 2}, {w * 0.3, h * 0.15}, {w - 1, h / 2}, {w * 0.3, h * 0.85}}, 0x90D8F8);
  cell.polygon({{1, h / 2}, {w * 0.3, h * 0.15}, {w - 1, h / 2}}, 0xD8F4FF);
  cell.line({w * glint, h * 0.4}, {w * (glint + 0.2), h * 0.45}, 0xFFFFFF);
  cell.outline(0x3070A0);
}

void FrostStar(Canvas& cell) {
  const double r = std::min(cell.width(), cell.height()) / 2.0;
  // Both coordinates use the half-size of the shorter side, so in an oblong cell the star sits
  // against the top-left corner, not in the middle.
  const Point centre{r, r};
  for (int arm = 0; arm < 6; ++arm) {
    const double angle = arm * kTurn / 6.0;
    cell.limb(centre, {r + (r - 3) * std::cos(angle), r + (r - 3) * std::sin(angle)}, std::max(2.0, r / 6), 0xB0E8FF);
  }
  cell.disc(centre, r / 3, 0xF0FCFF);
  cell.outline(0x4080B0);
}

// The column is not wrapped here. The outer radius grows by 0.05 of the shorter side per column:
// at column 4 it is 0.40, and the spikes end at 0.48, just inside the half cell.
void FrostRing(Canvas& cell, int column) {
  const double size = std::min(cell.width(), cell.height());
  const Point centre{cell.width() / 2.0, cell.height() / 2.0};
  const double outer = size * (0.2 + 0.05 * column);
  cell.arc(centre, outer * 0.6, outer, 0.0, kTurn, 0xA0E0FF);
  cell.disc(centre, outer * 0.45, Mix(0x60B0F0, 0xFFFFFF, 0.15 * column));
  for (int spike = 0; spike < 8; ++spike) {
    const double angle = spike * kTurn / 8.0 + 0.2 * column;
    cell.limb({centre.x + outer * std::cos(angle), centre.y + outer * std::sin(angle)},
              {centre.x + (outer + size * 0.08) * std::cos(angle), centre.y + (outer + size * 0.08) * std::sin(angle)}, 3,
              0xE0F8FF);
  }
  cell.outline(0x306890);
}

void Crescent(Canvas& cell, int column) {
  const double w = cell.width(), h = cell.height();
  const Point centre{w * 0.35, h / 2};
  cell.arc(centre, h * 0.28, h * 0.42, -1.3, 1.3, Mix(0xC090F8, 0xFFFFFF, 0.1 * (column % 4)));
  cell.arc(centre, h * 0.36, h * 0.42, -1.1, 1.1, 0xF8F0FF);
  cell.outline(0x5030A0);
}

void Coil(Canvas& cell, int column) {
  const double w = cell.width(), h = cell.height();
  for (int turn = 0; turn < 5; ++turn) {
    // The shift is 0 to 3 whole pixels whatever the cell's size, while the straight lead on the
    // left stays put.
    const double x = w * (0.28 + 0.1 * turn) + (column % 4);
    cell.arc({x, h / 2}, h * 0.14, h * 0.22, 0.0, kTurn, turn % 2 == 0 ? 0xE0C060 : 0xB08830);
  }
  cell.rect(2, h / 2 - 2, w * 0.15, 4, 0x908070);
  cell.outline(0x403010);
}

void Flame(Canvas& cell, int column, bool jet, std::uint32_t hot, std::uint32_t rim) {
  const double w = cell.width(), h = cell.height();
  for (int tongue = 0; tongue < 3; ++tongue) {
    // The three reaches 0.55, 0.70 and 0.85 pass from tongue to tongue. An upright flame at column
    // 1 has its middle tongue at 0.85, so that tip stands at 0.15 of the height.
    const double reach = 0.55 + 0.15 * ((tongue + column) % 3);
    const double across = 0.3 + 0.2 * tongue;
    if (jet) {
      cell.polygon({{w * 0.1, h * (across - 0.15)}, {w * reach + w * 0.3, h * across}, {w * 0.1, h * (across + 0.15)}},
                   rim);
    } else {
      cell.polygon({{w * (across - 0.15), h * 0.9}, {w * across, h * (1.0 - reach)}, {w * (across + 0.15), h * 0.9}}, rim);
    }
  }
  if (jet) {
    cell.ellipse(w * 0.3, h / 2, w * 0.25, h * 0.2, hot);
  } else {
    cell.ellipse(w / 2, h * 0.72, w * 0.25, h * 0.18, hot);
  }
  cell.outline(0x601808);
}

void Spinner(Canvas& cell, int column) {
  const double size = std::min(cell.width(), cell.height());
  const Point centre{cell.width() / 2.0, cell.height() / 2.0};
  for (int blade = 0; blade < 4; ++blade) {
    // A column turns the blades by 22.5 degrees; with four blades 90 degrees apart, column 4 looks
    // like column 0 again.
    const double angle = blade * kTurn / 4.0 + column * kTurn / 16.0;
    const Point tip{centre.x + size * 0.45 * std::cos(angle), centre.y + size * 0.45 * std::sin(angle)};
    const Point side{centre.x + size * 0.15 * std::cos(angle + 0.9), centre.y + size * 0.15 * std::sin(angle + 0.9)};
    cell.polygon({centre, side, tip}, 0xD0D8E8);
  }
  cell.disc(centre, size * 0.1, 0x8090B0);
  cell.outline(0x303848);
}

void Clock(Canvas& cell, int column) {
  const double size = std::min(cell.width(), cell.height());
  const Point centre{cell.width() / 2.0, cell.height() / 2.0};
  cell.disc(centre, size * 0.42, 0xC0A0F0);
  cell.disc(centre, size * 0.36, 0x402868);
  for (int mark = 0; mark < 12; ++mark) {
    const double angle = mark * kTurn / 12.0;
    cell.disc({centre.x + size * 0.34 * std::cos(angle), centre.y + size * 0.34 * std::sin(angle)},
              std::max(1.0, size * 0.025), 0xF0E0FF);
  }
  // Angle 0 points right and y grows downwards, so the quarter turn taken off makes column 0 point
  // up, column 1 right and column 2 down. The shorter hand below always points up.
  const double hand = column * kTurn / 4.0 - kTurn / 4.0;
  cell.limb(centre, {centre.x + size * 0.3 * std::cos(hand), centre.y + size * 0.3 * std::sin(hand)},
            std::max(1.5, size * 0.04), 0xF8F0A0);
  cell.limb(centre, {centre.x, centre.y - size * 0.2}, std::max(1.5, size * 0.05), 0xF8F0A0);
  cell.outline(0x201030);
}

void Crystal(Canvas& cell, int column, std::uint32_t colour) {
  const double w = cell.width(), h = cell.height();
  cell.polygon({{w / 2, 1}, {w * 0.85, h * 0.35}, {w / 2, h - 1}, {w * 0.15, h * 0.35}}, colour);
  cell.polygon({{w / 2, 1}, {w * 0.15, h * 0.35}, {w / 2, h * 0.45}}, Shade(colour, 1.4));
  // The left facet is lit in every frame; odd columns light the right one too, more strongly,
  // which makes the crystal twinkle.
  if (column % 2 == 1) cell.polygon({{w / 2, 1}, {w * 0.85, h * 0.35}, {w / 2, h * 0.45}}, Shade(colour, 1.6));
  cell.outline(Shade(colour, 0.35));
}

void Glow(Canvas& cell, std::uint32_t colour) {
  const double size = std::min(cell.width(), cell.height());
  // Largest disc first, since each smaller one must land on top. Ring 8 is the plain colour at
  // 0.48 of the shorter side, and ring 1 is nearly white; counting upwards would bury the bright
  // heart.
  for (int ring = 8; ring >= 1; --ring) {
    cell.disc({cell.width() / 2.0, cell.height() / 2.0}, size * 0.06 * ring, Mix(0xFFFFFF, colour, ring / 8.0));
  }
}

void Bolt(Canvas& cell, int column, std::uint32_t colour) {
  const double w = cell.width(), h = cell.height();
  cell.polygon({{2, h / 2 - 2}, {w * 0.7, h * 0.3}, {w * 0.7, h * 0.7}, {2, h / 2 + 2}}, Shade(colour, 0.8));
  // Only the head's height pulses, between 0.24 and 0.27 of the cell's height on even and odd
  // columns.
  cell.ellipse(w * 0.72, h / 2, w * 0.18, h * (0.24 + 0.03 * (column % 2)), colour);
  cell.ellipse(w * 0.75, h / 2, w * 0.08, h * 0.12, 0xFFFFFF);
  cell.outline(Shade(colour, 0.3));
}

}  // namespace sample
