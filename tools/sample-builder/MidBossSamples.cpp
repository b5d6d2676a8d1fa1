// The mid-bosses' sample pictures: a sheet per piece at its frame size, each
// cell labelled with its row and column, and a damage sheet beside it in a
// harsher colour (shown instead of a blink after a hit); and the gunner's
// shot sound.
#include <string>

#include "LabelFont.h"
#include "SampleStep.h"
#include "SoundSynth.h"

namespace sample {
namespace {

struct MidBossSheet {
  const char* name;  // under "data/common/graphic/enemy/"
  int cellWidth;
  int cellHeight;
  int rows;
  int columns;
  std::uint32_t colour;
};

constexpr MidBossSheet kSheets[] = {
    {"e1000", 224, 256, 2, 3, 0x607088},      {"e1000_2", 128, 32, 4, 1, 0x90A0C0},
    {"e1010_2", 128, 224, 1, 3, 0x508060},    {"e1010", 128, 224, 1, 2, 0x60A070},
    {"e1010_head", 96, 64, 1, 3, 0x70B080},   {"e1010_body", 64, 64, 1, 1, 0x488858},
    {"e1060", 256, 256, 2, 2, 0x806050},      {"e1070", 96, 48, 1, 3, 0xA08060},
};
constexpr std::uint32_t kDamageColour = 0xE04040;

Picture Sheet(const MidBossSheet& sheet, std::uint32_t colour) {
  Picture picture(sheet.cellWidth * sheet.columns, sheet.cellHeight * sheet.rows, 0x000000);
  const int scale = sheet.cellWidth >= 96 ? 2 : 1;
  for (int row = 0; row < sheet.rows; ++row) {
    for (int column = 0; column < sheet.columns; ++column) {
      const int x = column * sheet.cellWidth;
      const int y = row * sheet.cellHeight;
      picture.fillRect(x + 2, y + 2, sheet.cellWidth - 4, sheet.cellHeight - 4, colour);
      DrawFrame(picture, x + 1, y + 1, sheet.cellWidth - 2, sheet.cellHeight - 2, 0xFFFFFF);
      DrawLabel(picture, x + 4, y + 4, std::to_string(row) + " " + std::to_string(column), 0x101010, scale);
    }
  }
  return picture;
}

void WriteMidBossSamples(const Context& context) {
  const std::string folder = "data/common/graphic/enemy/";
  for (const MidBossSheet& sheet : kSheets) {
    WriteFile(context, folder + sheet.name + ".bmp", EncodeBmp(Sheet(sheet, sheet.colour)));
    // The body's damage image serves both of its pictures.
    if (std::string(sheet.name) == "e1010_2") continue;
    WriteFile(context, folder + sheet.name + "_d.bmp", EncodeBmp(Sheet(sheet, kDamageColour)));
  }
  WriteFile(context, "data/common/sound/shot_bis.wav", EncodeWav(Blip(0.10, 1800.0, 1100.0, true), 1, 22050));
}

}  // namespace

YMB_SAMPLE_STEP("mid-bosses", WriteMidBossSamples);

}  // namespace sample
