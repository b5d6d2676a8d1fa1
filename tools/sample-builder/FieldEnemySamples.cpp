// The field enemies' sample data: a sheet for every built-in field kind at its
// frame size, each cell labelled with its row and column so a wrong cell
// shows; short distinct tones for the sounds they play; and stage 4,
// "stage004.dat", one long room that crosses every terrain the kinds need
// (a floor run with walls and ledges, a ladder shaft, a deep pool, a low
// ceiling and open air), with every placeable kind once and checkpoints
// between the stretches.
#include <string>
#include <vector>

#include "LabelFont.h"
#include "SampleStep.h"
#include "SoundSynth.h"
#include "StageLayout.h"
#include "world/map/StageFileWriter.h"

namespace sample {

namespace {

using YMB::StageFile::Image;

struct EnemySheet {
  const char* name;  // under "data/common/graphic/enemy/"
  int cellWidth;
  int cellHeight;
  int rows;
  int columns;
  std::uint32_t colour;
};

constexpr EnemySheet kSheets[] = {
    {"e200", 64, 64, 3, 3, 0x70A040},    {"e210", 96, 128, 2, 2, 0xA07040},  {"e220", 32, 32, 1, 2, 0x909090},
    {"e230", 32, 32, 2, 4, 0x8080E0},    {"e240", 96, 64, 2, 3, 0x40A0A0},   {"e250", 96, 96, 3, 3, 0xA04040},
    {"e260", 64, 64, 1, 1, 0x60A060},    {"e2600", 32, 32, 2, 3, 0xC0C040},  {"e270", 64, 64, 2, 9, 0xA08050},
    {"e280", 64, 64, 1, 4, 0x807060},    {"e2800", 32, 32, 1, 3, 0xB0B0B0},  {"e290", 32, 32, 2, 3, 0x6060C0},
    {"e300", 64, 64, 3, 3, 0x40C0C0},    {"e310", 32, 32, 1, 3, 0xC06060},   {"e3100", 32, 32, 1, 4, 0x6060F0},
    {"e320", 96, 192, 1, 3, 0x4080C0},   {"e330", 64, 64, 2, 2, 0xA0A040},   {"e340", 96, 96, 2, 2, 0x60C080},
    {"e350", 64, 96, 2, 3, 0xC080C0},    {"e360", 64, 64, 2, 3, 0x80A0E0},   {"e3600", 32, 32, 1, 1, 0x404040},
    {"e370", 64, 64, 2, 3, 0xB06030},    {"e380", 64, 64, 1, 3, 0x70B0B0},   {"e390", 64, 64, 1, 2, 0xE0C060},
    {"e410", 64, 64, 4, 3, 0x9060A0},    {"e420", 64, 64, 2, 3, 0x507090},   {"e430", 96, 128, 1, 1, 0x808080},
    {"e440", 32, 32, 2, 2, 0xC0A080},    {"e450", 96, 32, 1, 3, 0x80C040},   {"e460", 64, 64, 3, 3, 0xA0C0A0},
    {"e470", 64, 64, 2, 2, 0xC07070},    {"e480", 64, 64, 1, 4, 0xE08040},   {"e490", 64, 64, 2, 2, 0x70C070},
    {"e500", 64, 64, 2, 2, 0xC0C0C0},    {"e510", 64, 64, 2, 3, 0x6090E0},   {"e5100", 48, 48, 3, 2, 0x909060},
    {"e520", 64, 64, 2, 3, 0x90B060},    {"e530", 128, 128, 1, 2, 0x7050A0}, {"e540", 64, 64, 1, 3, 0x607080},
    {"e550", 96, 96, 3, 3, 0xB09030},
};

// A cell: a body inset from the edges and its "row column" label.
Picture Sheet(const EnemySheet& sheet) {
  Picture picture(sheet.cellWidth * sheet.columns, sheet.cellHeight * sheet.rows, 0x000000);
  const int scale = sheet.cellWidth >= 64 ? 2 : 1;
  for (int row = 0; row < sheet.rows; ++row) {
    for (int column = 0; column < sheet.columns; ++column) {
      const int x = column * sheet.cellWidth;
      const int y = row * sheet.cellHeight;
      picture.fillRect(x + 2, y + 2, sheet.cellWidth - 4, sheet.cellHeight - 4, sheet.colour);
      DrawFrame(picture, x + 1, y + 1, sheet.cellWidth - 2, sheet.cellHeight - 2, 0xFFFFFF);
      const std::string label = std::to_string(row) + " " + std::to_string(column);
      DrawLabel(picture, x + 4, y + 4, label, 0x101010, scale);
    }
  }
  return picture;
}

struct SoundTone {
  const char* name;
  double seconds;
  double fromHz;
  double toHz;
  bool square;
};

constexpr SoundTone kTones[] = {
    {"s001", 0.08, 1400.0, 900.0, true},  {"j001", 0.12, 300.0, 700.0, false}, {"g001", 0.10, 200.0, 90.0, true},
    {"burn", 0.20, 500.0, 350.0, true},   {"bom_set", 0.10, 800.0, 800.0, false}, {"s003", 0.18, 160.0, 60.0, true},
};

// Stage 4: one room ten screens wide, 16 rows; the floor on row 13.
constexpr int kWidth = 200;
constexpr int kHeight = 16;
constexpr int kFloor = 13;
constexpr std::int32_t kWall = 1;
constexpr std::int32_t kLadder = 3;
constexpr std::int32_t kLadderTop = 4;
constexpr std::int32_t kWater = 9;
constexpr std::int32_t kWallChip = 1;
constexpr std::int32_t kLadderChip = 10002;
constexpr std::int32_t kAnimatedWater = -100000;
constexpr std::int32_t kCheckpoint = 190;

void Solid(Image& image, int column0, int row0, int columns, int rows, std::int32_t code, std::int32_t chip) {
  for (int row = row0; row < row0 + rows; ++row) {
    for (int column = column0; column < column0 + columns; ++column) {
      image.at(0, column, row) = code;
      image.at(1, column, row) = chip;
    }
  }
}

// A built-in enemy in the object layer: its kind and facing (0 left, 1 right).
void Place(Image& image, int column, int row, int kind, int way) { image.at(3, column, row) = kind + way; }

// Placed standing on the floor: `cells` tall.
void OnFloor(Image& image, int column, int cells, int kind) { Place(image, column, kFloor - cells, kind, 0); }

Image Stage4() {
  Image image = Image::Blank(kWidth, kHeight);
  image.startX = 0;
  image.startY = 32;
  image.chipSet = 1;
  Solid(image, 0, 0, kWidth, kHeight, kWall, kWallChip);
  Solid(image, 0, 1, kWidth, kFloor - 1, 0, 0);

  // The floor run: walls and ledges among the walkers and guns.
  OnFloor(image, 22, 2, 200);
  OnFloor(image, 26, 4, 210);
  OnFloor(image, 30, 1, 220);
  OnFloor(image, 34, 2, 240);
  OnFloor(image, 38, 3, 250);
  OnFloor(image, 42, 2, 260);
  OnFloor(image, 46, 2, 270);
  OnFloor(image, 50, 2, 280);
  Solid(image, 55, kFloor - 3, 2, 3, kWall, kWallChip);
  Place(image, 54, kFloor - 3, 290, 0);  // on the wall's face
  OnFloor(image, 59, 1, 310);
  Solid(image, 64, kFloor - 3, 6, 1, kWall, kWallChip);  // a ledge
  Place(image, 65, kFloor - 6, 340, 0);
  OnFloor(image, 72, 2, 370);
  OnFloor(image, 76, 2, 380);
  OnFloor(image, 80, 2, 460);
  OnFloor(image, 84, 2, 470);
  OnFloor(image, 88, 2, 480);
  OnFloor(image, 91, 2, 520);
  OnFloor(image, 94, 4, 530);
  OnFloor(image, 99, 2, 540);
  OnFloor(image, 103, 3, 550);
  image.at(3, 106, kFloor - 2) = kCheckpoint;

  // The ladder shaft up to a ledge, with its two climbers.
  Solid(image, 112, kFloor - 8, 8, 1, kWall, kWallChip);
  Solid(image, 111, kFloor - 8, 1, 1, kLadderTop, kLadderChip);
  Solid(image, 111, kFloor - 7, 1, 7, kLadder, kLadderChip);
  OnFloor(image, 108, 2, 490);
  Place(image, 115, kFloor - 10, 500, 0);

  // A pool sunk two rows into the floor under a column of water, with the
  // leaper in the column, a swimmer in the pool and the stone dropper above.
  Solid(image, 124, kFloor, 12, 2, kWater, 0);
  Solid(image, 126, 4, 3, kFloor - 4, kWater, 0);
  for (int row = 4; row < kFloor + 2; ++row) {
    for (int column = 124; column < 136; ++column)
      if (image.at(0, column, row) == kWater) image.at(4, column, row) = kAnimatedWater;
  }
  Place(image, 126, kFloor - 1, 320, 0);
  Place(image, 131, kFloor, 300, 0);
  Place(image, 133, 3, 510, 0);
  image.at(3, 140, kFloor - 2) = kCheckpoint;

  // The low ceiling.
  Solid(image, 144, 1, 22, 5, kWall, kWallChip);
  Place(image, 148, 6, 410, 0);
  Place(image, 154, 6, 420, 0);
  Place(image, 160, 6, 430, 0);
  image.at(3, 168, kFloor - 2) = kCheckpoint;

  // Open air.
  Place(image, 172, 5, 230, 0);
  Place(image, 177, 4, 350, 0);
  Place(image, 182, 3, 360, 0);
  Place(image, 186, 7, 440, 0);
  Place(image, 191, 8, 450, 0);
  return image;
}

void WriteFieldEnemySamples(const Context& context) {
  for (const EnemySheet& sheet : kSheets) {
    WriteFile(context, std::string("data/common/graphic/enemy/") + sheet.name + ".bmp", EncodeBmp(Sheet(sheet)));
  }
  for (const SoundTone& tone : kTones) {
    WriteFile(context, std::string("data/common/sound/") + tone.name + ".wav",
              EncodeWav(Blip(tone.seconds, tone.fromHz, tone.toHz, tone.square), 1, 22050));
  }
  const std::vector<std::uint8_t> stage = YMB::StageFile::Encode(Stage4());
  for (const char* folder : {"data/common/stage/", "data/stage_p/", "data/stage/"})
    WriteFile(context, std::string(folder) + "stage004.dat", stage);
}

}  // namespace

// One room; p1 its start, p2 the floor run, p3 the ladder shaft and the pool,
// pb open air past the low ceiling (each the view's first column less one,
// and the top row). The player drops in from above the view, so no point
// starts under the low ceiling.
std::string Stage4Points() { return "4,field,-1,-1,19,-1,103,-1,167,-1\n"; }

YMB_SAMPLE_STEP("field-enemies", WriteFieldEnemySamples);

}  // namespace sample
