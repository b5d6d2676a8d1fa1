// The sheets of the later enemies' and bosses' built-in shots (kinds 200 and
// up), each drawn as what the shot is and cut in the cells its kind reads;
// the pieces of the later bosses their shots show and the glass shards'
// pictures; and short tones for the sounds these kinds play.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "SampleStep.h"
#include "ShotSheet.h"
#include "SoundSynth.h"
#include "figures/LaterShotFigures.h"

namespace sample {
namespace {

// The later kinds' shots, each sheet cut in the cells its kind reads: the
// sliding after-image (one 96-pixel cell), the growing beam (one 64 x 32
// cell stretched to its length), the spinning stars, the icicles (flying
// aslant in the first row, falling in the second, two glints), the thrown
// blade (two frames), the charger (charging, then gathering itself), the
// streaks of stage 6's boss (the diagonal one a 128-pixel cell stretched to
// 444, the upright one a 32 x 64 cell stretched to 640), the glowing spark
// and its trail, the dark orb, the wall eye's bullet and its halves, the
// rail blocks and their launcher (at rest, then firing), the scythe, the
// crusher's sword (one 160 x 480 cell stretched to twice that), the
// screen-wide blade (a 64 x 32 cell stretched across the screen), the flame
// columns (16-pixel columns: the fire bomb its top half squeezed, the
// columns their whole height stretched), the homing fireball and the final
// boss's strike (sixteen frames), bouncing orbs and sword.
const std::vector<DrawnSheet>& DrawnSheets() {
  static const std::vector<DrawnSheet> sheets = {
      {"shot/s220.bmp", 96, 96, 4, 4, [](Canvas& c, int column, int row) { SlidingAfterImage(c, (column + row) % 2); }},
      {"shot/s250.bmp", 64, 32, 1, 1, [](Canvas& c, int, int) { LightBeam(c, true, 0x50B8FF, 0xF8FFFF); }},
      {"shot/s260.bmp", 32, 32, 4, 2, [](Canvas& c, int, int) { SpinningStar(c, 0xF0D848); }},
      {"shot/s268.bmp", 32, 32, 4, 2, [](Canvas& c, int, int) { SpinningStar(c, 0xF070C8); }},
      {"shot/s280.bmp", 64, 64, 4, 2, [](Canvas& c, int column, int row) { Icicle(c, column % 2, row == 1); }},
      {"shot/s400.bmp", 32, 32, 2, 1, [](Canvas& c, int column, int) { ThrowingBlade(c, column); }},
      {"shot/s420.bmp", 96, 96, 2, 2, [](Canvas& c, int column, int row) { Charger(c, column, row == 1); }},
      {"shot/s621.bmp", 128, 128, 2, 1, [](Canvas& c, int column, int) { DiagonalSlash(c, column); }},
      {"shot/s622.bmp", 32, 64, 2, 1, [](Canvas& c, int, int) { LightBeam(c, false, 0x90C0FF, 0xFFFFFF); }},
      {"shot/s705.bmp", 32, 32, 2, 1, [](Canvas& c, int column, int) { GlowingSpark(c, column); }},
      {"shot/s707.bmp", 64, 64, 4, 1, [](Canvas& c, int, int) { SparkTrail(c); }},
      {"shot/s910.bmp", 32, 32, 4, 2, [](Canvas& c, int, int) { DarkOrb(c); }},
      {"shot/s1002.bmp", 64, 64, 2, 2, [](Canvas& c, int column, int row) { EyeBullet(c, column, row == 1); }},
      {"shot/s1110.bmp", 96, 32, 2, 2, [](Canvas& c, int column, int row) { RailBlock(c, (column + row) % 2); }},
      {"shot/s1110_device.bmp", 64, 64, 1, 3, [](Canvas& c, int, int row) { RailLauncher(c, row); }},
      {"shot/s1200.bmp", 64, 64, 4, 2, [](Canvas& c, int column, int) { ScytheBlade(c, column); }},
      {"shot/s1210.bmp", 160, 480, 1, 1, [](Canvas& c, int, int) { FallingSword(c); }},
      {"shot/s1220.bmp", 64, 32, 1, 2, [](Canvas& c, int, int) { LightBeam(c, true, 0xB090FF, 0xFFF8FF); }},
      {"shot/s1300.bmp", 16, 128, 4, 1, [](Canvas& c, int column, int) { FlameColumn(c, column); }},
      {"shot/s1310.bmp", 128, 128, 3, 1, [](Canvas& c, int column, int) { HomingFireball(c, column); }},
      {"shot/s2100.bmp", 32, 128, 8, 2, [](Canvas& c, int column, int row) { LightningStrike(c, row * 8 + column); }},
      {"shot/s2110.bmp", 128, 128, 2, 1, [](Canvas& c, int column, int) { EnergyOrb(c, column, 0xC060F0); }},
      {"shot/s2170.bmp", 64, 64, 4, 1, [](Canvas& c, int column, int) { SpinningSword(c, column); }},
  };
  return sheets;
}

// Stand-ins still: the later bosses' pieces their shots show.
constexpr ShotSheet kLaterSheets[] = {
    // The bomb of kind 10400's stage, also shown beside it as it is presented.
    {"enemy/e10450.bmp", 64, 32, 1, 1, 0xE07030},
    // The wall's eye (lit and hit) and its overlay, the pull-out bar, the
    // spinning body (whole and hit), the wheel, the ring, the small piece,
    // the falling ghost and the crusher's light.
    {"enemy/e11000_eye.bmp", 64, 64, 1, 1, 0xF0D040},   {"enemy/e11000_eye_d.bmp", 64, 64, 1, 1, 0xF0F0F0},
    {"enemy/e11000_wall.bmp", 128, 128, 1, 1, 0x708070}, {"enemy/e11120.bmp", 128, 32, 1, 1, 0xB0A080},
    {"enemy/e11210.bmp", 256, 256, 1, 1, 0x8070B0},     {"enemy/e11210_d.bmp", 256, 256, 1, 1, 0xF0F0F0},
    {"enemy/e11220.bmp", 300, 300, 1, 1, 0xC08060},     {"enemy/e11230.bmp", 256, 256, 1, 1, 0x60C0C0},
    {"enemy/e11260.bmp", 32, 32, 1, 1, 0xA0A0A0},       {"effect/ghost2.bmp", 64, 128, 2, 1, 0xB0C0F0},
    {"effect/saver_light.bmp", 16, 16, 1, 1, 0xF0F0C0},
};

std::uint32_t StepShade(std::uint32_t colour, int step) {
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
                       StepShade(sheet.colour, column + row));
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
  for (const DrawnSheet& sheet : DrawnSheets())
    WriteFile(context, std::string("data/common/graphic/") + sheet.path, EncodeBmp(DrawSheet(sheet)));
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
