/*
 * Paints the saucer's sprite sheets from plain shapes on clear pictures, one canvas cell per
 * frame, with coordinates counted from the cell's own corner. Shapes go on from back to front,
 * since later ones cover earlier ones, and the finished hull is then shaded and outlined. The
 * engine's light is the exception: it is painted after the outline, so it gets no dark edge of its
 * own. In the animated sheets the frame number decides which lamps are lit.
 */
#include "figures/FlightFigures.h"

#include <algorithm>
#include <cmath>

#include "figures/Canvas.h"

namespace sample {

namespace {

constexpr std::uint32_t kHull = 0x9098B0;
constexpr std::uint32_t kHullDark = 0x505870;
constexpr std::uint32_t kGlass = 0x70C8F0;
constexpr std::uint32_t kLampOn = 0xF8E060;
constexpr std::uint32_t kLampOff = 0x806830;
constexpr std::uint32_t kEngine = 0x90F0C0;
constexpr std::uint32_t kOutline = 0x202838;

// Everything drawn below `row` becomes clear again.
void ClearBelow(Canvas& cell, int row) {
  // Row `row` itself is cleared too, over the cell's full width, so whatever should stay there has
  // to be drawn afterwards.
  for (int y = row; y < cell.height(); ++y)
    for (int x = 0; x < cell.width(); ++x) cell.erase(x, y);
}

}  // namespace

Picture FlightShipClosed() {
  Picture sheet(2 * 96, 96, kTransparent);
  for (int frame = 0; frame < 2; ++frame) {
    Canvas cell(sheet, 96 * frame, 0, 96, 96);
    cell.ellipse(48, 38, 17, 16, kGlass);
    cell.ellipse(43, 32, 5, 4, Shade(kGlass, 1.5));
    cell.ellipse(48, 54, 42, 12, kHull);
    cell.rect(8, 54, 80, 3, kHullDark);
    cell.ellipse(48, 64, 18, 6, kHullDark);
    // Lamps 0, 2 and 4 are lit in frame 0, lamps 1, 3 and 5 in frame 1, so the two frames loop as
    // a blink.
    for (int lamp = 0; lamp < 6; ++lamp)
      cell.disc({18.0 + 12.0 * lamp, 50.0}, 2.5, (lamp + frame) % 2 == 0 ? kLampOn : kLampOff);
    cell.shadeDrawn(0.25, 21 + frame);
    cell.outline(kOutline);
  }
  return sheet;
}

Picture FlightShipOpen() {
  Picture sheet(2 * 96, 96, kTransparent);
  for (int frame = 0; frame < 2; ++frame) {
    Canvas cell(sheet, 96 * frame, 0, 96, 96);
    // The hull's upper face, the cockpit sunk into it.
    cell.ellipse(48, 74, 46, 11, kHull);
    cell.ellipse(48, 71, 36, 6, kHullDark);
    // The seat and the console with its glowing orb.
    cell.rect(28, 58, 6, 13, 0x6A4A7A);
    cell.rect(26, 66, 12, 4, 0x6A4A7A);
    cell.polygon({{56, 70}, {62, 58}, {74, 58}, {70, 70}}, 0x606880);
    cell.disc({66, 56}, 4, frame == 0 ? 0x80F0FF : 0x40A0D0);
    for (int lamp = 0; lamp < 3; ++lamp) cell.rect(60 + 3 * lamp, 62, 2, 2, (lamp + frame) % 2 == 0 ? kLampOn : kLampOff);
    // Lights round the deck's edge.
    for (int lamp = 0; lamp < 7; ++lamp)
      cell.disc({12.0 + 12.0 * lamp, 78.0}, 2, (lamp + frame) % 2 == 0 ? kLampOn : kLampOff);
    cell.shadeDrawn(0.3, 21 + frame);
    cell.outline(kOutline);
  }
  return sheet;
}

Picture FlightShipTop() {
  Picture sheet(128, 64, kTransparent);
  Canvas cell(sheet, 0, 0, 128, 64);
  // The dome, cut off where the rim meets it.
  cell.ellipse(64, 42, 28, 31, kGlass);
  cell.ellipse(64, 44, 20, 22, Shade(kGlass, 0.8));
  cell.ellipse(54, 24, 7, 5, Shade(kGlass, 1.6));
  cell.arc({64, 42}, 24, 26, -2.6, -1.9, Shade(kGlass, 1.4));
  // This must come before the rim, which it would otherwise wipe from row 44 down. The rim's
  // ellipses reach up to row 40 in the middle and so hide the straight cut.
  ClearBelow(cell, 44);
  // The rim: its lit upper face, its band of lamps, its darker lower edge.
  cell.ellipse(64, 51, 62, 11, kHullDark);
  cell.ellipse(64, 48, 61, 8, kHull);
  cell.ellipse(64, 46, 52, 5, Shade(kHull, 1.2));
  // The lamps follow the rim's curve: the middle one (4) sits at row 51, the outermost (0 and 8)
  // at row 53.
  for (int lamp = 0; lamp < 9; ++lamp)
    cell.disc({12.0 + 13.0 * lamp, 53.0 + 2.0 * std::abs(lamp - 4) / 4.0 - 2.0}, 2.2, lamp % 2 == 0 ? kLampOn : kLampOff);
  cell.shadeDrawn(0.3, 31);
  cell.outline(kOutline);
  return sheet;
}

Picture FlightShipUnderside() {
  Picture sheet(4 * 96, 64, kTransparent);
  // Four frames close the lamps' cycle: lamps 0 and 4 are lit first, then 3, then 2, then 1 and 5,
  // so the light runs to the left.
  for (int frame = 0; frame < 4; ++frame) {
    Canvas cell(sheet, 96 * frame, 0, 96, 64);
    // The hull's underside and the engine housing.
    cell.ellipse(48, 31, 40, 12, kHull);
    cell.ellipse(48, 34, 34, 8, kHullDark);
    cell.ellipse(48, 40, 14, 5, 0x3A4058);
    cell.ellipse(48, 42, 9, 3, Mix(kEngine, 0xFFFFFF, 0.5));
    // Lamps chasing round the underside.
    for (int lamp = 0; lamp < 6; ++lamp)
      cell.disc({18.0 + 12.0 * lamp, 35.0}, 1.8, (lamp + frame) % 4 == 0 ? kLampOn : kLampOff);
    cell.shadeDrawn(0.25, 41 + frame);
    cell.outline(kOutline);
    // The engine's light under it, pulsing downwards.
    for (int y = 46; y < 64; ++y) {
      const double depth = (y - 46) / 18.0;
      const double half = 8 + 10 * depth;
      // The wave is 20 rows long and moves 5 rows a frame, so four frames loop without a jump: its
      // crest is at row 46, 51, 56, then 61.
      const double pulse = 0.5 + 0.5 * std::cos((y - 46 - frame * 5) * 3.14159265 / 10.0);
      for (int x = static_cast<int>(48 - half); x < static_cast<int>(48 + half); ++x) {
        const double across = std::abs(x + 0.5 - 48) / half;
        const double light = (1.0 - depth) * (1.0 - across * across) * (0.55 + 0.45 * pulse);
        // Skipping drawn pixels keeps the light behind the hull and its outline; the faintest
        // light is left clear.
        if (light > 0.08 && !cell.drawn(x, y)) cell.pixel(x, y, Mix(Shade(kEngine, 0.35), 0xF0FFF8, std::min(1.0, light * 1.2)));
      }
    }
  }
  return sheet;
}

}  // namespace sample
