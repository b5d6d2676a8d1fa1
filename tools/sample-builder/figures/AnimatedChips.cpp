#include "figures/AnimatedChips.h"

#include <algorithm>
#include <cmath>

#include "figures/Canvas.h"

namespace sample {

namespace {

constexpr int kCell = 32;
constexpr double kTau = 6.28318530717958647692;

// A visible colour: pure black is the kit's transparent one.
std::uint32_t Visible(std::uint32_t colour) { return colour == kTransparent ? 0x080808 : colour; }

// A wave across the cell that repeats every `period` pixels, moved `shift`
// pixels: the frames shift by a share of the period, so the loop is seamless.
double Wave(double x, double period, double shift) { return std::sin(kTau * (x - shift) / period); }

// A chip's code may start its animation at any column of its row (the drawn
// column is the frame plus that offset), so the sheets run wider than their
// frame count and repeat the frames along the row.
template <typename Pixel>
Picture Sheet(int columns, int rows, int frames, Pixel pixel) {
  Picture picture(columns * kCell, rows * kCell, kTransparent);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) picture.at(column * kCell + x, row * kCell + y) = pixel(column % frames, row, x, y);
      }
    }
  }
  return picture;
}

// The height of a surface crest at x, in pixels from the cell's top.
double Crest(int x, int frame) { return 4.0 + 1.6 * Wave(x, 32.0, 8.0 * frame) + 0.8 * Wave(x, 16.0, -4.0 * frame); }

// Water: a crest with foam, then a body whose ripples run across it.
std::uint32_t WaterPixel(std::uint32_t colour, int frame, bool surface, int x, int y) {
  const double depth = surface ? y - Crest(x, frame) : y + kCell;
  if (depth < 0.0) return kTransparent;
  if (depth < 2.0) return Mix(colour, 0xFFFFFF, 0.75);
  const double ripple = Wave(x + 0.5 * y, 32.0, 8.0 * frame) * Wave(y, 16.0, 0.0);
  const double light = 0.95 + 0.35 * ripple - 0.25 * std::min(depth, 48.0) / 48.0;
  return Visible(Shade(colour, light));
}

std::uint32_t RiverPixel(int frame, int row, int x, int y) {
  constexpr std::uint32_t kRiver = 0x3068B0;
  if (row < 4) {
    const double crest = Crest(x, frame);
    if (y < crest) return kTransparent;
    if (y < crest + 2.0) return 0xE8F0FF;
  }
  // Streaks at fixed heights, long and short, all flowing 8 pixels a frame.
  const int lane = (y + 3 * row) % 8;
  const double streak = Wave(x + 5.0 * ((y + 3 * row) / 8), 32.0, 8.0 * frame);
  if (lane == 0 && streak > 0.45) return Mix(kRiver, 0xFFFFFF, 0.55);
  if (lane == 4 && streak < -0.6) return Mix(kRiver, 0xFFFFFF, 0.3);
  return Visible(Shade(kRiver, 0.85 + 0.1 * Grain(x / 2, y, row) - 0.15 * y / kCell));
}

std::uint32_t MagmaPixel(int frame, int row, int x, int y) {
  if (row < 2) {
    const double crust = 5.0 + 1.2 * Wave(x, 16.0, 4.0 * frame);
    if (y < crust - 2.0) return kTransparent;
    if (y < crust) return 0x604020;
  }
  // Glowing veins that drift, and a bubble rising in each chip.
  const double vein = Wave(x + 0.7 * y, 32.0, 8.0 * frame) + Wave(y - 0.5 * x, 16.0, 4.0 * frame);
  double heat = 0.55 + 0.22 * vein;
  const double bubbleX = 8.0 + (row * 7) % 16;
  const double bubbleY = 26.0 - 6.0 * frame;
  const double bubble = std::hypot(x - bubbleX, y - bubbleY);
  if (bubble < 3.5) heat = bubble > 2.2 ? 1.0 : 0.45;
  heat = std::clamp(heat, 0.2, 1.0);
  // Dark red through orange to yellow-white.
  const std::uint32_t colour = heat < 0.6 ? Mix(0x701008, 0xE05010, heat / 0.6) : Mix(0xE05010, 0xFFF080, (heat - 0.6) / 0.4);
  return Visible(colour);
}

std::uint32_t BeltPixel(int column, int row, int x, int y) {
  // Rollers at the quarter points turn a spoke with the treads.
  const int direction = row % 2 == 0 ? 1 : -1;
  const double shift = 2.0 * column * direction;
  if (y < 4 || y > 27) return kTransparent;
  if (y < 8 || y > 23) {
    // The belt's top and bottom runs: treads every 8 pixels.
    const int tread = static_cast<int>(std::floor(x - (y < 8 ? shift : -shift))) & 7;
    return tread < 2 ? 0x303038 : y == 4 || y == 27 ? 0x9098A0 : 0x606870;
  }
  for (const double centre : {8.0, 24.0}) {
    const double dx = x + 0.5 - centre;
    const double dy = y + 0.5 - 16.0;
    const double r = std::hypot(dx, dy);
    if (r > 7.5) continue;
    if (r < 2.0) return 0xC0C8D0;
    const double angle = std::atan2(dy, dx) - direction * column * kTau / 16.0;
    const double spoke = std::fmod(angle + 10.0 * kTau, kTau / 4.0);
    return spoke < 0.35 ? 0xD0D8E0 : r > 6.5 ? 0x404850 : 0x808890;
  }
  // The belt's side, worn metal.
  return Shade(0x505860, 0.85 + 0.3 * Grain(x, y, row));
}

std::uint32_t CrystalPixel(int frame, int row, int x, int y) {
  static constexpr std::uint32_t kTints[] = {0x40C0E0, 0x60A0F0, 0xA070F0, 0x40E0B0,
                                             0x50B0F0, 0x80C0FF, 0xC080E0, 0x60E0E0};
  const std::uint32_t tint = kTints[row];
  // A six-sided stone standing in the cell: |dx| / 10 + |dy| / 14 <= 1.
  const double dx = x + 0.5 - 16.0;
  const double dy = y + 0.5 - 16.0;
  const double edge = std::max(std::abs(dx) / 10.0, std::abs(dx) / 20.0 + std::abs(dy) / 14.0);
  if (edge > 1.0) return kTransparent;
  // Facets: left half lit, right half shaded, a bright ridge down the middle.
  double light = dx < 0.0 ? 0.8 : 0.5;
  if (std::abs(dx) < 1.0) light = 1.1;
  if (edge > 0.88) light = 1.3;
  // The glint slides from top-left to bottom-right over the three frames.
  const double glint = std::abs((x - y) - (-12.0 + 12.0 * frame));
  if (glint < 2.5) light = 1.7;
  // A little grain, so the facets read as stone rather than flat glass.
  return Visible(Shade(tint, light + 0.12 * Grain(x, y, row)));
}

std::uint32_t RainPixel(int frame, int row, int x, int y) {
  // Slanting streaks, falling a third of the cell each frame.
  const int slant = row % 2 == 0 ? 1 : 2;
  const int fall = (y - frame * 11 + 33) % kCell;
  const int lane = (x + fall / (4 * slant) + 4 * row) % 8;
  if (lane == 0 && fall % 16 < 10) return Mix(0x6080C0, 0xE0F0FF, 1.0 - (fall % 16) / 12.0);
  return kTransparent;
}

std::uint32_t PuzzlePixel(int frame, int row, int x, int y) {
  constexpr std::uint32_t kStone = 0x8C7850;
  if (x == 0 || y == 0) return 0xC0B080;
  if (x == kCell - 1 || y == kCell - 1) return 0x403420;
  const double u = x + 0.5 - 16.0;
  const double v = y + 0.5 - 16.0;
  // Each row its sign: ring, cross, triangle, square, star, two bars, diamond, dot.
  bool sign = false;
  switch (row) {
    case 0: sign = std::abs(std::hypot(u, v) - 8.0) < 2.0; break;
    case 1: sign = (std::abs(u) < 2.0 || std::abs(v) < 2.0) && std::abs(u) < 10.0 && std::abs(v) < 10.0; break;
    case 2: {
      const double half = (v + 9.0) * 0.55;  // the triangle's half width at this height
      sign = v < 8.0 && v > -9.0 && std::abs(u) < half && (std::abs(u) > half - 4.0 || v > 4.0);
      break;
    }
    case 3: sign = std::max(std::abs(u), std::abs(v)) < 9.0 && std::max(std::abs(u), std::abs(v)) > 6.0; break;
    case 4: {
      const double r = std::hypot(u, v);
      const double arm = std::cos(5.0 * std::atan2(v, u));
      sign = r < 5.0 + 5.0 * std::max(0.0, arm);
      break;
    }
    case 5: sign = std::abs(std::abs(u) - 5.0) < 2.0 && std::abs(v) < 10.0; break;
    case 6: sign = std::abs(u) + std::abs(v) < 10.0 && std::abs(u) + std::abs(v) > 6.0; break;
    default: sign = std::hypot(u, v) < 5.0; break;
  }
  if (sign) {
    static constexpr double kPulse[4] = {0.55, 0.8, 1.0, 0.8};
    return Mix(0x604010, 0xFFE060, kPulse[frame]);
  }
  return Visible(Shade(kStone, 0.8 + 0.3 * Grain(x, y, row)));
}

std::uint32_t CloudPixel(int frame, int row, int x, int y) {
  // Puffs along the top that swell and settle over the frames.
  const double swell = 1.0 + 0.12 * frame;
  if (row < 4) {
    double top = kCell;
    for (int puff = 0; puff < 3; ++puff) {
      const double cx = 4.0 + 12.0 * puff + 2.0 * ((row + puff) % 3);
      const double radius = (7.0 + 2.0 * ((puff + row) % 2)) * swell;
      const double dx = x + 0.5 - cx;
      if (std::abs(dx) < radius) top = std::min(top, 16.0 - std::sqrt(radius * radius - dx * dx));
    }
    if (y < top) return kTransparent;
    const double below = y - top;
    return Visible(Shade(0xF0F4FF, below < 3.0 ? 1.05 : 0.98 - 0.2 * std::min(below, 24.0) / 24.0));
  }
  const double billow = Wave(x + 3.0 * row, 32.0, 2.0 * frame) * Wave(y, 32.0, 0.0);
  return Visible(Shade(0xD8E0F0, 0.82 + 0.1 * billow + 0.06 * Grain(x / 3, y / 3, row)));
}

}  // namespace

Picture WaterChipSheet(std::uint32_t colour) {
  return Sheet(8, 4, 4, [colour](int frame, int row, int x, int y) { return WaterPixel(colour, frame, row % 2 == 0, x, y); });
}

Picture RiverChipSheet() { return Sheet(8, 8, 4, RiverPixel); }

Picture MagmaChipSheet() { return Sheet(8, 8, 4, MagmaPixel); }

Picture BeltChipSheet() { return Sheet(8, 6, 4, BeltPixel); }

Picture CrystalChipSheet() { return Sheet(3, 8, 3, CrystalPixel); }

Picture RainChipSheet() { return Sheet(6, 4, 3, RainPixel); }

Picture PuzzleChipSheet() { return Sheet(8, 8, 4, PuzzlePixel); }

Picture CloudChipSheet() { return Sheet(8, 8, 4, CloudPixel); }

}  // namespace sample
