// The sample stage's scripted background objects: the pictures of the boss
// room's lantern and turning square (a one-quad model), and the commands
// that place both for the second and third player as the boss room is
// entered.
#include <string>

#include "SampleStep.h"
#include "StageLayout.h"

namespace sample {
namespace {

constexpr int kMiddleCommandLayer = 6;
constexpr int kShortCommandLayer = 7;

// A command that also places background object `kind` when its room is
// entered: the billions digit makes the stage load read the object's script
// header, the hundred-millions digit (the script mark) makes the command
// place it. The rate tenths then have two digits; the graphic stays.
constexpr std::int32_t PlacingCommand(int rateTenths, int kind, int graphic) {
  return -(1'100'000'000 + rateTenths * 10'000'000 + kind * 1000 + graphic);
}

constexpr int kLantern = 2;
constexpr int kTurner = 3;
// The middle layer keeps its rate and picture: rate tenths 14 reads as the
// divisor the boss room never uses (it is one screen wide, so its layers do
// not scroll); the short layer stays empty (graphic -1, written as 001).
constexpr std::int32_t kLanternCommand = PlacingCommand(4, kLantern, 12);
constexpr std::int32_t kTurnerCommand = PlacingCommand(0, kTurner, 1);

// Two cells of 32 x 48: the lantern dark, then lit.
Picture LanternPicture() {
  Picture picture(64, 48, 0x000000);
  for (int cell = 0; cell < 2; ++cell) {
    const int left = cell * 32;
    const std::uint32_t glow = cell == 0 ? 0x605030 : 0xFFD060;
    picture.fillRect(left + 14, 0, 4, 8, 0x404040);         // the hook
    picture.fillRect(left + 6, 8, 20, 4, 0x503018);         // the cap
    picture.fillRect(left + 8, 12, 16, 28, 0x503018);       // the frame
    picture.fillRect(left + 10, 14, 12, 24, glow);          // the flame's glass
    picture.fillRect(left + 6, 40, 20, 4, 0x503018);        // the base
  }
  return picture;
}

// A unit square around the origin, facing the viewer, in Wavefront's text form.
std::string TurnerModel() {
  return "# A unit square in the xy plane, seen from both sides.\n"
         "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\n"
         "f 1 2 3 4\nf 4 3 2 1\n";
}

void BuildBgObjectSamples(const Context& context) {
  WriteFile(context, "data/graphic/bg/bg002.bmp", EncodeBmp(LanternPicture()));
  WriteText(context, "data/model/bg003.obj", TurnerModel());
}

// A transition reads the commands one screen beyond the view's corner, so
// the way into the boss room reads them in the hall's right screen when the
// view has not quite reached the hall's end, and in the boss room itself when
// it has; the boss room's own also place both at a restart there. Event
// cells (positive values) stay.
void PlaceBgObjects(YMB::StageFile::Image& image, const StageLayout& layout) {
  const StageRoom& hall = layout.room("hall");
  const StageRoom& boss = layout.room("boss");
  const int first = hall.column + hall.columns - 20;
  const int last = boss.column + boss.columns;
  for (int row = boss.row; row < boss.row + boss.rows && row < image.height; ++row) {
    for (int column = first; column < last && column < image.width; ++column) {
      if (image.at(kMiddleCommandLayer, column, row) < 0) image.at(kMiddleCommandLayer, column, row) = kLanternCommand;
      if (image.at(kShortCommandLayer, column, row) < 0) image.at(kShortCommandLayer, column, row) = kTurnerCommand;
    }
  }
}

}  // namespace

YMB_STAGE_DECORATOR("bg-objects", PlaceBgObjects);

YMB_SAMPLE_STEP("62-bg-objects", BuildBgObjectSamples);

}  // namespace sample
