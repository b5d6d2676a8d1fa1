// The replay list's and the save screen's pictures, each with its heading
// and the buttons it takes (the rows and the name entry are the screen's
// own words), the stage window's frame and its shade.
#include <string>

#include "LabelFont.h"
#include "SampleStep.h"
#include "figures/Canvas.h"
#include "figures/ScreenArt.h"

namespace sample {
namespace {

void Write(const Context& context, const std::string& path, const Picture& picture) {
  WriteFile(context, path, EncodeBmp(picture));
}

// The shade over the replay's stage window, at the window's open size: it
// dims every stage row but the chosen one, which the window scrolls to 112
// pixels below the times' top (screen y 229 to 257), and frames that row.
Picture StageWindowShade() {
  constexpr int kWidth = 480, kHeight = 296;
  constexpr int kBandTop = 229 - 95, kBandHeight = 28, kBandLeft = 28, kBandWidth = 424;
  Picture shade(kWidth, kHeight, 0x101010);
  shade.fillRect(kBandLeft, kBandTop, kBandWidth, kBandHeight, kTransparent);
  DrawFrame(shade, kBandLeft - 2, kBandTop - 2, kBandWidth + 4, kBandHeight + 4, 0xF0E0A0);
  DrawFrame(shade, kBandLeft - 1, kBandTop - 1, kBandWidth + 2, kBandHeight + 2, 0xF0E0A0);
  return shade;
}

// The stage window's frame, stretched over the list as the window opens.
Picture StageWindowFrame() {
  Picture frame(64, 64, 0x303048);
  for (int y = 0; y < 64; y += 4) frame.fillRect(0, y, 64, 1, 0x383854);
  DrawFrame(frame, 1, 1, 62, 62, 0xF0F0F0);
  return frame;
}

struct Screen {
  const char* heading;
  const char* help[2];
};

constexpr Screen kList = {"REPLAY", {"OK: A REPLAY, THEN A STAGE", "CANCEL: BACK TO THE TITLE"}};
constexpr Screen kSave = {"SAVE REPLAY", {"OK: CHOOSE A SLOT - TYPE A NAME", "START: DONE  CANCEL: BACK"}};

// The list picture with its heading and help above the rows' panel (which
// starts at y 68), clear of the corner where F1 writes the frame rate.
Picture WithWords(Picture picture, const Screen& screen, std::uint32_t light) {
  DrawLabel(picture, 56, kLabelTop, screen.heading, light, 5);
  for (int line = 0; line < 2; ++line) {
    const std::string text = screen.help[line];
    DrawLabel(picture, 584 - LabelWidth(text, 2), kLabelTop + 2 + 14 * line, text, 0xF0F0F0, 2);
  }
  return picture;
}

void BuildReplayScreens(const Context& context) {
  const std::string common = "data/common/graphic/system/";
  const std::string edition = "data/graphic/system/";
  // The rows are white for the first two characters and dark grey for the
  // third; the file name is white for the second and dark red otherwise.
  Write(context, common + "replay01.bmp", WithWords(ListScreen(0x302040, 0xC0A0E0, false, true), kList, 0xE0C8F8));
  Write(context, common + "replay02.bmp", WithWords(ListScreen(0x402030, 0xE0A0C0, false, true), kSave, 0xF8C8E0));
  Write(context, edition + "replay01_g.bmp", WithWords(ListScreen(0x204030, 0xA0E0C0, false, false), kList, 0xC8F8E0));
  Write(context, edition + "replay02_g.bmp", WithWords(ListScreen(0x304020, 0xC0E0A0, false, false), kSave, 0xE0F8C8));
  Write(context, edition + "replay01.bmp", WithWords(ListScreen(0x203040, 0xA0C0E0, true, true), kList, 0xC8E0F8));
  Write(context, edition + "replay02.bmp", WithWords(ListScreen(0x204040, 0xA0E0E0, true, true), kSave, 0xC8F8F8));
  Write(context, common + "replay_win.bmp", StageWindowFrame());
  Write(context, common + "replay_black.bmp", StageWindowShade());
}

}  // namespace
}  // namespace sample

YMB_SAMPLE_STEP("64-replay-screens", sample::BuildReplayScreens);
