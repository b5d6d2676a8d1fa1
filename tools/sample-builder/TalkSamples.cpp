// The talk system's sample data: the speaker table and the two scenarios from
// their UTF-8 sources (stored in Shift-JIS, as the game reads them), a face per
// speaker, the talk window and two sounds for "@playsound".
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "SampleStep.h"
#include "SoundSynth.h"
#include "figures/Canvas.h"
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

// A speaker's bust on a black (transparent) ground, facing right so a
// mirrored face shows. The talk draws each face from its picture's corner,
// 32 rows above the screen, and lays its window (screen rows 66 to 203, the
// picture's rows 98 to 235) over it: the bust stands below that, its head
// from row 260 down, and in the picture's left half, so the left speaker
// stands at the screen's left and the mirrored right one at its right.
struct FaceLook {
  std::uint32_t hair;
  std::uint32_t clothes;
  std::uint32_t eyes;
  // A pointed hood over the crown and down the back (0: none), with its trim.
  std::uint32_t hood = 0;
  std::uint32_t hoodTrim = 0;
};

Picture Face(const FaceLook& look) {
  const std::uint32_t hair = look.hair, clothes = look.clothes, eyes = look.eyes;
  Picture face(kFaceSize, kFaceSize, 0x000000);
  Canvas canvas(face, 0, 0, kFaceSize, kFaceSize);
  constexpr double kCentre = 160;
  constexpr double kHead = 340;  // the head's middle row
  constexpr std::uint32_t kSkin = 0xF4D8C0;
  // Hair falling behind the shoulders.
  canvas.ellipse(kCentre - 8, kHead + 24, 74, 92, Shade(hair, 0.75));
  // Shoulders, the collar and the neck.
  canvas.ellipse(kCentre - 4, kFaceSize + 30, 150, 120, clothes);
  canvas.polygon({{kCentre - 40, 424}, {kCentre + 36, 424}, {kCentre - 2, 468}}, Shade(clothes, 1.45));
  canvas.rect(kCentre - 20, kHead + 36, 38, 52, Shade(kSkin, 0.85));
  canvas.polygon({{kCentre - 26, 424}, {kCentre + 22, 424}, {kCentre - 2, 452}}, Shade(kSkin, 0.85));
  // The head, turned a little to the right, and its ear.
  canvas.ellipse(kCentre + 4, kHead, 56, 66, kSkin);
  canvas.ellipse(kCentre - 48, kHead + 8, 10, 15, Shade(kSkin, 0.9));
  // Hair over the crown and a fringe across the forehead.
  canvas.ellipse(kCentre, kHead - 40, 64, 40, hair);
  canvas.polygon({{kCentre - 62, kHead - 36}, {kCentre + 64, kHead - 40}, {kCentre + 58, kHead - 10},
                  {kCentre + 40, kHead - 24}, {kCentre + 26, kHead - 6}, {kCentre + 10, kHead - 22},
                  {kCentre - 8, kHead - 4}, {kCentre - 26, kHead - 22}, {kCentre - 44, kHead - 2},
                  {kCentre - 58, kHead - 10}},
                 hair);
  canvas.polygon({{kCentre - 62, kHead - 30}, {kCentre - 46, kHead - 20}, {kCentre - 52, kHead + 40},
                  {kCentre - 64, kHead + 30}},
                 hair);
  if (look.hood != 0) {
    // The point falls forward over the brow; the trim runs along the edge
    // that frames the face.
    canvas.polygon({{kCentre - 72, kHead + 84}, {kCentre - 80, kHead + 10}, {kCentre - 58, kHead - 52},
                    {kCentre - 10, kHead - 74}, {kCentre + 84, kHead - 98}, {kCentre + 66, kHead - 50},
                    {kCentre + 70, kHead - 26}, {kCentre - 40, kHead - 22}, {kCentre - 44, kHead + 40},
                    {kCentre - 50, kHead + 84}},
                   look.hood);
    canvas.limb({kCentre - 40, kHead - 24}, {kCentre + 70, kHead - 28}, 7, look.hoodTrim);
    canvas.limb({kCentre - 40, kHead - 22}, {kCentre - 46, kHead + 82}, 7, look.hoodTrim);
  }
  canvas.shadeDrawn(0.35, 91);
  // The eyes, looking right, under their brows; the nose and the mouth.
  for (const double x : {kCentre + 2, kCentre + 38}) {
    canvas.ellipse(x, kHead + 8, 12, 9, 0xFFFFFF);
    canvas.disc({x + 4, kHead + 9}, 7, eyes);
    canvas.disc({x + 5, kHead + 10}, 3.5, 0x202030);
    canvas.disc({x + 2, kHead + 6}, 2, 0xFFFFFF);
    canvas.limb({x - 11, kHead - 8}, {x + 10, kHead - 11}, 3, Shade(hair, 0.6));
  }
  canvas.line({kCentre + 24, kHead + 18}, {kCentre + 29, kHead + 32}, Shade(kSkin, 0.7));
  canvas.line({kCentre + 29, kHead + 32}, {kCentre + 24, kHead + 33}, Shade(kSkin, 0.7));
  canvas.limb({kCentre + 12, kHead + 46}, {kCentre + 32, kHead + 45}, 3, 0xB05060);
  canvas.outline(0x201820);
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
  // The heroine's face: the gunner's in the common folder, the caster's,
  // hooded as she plays, in the edition folder, which the third character
  // reads first (the swordsman's talks never show this speaker).
  WriteFile(context, "data/common/graphic/talk/rina.bmp", EncodeBmp(Face({0xE05070, 0x3050A0, 0x4070C0})));
  WriteFile(context, "data/graphic/talk/rina.bmp",
            EncodeBmp(Face({0xE8D488, 0xC8DCF0, 0x3890D0, 0xE4EEF8, 0x3890D0})));
  WriteFile(context, "data/common/graphic/talk/ombrea.bmp", EncodeBmp(Face({0x403070, 0x302838, 0x9040A0})));
  WriteFile(context, "data/common/graphic/talk/guardian.bmp", EncodeBmp(Face({0x90A0B0, 0x705020, 0x408060})));
  WriteFile(context, "data/common/graphic/system/talkwin.bmp", EncodeBmp(TalkWindow()));
  WriteFile(context, "data/common/sound/talk_chime.wav", EncodeWav(Blip(0.3, 880.0, 1320.0, false), 1, kEffectRate));
  WriteFile(context, "data/common/sound/talk_hit.wav", EncodeWav(Blip(0.2, 220.0, 110.0, true), 1, kEffectRate));
}

}  // namespace

YMB_SAMPLE_STEP("talk", WriteTalkSamples);

}  // namespace sample
