// Pictures the story scenes load that no stage writes: the bosses of the
// ending's parade that no sample stage fights, the first epilogue's figure,
// the second epilogue's lights and the figure on its cliff, and player
// kind 1's ending pictures (the places of the stages it passed through).
#include <cstdio>
#include <string>

#include "SampleStep.h"
#include "figures/Creatures.h"
#include "figures/StageBosses.h"
#include "figures/StoryPictures.h"

namespace sample {
namespace {

struct ParadeBoss {
  const char* name;
  Family family;
  std::uint32_t colour;
};

// Ten rows of eight 96-pixel cells: the parade takes poses from any of them.
// The boss presentations of stages 4, 5, 7 and 9 show them too, so each is
// its stage's boss.
constexpr ParadeBoss kParadeBosses[] = {
    {"e10400", StageBoss(4).family, StageBoss(4).colour},
    {"e10500", StageBoss(5).family, StageBoss(5).colour},
    {"e10700", StageBoss(7).family, StageBoss(7).colour},
    {"e10900", StageBoss(9).family, StageBoss(9).colour},
};

void WriteStoryFigureSheets(const Context& context) {
  const std::string enemy = "data/common/graphic/enemy/";
  const std::string ed = "data/common/graphic/ed/";
  for (const ParadeBoss& boss : kParadeBosses)
    WriteFile(context, enemy + boss.name + ".bmp", EncodeBmp(BossSheet(boss.family, boss.colour, 96, 96, 10, 8)));
  WriteFile(context, enemy + "e12500.bmp", EncodeBmp(CreatureSheet(Family::Ghost, 0xC0A0E0, 96, 96, 10, 8)));
  WriteFile(context, ed + "ed_flight.bmp", EncodeBmp(CreatureSheet(Family::Bird, 0xF0F0F8, 64, 64, 1, 2)));
  WriteFile(context, ed + "cliff_pirwen.bmp", EncodeBmp(CreatureSheet(Family::Caster, 0x60A0E0, 96, 96, 1, 3)));
  char name[32];
  for (int n = 1; n <= 8; ++n) {
    std::snprintf(name, sizeof name, "p_ed%02d", n);
    WriteFile(context, ed + name + ".bmp", EncodeBmp(PlacePainting(n + 1)));
  }
  for (int n = 1; n <= 4; ++n) {
    std::snprintf(name, sizeof name, "p_edpic%02d", n);
    WriteFile(context, ed + name + ".bmp", EncodeBmp(PlacePainting(n + 9)));
  }
}

}  // namespace
}  // namespace sample

YMB_SAMPLE_STEP("66-story-figure-sheets", sample::WriteStoryFigureSheets);
