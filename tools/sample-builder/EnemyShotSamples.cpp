// The sheets of the built-in enemy shots, each cut in the cells their kinds
// set up (a coloured blob per cell, its shade stepping from cell to cell so
// an animation shows; the wind boss's tornado a drawn funnel), the volley
// turret's crawling spark of stage 5, and short tones for the shots' sounds.
#include <algorithm>
#include <cmath>

#include "SampleStep.h"
#include "ShotSheet.h"
#include "SoundSynth.h"

namespace sample {
namespace {

constexpr std::uint32_t kClear = 0x000000;

constexpr ShotSheet kSheets[] = {
    {"shot/s002.bmp", 16, 16, 2, 1, 0x40C0F0},   {"shot/s004.bmp", 64, 32, 1, 1, 0xF06040},
    {"shot/s005.bmp", 32, 32, 3, 1, 0xF0A040},   {"shot/s006.bmp", 64, 32, 1, 1, 0xC040F0},
    {"shot/s008.bmp", 96, 32, 1, 1, 0x40F0A0},   {"shot/s009.bmp", 32, 32, 3, 1, 0xF04080},
    {"shot/s010.bmp", 128, 64, 1, 2, 0x8080F0},  {"shot/s011.bmp", 32, 32, 4, 4, 0xF08020},
    {"shot/s012.bmp", 32, 512, 1, 1, 0xA0A0A0},  {"shot/s012w.bmp", 64, 32, 1, 1, 0x60C060},
    {"shot/s019.bmp", 32, 32, 2, 1, 0x606060},   {"shot/s023.bmp", 32, 32, 1, 1, 0xF0F060},
    {"shot/s024.bmp", 32, 32, 4, 1, 0x905030},   {"shot/s028.bmp", 32, 32, 2, 1, 0xF05050},
    {"shot/s029.bmp", 32, 32, 3, 1, 0x50F0F0},   {"shot/s510.bmp", 32, 32, 1, 1, 0xF0C0C0},
    {"shot/s801.bmp", 32, 32, 2, 1, 0xC0F0C0},
};

// The tornado: four 128 x 512 frames of a funnel, wide at the top and narrow
// at the ground, its wind bands climbing from frame to frame so the loop
// turns. Black is the transparent colour, so the funnel stands alone.
Picture Tornado() {
  constexpr int kCellWidth = 128;
  constexpr int kCellHeight = 512;
  constexpr int kFrames = 4;
  constexpr double kPi = 3.14159265358979323846;
  Picture picture(kCellWidth * kFrames, kCellHeight, kClear);
  for (int frame = 0; frame < kFrames; ++frame) {
    for (int y = 0; y < kCellHeight; ++y) {
      const double depth = static_cast<double>(y) / kCellHeight;
      const double half = 60.0 - 46.0 * depth;
      // The funnel sways a little from side to side down its height.
      const double centre = kCellWidth / 2.0 + 6.0 * std::sin(depth * 2.0 * kPi + frame * kPi / 2.0);
      for (int x = 0; x < kCellWidth; ++x) {
        const double across = (x + 0.5 - centre) / half;
        if (std::fabs(across) >= 1.0) continue;
        // Bands slanting across the funnel, the way the wind wraps round it.
        const double band = std::sin((y + across * 24.0 + frame * 16.0) * 2.0 * kPi / 64.0);
        const double edge = 1.0 - across * across;
        const double level = std::clamp(0.35 + 0.45 * edge + 0.3 * band, 0.15, 1.0);
        const auto channel = [&](double full) { return static_cast<std::uint32_t>(full * level); };
        picture.at(frame * kCellWidth + x, y) = channel(0xD8) << 16 | channel(0xD8) << 8 | channel(0xF8);
      }
    }
  }
  return picture;
}

std::uint32_t Shade(std::uint32_t colour, int step) {
  const auto channel = [&](int shift) {
    const int value = static_cast<int>((colour >> shift) & 0xFF) - step * 24;
    return static_cast<std::uint32_t>(std::clamp(value, 0x20, 0xFF)) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

}  // namespace

Picture ShotCells(const ShotSheet& sheet) {
  Picture picture(sheet.cellWidth * sheet.columns, sheet.cellHeight * sheet.rows, kClear);
  for (int row = 0; row < sheet.rows; ++row) {
    for (int column = 0; column < sheet.columns; ++column) {
      const int x = column * sheet.cellWidth;
      const int y = row * sheet.cellHeight;
      const int insetX = std::max(1, sheet.cellWidth / 8);
      const int insetY = std::max(1, sheet.cellHeight / 8);
      picture.fillRect(x + insetX, y + insetY, sheet.cellWidth - 2 * insetX, sheet.cellHeight - 2 * insetY,
                       Shade(sheet.colour, column + row));
      // A light core, so the shot reads against any background.
      picture.fillRect(x + sheet.cellWidth / 2 - insetX, y + sheet.cellHeight / 2 - insetY, 2 * insetX, 2 * insetY,
                       0xFFFFFF);
    }
  }
  return picture;
}

namespace {

void WriteEnemyShotSamples(const Context& context) {
  for (const ShotSheet& sheet : kSheets)
    WriteFile(context, std::string("data/common/graphic/") + sheet.path, EncodeBmp(ShotCells(sheet)));
  WriteFile(context, "data/graphic/shot/s30311.bmp",
            EncodeBmp(ShotCells({"", 16, 16, 2, 1, 0x80F040})));
  WriteFile(context, "data/common/graphic/shot/s850.bmp", EncodeBmp(Tornado()));
  WriteFile(context, "data/common/sound/sha.wav", EncodeWav(Blip(0.12, 1200.0, 600.0, false), 1, 22050));
  WriteFile(context, "data/common/sound/yeldra_shot.wav",
            EncodeWav(Blip(0.15, 300.0, 900.0, true), 1, 22050));
}

YMB_SAMPLE_STEP("enemy-shots", WriteEnemyShotSamples);

}  // namespace
}  // namespace sample
