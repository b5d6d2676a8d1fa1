// The items' pictures (one cell per animation column, rows as the item table
// gives them), their two sounds of their own and the new-weapon music.
#include <string>

#include "SampleStep.h"
#include "SoundSynth.h"

namespace sample {
namespace {

constexpr int kEffectRate = 22050;

// A sheet of `columns` x `rows` cells of `cell` pixels: each cell a framed
// square whose inner colour steps with the column, so animation shows.
Picture ItemSheet(int cell, int columns, int rows, std::uint32_t colour) {
  Picture picture(cell * columns, cell * rows, 0x000000);  // the kit's transparent colour
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      const int x = column * cell;
      const int y = row * cell;
      picture.fillRect(x + cell / 4, y + cell / 4, cell / 2, cell / 2, 0x202020);
      const std::uint32_t shade = colour + static_cast<std::uint32_t>(column * 0x101010 + row * 0x300000);
      picture.fillRect(x + cell / 4 + 2, y + cell / 4 + 2, cell / 2 - 4, cell / 2 - 4, shade);
    }
  return picture;
}

void BuildItems(const Context& context) {
  const struct {
    const char* name;
    int cell, columns, rows;
    std::uint32_t colour;
  } sheets[] = {
      {"item_wibbe", 64, 2, 1, 0x40a0e0}, {"item_life2", 64, 2, 1, 0xe06080}, {"item_lb", 32, 2, 1, 0xe04040},
      {"item_weapon", 32, 2, 2, 0x40c040}, {"item_coin", 32, 4, 1, 0xc0a020}, {"item_point", 32, 2, 1, 0xa040c0},
  };
  for (const auto& sheet : sheets)
    WriteFile(context, std::string("data/common/graphic/system/") + sheet.name + ".bmp",
              EncodeBmp(ItemSheet(sheet.cell, sheet.columns, sheet.rows, sheet.colour)));

  WriteFile(context, "data/common/sound/coin.wav", EncodeWav(Blip(0.10, 1800, 2600, true), 1, kEffectRate));
  WriteFile(context, "data/common/sound/score.wav", EncodeWav(Blip(0.12, 900, 1800, false), 1, kEffectRate));
  // Played once when the special item is taken.
  WriteMusic(context, "new_item", Arpeggio({0, 4, 7, 12, 16, 19, 24, 19}, 0.2, 1), 0);
}

}  // namespace
}  // namespace sample

YMB_SAMPLE_STEP("35-items", sample::BuildItems);
