// The boss doors: "shutter.bmp", a 32 x 128 steel door that closes
// downwards, and "shutter_up.bmp", its 128 x 32 twin that closes sideways
// over a passage. The drawing cuts either at any length from its top-left,
// so both are even slats from end to end, with no edge that a cut would
// lose.
#include <string>

#include "SampleStep.h"
#include "figures/Canvas.h"

namespace sample {
namespace {

constexpr int kWidth = 32;
constexpr int kLength = 128;
constexpr int kSlat = 8;
constexpr std::uint32_t kSteel = 0x8890A0;

// The door standing: slats across, each lit on top and shadowed below,
// between two darker rails with rivets.
Picture Door() {
  Picture picture(kWidth, kLength, kTransparent);
  for (int y = 0; y < kLength; ++y) {
    const int inSlat = y % kSlat;
    double light = 1.0 - 0.06 * inSlat;
    if (inSlat == 0) light = 1.35;
    if (inSlat == kSlat - 1) light = 0.45;
    for (int x = 0; x < kWidth; ++x) {
      const bool rail = x < 3 || x >= kWidth - 3;
      const double edge = rail ? 0.6 : 1.0;
      picture.at(x, y) = Shade(kSteel, (light * edge) * (0.92 + 0.12 * Grain(x, y, 11)));
    }
    // A rivet on each rail every other slat.
    if (inSlat == kSlat / 2 && y / kSlat % 2 == 0) {
      picture.at(1, y) = 0xD8E0F0;
      picture.at(kWidth - 2, y) = 0xD8E0F0;
    }
  }
  return picture;
}

// The same door turned a quarter: slats run down, rails along the top and
// bottom.
Picture Sideways(const Picture& door) {
  Picture picture(kLength, kWidth, kTransparent);
  for (int y = 0; y < kWidth; ++y) {
    for (int x = 0; x < kLength; ++x) picture.at(x, y) = door.pixels[static_cast<std::size_t>(x) * kWidth + y];
  }
  return picture;
}

void WriteShutters(const Context& context) {
  const std::string chips = "data/common/graphic/mapchip/";
  const Picture door = Door();
  WriteFile(context, chips + "shutter.bmp", EncodeBmp(door));
  WriteFile(context, chips + "shutter_up.bmp", EncodeBmp(Sideways(door)));
}

}  // namespace
}  // namespace sample

YMB_SAMPLE_STEP("39-shutters", sample::WriteShutters);
