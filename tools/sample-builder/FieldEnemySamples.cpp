// The field enemies' sample data: a sheet for every built-in field kind at its
// frame size, drawn as its family's creature (the column steps the motion);
// short distinct tones for the sounds they play; and stage 4,
// "stage004.dat", one long room that crosses every terrain the kinds need
// (a floor run with walls and ledges, a ladder shaft, a deep pool, a low
// ceiling and open air), with every placeable kind once and checkpoints
// between the stretches, then a boss room with stage 1's boss.
#include <string>
#include <vector>

#include "SampleStep.h"
#include "SoundSynth.h"
#include "StageBackdrops.h"
#include "StageLayout.h"
#include "figures/Creatures.h"
#include "StageCells.h"
#include "stage-file-writer/StageFileWriter.h"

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
  Family family;
};

constexpr EnemySheet kSheets[] = {
    {"e200", 64, 64, 3, 3, 0x70A040, Family::Beast},    {"e210", 96, 128, 2, 2, 0xA07040, Family::Hopper},  {"e220", 32, 32, 1, 2, 0x909090, Family::Knight},
    {"e230", 32, 32, 2, 4, 0x8080E0, Family::Ghost},    {"e240", 96, 64, 2, 3, 0x40A0A0, Family::Turret},   {"e250", 96, 96, 3, 3, 0xA04040, Family::Soldier},
    {"e260", 64, 64, 1, 1, 0x60A060, Family::Soldier},    {"e2600", 32, 32, 2, 3, 0xC0C040, Family::Bug},  {"e270", 64, 64, 2, 9, 0xA08050, Family::Beast},
    {"e280", 64, 64, 1, 4, 0x807060, Family::Soldier},    {"e2800", 32, 32, 1, 3, 0xB0B0B0, Family::Rock},  {"e290", 32, 32, 2, 3, 0x6060C0, Family::Turret},
    {"e300", 64, 64, 3, 3, 0x40C0C0, Family::Fish},    {"e310", 32, 32, 1, 3, 0xC06060, Family::Beast},   {"e3100", 32, 32, 1, 4, 0x6060F0, Family::Bug},
    {"e320", 96, 192, 1, 3, 0x4080C0, Family::Fish},   {"e330", 64, 64, 2, 2, 0xA0A040, Family::Knight},   {"e340", 96, 96, 2, 2, 0x60C080, Family::Hopper},
    {"e350", 64, 96, 2, 3, 0xC080C0, Family::Bird},    {"e360", 64, 64, 2, 3, 0x80A0E0, Family::Bird},   {"e3600", 32, 32, 1, 1, 0x404040, Family::Rock},
    {"e370", 64, 64, 2, 3, 0xB06030, Family::Wheel},    {"e380", 64, 64, 1, 3, 0x70B0B0, Family::Plant},   {"e390", 64, 64, 1, 2, 0xE0C060, Family::Lantern},
    {"e410", 64, 64, 4, 3, 0x9060A0, Family::Bug},    {"e420", 64, 64, 2, 3, 0x507090, Family::Bird},   {"e430", 96, 128, 1, 1, 0x808080, Family::Block},
    {"e440", 32, 32, 2, 2, 0xC0A080, Family::Block},    {"e450", 96, 32, 1, 3, 0x80C040, Family::Platform},   {"e460", 64, 64, 3, 3, 0xA0C0A0, Family::Knight},
    {"e470", 64, 64, 2, 2, 0xC07070, Family::Soldier},    {"e480", 64, 64, 1, 4, 0xE08040, Family::Soldier},   {"e490", 64, 64, 2, 2, 0x70C070, Family::Bug},
    {"e500", 64, 64, 2, 2, 0xC0C0C0, Family::Bug},    {"e510", 64, 64, 2, 3, 0x6090E0, Family::Bird},   {"e5100", 48, 48, 3, 2, 0x909060, Family::Rock},
    {"e520", 64, 64, 2, 3, 0x90B060, Family::Beast},    {"e530", 128, 128, 1, 2, 0x7050A0, Family::Machine}, {"e540", 64, 64, 1, 3, 0x607080, Family::Turret},
    {"e550", 96, 96, 3, 3, 0xB09030, Family::Caster},
};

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
    {"mecha_crash", 0.30, 240.0, 70.0, true}, {"bubble_crash", 0.15, 900.0, 1500.0, false},
};

// Stage 4: one room ten screens wide and more, and a boss room of one screen,
// 16 rows; the floor on row 13. The open air ends a screen before the boss
// room, so the map no longer places its flyers once the boss room is in view.
// Past the boss room, a column of rock holds its far scroll stop, so the view
// stops at the room's end instead of following the player off the map.
constexpr int kFieldColumns = 216;
constexpr int kBossColumns = 20;
constexpr int kMapEnd = kFieldColumns + kBossColumns;
constexpr int kWidth = kMapEnd + 1;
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
constexpr std::int32_t kOWall = 101;
constexpr std::int32_t kSpace = 0;
constexpr std::int32_t kBossChip = 40008;
constexpr std::int32_t kStage1Boss = 30900;  // scripted, 128 pixels tall
constexpr int kEncounterColumn = 3;

// A built-in enemy in the object layer: its kind and facing (0 left, 1 right).
void Place(Image& image, int column, int row, int kind, int way) { image.at(3, column, row) = kind + way; }

// Placed standing on the floor: `cells` tall.
void OnFloor(Image& image, int column, int cells, int kind) { Place(image, column, kFloor - cells, kind, 0); }

Image Stage4() {
  Image image = Image::Blank(kWidth, kHeight);
  image.startX = 0;
  image.startY = 32;
  image.chipSet = 4;  // stage 1's chips in the stage's tint (TintedChipSamples.cpp)
  Solid(image, 0, 0, kWidth, kHeight, kWall, kWallChip);
  Solid(image, 0, 1, kMapEnd, kFloor - 1, 0, 0);

  // Behind the start, where a run to the right never goes: the companion
  // waits (kind 980), met by walking back left.
  Place(image, kEncounterColumn, kFloor - 1, 980, 0);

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

  // The boss room past a scroll stop: a step at its door over the boss's
  // low shots, and the boss,
  // which belongs to the room (a negative value), before the boss wall.
  Solid(image, kFieldColumns - 1, 0, 2, 1, kOWall, kWallChip);
  Solid(image, kFieldColumns + 1, kFloor - 2, 3, 2, kWall, kWallChip);
  image.at(3, kFieldColumns + 14, kFloor - 4) = -kStage1Boss;
  // The boss door drawn on the rock at the far end (a door column there
  // would hold a player who walked into it, with the rock behind).
  Solid(image, kMapEnd - 2, 1, 1, kFloor - 1, kSpace, kBossChip);
  Solid(image, kMapEnd - 1, 1, 1, kFloor - 1, kWall, kWallChip);
  Solid(image, kMapEnd, 0, 1, 1, kOWall, kWallChip);
  FillStageBackdrop(image, 4);
  return image;
}

void WriteFieldEnemySamples(const Context& context) {
  for (const EnemySheet& sheet : kSheets) {
    WriteFile(context, std::string("data/common/graphic/enemy/") + sheet.name + ".bmp", EncodeBmp(CreatureSheet(sheet.family, sheet.colour, sheet.cellWidth, sheet.cellHeight, sheet.rows, sheet.columns)));
  }
  for (const SoundTone& tone : kTones) {
    WriteFile(context, std::string("data/common/sound/") + tone.name + ".wav",
              EncodeWav(Blip(tone.seconds, tone.fromHz, tone.toHz, tone.square), 1, 22050));
  }
  const std::vector<std::uint8_t> stage = YMB::StageFile::Encode(Stage4());
  WriteStageFile(context, "stage004.dat", stage);
  WriteStageBackdrop(context, 4);
}

}  // namespace

// p1 the start, p2 the floor run, p3 the ladder shaft and the pool, pb the
// boss room (each the view's first column less one, and the top row). The
// player drops in from above the view, so no point starts under the low
// ceiling.
std::string Stage4Points() { return "4,field,-1,-1,19,-1,103,-1,215,-1\n"; }

YMB_SAMPLE_STEP("field-enemies", WriteFieldEnemySamples);

}  // namespace sample
