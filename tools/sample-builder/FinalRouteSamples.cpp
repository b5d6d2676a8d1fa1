// The figures the final part's route shows around stages 14 to 17: the
// final part's opening (its ship, its messenger and the rising shot), the
// epilogues' flying figure, the second character's cliff, its figure and
// its lights, the bosses who parade through the ending, and the second
// character's ending pictures. Each a sheet of labelled cells at the size
// its figure is drawn. The step runs early, so a
// step that draws a finer picture of the same figure later replaces it.
#include <string>

#include "LabelFont.h"
#include "SampleStep.h"
#include "SoundSynth.h"

namespace sample {
namespace {

struct FigureSheet {
  const char* path;  // under "data/common/graphic/"
  int cellWidth;
  int cellHeight;
  int rows;
  int columns;
  std::uint32_t colour;
  const char* label;
};

// The parading bosses and the epilogue's figure take poses from any of
// their ten rows; the opening's pieces animate along one row.
constexpr FigureSheet kSheets[] = {
    {"enemy/event_zerla_ufo.bmp", 96, 96, 1, 4, 0x707890, "SHIP"},
    {"enemy/demo_yeldra.bmp", 96, 96, 1, 4, 0xB070C0, "HERALD"},
    {"op/event_ostrik_shot.bmp", 128, 256, 1, 1, 0xE0E0A0, "SHOT"},
    {"enemy/e12500.bmp", 96, 96, 10, 8, 0xC0A0E0, "12500"},
    {"enemy/e10400.bmp", 96, 96, 10, 8, 0x60A0C0, "10400"},
    {"enemy/e10500.bmp", 96, 96, 10, 8, 0xC0C060, "10500"},
    {"enemy/e10700.bmp", 96, 96, 10, 8, 0xC06060, "10700"},
    {"enemy/e10900.bmp", 96, 96, 10, 8, 0x6060C0, "10900"},
    {"ed/cliff_pirwen.bmp", 96, 96, 1, 3, 0x60C0A0, "FIGURE"},
    {"ed/ed_flight.bmp", 64, 64, 1, 2, 0xF0F0C0, "LIGHT"},
};

// A cell: a body inset from the edges, the figure's name and the cell's
// row and column.
Picture Cells(const FigureSheet& sheet) {
  Picture picture(sheet.cellWidth * sheet.columns, sheet.cellHeight * sheet.rows, 0x000000);
  for (int row = 0; row < sheet.rows; ++row) {
    for (int column = 0; column < sheet.columns; ++column) {
      const int x = column * sheet.cellWidth;
      const int y = row * sheet.cellHeight;
      picture.fillRect(x + 4, y + 4, sheet.cellWidth - 8, sheet.cellHeight - 8, sheet.colour);
      DrawFrame(picture, x + 3, y + 3, sheet.cellWidth - 6, sheet.cellHeight - 6, 0xFFFFFF);
      DrawLabel(picture, x + 8, y + 8, sheet.label, 0x101010, 1);
      DrawLabel(picture, x + 8, y + 20, std::to_string(row) + " " + std::to_string(column), 0x101010, 1);
    }
  }
  return picture;
}

// The second character's cliff: night sky over a rock edge at the left.
Picture Cliff() {
  Picture picture(640, 480, 0x101830);
  picture.fillRect(0, 200, 220, 280, 0x403830);
  picture.fillRect(220, 260, 60, 220, 0x403830);
  DrawLabel(picture, 360, 40, "CLIFF", 0xE0E0F0, 4);
  return picture;
}

// A whole-screen panel of one colour with its name.
Picture Panel(std::uint32_t colour, const std::string& label) {
  Picture picture(640, 480, colour);
  DrawFrame(picture, 8, 8, 624, 464, 0xF0F0F0);
  DrawLabel(picture, 40, 40, label, 0xF0F0F0, 4);
  return picture;
}

void WriteFinalRouteSamples(const Context& context) {
  for (const FigureSheet& sheet : kSheets)
    WriteFile(context, std::string("data/common/graphic/") + sheet.path, EncodeBmp(Cells(sheet)));
  WriteFile(context, "data/common/graphic/ed/cliff.bmp", EncodeBmp(Cliff()));
  // The second character's ending: eight pictures and four more.
  for (int n = 1; n <= 8; ++n) {
    const std::string number = "0" + std::to_string(n);
    WriteFile(context, "data/common/graphic/ed/p_ed" + number + ".bmp",
              EncodeBmp(Panel(0x203040 + 0x080400u * static_cast<std::uint32_t>(n), "ENDING " + number)));
  }
  for (int n = 1; n <= 4; ++n) {
    const std::string number = "0" + std::to_string(n);
    WriteFile(context, "data/common/graphic/ed/p_edpic" + number + ".bmp",
              EncodeBmp(Panel(0x402030 + 0x040804u * static_cast<std::uint32_t>(n), "PICTURE " + number)));
  }
  WriteFile(context, "data/sound/enemy/ostrik_scup.wav", EncodeWav(Blip(0.3, 180.0, 520.0, false), 1, 22050));
}

}  // namespace

YMB_SAMPLE_STEP("05-final-route-figures", WriteFinalRouteSamples);

}  // namespace sample
