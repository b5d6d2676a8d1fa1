// Trial room 103, "stage103.dat": what the stage draws that no stage of the
// game shows. Two one-screen rooms side by side behind rock, a third under
// the second, and a row of three joined rooms beyond:
//   p1  the chip room: clouds drifting under the ceiling, crystals glowing
//       by the left wall, a conveyor belt running across the floor and a
//       pool of magma sunk into it that throws sparks, all animated chips of
//       the map; the far, near and front pictures flicker (pictures 302,
//       303 and 304: a foundry's gears, its girders and chains, and soot
//       and embers in front, whose light wavers as a fire's does); bunting
//       (Enemy_s31060) hangs under the ceiling and shows in turn a string of
//       pennants repeated across, a chain repeated down, and a lantern it
//       draws by its own hand in warm light, which sends a gleam over the
//       screen (Shot_s31061);
//   p2  the shaft room: a far picture fixed to the screen (picture 880) and
//       shifted down by the room's code 800, with a hole in the floor; the
//       player who drops through it slides down into the room below, whose
//       code 801 takes the shift away, so the picture's rows slide with it;
//   p3  the outer rooms and the yard: three rooms in a row under the sky, the
//       first two with no near picture (their middle command names none),
//       the third with pillars, and needles lining its floor. A player who
//       dies there starts again in the first outer room, and walking into the
//       second shows no pillars sliding in, as before the death.
#include <cmath>
#include <cstdint>
#include <string>

#include "SampleStep.h"
#include "SoundSynth.h"
#include "StageBackdrops.h"
#include "StageCells.h"
#include "StageLayout.h"
#include "stage-file-writer/StageFileWriter.h"

namespace sample {
namespace {

using YMB::StageFile::Image;

constexpr int kRoomColumns = 20;
constexpr int kRoomRows = 16;
constexpr int kFloor = 13;  // rows 13 to 15 of a room are floor
constexpr int kChipRoom = 1;
constexpr int kShaftRoom = 41;
constexpr int kOuterRooms = kShaftRoom + kRoomColumns + 1;
constexpr int kRowRooms = 3;  // the row: two outer rooms, then the yard
constexpr int kWidth = kOuterRooms + kRowRooms * kRoomColumns + 1;
constexpr int kHeight = 2 * kRoomRows;
constexpr std::int32_t kSpace = 0;
constexpr std::int32_t kNeedle = 2;
constexpr std::int32_t kMagma = 22;
constexpr std::int32_t kOWall = 101;
constexpr std::int32_t kBunting = 31060;
constexpr std::int32_t kNeedleChip = 10003;

// An animated chip: group g, frame offset f.
constexpr std::int32_t Animated(int group, int frame) { return -(group * 10000 + frame); }
constexpr int kClouds = 1;
constexpr int kMagmaGroup = 19;
constexpr int kBelts = 27;
constexpr int kCrystals = 31;

// A background command at the layer's own rate: an effect code and a picture.
constexpr std::int32_t Command(int code, int graphic) { return -(code * 1000 + graphic); }
constexpr int kFlickerFar = 302;
constexpr int kFlickerNear = 303;
constexpr int kFlickerFront = 304;
constexpr int kFixedFar = 880;

void Hollow(Image& image, int column, int row) {
  Solid(image, column, row + 1, kRoomColumns, kFloor - 1, kSpace, 0);
  // The scroll stops beside the room, in the row above it (row 0 on top).
  const int stopRow = row == 0 ? 0 : row - 1;
  image.at(0, column - 1, stopRow) = kOWall;
  image.at(0, column + kRoomColumns, stopRow) = kOWall;
}

// A room's background commands, in its cells and the rock beside it: the
// view's top-left cell, which reads them, lies in the rock at the room's
// left.
void Commands(Image& image, int column, int row, std::int32_t far, std::int32_t near, std::int32_t front) {
  for (int r = row; r < row + kRoomRows; ++r) {
    for (int c = column - 1; c <= column + kRoomColumns; ++c) {
      image.at(5, c, r) = far;
      image.at(6, c, r) = near;
      image.at(7, c, r) = front;
    }
  }
}

void ChipRoom(Image& image) {
  const int c = kChipRoom;
  Hollow(image, c, 0);
  // Clouds under the ceiling, right of the bunting's chain.
  for (int column = c + 9; column < c + 18; ++column) {
    image.at(1, column, 3) = Animated(kClouds, column % 2);
    image.at(1, column, 4) = Animated(kClouds + 1, column % 2);
  }
  // Crystals grown on the floor by the left wall.
  for (int row = 9; row < kFloor; ++row) {
    image.at(2, c, row) = Animated(kCrystals, 0);
    image.at(2, c + 1, row) = Animated(kCrystals + 1, 0);
  }
  // The belt across the floor's top row, left of the player's start.
  for (int column = c + 2; column < c + 8; ++column) image.at(1, column, kFloor) = Animated(kBelts, 0);
  // The magma pool, two rows deep in the floor right of the start.
  for (int column = c + 14; column < c + 19; ++column) {
    for (int row = kFloor; row < kFloor + 2; ++row) {
      image.at(0, column, row) = kMagma;
      image.at(1, column, row) = Animated(kMagmaGroup + row - kFloor, 0);
    }
  }
  image.at(3, c + 2, 1) = kBunting;
  Commands(image, c, 0, Command(0, kFlickerFar), Command(0, kFlickerNear), Command(0, kFlickerFront));
}

void ShaftRooms(Image& image) {
  const int c = kShaftRoom;
  Hollow(image, c, 0);
  Hollow(image, c, kRoomRows);
  // The hole: two columns open from the upper room's floor through the
  // lower room's ceiling.
  Solid(image, c + 14, kFloor, 2, kRoomRows - kFloor + 1, kSpace, 0);
  const std::int32_t near = Command(0, StagePillarsGraphic(kBorrowedBackdrop));
  Commands(image, c, 0, Command(800, kFixedFar), near, 0);
  Commands(image, c, kRoomRows, Command(801, kFixedFar), near, 0);
}

// A layer's number is read from the room's command; a command that names
// no picture keeps the number it had, so the outer rooms show no near picture
// as long as no room before them named one: at the stage's start, and
// again at a restart. The yard's pillars are met only by walking in, and
// the walk from a restart into the second outer room, whose command also names
// none, must not bring them along.
void OuterRoomsAndYard(Image& image) {
  const int c = kOuterRooms;
  Solid(image, c, 1, kRowRooms * kRoomColumns, kFloor - 1, kSpace, 0);
  const std::int32_t far = Command(0, StageSkyGraphic(kBorrowedBackdrop));
  for (int room = 0; room < kRowRooms; ++room) {
    const int left = c + room * kRoomColumns;
    // Each room one screen: scroll stops in its first and last columns.
    image.at(0, left, 0) = kOWall;
    image.at(0, left + kRoomColumns - 1, 0) = kOWall;
    const bool yard = room == kRowRooms - 1;
    const std::int32_t near = yard ? Command(0, StagePillarsGraphic(kBorrowedBackdrop)) : 0;
    for (int r = 0; r < kRoomRows; ++r) {
      for (int column = left; column < left + kRoomColumns; ++column) {
        image.at(5, column, r) = far;
        image.at(6, column, r) = near;
        image.at(7, column, r) = 0;
      }
    }
  }
  // The yard's floor is needles beyond its first few steps.
  const int yard = c + (kRowRooms - 1) * kRoomColumns;
  Solid(image, yard + 5, kFloor, kRoomColumns - 6, 1, kNeedle, kNeedleChip);
}

Image DrawTrialStage() {
  // The view on the chip room, the player dropping in at its middle.
  Image image = RockStage(kWidth, kHeight);
  ChipRoom(image);
  ShaftRooms(image);
  OuterRoomsAndYard(image);
  return image;
}

// A backdrop picture whose light wavers: `glow` lit from below.
Picture Firelit(const Picture& base, std::uint32_t glow) {
  Picture lit = base;
  for (int y = 0; y < lit.height; ++y) {
    const double weight = 0.45 * y / lit.height;
    for (int x = 0; x < lit.width; ++x) {
      std::uint32_t& pixel = lit.at(x, y);
      if (pixel == 0) continue;  // the transparent colour stays so
      std::uint32_t mixed = 0;
      for (int shift = 0; shift <= 16; shift += 8) {
        const double a = (pixel >> shift) & 0xFF;
        const double b = (glow >> shift) & 0xFF;
        mixed |= static_cast<std::uint32_t>(a + (b - a) * weight) << shift;
      }
      lit.at(x, y) = mixed == 0 ? 0x010101 : mixed;
    }
  }
  return lit;
}

// The front picture: soot drifting under the ceiling and embers rising
// through the room, on the transparent black, so that it hides nothing
// the player must see.
Picture FrontSmoke() {
  Picture smoke(640, 480, 0);
  for (int x = 0; x < smoke.width; ++x) {
    const double t = 2.0 * 3.14159265358979 * x / smoke.width;
    const int edge = 44 + static_cast<int>(14 * std::sin(3 * t) + 8 * std::sin(7 * t + 1.0));
    for (int y = 0; y < edge; ++y) {
      const double shade = 1.0 - static_cast<double>(y) / edge;
      const auto red = static_cast<std::uint32_t>(40 + 50 * shade);
      const auto green = static_cast<std::uint32_t>(18 + 20 * shade);
      smoke.at(x, y) = (red << 16) | (green << 8) | 0x0C;
    }
  }
  // Embers: a fixed scatter, brighter higher up.
  std::uint32_t seed = 103;
  for (int k = 0; k < 90; ++k) {
    seed = seed * 1103515245u + 12345u;
    const int x = static_cast<int>((seed >> 8) % 636);
    seed = seed * 1103515245u + 12345u;
    const int y = 70 + static_cast<int>((seed >> 8) % 300);
    smoke.fillRect(x, y, 2, 2, y < 200 ? 0xFFD060 : 0xF08030);
  }
  return smoke;
}

// The bunting's cells, 32 x 32 on the transparent black: a pennant hung from
// its cord, a chain link and a lantern.
Picture BuntingSheet() {
  Picture sheet(96, 32, 0);
  for (int x = 0; x < 32; ++x) sheet.fillRect(x, 2, 1, 2, 0x8A6A3A);
  for (int y = 4; y < 26; ++y) {
    const int half = 13 - (y - 4) * 13 / 22;
    sheet.fillRect(16 - half, y, 2 * half, 1, y < 8 ? 0xF0E060 : 0xD03030);
  }
  for (int y = 0; y < 32; ++y) {
    for (int x = 32; x < 64; ++x) {
      const double dx = (x - 48) / 7.0;
      const double dy = (y - 16) / 15.0;
      const double r = std::sqrt(dx * dx + dy * dy);
      if (r > 0.7 && r < 1.0) sheet.at(x, y) = r < 0.82 ? 0xC8C8D0 : 0x707078;
    }
  }
  sheet.fillRect(64 + 12, 0, 8, 4, 0x505050);
  sheet.fillRect(64 + 6, 4, 20, 3, 0x303030);
  sheet.fillRect(64 + 8, 7, 16, 20, 0xF0B040);
  sheet.fillRect(64 + 11, 10, 10, 14, 0xFFF0A0);
  sheet.fillRect(64 + 6, 27, 20, 3, 0x303030);
  return sheet;
}

// The gleam the lantern sends over the screen: a soft band of light.
Picture GleamPicture() {
  Picture gleam(128, 64, 0);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 128; ++x) {
      const double d = std::abs((x - 2 * y + 64) / 40.0);
      if (d >= 1.0) continue;
      const auto v = static_cast<std::uint32_t>(120 * (1.0 - d));
      gleam.at(x, y) = (v << 16) | ((v * 9 / 10) << 8) | (v / 2);
    }
  }
  return gleam;
}

void WriteDrawTrialStage(const Context& context) {
  const std::vector<std::uint8_t> stage = YMB::StageFile::Encode(DrawTrialStage());
  WriteStageFile(context, "stage103.dat", stage);
  const std::string bg = "data/common/graphic/bg/bg";
  const Backdrop works = PaintScenery(Scenery::Works);
  WriteFile(context, bg + std::to_string(kFlickerFar) + ".bmp", EncodeBmp(Firelit(works.far, 0xFF8020)));
  WriteFile(context, bg + std::to_string(kFlickerNear) + ".bmp", EncodeBmp(Firelit(works.near, 0xFFA040)));
  WriteFile(context, bg + std::to_string(kFlickerFront) + ".bmp", EncodeBmp(FrontSmoke()));
  WriteFile(context, bg + std::to_string(kFixedFar) + ".bmp", EncodeBmp(PaintScenery(Scenery::Hall).far));
  WriteFile(context, "data/graphic/enemy/e31060.bmp", EncodeBmp(BuntingSheet()));
  WriteFile(context, "data/graphic/shot/s31061.bmp", EncodeBmp(GleamPicture()));
  WriteRoomPiece(context, "stage103", {0, 3, 7, 10, 7, 3});
}

}  // namespace

// p1 the chip room (the map's start), p2 the shaft room, p3 the first outer room.
std::string DrawTrialPoints() {
  return "103,drawing,-1,-1," + std::to_string(kShaftRoom - 1) + ",-1," + std::to_string(kOuterRooms - 1) +
         ",-1,-1,-1\n";
}

YMB_SAMPLE_STEP("stage-103-drawing", WriteDrawTrialStage);

}  // namespace sample
