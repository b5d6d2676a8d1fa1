// Trial stage 96, "stage096.dat": the background effect codes. A row of
// one-screen rooms, each closed by scroll stops, so walking right through
// them starts a room transition at every screen's edge; the room's
// background commands (long, middle and short layer, over the borrowed
// backdrop's pictures) carry one effect code each, so the transition into a room applies its
// codes for the room being entered and the transition's end applies them for
// the room in view. The start room's codes also run at READY. Every code the
// game handles is met once, in the order of kRooms; the last room's long
// command has none, which resets the room gimmicks.
//
// The pictures some codes load by name are the sample's own sceneries under
// those names; code 1 acts only on graphic 340, which the start room's short
// command shows.
#include <cstdint>
#include <string>
#include <vector>

#include "SampleStep.h"
#include "StageBackdrops.h"
#include "StageCells.h"
#include "stage-file-writer/StageFileWriter.h"

namespace sample {
namespace {

using YMB::StageFile::Image;

constexpr int kRoomColumns = 20;
constexpr int kRoomRows = 16;
// Under the rooms, rock the view never shows, holding one cell of boss 10300:
// the stage loads its resources, for code 699 to release.
constexpr int kRows = 2 * kRoomRows;
constexpr int kFloorRow = 13;
constexpr std::int32_t kBoss = 10300;
constexpr std::int32_t kWall = 1;
constexpr std::int32_t kOWall = 101;
constexpr std::int32_t kWallChip = 1;
constexpr int kCandleGraphic = 340;

// The effect codes of each room's long, middle and short command; 0 is none
// (the long layer's none resets the room gimmicks).
struct RoomCodes {
  int longCode;
  int middleCode;
  int shortCode;
};

constexpr RoomCodes kRooms[] = {
    {202, 360, 1},    // the start: snow (mode 2), the music stopped for talk013 and the player at x 64; candles
    {96, 600, 101},   // stars; fog, into the next room too; sparks
    {97, 601, 103},   // lights; fog in this room only; brighter sparks
    {98, 602, 104},   // stars; the fog gone; no sparks
    {99, 105, 199},   // lights and the middle-long layer; sparks again
    {800, 610, 102},  // the long layer shifted by 16; flames along the top; the fire's mode 5
    {801, 611, 200},  // the shift 0; flames lower down
    {0, 804, 806},    // (a room reset) torches from the left; the blaze
    {0, 805, 660},    // (a room reset) torches from the right
    {100, 393, 396},  // the fire
    {140, 394, 397},  // the fire with its cruel pictures; the kind-109 field
    {300, 395, 398},  // the blaze
    {301, 399, 400},  // the blaze rising
    {650, 401, 297},  // rain
    {651, 298, 850},  // the rain ends; the kind-110 field (mode 2)
    {652, 299, 599},  // rain with its cruel picture
    {700, 160, 500},  // rain, the long layer shifted by 64; the slide anchored left
    {701, 260, 501},  // the rain eased; the slide anchored right
    {702, 460, 502},  // rain again; the slide stopped, the cloud band
    {704, 540, 699},  // the rain fades, the shift kept; the second far picture; the boss resources released
    {703, 560, 201},  // the rain ends, and the shift; the cruel pictures; snow (mode 1)
    {705, 640, 760},  // light rain; the long layer's cruel picture
    {802, 851, 940},  // the shift 128 and its anchor, the anchor dropped
    {803, 852, 0},    // the shift 256; another far picture, anchored at 362 with its fade
    {0, 840, 901},    // (a room reset) the shift 0 anchored at 362; the time limit
    {0, 0, 0},        // (a room reset) the time limit stopped
};
constexpr int kRoomCount = static_cast<int>(std::size(kRooms));

// A background command: rate 0 (the layer's own divisor), mode 0.
constexpr std::int32_t Command(int code, int graphic) { return -(code * 1000 + graphic); }

Image EffectCodeStage() {
  const int width = kRoomCount * kRoomColumns;
  Image image = Image::Blank(width, kRows);
  image.chipSet = 1;
  // The view starts on the first room, the player dropping in at its middle.
  image.startX = 0;
  image.startY = 0;
  Solid(image, 0, 0, width, 1, kWall, kWallChip);
  Solid(image, 0, kFloorRow, width, kRows - kFloorRow, kWall, kWallChip);
  image.at(3, width / 2, kRows - 1) = kBoss;
  Solid(image, 0, 1, 1, kFloorRow - 1, kWall, kWallChip);
  Solid(image, width - 1, 1, 1, kFloorRow - 1, kWall, kWallChip);
  for (int room = 0; room < kRoomCount; ++room) {
    const int left = room * kRoomColumns;
    // Each room is one screen: scroll stops in its first and last columns.
    image.at(0, left, 0) = kOWall;
    image.at(0, left + kRoomColumns - 1, 0) = kOWall;
    // The room's commands in every one of its cells: the view's top-left
    // cell, wherever the view stands in the room, reads them. The start
    // room's name the pictures; the others keep them (graphic 0), so what a
    // code loads stays in view, except that a room reset's long command
    // (which must not be 0, the empty cell) names the far picture again.
    const RoomCodes& codes = kRooms[room];
    const bool start = room == 0;
    const bool reset = codes.longCode == 0;
    const std::int32_t longCommand = Command(codes.longCode, start || reset ? StageSkyGraphic(kBorrowedBackdrop) : 0);
    const std::int32_t middleCommand = Command(codes.middleCode, start ? StagePillarsGraphic(kBorrowedBackdrop) : 0);
    const std::int32_t shortCommand = Command(codes.shortCode, start ? kCandleGraphic : 0);
    for (int row = 0; row < kRoomRows; ++row) {
      for (int column = left; column < left + kRoomColumns; ++column) {
        image.at(5, column, row) = longCommand;
        image.at(6, column, row) = middleCommand;
        image.at(7, column, row) = shortCommand;
      }
    }
  }
  return image;
}

// The pictures the codes load by name: sceneries of the other stages, far
// ones for the long layer, near ones for the middle and short layers.
struct NamedPicture {
  const char* path;
  Scenery scenery;
  bool far;
};

constexpr NamedPicture kNamedPictures[] = {
    {"data/common/graphic/bg/bg340.bmp", Scenery::Tower, false},
    {"data/common/graphic/bg/bg307_cruel.bmp", Scenery::Glacier, true},
    {"data/common/graphic/effect/short_ice.bmp", Scenery::Glacier, false},
    {"data/common/graphic/bg/bg919_cruel.bmp", Scenery::Inferno, true},
    {"data/common/graphic/bg/bg851.bmp", Scenery::CloudSea, true},
    {"data/common/graphic/bg/bg934_cruel.bmp", Scenery::Keep, true},
    {"data/common/graphic/bg/bg467_cruel.bmp", Scenery::Keep, false},
    {"data/common/graphic/bg/bg934.bmp", Scenery::Hall, false},
    {"data/common/graphic/bg/bg069_cruel.bmp", Scenery::Storm, true},
    {"data/common/graphic/bg/bg926_cruel.bmp", Scenery::SeaGate, true},
    {"data/common/graphic/bg/bg087_cruel.bmp", Scenery::DesertRuins, true},
    {"data/common/graphic/bg/bg099_cruel.bmp", Scenery::Brambles, true},
};

void WriteEffectCodeStage(const Context& context) {
  const std::vector<std::uint8_t> stage = YMB::StageFile::Encode(EffectCodeStage());
  WriteStageFile(context, "stage096.dat", stage);
  for (const NamedPicture& named : kNamedPictures) {
    const Backdrop backdrop = PaintScenery(named.scenery);
    WriteFile(context, named.path, EncodeBmp(named.far ? backdrop.far : backdrop.near));
  }
}

}  // namespace
}  // namespace sample

YMB_SAMPLE_STEP("stage-096-effect-codes", sample::WriteEffectCodeStage);
