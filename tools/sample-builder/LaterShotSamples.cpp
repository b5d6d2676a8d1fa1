// The sheets of the later enemies' and bosses' built-in shots (kinds 200 and
// up), cut in the cells their kinds set up, the glass shards' pictures, and
// short tones for the sounds these kinds play.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "SampleStep.h"
#include "ShotSheet.h"
#include "SoundSynth.h"

namespace sample {
namespace {

constexpr ShotSheet kLaterSheets[] = {
    {"shot/s220.bmp", 96, 96, 4, 4, 0x80C0F0},    {"shot/s250.bmp", 32, 32, 4, 1, 0xC0F0FF},
    {"shot/s260.bmp", 32, 32, 4, 2, 0xF0F080},    {"shot/s268.bmp", 32, 32, 4, 2, 0xF0A0F0},
    {"shot/s280.bmp", 64, 64, 4, 2, 0xA0E0FF},    {"shot/s400.bmp", 32, 32, 2, 1, 0xE0E0E0},
    {"shot/s420.bmp", 96, 96, 2, 2, 0xF06060},    {"shot/s621.bmp", 128, 128, 2, 1, 0xF0C060},
    {"shot/s622.bmp", 32, 64, 2, 1, 0xF0C060},    {"shot/s705.bmp", 32, 32, 2, 1, 0xFFF080},
    {"shot/s707.bmp", 64, 64, 4, 1, 0xFFD060},    {"shot/s910.bmp", 32, 32, 4, 2, 0x8040C0},
    {"shot/s1002.bmp", 64, 64, 2, 2, 0xF08040},   {"shot/s1110.bmp", 96, 32, 2, 2, 0xA0A0C0},
    {"shot/s1110_device.bmp", 64, 64, 1, 3, 0x60A0A0}, {"shot/s1200.bmp", 64, 64, 4, 2, 0xC0C0FF},
    {"shot/s1210.bmp", 320, 960, 1, 1, 0x9090D0}, {"shot/s1220.bmp", 640, 32, 1, 2, 0xE0E0FF},
    {"shot/s1300.bmp", 16, 128, 4, 1, 0xFF8030},  {"shot/s1310.bmp", 128, 128, 3, 1, 0xFF6020},
    // Pictures of the project's own: the strike in two rows of eight, the
    // bouncing orbs in two frames.
    {"shot/s2100.bmp", 32, 128, 8, 2, 0xF0F0FF},  {"shot/s2110.bmp", 128, 128, 2, 1, 0xC060F0},
    {"shot/s2170.bmp", 64, 64, 4, 1, 0xE0E0F0},
    // The bomb of kind 10400's stage, also shown beside it as it is presented.
    {"enemy/e10450.bmp", 64, 32, 1, 1, 0xE07030},
    // The later bosses' pieces their shots show: the wall's eye (lit and
    // hit) and its overlay, the pull-out bar, the spinning body (whole and
    // hit), the wheel, the ring, the small piece, the falling ghost and the
    // crusher's light.
    {"enemy/e11000_eye.bmp", 64, 64, 1, 1, 0xF0D040},   {"enemy/e11000_eye_d.bmp", 64, 64, 1, 1, 0xF0F0F0},
    {"enemy/e11000_wall.bmp", 128, 128, 1, 1, 0x708070}, {"enemy/e11120.bmp", 128, 32, 1, 1, 0xB0A080},
    {"enemy/e11210.bmp", 256, 256, 1, 1, 0x8070B0},     {"enemy/e11210_d.bmp", 256, 256, 1, 1, 0xF0F0F0},
    {"enemy/e11220.bmp", 300, 300, 1, 1, 0xC08060},     {"enemy/e11230.bmp", 256, 256, 1, 1, 0x60C0C0},
    {"enemy/e11260.bmp", 32, 32, 1, 1, 0xA0A0A0},       {"effect/ghost2.bmp", 64, 128, 2, 1, 0xB0C0F0},
    {"effect/saver_light.bmp", 16, 16, 1, 1, 0xF0F0C0},
};

std::uint32_t Shade(std::uint32_t colour, int step) {
  const auto channel = [&](int shift) {
    const int value = static_cast<int>((colour >> shift) & 0xFF) - step * 24;
    return static_cast<std::uint32_t>(std::clamp(value, 0x20, 0xFF)) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

}  // namespace

Picture ShotCells(const ShotSheet& sheet) {
  Picture picture(sheet.cellWidth * sheet.columns, sheet.cellHeight * sheet.rows, 0x000000);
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

// The final boss's orb and rings (the spiral rings, the deadly orb it throws
// at the hero in the opening, the converging rings): a glowing ring round a
// white-hot core, the second frame a pulse wider. The faintest glow is cut to
// pure black, which the kit leaves out, so the orb has no square around it.
Picture GlowingOrb() {
  constexpr int kCell = 64;
  Picture picture(kCell * 2, kCell, 0x000000);
  for (int frame = 0; frame < 2; ++frame) {
    const double ring = 19.0 + 3.0 * frame;
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        const double distance = std::hypot(x + 0.5 - kCell / 2.0, y + 0.5 - kCell / 2.0);
        const double core = std::max(0.0, 1.0 - distance / 9.0);
        const double band = std::exp(-((distance - ring) * (distance - ring)) / 10.0);
        const double haze = std::max(0.0, 1.0 - distance / 30.0) * 0.35;
        const double glow = std::min(1.0, band + haze);
        if (glow < 0.15 && core == 0.0) continue;
        const auto channel = [&](double ringShare, double coreShare) {
          return static_cast<std::uint32_t>(std::min(255.0, 255.0 * (glow * ringShare + core * coreShare)));
        };
        picture.at(frame * kCell + x, y) = channel(0.95, 1.0) << 16 | channel(0.25, 1.0) << 8 | channel(0.75, 1.0);
      }
    }
  }
  return picture;
}

struct Tone {
  const char* name;  // under "data/common/sound/"
  double seconds;
  double fromHz;
  double toHz;
  bool square;
};

constexpr Tone kTones[] = {
    {"fenn_big", 0.30, 180.0, 90.0, true},         {"fire_arrow", 0.18, 900.0, 400.0, false},
    {"neji", 0.25, 600.0, 640.0, true},            {"scythe_swing_light", 0.10, 1400.0, 900.0, false},
    {"wall_shot_1", 0.12, 500.0, 300.0, true},     {"wall_shot_2", 0.14, 350.0, 700.0, true},
    {"zerla_laser", 0.35, 1600.0, 400.0, false},
};

void WriteLaterShotSamples(const Context& context) {
  for (const ShotSheet& sheet : kLaterSheets)
    WriteFile(context, std::string("data/common/graphic/") + sheet.path, EncodeBmp(ShotCells(sheet)));
  WriteFile(context, "data/common/graphic/shot/s2150.bmp", EncodeBmp(GlowingOrb()));
  // The glass shards: eight pieces, whole and cracked.
  for (int piece = 1; piece <= 8; ++piece) {
    char path[64];
    std::snprintf(path, sizeof path, "data/common/graphic/enemy/glass%02d.bmp", piece);
    WriteFile(context, path, EncodeBmp(ShotCells({"", 32, 32, 1, 1, 0xB0E0F0})));
    std::snprintf(path, sizeof path, "data/common/graphic/enemy/glass%02d_d.bmp", piece);
    WriteFile(context, path, EncodeBmp(ShotCells({"", 32, 32, 1, 1, 0x7090A0})));
  }
  for (const Tone& tone : kTones) {
    WriteFile(context, std::string("data/common/sound/") + tone.name + ".wav",
              EncodeWav(Blip(tone.seconds, tone.fromHz, tone.toHz, tone.square), 1, 22050));
  }
}

YMB_SAMPLE_STEP("enemy-shots-later", WriteLaterShotSamples);

}  // namespace
}  // namespace sample
