// The pictures of the sample game's scripted enemies, particle and background
// object (their scripts are in sample/data/script; their shots' pictures are
// ScriptShotSamples.cpp's): sheets of two frames side by side, pure black (the kit's transparent colour) where
// nothing is drawn.
#include <cstdio>

#include "SampleStep.h"
#include "figures/AnimatedChips.h"
#include "figures/Creatures.h"
#include "figures/StageBosses.h"

namespace sample {
namespace {

constexpr std::uint32_t kClear = 0x000000;

// The boss's banner: a cloth on a pole with an emblem, its hem swaying
// between the two frames.
Picture Banner(int width, int height, std::uint32_t cloth, std::uint32_t emblem) {
  Picture picture(width * 2, height, kClear);
  for (int frame = 0; frame < 2; ++frame) {
    Canvas canvas(picture, frame * width, 0, width, height);
    const double sway = frame == 0 ? -4.0 : 4.0;
    canvas.rect(width * 0.1, 4, width * 0.8, 5, 0x806040);
    canvas.polygon({{width * 0.15, 8.0}, {width * 0.85, 8.0}, {width * 0.85 + sway, height - 10.0},
                    {width * 0.5 + sway, height - 24.0}, {width * 0.15 + sway, height - 10.0}},
                   cloth);
    canvas.polygon({{width * 0.5 + sway / 2, height * 0.25}, {width * 0.68 + sway / 2, height * 0.45},
                    {width * 0.5 + sway / 2, height * 0.65}, {width * 0.32 + sway / 2, height * 0.45}},
                   emblem);
    canvas.shadeDrawn(0.5, frame);
    canvas.outline(0x141018);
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
  WriteFile(context, "data/common/graphic/mapchip/water_chip.bmp", EncodeBmp(WaterChipSheet(0x3070D0)));
  WriteFile(context, "data/common/sound/mizu.wav", EncodeWav(Splash(), 1, 22050));
}

void BuildGamePictures(const Context& context) {
  BuildStageEffects(context);
  WriteFile(context, "data/graphic/enemy/e30100.bmp", EncodeBmp(CreatureSheet(Family::Beast, 0x3C8C3C, 64, 64, 1, 2)));
  WriteFile(context, "data/graphic/enemy/e30200.bmp", EncodeBmp(CreatureSheet(Family::Bird, 0x5050C8, 48, 48, 1, 2)));
  WriteFile(context, "data/graphic/enemy/e30300.bmp", EncodeBmp(CreatureSheet(Family::Turret, 0x808080, 64, 64, 1, 2)));
  WriteFile(context, "data/graphic/enemy/e30900.bmp", EncodeBmp(BossSheet(StageBoss(1).family, StageBoss(1).colour, 128, 128, 1, 2)));
  // The other stages that fight the scripted boss find a figure of their own
  // first: the script asks for its picture by the one name.
  for (const int stage : {4, 5, 7}) {
    char name[64];
    std::snprintf(name, sizeof name, "data/graphic/enemy/e30900_stage%03d.bmp", stage);
    WriteFile(context, name, EncodeBmp(BossSheet(StageBoss(stage).family, StageBoss(stage).colour, 128, 128, 1, 2)));
  }
  WriteFile(context, "data/graphic/effect/f30301.bmp", EncodeBmp(Ball(32, 0xFFF0A0, 0xFFFFFF)));
  WriteFile(context, "data/graphic/bg/b30900.bmp", EncodeBmp(Banner(96, 128, 0x402050, 0x8050A0)));
}

}  // namespace
}  // namespace sample

YMB_SAMPLE_STEP("61-game-pictures", sample::BuildGamePictures);
