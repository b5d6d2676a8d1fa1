// The pictures of the built-in particles, at the cell sizes their kinds cut
// them by: soft glowing discs, rings and crosses on black (most particles
// draw additively, where black adds nothing), puffs, drops, flames, notes,
// bats and the final boss's circles; also the damage flash and the sword
// fighter's crescent and streak. Written after the plain placeholders, which
// they replace.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "SampleStep.h"

namespace sample {
namespace {

enum class Shape { Disc, Ring, Cross, Square, Flame, Drop, Note, Bat, Column, Beam, Crescent, Burst, Sweat };

struct Sheet {
  const char* name;  // under data/common/graphic/
  int cell;          // cell width
  int cellHeight;    // 0: square
  int columns;
  int rows;
  Shape shape;
  std::uint32_t color;
};

std::uint32_t Scale(std::uint32_t color, double level) {
  const auto channel = [&](int shift) {
    const double value = static_cast<double>((color >> shift) & 0xFF) * level;
    return static_cast<std::uint32_t>(value < 0 ? 0 : value > 255 ? 255 : value) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

// How bright a point of a cell is, 0..1, by the shape; `frame` varies it.
double Level(Shape shape, double u, double v, int frame) {
  const double dx = u - 0.5;
  const double dy = v - 0.5;
  const double r = std::sqrt(dx * dx + dy * dy) * 2.0;
  const double shrink = 1.0 - 0.15 * frame;
  switch (shape) {
    case Shape::Disc: return r < shrink ? 1.0 - r / shrink : 0.0;
    case Shape::Ring: return std::fabs(r - 0.75 * shrink) < 0.15 ? 1.0 - std::fabs(r - 0.75 * shrink) / 0.15 : 0.0;
    case Shape::Cross: {
      const double arm = std::min(std::fabs(dx), std::fabs(dy));
      return arm < 0.06 && r < 1.0 ? 1.0 - r : (r < 0.3 ? 1.0 - r / 0.3 : 0.0);
    }
    case Shape::Square: return std::fabs(dx) < 0.4 && std::fabs(dy) < 0.4 && (std::fabs(dx) > 0.3 || std::fabs(dy) > 0.3) ? 1.0 : 0.0;
    case Shape::Flame: {
      const double width = 0.45 * v;
      return std::fabs(dx) < width && v > 0.1 ? (1.0 - std::fabs(dx) / (width + 0.01)) * v : 0.0;
    }
    case Shape::Drop: return r < 1.0 ? 1.0 : 0.0;
    case Shape::Note: {
      const bool head = (u - 0.35) * (u - 0.35) + (v - 0.75) * (v - 0.75) < 0.02;
      const bool stem = u > 0.42 && u < 0.5 && v > 0.15 && v < 0.75;
      const bool flag = v > 0.15 && v < 0.25 && u > 0.45 && u < 0.7 + 0.05 * frame;
      return head || stem || flag ? 1.0 : 0.0;
    }
    case Shape::Bat: {
      const double wing = 0.25 + 0.1 * frame;
      const bool body = std::fabs(dx) < 0.1 && std::fabs(dy) < 0.2;
      const bool wings = std::fabs(dy + 0.05 - std::fabs(dx) * (frame - 1) * 0.3) < 0.08 && std::fabs(dx) < wing + 0.2;
      return body || wings ? 1.0 : 0.0;
    }
    case Shape::Column: return 1.0 - std::fabs(dx) * 2.0;
    case Shape::Beam: return 1.0 - std::fabs(dy) * 2.0;
    case Shape::Crescent: {
      // A blade of light bowed towards +x: a disc less a disc shifted back.
      const double inner = std::sqrt((dx + 0.18) * (dx + 0.18) + dy * dy) * 2.0;
      return r < 0.9 && inner > 0.85 ? 1.0 - std::fabs(r - 0.8) : 0.0;
    }
    case Shape::Sweat: {
      // Three drops flying off a flustered head, rising frame by frame; the
      // cell is twice as wide as high, so u counts double.
      for (int drop = 0; drop < 3; ++drop) {
        const double cx = 0.2 + 0.3 * drop;
        const double cy = std::max(0.25, 0.65 - (drop == 1 ? 0.12 : 0.07) * frame);
        const double du = (u - cx) * 2.0;
        const double dv = v - cy;
        if (du * du + dv * dv < 0.04) return 1.0 - (du * du + dv * dv) * 10.0;
      }
      return 0.0;
    }
    case Shape::Burst: {
      // An eight-pointed star of a hit: long rays along the axes, short ones
      // on the diagonals, round a white core.
      const double axis = std::min(std::fabs(dx), std::fabs(dy));
      const double diagonal = std::fabs(std::fabs(dx) - std::fabs(dy)) / std::sqrt(2.0);
      if (r < 0.25) return 1.0;
      if (axis < 0.09 * (1.0 - r) && r < 0.95) return 1.0 - r * 0.6;
      if (diagonal < 0.07 * (1.0 - r) && r < 0.6) return 1.0 - r;
      return 0.0;
    }
  }
  return 0.0;
}

void Write(const Context& context, const Sheet& sheet) {
  const int cellHeight = sheet.cellHeight == 0 ? sheet.cell : sheet.cellHeight;
  Picture picture(sheet.cell * sheet.columns, cellHeight * sheet.rows, 0x000000);
  for (int row = 0; row < sheet.rows; ++row) {
    for (int column = 0; column < sheet.columns; ++column) {
      const std::uint32_t tint = Scale(sheet.color, 1.0 - 0.08 * row);
      for (int y = 0; y < cellHeight; ++y) {
        for (int x = 0; x < sheet.cell; ++x) {
          const double u = (x + 0.5) / sheet.cell;
          const double v = (y + 0.5) / cellHeight;
          const double level = Level(sheet.shape, u, v, column);
          if (level > 0.0) picture.at(column * sheet.cell + x, row * cellHeight + y) = Scale(tint, level);
        }
      }
    }
  }
  WriteFile(context, "data/common/graphic/" + std::string(sheet.name), EncodeBmp(picture));
}

// The wind's dust: a lumpy puff of pale grit. Its kinds cut it 24 or 32
// pixels square from the cell's top-left corner and draw it over the scene
// as it is (black the transparent colour), so it sits inside the top-left
// 24 pixels and stays light to its edge, where a dithered fringe softens it
// instead of a fade to black that would read as a dark ball.
void WriteWindDust(const Context& context) {
  constexpr int kCell = 32;
  struct Lump {
    double x, y, r;
  };
  constexpr Lump kLumps[] = {{8.5, 14.5, 6.0}, {15.0, 13.0, 7.0}, {11.5, 8.5, 5.5}, {18.0, 17.0, 4.5}};
  Picture picture(kCell, kCell, 0x000000);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      double depth = 0.0;  // how far inside the nearest lump's edge, in pixels
      for (const Lump& lump : kLumps) depth = std::max(depth, lump.r - std::hypot(x + 0.5 - lump.x, y + 0.5 - lump.y));
      const bool inside = depth > 1.5 || (depth > 0.0 && (x + y) % 2 == 0);
      if (!inside) continue;
      // Lit from above: the puff's top a warm near-white, its base sandier.
      const double lit = std::clamp((20.0 - y) / 16.0, 0.0, 1.0);
      picture.at(x, y) = Scale(0xEFE6D4, 0.82 + 0.18 * lit);
    }
  }
  WriteFile(context, "data/common/graphic/effect/wind_effect.bmp", EncodeBmp(picture));
}

void BuildParticlePictures(const Context& context) {
  const Sheet sheets[] = {
      {"effect/explosion.bmp", 32, 0, 2, 2, Shape::Disc, 0xFFA040},
      {"effect/shot_light.bmp", 16, 0, 1, 1, Shape::Disc, 0xFFF0C0},
      {"effect/fire_effect.bmp", 32, 0, 1, 1, Shape::Flame, 0xFF8020},
      {"effect/fire_effect_2.bmp", 32, 0, 1, 1, Shape::Flame, 0xFFC040},
      {"effect/fire_effect_blue.bmp", 32, 0, 1, 1, Shape::Flame, 0x4080FF},
      {"effect/rain_particle.bmp", 4, 0, 1, 1, Shape::Drop, 0xA0C0FF},
      {"effect/charge_fire.bmp", 32, 0, 1, 1, Shape::Flame, 0xFFB060},
      {"effect/charge_light.bmp", 16, 0, 1, 1, Shape::Disc, 0xC0E0FF},
      {"effect/change_light.bmp", 64, 0, 1, 1, Shape::Ring, 0xC0FFC0},
      {"effect/cruel_light.bmp", 64, 0, 1, 1, Shape::Disc, 0xFF4040},
      {"effect/cross_light.bmp", 64, 0, 1, 1, Shape::Cross, 0xFFFFE0},
      {"effect/emerald.bmp", 16, 0, 1, 1, Shape::Disc, 0x40FF80},
      {"effect/wing.bmp", 32, 0, 1, 1, Shape::Drop, 0xE0E0FF},
      {"effect/sf_square.bmp", 32, 0, 1, 1, Shape::Square, 0x80C0FF},
      {"effect/snow.bmp", 16, 0, 1, 1, Shape::Disc, 0xF0F0FF},
      {"effect/spark.bmp", 16, 0, 3, 1, Shape::Disc, 0xFFC080},
      {"effect/dirt.bmp", 16, 0, 1, 1, Shape::Drop, 0x806040},
      {"effect/dirt_yellow.bmp", 16, 0, 1, 1, Shape::Drop, 0xC0A040},
      {"effect/jump_effect.bmp", 64, 0, 1, 1, Shape::Ring, 0xFFFFFF},
      {"effect/note.bmp", 32, 0, 2, 10, Shape::Note, 0xFFE060},
      {"effect/e240_fragment.bmp", 16, 0, 4, 3, Shape::Square, 0xA08060},
      {"effect/e250_fragment.bmp", 16, 0, 4, 4, Shape::Square, 0x80A060},
      {"effect/e3600_fragment.bmp", 32, 0, 2, 1, Shape::Square, 0x6080A0},
      {"effect/kolve_warp_light.bmp", 32, 64, 1, 1, Shape::Column, 0xC080FF},
      {"effect/warp_bat.bmp", 64, 0, 3, 1, Shape::Bat, 0x604080},
      {"effect/shadow.bmp", 64, 0, 1, 1, Shape::Disc, 0x202020},
      {"effect/glass_light.bmp", 160, 120, 3, 3, Shape::Cross, 0x80C0FF},
      {"effect/red_light.bmp", 64, 0, 1, 1, Shape::Disc, 0xFF2020},
      {"effect/yeldra_shot_effect.bmp", 16, 0, 1, 1, Shape::Ring, 0xFFD080},
      {"effect/ombrea_effect.bmp", 32, 0, 1, 1, Shape::Disc, 0xA060FF},
      {"effect/selk_effect.bmp", 32, 0, 1, 1, Shape::Disc, 0x60FFA0},
      {"effect/fennrik_effect.bmp", 32, 0, 1, 1, Shape::Disc, 0xFF6060},
      {"effect/pirwen_effect.bmp", 64, 0, 1, 1, Shape::Ring, 0x60C0FF},
      {"effect/small_flash.bmp", 16, 0, 1, 1, Shape::Disc, 0xFFFFFF},
      {"effect/zerla_ball.bmp", 16, 0, 1, 1, Shape::Disc, 0xFF60FF},
      {"effect/zerla_shard.bmp", 32, 0, 1, 1, Shape::Square, 0xC0A0FF},
      {"effect/zerla_flash.bmp", 128, 0, 1, 1, Shape::Disc, 0xFFC0FF},
      {"effect/zerla_erec_circle.bmp", 64, 0, 1, 1, Shape::Ring, 0xFF80FF},
      {"effect/zerla_shot_circle.bmp", 64, 0, 1, 1, Shape::Ring, 0x80FFFF},
      {"effect/zerla_laser_circle_1.bmp", 64, 0, 1, 1, Shape::Ring, 0xFFFF80},
      {"effect/zerla_laser_circle_2.bmp", 64, 0, 1, 1, Shape::Ring, 0xFF8080},
      {"effect/zerla_machine_blood.bmp", 16, 0, 8, 1, Shape::Drop, 0x40FF40},
      {"effect/zerla_debris.bmp", 32, 0, 6, 4, Shape::Square, 0x808080},
      {"effect/zerla_piece_1.bmp", 64, 0, 1, 1, Shape::Square, 0xC080FF},
      {"effect/zerla_piece_2.bmp", 64, 0, 1, 1, Shape::Cross, 0xC080FF},
      {"effect/zerla_piece_3.bmp", 64, 0, 1, 1, Shape::Ring, 0xC080FF},
      {"effect/zerla_piece_4.bmp", 64, 0, 1, 1, Shape::Disc, 0xC080FF},
      {"effect/zerla_debris_1.bmp", 64, 96, 1, 1, Shape::Square, 0x909090},
      {"effect/zerla_debris_2.bmp", 128, 0, 1, 1, Shape::Square, 0x909090},
      {"effect/zerla_debris_3.bmp", 80, 160, 1, 1, Shape::Square, 0x909090},
      {"effect/zerla_debris_4.bmp", 128, 160, 1, 1, Shape::Square, 0x909090},
      {"effect/ghost.bmp", 64, 128, 1, 1, Shape::Column, 0xA0A0C0},
      // The hit flash over a struck player or enemy (one 64-pixel cell, drawn
      // opaque over the figure: black is the transparent colour).
      {"effect/damage_effect.bmp", 64, 0, 1, 1, Shape::Burst, 0xFFF0B0},
      // The hurt player's sweat, four 32 x 16 frames.
      {"effect/sweat.bmp", 32, 16, 4, 1, Shape::Sweat, 0xA0D8FF},
      // The crescent wave, cut as one 96-pixel cell and turned by its angle,
      // and the giant streak, a 64 x 32 cell stretched across the screen.
      {"shot/s600.bmp", 96, 0, 1, 1, Shape::Crescent, 0xA0D0FF},
      {"shot/s620.bmp", 64, 32, 1, 1, Shape::Beam, 0xC0E0FF},
      {"shot/gw00.bmp", 128, 0, 3, 1, Shape::Ring, 0x80C0FF},
      {"shot/gw01.bmp", 192, 128, 3, 1, Shape::Ring, 0x80C0FF},
      {"shot/gw02.bmp", 128, 0, 3, 1, Shape::Ring, 0x80C0FF},
      {"shot/gw03.bmp", 192, 128, 3, 1, Shape::Ring, 0x80C0FF},
      {"shot/gw04.bmp", 128, 0, 3, 1, Shape::Ring, 0x80C0FF},
      {"shot/gw05.bmp", 160, 128, 3, 2, Shape::Ring, 0x80C0FF},
  };
  for (const Sheet& sheet : sheets) Write(context, sheet);
  WriteWindDust(context);
  char name[64];
  // The final boss's laser beams, four frames each, thin and broad.
  for (int frame = 1; frame <= 4; ++frame) {
    std::snprintf(name, sizeof name, "effect/s2160a_%d.bmp", frame);
    Write(context, {name, 32, 128, 1, 1, Shape::Column, 0xFF60A0u + static_cast<std::uint32_t>(frame) * 0x000800u});
    std::snprintf(name, sizeof name, "effect/s2160b_%d.bmp", frame);
    Write(context, {name, 16, 128, 1, 1, Shape::Column, 0xFFA0D0u - static_cast<std::uint32_t>(frame) * 0x000800u});
  }
  for (int number = 1; number <= 10; ++number) {
    std::snprintf(name, sizeof name, "effect/effect_dead_%03d.bmp", number);
    Write(context, {name, 64, 0, 3, 1, Shape::Ring, 0xFF8040u + static_cast<std::uint32_t>(number) * 0x000C10u});
  }
}

}  // namespace
}  // namespace sample

YMB_SAMPLE_STEP("63-particle-pictures", sample::BuildParticlePictures);
