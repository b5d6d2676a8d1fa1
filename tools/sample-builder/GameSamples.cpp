// The pictures of the sample game's scripted enemies, shots, particle and
// background object (their scripts are in sample/data/script): sheets of two
// frames side by side, pure black (the kit's transparent colour) where
// nothing is drawn.
#include "SampleStep.h"

namespace sample {
namespace {

constexpr std::uint32_t kClear = 0x000000;

// Two frames: a body with an eye band that moves between them.
Picture Creature(int width, int height, std::uint32_t body, std::uint32_t eye) {
  Picture picture(width * 2, height, kClear);
  for (int frame = 0; frame < 2; ++frame) {
    const int left = frame * width;
    picture.fillRect(left + width / 8, height / 8, width * 3 / 4, height * 3 / 4, body);
    picture.fillRect(left + width / 8, height / 8, width * 3 / 4, 3, 0xFFFFFF);
    picture.fillRect(left + width / 4 - frame * 4, height / 3, width / 5, height / 8, eye);
  }
  return picture;
}

// A round-ish ball in two shades.
Picture Ball(int size, std::uint32_t outer, std::uint32_t inner) {
  Picture picture(size * 2, size, kClear);
  for (int frame = 0; frame < 2; ++frame) {
    picture.fillRect(frame * size + size / 4, size / 8, size / 2, size * 3 / 4, outer);
    picture.fillRect(frame * size + size / 8, size / 4, size * 3 / 4, size / 2, outer);
    picture.fillRect(frame * size + size / 3, size / 3, size / 3, size / 3, frame == 0 ? inner : outer);
  }
  return picture;
}

// The animated water chips: eight frames a row, a surface row and a body
// row, twice (the second pair for the chips of the later frames).
Picture WaterChips() {
  Picture sheet(8 * 32, 4 * 32, 0x2040A0);
  for (int frame = 0; frame < 8; ++frame) {
    for (int pair = 0; pair < 2; ++pair) {
      const int top = pair * 64;
      sheet.fillRect(frame * 32, top, 32, 32, 0x3060C0);
      sheet.fillRect(frame * 32 + (frame * 4) % 32, top + 4, 12, 3, 0xC0E0FF);
      sheet.fillRect(frame * 32 + (frame * 4 + 16) % 32, top + 40 + frame % 4, 6, 2, 0x6090E0);
    }
  }
  return sheet;
}

std::vector<std::int16_t> Splash() {
  std::vector<std::int16_t> samples(4000);
  std::uint32_t noise = 12345;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    noise = noise * 1103515245u + 12345u;
    const double fade = 1.0 - static_cast<double>(i) / static_cast<double>(samples.size());
    samples[i] = static_cast<std::int16_t>(static_cast<int>((noise >> 16) % 8000) - 4000) * fade;
  }
  return samples;
}

// What stage 1's chip set and water load besides its own pictures.
void BuildStageEffects(const Context& context) {
  WriteFile(context, "data/common/graphic/effect/spark_ice.bmp", EncodeBmp(Ball(16, 0xC0F0FF, 0xFFFFFF)));
  WriteFile(context, "data/common/graphic/effect/snow.bmp", EncodeBmp(Ball(8, 0xF0F0F0, 0xFFFFFF)));
  WriteFile(context, "data/common/graphic/mapchip/water_chip.bmp", EncodeBmp(WaterChips()));
  WriteFile(context, "data/common/sound/mizu.wav", EncodeWav(Splash(), 1, 22050));
}

void BuildGamePictures(const Context& context) {
  BuildStageEffects(context);
  WriteFile(context, "data/graphic/enemy/e30100.bmp", EncodeBmp(Creature(64, 64, 0x3C8C3C, 0xF0E040)));
  WriteFile(context, "data/graphic/enemy/e30200.bmp", EncodeBmp(Creature(48, 48, 0x5050C8, 0xF04040)));
  WriteFile(context, "data/graphic/enemy/e30300.bmp", EncodeBmp(Creature(64, 64, 0x808080, 0xF08020)));
  WriteFile(context, "data/graphic/enemy/e30900.bmp", EncodeBmp(Creature(128, 128, 0x902060, 0xFFFF80)));
  WriteFile(context, "data/graphic/shot/s30201.bmp", EncodeBmp(Ball(16, 0xF04040, 0xFFFFFF)));
  WriteFile(context, "data/graphic/shot/s30301.bmp", EncodeBmp(Ball(16, 0xF0A020, 0xFFFFFF)));
  WriteFile(context, "data/graphic/effect/f30301.bmp", EncodeBmp(Ball(32, 0xFFF0A0, 0xFFFFFF)));
  WriteFile(context, "data/graphic/bg/b30900.bmp", EncodeBmp(Creature(96, 128, 0x402050, 0x8050A0)));
}

}  // namespace
}  // namespace sample

YMB_SAMPLE_STEP("61-game-pictures", sample::BuildGamePictures);
