// Pictures the story scenes load that no stage writes: the bosses of the
// ending's parade that no sample stage fights, the first epilogue's figure,
// the second epilogue's flyer, cliffs and companion, and player kind 1's
// ending pictures. Sheets keep the sizes the final route's own step gives
// them; this step runs after it and draws them finer.
#include <cstdio>
#include <string>

#include "LabelFont.h"
#include "SampleStep.h"
#include "figures/Creatures.h"
#include "figures/StageBosses.h"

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

// A night sky, far hills and the cliff's rock edge on the left.
Picture Cliff(std::uint32_t rock) {
  Picture picture(640, 480, kTransparent);
  Canvas canvas(picture, 0, 0, 640, 480);
  for (int y = 0; y < 480; ++y) canvas.rect(0, y, 640, 1, Mix(0x101830, 0x604870, y / 480.0));
  for (int star = 0; star < 60; ++star)
    canvas.rect(Grain(star, 1, 3) * 640, Grain(star, 2, 3) * 200, 1, 1, 0xF0F0FF);
  canvas.polygon({{0, 360}, {120, 320}, {260, 350}, {380, 310}, {520, 340}, {640, 320}, {640, 480}, {0, 480}},
                 0x283040);
  canvas.polygon({{0, 200}, {220, 200}, {250, 260}, {280, 480}, {0, 480}}, rock);
  canvas.rect(0, 200, 220, 4, Shade(rock, 1.4));
  for (int crack = 0; crack < 5; ++crack)
    canvas.line({20.0 + crack * 45, 215.0}, {10.0 + crack * 50, 470.0}, Shade(rock, 0.6));
  return picture;
}

Picture EndingPlate(const std::string& name, std::uint32_t tint) {
  Picture picture(640, 480, kTransparent);
  Canvas canvas(picture, 0, 0, 640, 480);
  for (int y = 0; y < 480; ++y) canvas.rect(0, y, 640, 1, Mix(tint, 0x101820, y / 480.0));
  canvas.polygon({{0, 400}, {200, 330}, {420, 380}, {640, 320}, {640, 480}, {0, 480}}, Shade(tint, 0.5));
  DrawLabel(picture, 24, 24, name, 0xF0F0E0, 3);
  return picture;
}

void WriteStoryFigureSheets(const Context& context) {
  const std::string enemy = "data/common/graphic/enemy/";
  const std::string ed = "data/common/graphic/ed/";
  for (const ParadeBoss& boss : kParadeBosses)
    WriteFile(context, enemy + boss.name + ".bmp", EncodeBmp(BossSheet(boss.family, boss.colour, 96, 96, 10, 8)));
  WriteFile(context, enemy + "e12500.bmp", EncodeBmp(CreatureSheet(Family::Ghost, 0xC0A0E0, 96, 96, 10, 8)));
  WriteFile(context, ed + "ed_flight.bmp", EncodeBmp(CreatureSheet(Family::Bird, 0xF0F0F8, 64, 64, 1, 2)));
  WriteFile(context, ed + "cliff_pirwen.bmp", EncodeBmp(CreatureSheet(Family::Caster, 0x60A0E0, 96, 96, 1, 3)));
  WriteFile(context, ed + "cliff.bmp", EncodeBmp(Cliff(0x706050)));
  WriteFile(context, ed + "cliff_yvolde.bmp", EncodeBmp(Cliff(0x605868)));
  char name[32];
  for (int n = 1; n <= 8; ++n) {
    std::snprintf(name, sizeof name, "p_ed%02d", n);
    WriteFile(context, ed + name + ".bmp", EncodeBmp(EndingPlate("ENDING G " + std::to_string(n), 0x406090)));
  }
  for (int n = 1; n <= 4; ++n) {
    std::snprintf(name, sizeof name, "p_edpic%02d", n);
    WriteFile(context, ed + name + ".bmp", EncodeBmp(EndingPlate("PICTURE G " + std::to_string(n), 0x805040)));
  }
}

}  // namespace
}  // namespace sample

YMB_SAMPLE_STEP("66-story-figure-sheets", sample::WriteStoryFigureSheets);
