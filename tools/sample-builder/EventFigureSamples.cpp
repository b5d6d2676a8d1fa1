// The opening scene's figures: the portraits of the bosses its director
// brings on, the crane, the room's chip strip and the two voices it plays.
// Sheets of numbered cells at the figures' frame sizes ("row column" in
// each cell, so a wrong pose shows), on the transparent colour.
#include <string>

#include "LabelFont.h"
#include "SampleStep.h"
#include "SoundSynth.h"

namespace sample {
namespace {

constexpr std::uint32_t kTransparent = 0x000000;

struct FigureSheet {
  const char* name;  // under "enemy/" of both picture folders
  int cellSize;
  int rows;
  int columns;
  std::uint32_t tint;
};

constexpr FigureSheet kSheets[] = {
    {"boss_yvorde", 128, 6, 4, 0x6040A0}, {"boss_gundhalm", 128, 6, 4, 0x806030}, {"boss_ostrik", 96, 6, 4, 0x308060},
    {"boss_wirsk", 96, 6, 4, 0x803050},   {"crane", 96, 2, 4, 0x707070},
};

Picture Sheet(const FigureSheet& sheet) {
  Picture picture(sheet.cellSize * sheet.columns, sheet.cellSize * sheet.rows, kTransparent);
  for (int row = 0; row < sheet.rows; ++row) {
    for (int column = 0; column < sheet.columns; ++column) {
      const int x = column * sheet.cellSize;
      const int y = row * sheet.cellSize;
      const int inset = sheet.cellSize / 8;
      picture.fillRect(x + inset, y + inset, sheet.cellSize - 2 * inset, sheet.cellSize - 2 * inset, sheet.tint);
      DrawLabel(picture, x + inset + 4, y + inset + 4, std::to_string(row) + " " + std::to_string(column), 0xF0F0F0, 2);
    }
  }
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
}

}  // namespace

YMB_SAMPLE_STEP("65-event-figures", WriteEventFigureSamples);

}  // namespace sample
