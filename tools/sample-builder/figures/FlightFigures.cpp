#include "figures/FlightFigures.h"

#include "figures/Canvas.h"

namespace sample {

namespace {

constexpr std::uint32_t kHull = 0x9098B0;
constexpr std::uint32_t kHullDark = 0x505870;
constexpr std::uint32_t kGlass = 0x70C8F0;
constexpr std::uint32_t kLampOn = 0xF8E060;
constexpr std::uint32_t kLampOff = 0x806830;
constexpr std::uint32_t kBeam = 0x90F0A0;
constexpr std::uint32_t kBeamBright = 0xD8FFE0;

// A beam in one cell: a trapezoid from a third of the cell's width at the
// top to its width at the bottom, with bright bands every 12 rows shifted
// down by `phase`.
void Beam(Canvas cell, int phase) {
  const double w = cell.width(), h = cell.height();
  const double narrow = w * 0.3;
  for (int y = 0; y < cell.height(); ++y) {
    const double t = y / (h - 1);
    const double half = (narrow + (w - 4 - narrow) * t) / 2;
    const bool band = ((y + phase * 3) % 12) < 3;
    const std::uint32_t colour = band ? kBeamBright : Mix(kBeam, kBeamBright, 0.3 * (1.0 - t));
    cell.rect(w / 2 - half, y, 2 * half, 1, colour);
  }
  cell.outline(Shade(kBeam, 0.6));
}

}  // namespace

Picture FlightShip() {
  Picture sheet(2 * 96, 96, kTransparent);
  for (int frame = 0; frame < 2; ++frame) {
    Canvas cell(sheet, 96 * frame, 0, 96, 96);
    cell.ellipse(48, 38, 17, 16, kGlass);
    cell.ellipse(43, 32, 5, 4, Shade(kGlass, 1.5));
    cell.ellipse(48, 54, 42, 12, kHull);
    cell.rect(8, 54, 80, 3, kHullDark);
    cell.ellipse(48, 64, 18, 6, kHullDark);
    for (int lamp = 0; lamp < 6; ++lamp)
      cell.disc({18.0 + 12.0 * lamp, 50.0}, 2.5, (lamp + frame) % 2 == 0 ? kLampOn : kLampOff);
    cell.shadeDrawn(0.25, 21 + frame);
    cell.outline(0x202838);
  }
  return sheet;
}

Picture UpperBeam() {
  Picture sheet(128, 64, kTransparent);
  Beam(Canvas(sheet, 0, 0, 128, 64), 0);
  return sheet;
}

Picture LowerBeam() {
  Picture sheet(4 * 96, 64, kTransparent);
  for (int frame = 0; frame < 4; ++frame) Beam(Canvas(sheet, 96 * frame, 0, 96, 64), frame);
  return sheet;
}

}  // namespace sample
