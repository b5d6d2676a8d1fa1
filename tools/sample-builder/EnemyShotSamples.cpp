// The sheets of the built-in enemy shots, each cut in the cells their kinds
// set up and drawn as what the shot is (figures/EnemyShotFigures.h): the
// plain bullets, the spat venom, an arrow, energy bolts, a sound wave, a
// shell's spine, fireballs, sheets and jets of fire, the crusher's chain, a
// mossy stone, rolling and fuse bombs, a cannonball, the guardian's
// satellites, the eight-way ball and the wind blade; the wind boss's
// tornado a drawn funnel; the volley turret's crawling spark of stage 5;
// and short tones for the shots' sounds.
#include <algorithm>
#include <cmath>
#include <string>

#include "SampleStep.h"
#include "ShotSheet.h"
#include "SoundSynth.h"
#include "figures/Canvas.h"
#include "figures/EnemyShotFigures.h"

namespace sample {
namespace {

constexpr std::uint32_t kClear = 0x000000;

// Where the fuse's spark sits in each of the fuse bombs' four cells (the
// height the bombs' code puts their spark particles at).
constexpr int kFuseSparkY[] = {8, 5, 4, 3};

const std::vector<DrawnSheet>& Sheets() {
  static const std::vector<DrawnSheet> sheets = {
      {"shot/s001.bmp", 16, 16, 2, 1, [](Canvas& c, int column, int) { Pellet(c, column, 0xF0A030); }},
      {"shot/s002.bmp", 16, 16, 2, 1, [](Canvas& c, int column, int) { VenomGlob(c, column); }},
      {"shot/s004.bmp", 64, 32, 1, 1, [](Canvas& c, int, int) { Arrow(c); }},
      {"shot/s005.bmp", 32, 32, 3, 1, [](Canvas& c, int column, int) { EnergyBolt(c, column); }},
      {"shot/s006.bmp", 64, 32, 1, 1, [](Canvas& c, int, int) { SoundWave(c); }},
      {"shot/s008.bmp", 96, 32, 1, 1, [](Canvas& c, int, int) { ShellSpine(c); }},
      {"shot/s009.bmp", 32, 32, 3, 1, [](Canvas& c, int column, int) { Fireball(c, column); }},
      {"shot/s010.bmp", 128, 64, 1, 2, [](Canvas& c, int, int row) { FireSheet(c, row); }},
      // Rows: the flame pointing left, right, up, down; columns its size.
      {"shot/s011.bmp", 32, 32, 4, 4, [](Canvas& c, int column, int row) { FireJet(c, column, row); }},
      {"shot/s012.bmp", 32, 512, 1, 1, [](Canvas& c, int, int) { Chain(c); }},
      {"shot/s012w.bmp", 64, 32, 1, 1, [](Canvas& c, int, int) { MossyStone(c); }},
      {"shot/s019.bmp", 32, 32, 2, 1, [](Canvas& c, int column, int) { RollingBomb(c, column); }},
      // One 64 x 32 cell, which the beam stretches out of its thrower.
      {"shot/s023.bmp", 64, 32, 1, 1, [](Canvas& c, int, int) { FireBeam(c); }},
      {"shot/s024.bmp", 32, 32, 4, 1,
       [](Canvas& c, int column, int) { FuseBomb(c, column, kFuseSparkY[column], 0x705040); }},
      {"shot/s028.bmp", 32, 32, 2, 1, [](Canvas& c, int column, int) { Cannonball(c, column); }},
      {"shot/s029.bmp", 32, 32, 3, 1, [](Canvas& c, int column, int) { Satellite(c, column); }},
      // The fuse bombs of the ordinary enemies and the bosses: red and blue.
      {"shot/s300.bmp", 32, 32, 4, 1,
       [](Canvas& c, int column, int) { FuseBomb(c, column, kFuseSparkY[column], 0xB03830); }},
      {"shot/s301.bmp", 32, 32, 4, 1,
       [](Canvas& c, int column, int) { FuseBomb(c, column, kFuseSparkY[column], 0x3850B0); }},
      {"shot/s510.bmp", 32, 32, 1, 1, [](Canvas& c, int, int) { CometBall(c); }},
      {"shot/s801.bmp", 32, 32, 2, 1, [](Canvas& c, int column, int) { WindBlade(c, column); }},
  };
  return sheets;
}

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

void WriteEnemyShotSamples(const Context& context) {
  for (const DrawnSheet& sheet : Sheets())
    WriteFile(context, std::string("data/common/graphic/") + sheet.path, EncodeBmp(DrawSheet(sheet)));
  WriteFile(context, "data/graphic/shot/s30311.bmp",
            EncodeBmp(SheetOf(16, 16, 2, 1, [](Canvas& c, int column, int) { CrawlingSpark(c, column); })));
  WriteFile(context, "data/common/graphic/shot/s850.bmp", EncodeBmp(Tornado()));
  WriteFile(context, "data/common/sound/sha.wav", EncodeWav(Blip(0.12, 1200.0, 600.0, false), 1, 22050));
  WriteFile(context, "data/common/sound/yeldra_shot.wav",
            EncodeWav(Blip(0.15, 300.0, 900.0, true), 1, 22050));
}

YMB_SAMPLE_STEP("enemy-shots", WriteEnemyShotSamples);

}  // namespace
}  // namespace sample
