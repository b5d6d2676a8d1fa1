// The sample scripts (sources kept in sample/data/script) and the pictures,
// sounds and voices their resource headers declare.
#include <cmath>
#include <filesystem>

#include "SampleStep.h"

namespace sample {
namespace {

// Copies the script tree to the output, then draws pictures and synthesises tones in memory,
// encodes them and writes them beside it. The drawing and tone helpers only return data; the build
// step does the writing. This rate both spaces the samples and is passed to the WAV encoder, so
// the two uses must agree or pitch and length shift.
constexpr int kRate = 22050;

// A striped square sprite sheet, so the variant and the plain picture differ.
Picture Sprite(int size, std::uint32_t body, std::uint32_t stripe) {
  Picture picture(size * 2, size, 0x000000);
  for (int frame = 0; frame < 2; ++frame) {
    picture.fillRect(frame * size + 2, 2, size - 4, size - 4, body);
    // The stripe drops four pixels in the second frame: at size 32 it starts at y 14, then y 18.
    picture.fillRect(frame * size + 2, size / 2 - 2 + frame * 4, size - 4, 4, stripe);
  }
  return picture;
}

// The ice block over a frozen task: pale blue, a lighter rim, two white glints.
Picture IceBlock() {
  constexpr int kSize = 64;
  Picture picture(kSize, kSize, 0x000000);
  picture.fillRect(2, 2, kSize - 4, kSize - 4, 0xA8D8F0);
  picture.fillRect(6, 6, kSize - 12, kSize - 12, 0x78B8E0);
  // Each pass moves one pixel right and up, so the squares merge into diagonal strokes, the first
  // from (12, 26) to (25, 13).
  for (int i = 0; i < 14; ++i) {
    picture.fillRect(12 + i, 26 - i, 3, 3, 0xF0F8FF);
    picture.fillRect(30 + i, 48 - i, 2, 2, 0xE0F0FF);
  }
  return picture;
}

std::vector<std::int16_t> Tone(double seconds, double hz) {
  // Truncates: 0.15 seconds gives 3307 frames.
  const int frames = static_cast<int>(seconds * kRate);
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / frames;
    // The linear fade brings the end close to silence, avoiding a click, and the 9000 peak fits 16
    // bits.
    samples[static_cast<std::size_t>(i)] =
        static_cast<std::int16_t>(std::sin(2.0 * 3.14159265358979 * hz * i / kRate) * (1.0 - t) * 9000.0);
  }
  return samples;
}

void CopyScripts(const Context& context) {
  const auto from = context.source / "data/script";
  const auto to = context.output / "data/script";
  std::filesystem::create_directories(to);
  // Without overwrite_existing, a rerun over the same tree would throw. Scripts deleted from the
  // source stay in the output.
  std::filesystem::copy(from, to,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

void BuildScriptResources(const Context& context) {
  CopyScripts(context);
  WriteFile(context, "data/graphic/enemy/e30010.bmp", EncodeBmp(Sprite(32, 0x40A040, 0xE0E040)));
  WriteFile(context, "data/graphic/enemy/e30010_stage001.bmp", EncodeBmp(Sprite(32, 0xA04040, 0xE0E040)));
  WriteFile(context, "data/graphic/enemy/e30010_2.bmp", EncodeBmp(Sprite(16, 0x4040A0, 0xFFFFFF)));
  WriteFile(context, "data/graphic/enemy/e39010.bmp", EncodeBmp(IceBlock()));
  WriteFile(context, "data/graphic/bg/bg001.bmp", EncodeBmp(Sprite(64, 0x305060, 0x406070)));
  WriteFile(context, "data/graphic/weapon/weapon_s000.bmp", EncodeBmp(Sprite(16, 0x20C0F0, 0xFFFFFF)));
  WriteFile(context, "data/sound/enemy/e30010_fire.wav", EncodeWav(Tone(0.15, 660.0), 1, kRate));
  WriteFile(context, "data/sound/shot/s001_hit.wav", EncodeWav(Tone(0.1, 880.0), 1, kRate));
  WriteFile(context, "data/voice/e30010_cry.wav", EncodeWav(Tone(0.4, 330.0), 1, kRate));
}

}  // namespace
}  // namespace sample

YMB_SAMPLE_STEP("60-scripts", sample::BuildScriptResources);
