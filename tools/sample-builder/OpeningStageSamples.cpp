// Stage 0 of the sample game, the opening played in a stage: "stage000.dat",
// one hall two screens wide whose first cells place the opening's director
// (kind 17000). The director pans the view over the hall and later out past
// the map's left edge onto the bridge, whose pictures and music the opening
// scene's step writes ("op/bridge_chip.bmp", "op/bridge_long.bmp", "op").
// The hall has its own chip set, a long and a middle background and the
// stage's music.
#include <string>
#include <vector>

#include "SampleStep.h"
#include "SoundSynth.h"
#include "StageCells.h"
#include "figures/StoryPictures.h"
#include "stage-file-writer/StageFileWriter.h"

namespace sample {
namespace {

using YMB::StageFile::Image;

// Stage 0 starts from its header, with the view 16 pixels down: the floor's
// top row, row 13, shows at screen y 400, the line where the director puts
// the figures' feet (401) and where the player lands.
constexpr int kWidth = 40;
constexpr int kHeight = 17;
constexpr int kFloor = 13;
constexpr std::int32_t kWall = 1;
constexpr std::int32_t kFloorChip = 1;
constexpr std::int32_t kPillarChip = 2;
constexpr std::int32_t kDirector = 17000;
constexpr int kDirectorColumn = 2;
constexpr int kLongGraphic = 230;
constexpr int kMiddleGraphic = 231;
constexpr std::uint32_t kHallColour = 0x6A4A7A;
constexpr std::uint32_t kTransparent = 0x000000;

// A packed background command: rate tenths, layer mode, effect code, graphic.
// Rate tenths of two digits also mark the effect code as the kind of a
// scripted background object for the second and third player: the hall's
// 35 and 25 name object 0, which data/script/bg/Bg_s000.moss gives them.
constexpr std::int32_t Command(int rateTenths, int mode, int effect, int graphic) {
  return -(rateTenths * 10'000'000 + mode * 1'000'000 + effect * 1000 + graphic);
}

std::uint32_t Shade(std::uint32_t colour, int percent) {
  const auto channel = [&](int shift) {
    const int value = static_cast<int>((colour >> shift) & 0xFF) * percent / 100;
    return static_cast<std::uint32_t>(value > 255 ? 255 : value) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

Image Hall() {
  Image image = Image::Blank(kWidth, kHeight);
  image.startX = 0;
  image.startY = 32;
  image.chipSet = 0;
  Solid(image, 0, 0, kWidth, kHeight, kWall, kFloorChip);
  Solid(image, 0, 1, kWidth, kFloor - 1, 0, 0);
  // Pillars standing in the hall, drawn only (the figures walk past them).
  for (int column = 6; column < kWidth; column += 8)
    for (int row = 4; row < kFloor; ++row) image.at(1, column, row) = kPillarChip;
  image.at(3, kDirectorColumn, kFloor - 1) = kDirector;
  for (int row = 0; row < kHeight; ++row) {
    for (int column = 0; column < kWidth; ++column) {
      image.at(5, column, row) = Command(35, 0, 0, kLongGraphic);
      image.at(6, column, row) = Command(25, 0, 0, kMiddleGraphic);
      image.at(7, column, row) = -1;
    }
  }
  return image;
}

// The hall's chips: stone floor blocks (chip 1) and a pillar (chip 2), the
// rest of the 16 x 8 sheet plain stone.
Picture ChipSheet() {
  Picture sheet(16 * 32, 8 * 32, Shade(kHallColour, 60));
  for (int y = 0; y < sheet.height; y += 32)
    for (int x = 0; x < sheet.width; x += 32) {
      sheet.fillRect(x, y, 32, 2, Shade(kHallColour, 140));
      sheet.fillRect(x, y + 30, 32, 2, Shade(kHallColour, 30));
    }
  sheet.fillRect(2 * 32, 0, 32, 32, kTransparent);
  sheet.fillRect(2 * 32 + 8, 0, 16, 32, Shade(kHallColour, 110));
  sheet.fillRect(2 * 32 + 10, 0, 3, 32, Shade(kHallColour, 160));
  return sheet;
}

// The hall's far wall: dark stone with tall windows and a lit sconce
// between each two, under arches on pillars.
Picture HallWall() {
  Picture picture(1280, 480, Shade(kHallColour, 25));
  for (int x = 40; x < 1280; x += 160) {
    picture.fillRect(x, 60, 60, 200, Shade(kHallColour, 55));
    picture.fillRect(x + 28, 60, 4, 200, Shade(kHallColour, 20));
    picture.fillRect(x + 104, 200, 12, 6, Shade(kHallColour, 70));
    picture.fillRect(x + 107, 186, 6, 14, 0xF0B040);
    picture.fillRect(x + 109, 180, 2, 8, 0xFFE8A0);
    picture.fillRect(x + 74, 120, 20, 360, Shade(kHallColour, 45));
    picture.fillRect(x + 76, 120, 4, 360, Shade(kHallColour, 60));
  }
  picture.fillRect(0, 110, 1280, 16, Shade(kHallColour, 45));
  picture.fillRect(0, 110, 1280, 3, Shade(kHallColour, 65));
  return picture;
}

// The middle layer stands in front of the hall and, once the opening
// turns to the bridge, in front of the river too, where the hall's arches
// would stand in the water: it holds nothing, and the arches are the far
// wall's.
Picture EmptyMiddle() { return Picture(640, 480, kTransparent); }

void WriteOpeningStageSamples(const Context& context) {
  const std::vector<std::uint8_t> bytes = YMB::StageFile::Encode(Hall());
  WriteStageFile(context, "stage000.dat", bytes);
  WriteFile(context, "data/common/graphic/mapchip/mapchip000.bmp", EncodeBmp(ChipSheet()));
  WriteFile(context, "data/graphic/mapchip/transchip000.dat", OpaqueChipTable());
  WriteFile(context, "data/common/graphic/bg/bg" + std::to_string(kLongGraphic) + ".bmp", EncodeBmp(HallWall()));
  WriteFile(context, "data/common/graphic/bg/bg" + std::to_string(kMiddleGraphic) + ".bmp", EncodeBmp(EmptyMiddle()));
  WriteFile(context, "data/common/graphic/op/bridge_long.bmp", EncodeBmp(BridgeFar()));
  WriteMusic(context, "stage000", Arpeggio({0, 3, 7, 10, 7, 3}, 0.3, 2), 0);
}

}  // namespace

YMB_SAMPLE_STEP("67-opening-stage", WriteOpeningStageSamples);

}  // namespace sample
