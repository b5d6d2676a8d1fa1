// The talk system's sample data: the speaker table and the two scenarios from
// their UTF-8 sources (stored in Shift-JIS, as the game reads them), a face per
// speaker, the talk window and two sounds for "@playsound".
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "SampleStep.h"
#include "SoundSynth.h"
#include "platform/ShiftJis.h"

namespace sample {
namespace {

constexpr int kFaceSize = 512;
constexpr int kEffectRate = 22050;

std::string ReadSource(const Context& context, const std::string& relative) {
  std::ifstream in(context.source / relative, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + (context.source / relative).string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void FillCircle(Picture& picture, int centerX, int centerY, int radius, std::uint32_t color) {
  for (int y = std::max(centerY - radius, 0); y < std::min(centerY + radius, picture.height); ++y)
    for (int x = std::max(centerX - radius, 0); x < std::min(centerX + radius, picture.width); ++x)
      if ((x - centerX) * (x - centerX) + (y - centerY) * (y - centerY) <= radius * radius) picture.at(x, y) = color;
}

// A bust on a black (transparent) ground: shoulders, a face, hair in the
// speaker's colour and eyes looking to the right, so a mirrored face shows.
Picture Face(std::uint32_t hair, std::uint32_t clothes) {
  Picture face(kFaceSize, kFaceSize, 0x000000);
  FillCircle(face, 256, 560, 200, clothes);
  FillCircle(face, 256, 250, 150, hair);
  FillCircle(face, 266, 280, 120, 0xF4D8C0);
  face.fillRect(150, 140, 220, 70, hair);
  for (int eye : {226, 316}) {
    FillCircle(face, eye, 280, 16, 0xFFFFFF);
    FillCircle(face, eye + 6, 282, 9, 0x202040);
  }
  face.fillRect(256, 350, 40, 6, 0xA04050);
  return face;
}

Picture TalkWindow() {
  constexpr int kWidth = 375;
  constexpr int kHeight = 137;
  Picture window(kWidth, kHeight, 0x101828);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool border = x < 3 || y < 3 || x >= kWidth - 3 || y >= kHeight - 3;
      const bool inner = x == 5 || y == 5 || x == kWidth - 6 || y == kHeight - 6;
      if (border) window.at(x, y) = 0xC8D0E8;
      else if (inner) window.at(x, y) = 0x5868A0;
      else window.at(x, y) = 0x101828 + static_cast<std::uint32_t>(y / 9) * 0x010102;
    }
  return window;
}

void WriteTalkSamples(const Context& context) {
  for (const char* name : {"talk.ini", "talk.txt", "talk_ombrea.txt"}) {
    const std::string relative = std::string("data/common/scenario/") + name;
    WriteText(context, relative, YMB::ShiftJisFromUtf8(ReadSource(context, relative)));
  }
  WriteFile(context, "data/common/graphic/talk/rina.bmp", EncodeBmp(Face(0xE05070, 0x3050A0)));
  WriteFile(context, "data/common/graphic/talk/ombrea.bmp", EncodeBmp(Face(0x403070, 0x202028)));
  WriteFile(context, "data/common/graphic/talk/guardian.bmp", EncodeBmp(Face(0x90A0B0, 0x705020)));
  WriteFile(context, "data/common/graphic/system/talkwin.bmp", EncodeBmp(TalkWindow()));
  WriteFile(context, "data/common/sound/talk_chime.wav", EncodeWav(Blip(0.3, 880.0, 1320.0, false), 1, kEffectRate));
  WriteFile(context, "data/common/sound/talk_hit.wav", EncodeWav(Blip(0.2, 220.0, 110.0, true), 1, kEffectRate));
}

}  // namespace

YMB_SAMPLE_STEP("talk", WriteTalkSamples);

}  // namespace sample
