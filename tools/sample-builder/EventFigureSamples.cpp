// The story scenes' figures: the portraits of the bosses the openings bring
// on, the crane, the two voices the opening plays, and the ending's
// pictures, captions and name lines. The figures are
// their family's creature at their frame sizes, on the transparent colour;
// the boss parade's pictures are paintings of each boss in its place;
// captions and staff-roll lines are lines of words, one a row.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "LabelFont.h"
#include "SampleStep.h"
#include "SoundSynth.h"
#include "figures/Canvas.h"
#include "figures/Creatures.h"
#include "figures/StageBosses.h"
#include "figures/StoryPainting.h"
#include "figures/StoryPictures.h"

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

// The bosses the decision screen presents are the ones their stages fight.
constexpr FigureSheet kSheets[] = {
    {"boss_yvorde", 128, 6, 4, StageBoss(10).colour, StageBoss(10).family, true},
    {"boss_gundhalm", 128, 6, 4, StageBoss(12).colour, StageBoss(12).family, true},
    {"boss_ostrik", 96, 6, 4, StageBoss(11).colour, StageBoss(11).family, true},
    {"boss_wirsk", 96, 6, 4, StageBoss(13).colour, StageBoss(13).family, true},
    {"crane", 96, 2, 4, 0x707070, Family::Machine, false},
    {"boss_hosvek", 128, 6, 4, StageBoss(2).colour, StageBoss(2).family, true},
    // The companions who stand by in the epilogues are figures, not bosses.
    {"boss_ysa", 96, 6, 4, 0x904070, Family::Caster, false},
    {"boss_welmira_op", 96, 6, 4, 0x709040, Family::Caster, false},
    // The group's leader seen as a vision in its opening: a tall figure.
    {"vd_vis", 160, 6, 4, 0x5030A0, Family::Caster, true, 224},
};

// Lines of words on the transparent colour, one centred line a row of
// `rowHeight` pixels, each with a dark shadow so it reads over any picture.
// The scenes cut one row per caption.
Picture Caption(int width, int height, int rowHeight, int scale, std::uint32_t colour, int centredIn,
                const std::vector<std::string>& lines) {
  Picture picture(width, height, kTransparent);
  for (std::size_t row = 0; row < lines.size() && static_cast<int>(row + 1) * rowHeight <= height; ++row) {
    const std::string& text = lines[row];
    const int x = std::max(0, (centredIn - LabelWidth(text, scale)) / 2);
    const int y = static_cast<int>(row) * rowHeight + (rowHeight - 5 * scale) / 2;
    DrawLabel(picture, x + 1, y + 1, text, 0x202020, scale);
    DrawLabel(picture, x, y, text, colour, scale);
  }
  return picture;
}

// The second epilogue's closing lines, one a 32-pixel row of a sheet 440
// wide, each centred in the left or the right half. The first two
// characters see a new line rise under the last while that one still
// stands, so lines that follow each other sit in opposite halves and never
// write over each other; the second character's lines, which scroll 100
// pixels right of the centre, still fit the screen at this width.
struct ClosingLine {
  std::string text;
  bool right;
};

Picture ClosingLines(std::uint32_t colour, const std::vector<ClosingLine>& lines) {
  constexpr int kSheetWidth = 440;
  Picture picture(kSheetWidth, 480, kTransparent);
  for (std::size_t row = 0; row < lines.size(); ++row)
    RimmedWords(picture, lines[row].right ? kSheetWidth * 3 / 4 : kSheetWidth / 4, static_cast<int>(row) * 32 + 8,
                lines[row].text, colour, 3);
  return picture;
}

// The letters of the closing lettering, one a 32-pixel cell, in two rows of
// twenty. The lettering shows the first eleven of the top row (a gap after
// the ninth) and the first nine of the lower one, 14 pixels apart; it stays
// until START, so under the lower row's letters a small line says so, cut
// into 14-pixel slices, one to each of the nine cells, which the lettering
// lays side by side again.
Picture Lettering(const std::string& first, const std::string& second, const std::string& below) {
  constexpr int kPitch = 14, kLowerCells = 9, kLineScale = 2;
  Picture picture(640, 64, kTransparent);
  const std::string rows[] = {first, second};
  for (int row = 0; row < 2; ++row)
    for (std::size_t column = 0; column < rows[row].size() && column < 20; ++column)
      DrawLabel(picture, 32 * static_cast<int>(column) + 10, 32 * row + (row == 0 ? 8 : 3),
                std::string(1, rows[row][column]), 0xF0E0A0, 3);
  // The line, centred under the lower row's letters (each 9 pixels wide at
  // 10 pixels into its cell), then sliced: pixel x of it goes to cell x / 14.
  const int lettersWidth = kPitch * (static_cast<int>(second.size()) - 1) + 9;
  Picture line(kPitch * (kLowerCells - 1) + 32, 5 * kLineScale, kTransparent);
  DrawLabel(line, 10 + (lettersWidth - LabelWidth(below, kLineScale)) / 2, 0, below, 0xF8F8F8, kLineScale);
  for (int x = 0; x < line.width; ++x) {
    const int cell = std::min(kLowerCells - 1, x / kPitch);
    for (int y = 0; y < line.height; ++y)
      if (line.at(x, y) != kTransparent) picture.at(32 * cell + x - kPitch * cell, 32 + 21 + y) = line.at(x, y);
  }
  return picture;
}

// The staff roll's people: one heading and its names per family.
struct CreditLines {
  const char* file;
  std::vector<std::string> lines;
};

void WriteEndingPictures(const Context& context) {
  const std::string ed = "data/common/graphic/ed/";
  for (int number = 2; number <= 13; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d", number);
    WriteFile(context, ed + name + ".bmp", EncodeBmp(BossPainting(number)));
    // The boss's caption: the first ending cuts 24-pixel rows 256 wide from
    // the left, so each line is centred in those columns; the second shows
    // the whole 360 x 480 picture.
    const std::string stage = std::to_string(number);
    WriteFile(context, ed + "text" + name + ".bmp",
              EncodeBmp(Caption(360, 480, 24, 2, 0xF0E8D0, 256,
                                {"THE BOSS OF STAGE " + stage, "FOUGHT TO THE LAST", "AND FELL AT LAST.",
                                 "STAGE " + stage + " IS AT PEACE.", "ITS ROADS ARE OPEN", "TO EVERY TRAVELLER."})));
  }
  // Each section's names under the heading text_st gives it (the staff
  // roll's order: cast, design, graphics, sound, music, thanks).
  const CreditLines credits[] = {
      {"name_cast", {"THE GUNNER", "THE SWORDSMAN", "THE CASTER", "THE COMPANION", "THE BOSSES"}},
      {"name_design", {"STAGE LAYOUT", "ENEMY PLACING", "BOSS FIGHTS", "MENUS", "STORY"}},
      {"name_graphic", {"THE SAMPLE BUILDER", "PIXEL SHEETS", "BACKDROPS"}},
      {"name_sound", {"THE SAMPLE BUILDER", "BLIPS AND NOISE"}},
      {"name_music", {"THE SAMPLE BUILDER", "SHORT ARPEGGIOS"}},
      {"name_st", {"STAGE 1 TO 9", "STAGE 10 TO 13", "STAGE 14 TO 17", "THE OPENING HALL", "THE BOSS ROOMS",
                   "THE MAPS", "THE FLIGHT", "THE ENDING"}},
      {"name_you", {"AND YOU", "THANK YOU FOR PLAYING"}},
  };
  for (const CreditLines& credit : credits)
    WriteFile(context, ed + credit.file + ".bmp", EncodeBmp(Caption(384, 320, 32, 3, 0xF0F0E0, 384, credit.lines)));
  WriteFile(context, ed + "text_st.bmp",
            EncodeBmp(Caption(512, 512, 32, 3, 0xF0D090, 512,
                              {"CAST", "GRAPHICS", "SOUND", "MUSIC", "SPECIAL THANKS", "DESIGN", "STAFF",
                               "THE YMB SAMPLE GAME", "THE END"})));
  // The second epilogue's closing lines: its story and who it was about.
  WriteFile(context, ed + "text.bmp",
            EncodeBmp(ClosingLines(0xF8F0E0, {{"THE CASTLE FELL.", false},
                                              {"THE STORM PASSED.", true},
                                              {"ROADS OPEN AGAIN.", true},
                                              {"BELLS RING AGAIN.", false},
                                              {"THE WAY HOME.", false}})));
  WriteFile(context, ed + "name.bmp",
            EncodeBmp(ClosingLines(0xC0E0F8, {{"- THE TRAVELLERS -", false}, {"- COMPANIONS -", false}})));
  WriteFile(context, ed + "presented.bmp", EncodeBmp(Lettering("PRESENTEDBY", "YMB TEAM", "PRESS START")));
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
  for (const char* voice : {"data/voice/ysa/02.wav", "data/voice/ysa/05.wav"})
    WriteFile(context, voice, EncodeWav(Blip(0.3, 520, 390, false), 1, 22050));
  WriteEndingPictures(context);
}

}  // namespace

YMB_SAMPLE_STEP("65-event-figures", WriteEventFigureSamples);

}  // namespace sample
