// The story scenes' figures: the portraits of the bosses the openings bring
// on, the crane, the opening room's chip strip and the two voices it plays,
// and the ending's pictures, staff plates and name lines. The figures are
// their family's creature at their frame sizes, on the transparent colour;
// plates carry their file's name and a numbered line every 32 pixels.
#include <cctype>
#include <cstdio>
#include <iterator>
#include <string>

#include "LabelFont.h"
#include "SampleStep.h"
#include "SoundSynth.h"
#include "figures/Canvas.h"
#include "figures/Creatures.h"

namespace sample {
namespace {

struct FigureSheet {
  const char* name;  // under "enemy/" of both picture folders
  int cellSize;
  int rows;
  int columns;
  std::uint32_t tint;
  Family family;
  bool boss;  // crowned and armoured
  int cellHeight = 0;  // 0: square cells
};

constexpr FigureSheet kSheets[] = {
    {"boss_yvorde", 128, 6, 4, 0x6040A0, Family::Swordsman, true},
    {"boss_gundhalm", 128, 6, 4, 0x806030, Family::Machine, true},
    {"boss_ostrik", 96, 6, 4, 0x308060, Family::Bird, true},
    {"boss_wirsk", 96, 6, 4, 0x803050, Family::Beast, true},
    {"crane", 96, 2, 4, 0x707070, Family::Machine, false},
    {"boss_hosvek", 128, 6, 4, 0x405080, Family::Knight, true},
    // The companions who stand by in the epilogues are figures, not bosses.
    {"boss_ysa", 96, 6, 4, 0x904070, Family::Caster, false},
    {"boss_welmira_op", 96, 6, 4, 0x709040, Family::Caster, false},
    // The group's leader seen as a vision in its opening: a tall figure.
    {"vd_vis", 160, 6, 4, 0x5030A0, Family::Caster, true, 224},
};

// A plate: a tinted block with its name and numbered lines.
Picture Plate(int width, int height, std::uint32_t tint, std::string name) {
  // The label font has capitals only.
  for (char& letter : name) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  Picture picture(width, height, kTransparent);
  picture.fillRect(2, 2, width - 4, height - 4, tint);
  for (int line = 0; line * 32 < height; ++line)
    DrawLabel(picture, 8, 32 * line + 10, name + " " + std::to_string(line), 0xF0F0E0, 2);
  return picture;
}

void WriteEndingPictures(const Context& context) {
  const std::string ed = "data/common/graphic/ed/";
  for (int number = 2; number <= 13; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d", number);
    WriteFile(context, ed + name + ".bmp", EncodeBmp(Plate(640, 512, 0x304860, std::string("ED ") + name)));
    WriteFile(context, ed + "text" + name + ".bmp", EncodeBmp(Plate(360, 480, 0x483050, std::string("TEXT ") + name)));
  }
  // The staff-roll lines: one 32-pixel row per member of a family.
  for (const char* line : {"name_cast", "name_graphic", "name_sound", "name_music", "name_st", "name_you",
                           "name_design"})
    WriteFile(context, ed + line + ".bmp", EncodeBmp(Plate(384, 320, 0x305030, line)));
  WriteFile(context, ed + "text_st.bmp", EncodeBmp(Plate(512, 512, 0x503030, "TEXT ST")));
  for (const char* plate : {"text", "name", "presented"})
    WriteFile(context, ed + plate + ".bmp", EncodeBmp(Plate(640, 480, 0x404040, plate)));
}

// Stage 10's boss sheet is cut two ways: every reader takes 128-pixel cells,
// but the first character's boss presentation takes 96-pixel frames from
// the same picture, row 5, columns 0 to 2 (pixels 0..288 across, 480..576
// down: falling, landing, standing). The band 512..576 is seen by both: it
// is the top half of the 128-pixel row 4, whose cells 0 to 2 show the boss
// thrown, landed and (for a few frames) standing. So the three small
// figures are row 4's figures too, each standing on its frame's floor and
// lying whole inside one 128-pixel cell: the first two at x 32 and 128 (64
// wide), the last squeezed into 256..288, the part of its frame that row 4's
// third cell holds. Row 3 keeps its figures in its upper 96 pixels, clear
// of the band's top.
constexpr int kSmallFrame = 96;
constexpr int kSmallFrameRow = 5;
constexpr int kSmallFigure = 64;

struct SmallFigure {
  int left;
  int width;
};
constexpr SmallFigure kSmallFigures[] = {{32, 64}, {128, 64}, {256, 32}};

void KeepSmallFramesWhole(Picture& picture, const FigureSheet& sheet) {
  const int cell = sheet.cellSize;
  const int rowThree = 3 * cell;
  picture.fillRect(0, rowThree, picture.width, 2 * cell, kTransparent);
  for (int column = 0; column < sheet.columns; ++column) {
    const int left = column * cell;
    Canvas upper(picture, left + (cell - kSmallFrame) / 2, rowThree, kSmallFrame, kSmallFrame);
    DrawBoss(upper, sheet.family, sheet.tint, column, 3);
  }
  const int floor = (kSmallFrameRow + 1) * kSmallFrame;
  for (int column = 0; column < static_cast<int>(std::size(kSmallFigures)); ++column) {
    const SmallFigure& figure = kSmallFigures[column];
    Canvas canvas(picture, figure.left, floor - kSmallFigure, figure.width, kSmallFigure);
    DrawBoss(canvas, sheet.family, sheet.tint, column, kSmallFrameRow);
  }
}

Picture Sheet(const FigureSheet& sheet) {
  const int width = sheet.cellSize;
  const int height = sheet.cellHeight > 0 ? sheet.cellHeight : sheet.cellSize;
  Picture picture = sheet.boss ? BossSheet(sheet.family, sheet.tint, width, height, sheet.rows, sheet.columns)
                               : CreatureSheet(sheet.family, sheet.tint, width, height, sheet.rows, sheet.columns);
  if (std::string(sheet.name) == "boss_yvorde") KeepSmallFramesWhole(picture, sheet);
  return picture;
}

void WriteEventFigureSamples(const Context& context) {
  for (const FigureSheet& sheet : kSheets) {
    const std::vector<std::uint8_t> bytes = EncodeBmp(Sheet(sheet));
    // The other characters' openings take the "data/graphic" twin first.
    for (const char* folder : {"data/common/graphic/enemy/", "data/graphic/enemy/"})
      WriteFile(context, std::string(folder) + sheet.name + ".bmp", bytes);
  }
  Picture room(640, 480, kTransparent);
  room.fillRect(0, 384, 640, 96, 0x504838);
  for (int x = 0; x < 640; x += 32) room.fillRect(x, 384, 2, 96, 0x302818);
  DrawLabel(room, 8, 392, "op/room_chip.bmp", 0xF0E0C0, 2);
  WriteFile(context, "data/common/graphic/op/room_chip.bmp", EncodeBmp(room));
  for (const char* voice : {"data/voice/ysa/02.wav", "data/voice/ysa/05.wav"})
    WriteFile(context, voice, EncodeWav(Blip(0.3, 520, 390, false), 1, 22050));
  WriteEndingPictures(context);
}

}  // namespace

YMB_SAMPLE_STEP("65-event-figures", WriteEventFigureSamples);

}  // namespace sample
