// The pictures the drawing layer draws itself: the gauges, the replay seek
// bar, the menu cursor layers, the cursor-box cells and the fade panels. Black
// is the transparent colour, so every shape sits on black.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "SampleStep.h"

namespace sample {
namespace {

constexpr std::uint32_t kTransparent = 0x000000;
constexpr std::uint32_t kFrameColor = 0xC0C0C0;
constexpr std::uint32_t kFrameShadow = 0x404040;

void Outline(Picture& picture, int x, int y, int w, int h, std::uint32_t color) {
  picture.fillRect(x, y, w, 1, color);
  picture.fillRect(x, y + h - 1, w, 1, color);
  picture.fillRect(x, y, 1, h, color);
  picture.fillRect(x + w - 1, y, 1, h, color);
}

// A 44-pixel frame column holding a gauge of `rows` fill rows, with 4-pixel
// notches, above an icon area of the given height.
void GaugeFrame(Picture& picture, int x, int y, int rows, int iconHeight, std::uint32_t iconColor) {
  const int barHeight = rows + 31;
  picture.fillRect(x + 12, y, 20, barHeight, kFrameShadow);
  Outline(picture, x + 12, y, 20, barHeight, kFrameColor);
  for (int row = y + 14; row < y + barHeight - 4; row += 4) picture.fillRect(x + 13, row, 18, 1, 0x202020);
  if (iconHeight > 0) {
    picture.fillRect(x + 10, y + barHeight + 4, 24, iconHeight - 8, iconColor);
    Outline(picture, x + 10, y + barHeight + 4, 24, iconHeight - 8, kFrameColor);
  }
}

// The 16-pixel fill column: 4-pixel steps, rows 1..rows.
void GaugeFill(Picture& picture, int x, int y, int rows, std::uint32_t color) {
  for (int row = 1; row + 3 <= rows; row += 4) picture.fillRect(x + 1, y + row, 14, 3, color);
}

constexpr std::uint32_t kWeaponColors[12] = {0xF8D840, 0x40B8F8, 0xF86030, 0x60E060, 0xE060E0, 0xF8F8F8,
                                             0x8080F8, 0xF8A040, 0x40F8D0, 0xB0B0B0, 0xF84080, 0x80F840};

// What a sheet's first cell holds: the life gauge (the gauge sheets, whose
// cell 0 the life gauge draws, 144 high) or weapon 0's own gauge (the third
// character's weapon gauge sheet, drawn for the default shot too: with its
// icon and its colour, so it never reads as a second life gauge, nor as the
// only one in the opening stage, which shows no life gauge).
enum class FirstCell { Life, DefaultWeapon };

// Twelve 60x180 cells, six to a row: frame and fill of each weapon.
Picture WeaponSheet(std::uint32_t tint, FirstCell first = FirstCell::Life) {
  Picture sheet(360, 360, kTransparent);
  for (int weapon = 0; weapon < 12; ++weapon) {
    const int x = weapon % 6 * 60, y = weapon / 6 * 180;
    const bool life = weapon == 0 && first == FirstCell::Life;
    GaugeFrame(sheet, x, y, 113, life ? 0 : 36, kWeaponColors[weapon]);
    GaugeFill(sheet, x + 44, y, 113, life ? tint : kWeaponColors[weapon]);
  }
  return sheet;
}

// The frame column and two fill columns: x = 44 normal, x = 60 cruel.
Picture BossGauge(int rows, int height) {
  Picture gauge(76, height, kTransparent);
  GaugeFrame(gauge, 0, 0, rows, 0, 0);
  GaugeFill(gauge, 44, 0, rows, 0xF84040);
  GaugeFill(gauge, 60, 0, rows, 0xC040F8);
  return gauge;
}

// The frame 219x18 at the top, the fill band (up to 215 wide, 32 high) below.
Picture SeekBar(std::uint32_t fill) {
  Picture bar(219, 50, kTransparent);
  bar.fillRect(0, 0, 219, 18, kFrameShadow);
  Outline(bar, 0, 0, 219, 18, kFrameColor);
  bar.fillRect(0, 18, 215, 14, fill);
  return bar;
}

// One shimmer layer of the cursor bar: a glow band whose peak moves with k.
Picture CursorLayer(int k, std::uint32_t base) {
  Picture layer(64, 16, kTransparent);
  for (int x = 0; x < 64; ++x) {
    const int distance = std::abs(x - (8 + k * 16));
    const int level = std::max(0, 255 - distance * 8);
    const auto scale = [level](std::uint32_t channel) { return channel * static_cast<std::uint32_t>(level) / 255; };
    const std::uint32_t color = scale(base >> 16 & 0xFF) << 16 | scale(base >> 8 & 0xFF) << 8 | scale(base & 0xFF);
    layer.fillRect(x, 2, 1, 12, color);
  }
  return layer;
}

// One layer of the normally blended bar (the replay list's rows and the save
// screen's answers): a frame round the row with a clear middle, so the row's
// own text keeps the contrast the list gives it, whatever the player kind's
// text colour; the frame's glow moves with k as the filled bar's does.
Picture FramedCursorLayer(int k, std::uint32_t base) {
  Picture layer(64, 16, kTransparent);
  for (int x = 0; x < 64; ++x) {
    const int distance = std::abs(x - (8 + k * 16));
    const int level = std::max(110, 255 - distance * 6);
    const auto scale = [level](std::uint32_t channel) { return channel * static_cast<std::uint32_t>(level) / 255; };
    const std::uint32_t color = scale(base >> 16 & 0xFF) << 16 | scale(base >> 8 & 0xFF) << 8 | scale(base & 0xFF);
    const bool end = x < 1 || x > 62;
    if (end) layer.fillRect(x, 0, 1, 16, color);
    else {
      layer.fillRect(x, 0, 1, 2, color);
      layer.fillRect(x, 14, 1, 2, color);
    }
  }
  return layer;
}

// The cursor box: four 32x32 cells, each stretched over the whole screen and
// added in its own shimmer phase. Each is a soft glow that rises from a faint
// cold tint in the middle towards a band inside the edges, every cell's band
// a little further in and of its own hue, so the bands swell and ebb in turn:
// a box of light round the screen as a cursor, and over play (the time stop
// reads the same picture) a cold wash that leaves the middle clear to see.
Picture CursorBoxCells() {
  constexpr int kCell = 32;
  constexpr double kTint = 0.3;     // the middle's share of the band's light
  constexpr double kSpread = 2.6;   // the band's half-width, in cell pixels
  // Dim, as the four add up over whatever is on the screen: a sky stays a
  // sky and the gauges stay readable.
  const std::uint32_t hues[4] = {0x1A2A66, 0x2E1E62, 0x124262, 0x22365A};
  Picture cells(2 * kCell, 2 * kCell, kTransparent);
  for (int k = 0; k < 4; ++k) {
    const double band = 1.5 + 1.6 * k;  // cell pixels in from the edge
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        const double fromEdge = std::min(std::min(x, kCell - 1 - x), std::min(y, kCell - 1 - y)) + 0.5;
        const double off = (fromEdge - band) / kSpread;
        const double level = kTint + (1.0 - kTint) * std::exp(-off * off);
        const auto channel = [&](int shift) {
          const double value = static_cast<double>(hues[k] >> shift & 0xFF) * level;
          return static_cast<std::uint32_t>(std::clamp(value, 1.0, 255.0)) << shift;
        };
        cells.at(k % 2 * kCell + x, k / 2 * kCell + y) = channel(16) | channel(8) | channel(0);
      }
    }
  }
  return cells;
}

// The game-over panel: dark, lighter toward its right edge.
Picture FadePanel() {
  Picture panel(313, 480, kTransparent);
  for (int x = 0; x < 313; ++x) {
    const std::uint32_t level = 16 + static_cast<std::uint32_t>(x) * 48 / 313;
    panel.fillRect(x, 0, 1, 480, level << 16 | level << 8 | (level + 24));
  }
  return panel;
}

void Write(const Context& context, const std::string& path, const Picture& picture) {
  WriteFile(context, path, EncodeBmp(picture));
}

void BuildDrawPictures(const Context& context) {
  const std::string common = "data/common/graphic/";
  const std::string edition = "data/graphic/";
  Write(context, common + "system/gauge.bmp", WeaponSheet(0xF8D840));
  Write(context, common + "system/gauge_g.bmp", WeaponSheet(0x40F8F8));
  Write(context, edition + "system/gauge.bmp", WeaponSheet(0xF880C0));
  Write(context, edition + "system/weapon_gauge.bmp", WeaponSheet(0xF880C0, FirstCell::DefaultWeapon));
  Picture weaponMax(60, 180, kTransparent);
  GaugeFill(weaponMax, 44, 0, 113, 0xF8F8F8);
  Write(context, edition + "system/weapon_gauge_max.bmp", weaponMax);
  Write(context, common + "system/bossgauge.bmp", BossGauge(113, 144));
  Write(context, edition + "system/bossgauge_max.bmp", BossGauge(225, 288));

  Write(context, common + "system/bar.bmp", SeekBar(0x40A0F8));
  Write(context, common + "system/bar_g.bmp", SeekBar(0x40F8A0));
  Write(context, edition + "system/bar.bmp", SeekBar(0xF880C0));

  for (int k = 0; k < 4; ++k) {
    char name[64];
    std::snprintf(name, sizeof name, "system/menu_sel%02d.bmp", k + 1);
    Write(context, common + name, CursorLayer(k, 0xF8C040));
    std::snprintf(name, sizeof name, "system/menu_sel_normal%02d.bmp", k + 1);
    Write(context, common + name, FramedCursorLayer(k, 0xF8A030));
  }
  Write(context, common + "shot/weapon06.bmp", CursorBoxCells());
  Write(context, common + "effect/white.bmp", Picture(32, 32, 0xFFFFFF));
  Write(context, common + "effect/fade.bmp", FadePanel());
}

}  // namespace
}  // namespace sample

YMB_SAMPLE_STEP("20-draw-pictures", sample::BuildDrawPictures);
