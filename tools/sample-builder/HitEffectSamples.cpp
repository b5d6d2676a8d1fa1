// The pictures of the common shot, its hits and the player's dust and
// bubble, at the cells their readers cut them by: the basic shot's pellet and
// charged ball (48 x 64 cells, the hit spark at (0, 64) 64 x 64), the sliding
// dust (three 32-pixel frames), the 16-pixel air bubble, the stars a beaten enemy throws and a boss hangs
// (96-pixel cells) and the torches' and candles' glow, stretched to any size
// and drawn additively. All on the transparent black.
#include <algorithm>
#include <cmath>
#include <string>

#include "SampleStep.h"
#include "figures/Canvas.h"

namespace sample {
namespace {

constexpr double kPi = 3.14159265358979;

// A soft disc of light: brightest at the centre, gone at `radius`.
void Glow(Picture& picture, double cx, double cy, double radius, std::uint32_t colour, double power) {
  const int left = std::max(0, static_cast<int>(cx - radius));
  const int right = std::min(picture.width - 1, static_cast<int>(cx + radius) + 1);
  const int top = std::max(0, static_cast<int>(cy - radius));
  const int bottom = std::min(picture.height - 1, static_cast<int>(cy + radius) + 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const double r = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
      if (r >= 1.0) continue;
      const std::uint32_t lit = Shade(colour, std::pow(1.0 - r, power));
      // Overlapping glows keep the brighter channel, so they add up to a blob.
      const std::uint32_t old = picture.at(x, y);
      std::uint32_t merged = 0;
      for (int shift : {16, 8, 0}) merged |= std::max((old >> shift) & 0xFF, (lit >> shift) & 0xFF) << shift;
      picture.at(x, y) = merged;
    }
  }
}

// A star of `points` rays round a bright core; `size` is the ray length,
// `turn` rotates it.
void Star(Picture& picture, double cx, double cy, double size, int points, double turn, std::uint32_t colour,
          double level) {
  const int reach = static_cast<int>(size) + 1;
  for (int y = static_cast<int>(cy) - reach; y <= static_cast<int>(cy) + reach; ++y) {
    for (int x = static_cast<int>(cx) - reach; x <= static_cast<int>(cx) + reach; ++x) {
      if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
      const double dx = x + 0.5 - cx;
      const double dy = y + 0.5 - cy;
      const double r = std::hypot(dx, dy) / size;
      if (r >= 1.0) continue;
      // Distance to the nearest ray, as an angle: the rays narrow outwards.
      const double angle = std::atan2(dy, dx) - turn;
      const double sector = 2.0 * kPi / points;
      const double off = std::fabs(std::remainder(angle, sector));
      const double width = 0.3 * (1.0 - r) + 0.03;
      double light = 0.0;
      if (off < width) light = std::sqrt((1.0 - off / width) * (1.0 - r));
      if (r < 0.22) light = std::max(light, 1.0 - r / 0.22 * 0.4);
      if (light <= 0.0) continue;
      // The core whitens; the rays keep the colour.
      const std::uint32_t lit = Shade(Mix(colour, 0xFFFFFF, std::max(0.0, light - 0.5)), light * level);
      const std::uint32_t old = picture.at(x, y);
      std::uint32_t merged = 0;
      for (int shift : {16, 8, 0}) merged |= std::max((old >> shift) & 0xFF, (lit >> shift) & 0xFF) << shift;
      picture.at(x, y) = merged;
    }
  }
}

// Pictures drawn opaque would show a glow's faint rim as a dark fringe: the
// faintest pixels become transparent instead.
void CutFaintRim(Picture& picture) {
  for (std::uint32_t& pixel : picture.pixels) {
    const std::uint32_t brightest = std::max({(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF});
    if (brightest < 48) pixel = kTransparent;
  }
}

// The basic shot: a pellet flying right with a short tail in row 0; the
// half-charged ball in row 1, whose left 64 x 64 is also the hit spark.
Picture BasicShot() {
  Picture picture(128, 128, kTransparent);
  // Hit box 14..34 across, 22..42 down: the pellet sits in it.
  for (int trail = 0; trail < 4; ++trail)
    Glow(picture, 28 - trail * 4.5, 32, 9 - trail * 1.5, Shade(0xFFD060, 0.9 - trail * 0.18), 0.8);
  Glow(picture, 28, 32, 7, 0xFFFFE0, 0.5);
  // The ball, centred in its 48-pixel cell, with four short rays that stay
  // inside the cell's width.
  Glow(picture, 24, 96, 20, 0x60C0FF, 1.2);
  Star(picture, 24, 96, 23, 4, kPi / 4, 0xA0E0FF, 1.0);
  Glow(picture, 24, 96, 9, 0xF0FFFF, 0.6);
  CutFaintRim(picture);
  return picture;
}

// Dust kicked up behind a slide: three puffs that grow, rise and thin out.
Picture SlideDust() {
  constexpr int kCell = 32;
  constexpr int kFrames = 4;
  Picture picture(kCell * kFrames, kCell, kTransparent);
  for (int frame = 0; frame < kFrames; ++frame) {
    const double grow = 1.0 + 0.35 * frame;
    const double fade = 1.0 - 0.2 * frame;
    const double left = frame * kCell;
    Glow(picture, left + 22 - 2 * frame, 25 - frame, 6 * grow, Shade(0xC8B898, fade), 0.5);
    Glow(picture, left + 13 - 2 * frame, 26 - 2 * frame, 5 * grow, Shade(0xB0A080, fade), 0.5);
    Glow(picture, left + 6 - frame, 27 - 3 * frame, 3.5 * grow, Shade(0xA09070, fade), 0.5);
  }
  // Grain so the puffs read as dust, not glow.
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      std::uint32_t& pixel = picture.at(x, y);
      if (pixel != kTransparent) pixel = Shade(pixel, 0.8 + 0.3 * Grain(x, y, 7));
    }
  }
  CutFaintRim(picture);
  return picture;
}

// Rows 0 and 1: the star a beaten enemy bursts into, twelve frames of a
// spinning star that swells and fades (row 1 for the enemies with a star of
// their own colour). Row 2: the star a boss hangs, three twinkling frames at
// each of three strengths.
Picture Stars() {
  constexpr int kCell = 96;
  constexpr int kBurstFrames = 12;
  Picture picture(kCell * kBurstFrames, kCell * 3, kTransparent);
  const std::uint32_t burst[] = {0xFFE080, 0xFF80C0};
  for (int row = 0; row < 2; ++row) {
    for (int frame = 0; frame < kBurstFrames; ++frame) {
      const double cx = frame * kCell + kCell / 2.0;
      const double cy = row * kCell + kCell / 2.0;
      // It swells for four frames, then shrinks away spinning: drawn opaque,
      // a star that dimmed would turn grey, so it stays bright.
      const double swell = frame < 4 ? 0.4 + 0.2 * frame : 1.0 - (frame - 4) / 10.0;
      const double level = frame < 4 ? 1.0 : 1.0 - 0.03 * (frame - 4);
      Glow(picture, cx, cy, 20 * swell, Shade(burst[row], 0.6 * level), 1.5);
      Star(picture, cx, cy, 46 * swell, 4, frame * kPi / 24, burst[row], level);
      Star(picture, cx, cy, 28 * swell, 4, kPi / 4 + frame * kPi / 24, burst[row], level * 0.8);
    }
  }
  const std::uint32_t hanging[] = {0xA0C0FF, 0xFFF0A0, 0xFF6040};
  for (int strength = 0; strength < 3; ++strength) {
    for (int twinkle = 0; twinkle < 3; ++twinkle) {
      const int column = strength * 3 + twinkle;
      const double cx = column * kCell + kCell / 2.0;
      const double cy = 2 * kCell + kCell / 2.0;
      const double size = (18 + 12 * strength) * (1.0 + 0.12 * (twinkle == 1 ? 1 : twinkle == 2 ? -1 : 0));
      Glow(picture, cx, cy, size * 0.8, Shade(hanging[strength], 0.7), 1.5);
      Star(picture, cx, cy, size * 1.4, 4, twinkle * kPi / 12, hanging[strength], 1.0);
    }
  }
  CutFaintRim(picture);
  return picture;
}

// An air bubble rising under water: a pale rim round a clear middle, and a
// glint.
Picture Bubble() {
  Picture picture(16, 16, kTransparent);
  Canvas canvas(picture, 0, 0, 16, 16);
  canvas.arc({8, 8}, 5.0, 7.0, 0.0, 2.0 * kPi, 0xB0E0FF);
  canvas.shadeDrawn(0.35, 5);
  canvas.disc({5.5, 5.5}, 1.6, 0xFFFFFF);
  return picture;
}

void BuildHitEffectPictures(const Context& context) {
  const std::string graphic = "data/common/graphic/";
  WriteFile(context, graphic + "shot/weapon00.bmp", EncodeBmp(BasicShot()));
  WriteFile(context, graphic + "effect/sliding_effect.bmp", EncodeBmp(SlideDust()));
  WriteFile(context, graphic + "effect/smash.bmp", EncodeBmp(Stars()));
  WriteFile(context, graphic + "effect/bubble.bmp", EncodeBmp(Bubble()));
  // The torches' and candles' light: one soft warm disc.
  Picture light(64, 64, kTransparent);
  Glow(light, 32, 32, 32, 0xFFF0D0, 2.0);
  WriteFile(context, graphic + "effect/white_light.bmp", EncodeBmp(light));
  // Stage 13's small flames: a larger, colder light.
  Picture keepLight(80, 80, kTransparent);
  Glow(keepLight, 40, 40, 40, 0xD0E0FF, 2.0);
  WriteFile(context, graphic + "effect/white_light_013.bmp", EncodeBmp(keepLight));
}

}  // namespace
}  // namespace sample

YMB_SAMPLE_STEP("63-hit-pictures", sample::BuildHitEffectPictures);
