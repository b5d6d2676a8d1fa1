// Pictures the story scenes load that no stage writes: the bosses of the
// ending's parade that no sample stage fights, the second epilogue's flyer,
// cliff and companion, the castle's falling rubble, and player kind 1's
// ending pictures.
#include <cstdio>
#include <string>

#include "LabelFont.h"
#include "SampleStep.h"
#include "figures/Creatures.h"

namespace sample {
namespace {

struct ParadeBoss {
  const char* name;
  Family family;
  std::uint32_t colour;
};

// Seven rows of four 96-pixel cells, as the parade reads them.
constexpr ParadeBoss kParadeBosses[] = {
    {"e10400", Family::Bird, 0xC06030},
    {"e10500", Family::Fish, 0x3070C0},
    {"e10700", Family::Knight, 0x707890},
    {"e10900", Family::Ghost, 0x9070D0},
};

// A sky, far hills and a cliff edge on the right where the figures stand.
Picture Cliff(std::uint32_t rock) {
  Picture picture(640, 480, kTransparent);
  Canvas canvas(picture, 0, 0, 640, 480);
  for (int y = 0; y < 480; ++y) canvas.rect(0, y, 640, 1, Mix(0x304878, 0xF0B080, y / 480.0));
  canvas.polygon({{0, 360}, {120, 300}, {260, 340}, {380, 290}, {520, 330}, {640, 310}, {640, 480}, {0, 480}},
                 0x405868);
  canvas.polygon({{220, 480}, {260, 300}, {300, 271}, {640, 271}, {640, 480}}, rock);
  canvas.rect(300, 271, 340, 5, Shade(rock, 1.4));
  for (int crack = 0; crack < 6; ++crack)
    canvas.line({320.0 + crack * 50, 290.0}, {300.0 + crack * 55, 470.0}, Shade(rock, 0.6));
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

// Small stones, four pixels a cell.
Picture Rubble() {
  Picture picture(32, 32, kTransparent);
  Canvas canvas(picture, 0, 0, 32, 32);
  for (int y = 0; y < 32; y += 4) {
    for (int x = 0; x < 32; x += 4) canvas.rect(x, y, 3, 3, Mix(0x605040, 0xA09080, Grain(x, y, 5)));
  }
  return picture;
}

void WriteStoryFigureSheets(const Context& context) {
  const std::string enemy = "data/common/graphic/enemy/";
  const std::string ed = "data/common/graphic/ed/";
  for (const ParadeBoss& boss : kParadeBosses)
    WriteFile(context, enemy + boss.name + ".bmp", EncodeBmp(BossSheet(boss.family, boss.colour, 96, 96, 7, 4)));
  WriteFile(context, enemy + "e12500.bmp", EncodeBmp(Rubble()));
  WriteFile(context, ed + "ed_flight.bmp", EncodeBmp(CreatureSheet(Family::Bird, 0xF0F0F8, 64, 64, 2, 4)));
  WriteFile(context, ed + "cliff_pirwen.bmp", EncodeBmp(CreatureSheet(Family::Caster, 0x60A0E0, 96, 96, 2, 4)));
  WriteFile(context, ed + "cliff.bmp", EncodeBmp(Cliff(0x706050)));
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
