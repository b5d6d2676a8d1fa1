// The mid-bosses' sample pictures: a sheet per piece at its frame size, drawn
// as its family's creature, and a damage sheet beside it in a harsher colour (shown instead of a blink after a hit); and the gunner's
// shot sound.
#include <string>

#include "SampleStep.h"
#include "SoundSynth.h"
#include "figures/Creatures.h"

namespace sample {
namespace {

struct MidBossSheet {
  const char* name;  // under "data/common/graphic/enemy/"
  int cellWidth;
  int cellHeight;
  int rows;
  int columns;
  std::uint32_t colour;
  Family family;
};

constexpr MidBossSheet kSheets[] = {
    {"e1000", 224, 256, 2, 3, 0x607088, Family::Machine},  {"e1000_2", 128, 32, 4, 1, 0x90A0C0, Family::Platform},
    {"e1010_2", 128, 224, 1, 3, 0x508060, Family::Beast},  {"e1010", 128, 224, 1, 2, 0x60A070, Family::Beast},
    {"e1010_head", 96, 64, 1, 3, 0x70B080, Family::Fish},  {"e1010_body", 64, 64, 1, 1, 0x488858, Family::Rock},
    {"e1060", 256, 256, 2, 2, 0x806050, Family::Bug},      {"e1070", 96, 48, 1, 3, 0xA08060, Family::Bug},
};
constexpr std::uint32_t kDamageColour = 0xE04040;

// The bodies are bosses (crowned and armoured); the small pieces plain.
Picture Sheet(const MidBossSheet& sheet, std::uint32_t colour) {
  if (sheet.cellWidth >= 128 && sheet.cellHeight >= 128)
    return BossSheet(sheet.family, colour, sheet.cellWidth, sheet.cellHeight, sheet.rows, sheet.columns);
  return CreatureSheet(sheet.family, colour, sheet.cellWidth, sheet.cellHeight, sheet.rows, sheet.columns);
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
