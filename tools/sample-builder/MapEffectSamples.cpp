// The pictures of the map effects and the animated chip groups: soft bands and
// blobs for the fogs and clouds, the chip groups' sheets (figures/AnimatedChips.h),
// and the final boss's special background pictures.
#include <cmath>
#include <cstdint>
#include <string>

#include "SampleStep.h"
#include "figures/AnimatedChips.h"

namespace sample {
namespace {

// Multiplies the red, green and blue bytes separately by level and packs them back; 0xE0E8FF at
// 0.5 gives 0x70747F, fractions being cut off.
std::uint32_t Scale(std::uint32_t colour, double level) {
  const auto channel = [&](int shift) {
    const double value = static_cast<double>((colour >> shift) & 0xFF) * level;
    // The clamp comes before the cast and the shift: a negative double has no defined unsigned
    // value, and one above 255 would spill into the next channel.
    return static_cast<std::uint32_t>(value < 0 ? 0 : value > 255 ? 255 : value) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

// Horizontal waves of brightness: fog and cloud bands that wrap left to right.
Picture Haze(int width, int height, std::uint32_t colour, double rows) {
  // rows is the number of crests across the width, not a count of pixel rows. It has to be whole,
  // or the left and right edges no longer meet.
  Picture picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double u = 2.0 * 3.14159265 * x / width;
      const double v = 3.14159265 * y / height;
      // The inner bracket runs from 0.10 to 1.00 and sin(v) from 0 at the top edge through 1
      // halfway down and back towards 0, so the level stays within 0 to 1 and the band fades out
      // above and below. The 3.0 * sin(2v) term shifts the crests sideways by height, which bends
      // them.
      const double level = std::sin(v) * (0.55 + 0.45 * std::sin(rows * u + 3.0 * std::sin(v * 2.0)));
      picture.at(x, y) = Scale(colour, level);
    }
  }
  return picture;
}

// Outlined cells shaded by column and row; the centre is transparent (pure black).
Picture Cells(int width, int height, int cell, std::uint32_t base) {
  Picture picture(width, height, 0x000000);
  for (int top = 0; top < height; top += cell) {
    for (int left = 0; left < width; left += cell) {
      // Each column adds 0x18 to red and each row 0x18 to green: from 0x806040 the four columns
      // get red 0x80, 0x98, 0xB0 and 0xC8. A sum beyond 24 bits is masked off below.
      const std::uint32_t shade = base + static_cast<std::uint32_t>((left / cell) * 0x180000 + (top / cell) * 0x1800);
      picture.fillRect(left, top, cell, cell, 0x202020);
      picture.fillRect(left + 1, top + 1, cell - 2, cell - 2, shade & 0xFFFFFF);
      // The hole moves two pixels right per column, which tells the frames apart: with 32-pixel
      // cells it starts 8, 10, 12 and 14 pixels in.
      picture.fillRect(left + cell / 4 + left / cell * 2, top + cell / 4, cell / 4, cell / 2, 0x000000);
    }
  }
  return picture;
}

// Diagonal stripes, the rain and the perspective lines.
Picture Stripes(int width, int height, int period, std::uint32_t colour) {
  Picture picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Two lit pixels per period, moved one pixel left every four rows: with period 8, row 0
      // lights x 0, 1, 8, 9 and row 4 lights 0, 7, 8. A 32 x 32 tile shifts by exactly 8 over its
      // height, so it repeats without a seam.
      if ((x + y / 4) % period < 2) picture.at(x, y) = colour;
    }
  }
  return picture;
}

void Write(const Context& context, const std::string& path, const Picture& picture) {
  WriteFile(context, path, EncodeBmp(picture));
}

void BuildMapEffectSamples(const Context& context) {
  const std::string effect = "data/common/graphic/effect/";
  Write(context, effect + "high_clowd.bmp", Haze(256, 180, 0xE0E8FF, 2.0));
  Write(context, effect + "fog.bmp", Haze(256, 192, 0xC0C8D0, 3.0));
  Write(context, effect + "fog_red.bmp", Haze(256, 192, 0xE04030, 3.0));
  Write(context, effect + "hurry_block.bmp", Cells(128, 32, 32, 0x806040));
  Picture hurry(192, 64, 0x000000);
  hurry.fillRect(0, 8, 192, 48, 0xC02020);
  // Five blocks stand in for letters, 24 wide with gaps of 12; the last ends at 180, leaving the
  // same 12 pixels at both ends.
  for (int letter = 0; letter < 5; ++letter) hurry.fillRect(12 + 36 * letter, 18, 24, 28, 0xFFE040);
  Write(context, effect + "hurry_text.bmp", hurry);
  Write(context, effect + "rain.bmp", Stripes(32, 32, 8, 0x8090C0));
  // The storm weapon's rain strips (the stage's own rain is rain.bmp).
  Write(context, "data/common/graphic/shot/weapon07.bmp", Stripes(32, 32, 8, 0xB0D0F0));
  Picture drop(12, 32);
  drop.fillRect(5, 0, 2, 32, 0xA02020);
  Write(context, effect + "rain_blood.bmp", drop);
  Write(context, "data/common/graphic/bg/bg_kolve_1.bmp", Stripes(320, 240, 16, 0x60A0FF));

  const std::string chips = "data/common/graphic/mapchip/";
  Write(context, chips + "clowd_chip.bmp", CloudChipSheet());
  Write(context, chips + "water_zerla.bmp", WaterChipSheet(0x30B0A0));
  Write(context, chips + "water_blood.bmp", WaterChipSheet(0xB02020));
  Write(context, chips + "river_chip.bmp", RiverChipSheet());
  Write(context, chips + "magma_chip.bmp", MagmaChipSheet());
  Write(context, chips + "belt_chip.bmp", BeltChipSheet());
  Write(context, chips + "crystal_chip.bmp", CrystalChipSheet());
  Write(context, chips + "rain_chip.bmp", RainChipSheet());
  Write(context, chips + "riddle.bmp", PuzzleChipSheet());

  const std::string bg = "data/common/graphic/bg/";
  Write(context, bg + "bg_zerla_2.bmp", Haze(640, 480, 0x8040A0, 4.0));
  Write(context, bg + "bg_zerla_2_over.bmp", Haze(640, 480, 0x40A080, 4.0));
  Write(context, bg + "bg_zerla_3.bmp", Stripes(320, 240, 6, 0xFFFFFF));
  Write(context, bg + "bg_zerla_3_del.bmp", Haze(320, 240, 0xFFFFFF, 1.0));
}

}  // namespace
}  // namespace sample

// The step's function sits in an unnamed namespace, so this registration has to stay in the same
// source file.
YMB_SAMPLE_STEP("41-map-effects", sample::BuildMapEffectSamples);
