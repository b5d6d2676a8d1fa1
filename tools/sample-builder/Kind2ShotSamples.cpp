// The third player kind's weapon pictures, each cut in the cell size its shot
// reads it by (the column the shot's frame, the row its picture row), with a
// shape that says what the weapon is: ice shards for the lance, a widening
// frost ring for the blast, a crescent for the sword wave, a coil and a jet,
// a four-bladed spinner, flames, a clock face for the time stop, crystals,
// and the kind's bolt and 1-up badges.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "LabelFont.h"
#include "SampleStep.h"
#include "figures/Canvas.h"
#include "figures/ShotFigures.h"

namespace sample {
namespace {

using CellDrawing = std::function<void(Canvas&, int column, int row)>;

// A 1-up badge: a round token with the sign on it.
Picture OneUpBadges(std::uint32_t colour) {
  Picture sheet = SheetOf(32, 32, 2, 2, [colour](Canvas& cell, int column, int) {
    cell.disc({16, 16}, 14, Shade(colour, 0.7 + 0.15 * column));
    cell.disc({14, 14}, 10, colour);
    cell.outline(Shade(colour, 0.3));
  });
  for (int cell = 0; cell < 4; ++cell) DrawLabel(sheet, 32 * (cell % 2) + 5, 32 * (cell / 2) + 11, "1UP", 0xFFFFFF, 2);
  return sheet;
}

struct Kind2Sheet {
  const char* file;
  int cellWidth;
  int cellHeight;
  int columns;
  int rows;
  CellDrawing draw;
};

void WriteKind2Shots(const Context& context) {
  const Kind2Sheet sheets[] = {
      // The lance flies turned to its heading, cut 32 x 32; it forms as a
      // frost star, and its trail pieces grow from their top-left corner.
      {"shot/uba_trenk.bmp", 32, 32, 4, 2, [](Canvas& c, int column, int) { IceShard(c, column); }},
      {"shot/uba_trenk_start.bmp", 32, 32, 4, 2, [](Canvas& c, int, int) { FrostStar(c); }},
      {"weapon/vd.bmp", 96, 96, 6, 2, [](Canvas& c, int column, int) { FrostRing(c, column); }},
      {"weapon/uba_dm.bmp", 96, 96, 4, 2, [](Canvas& c, int column, int) { Crescent(c, column); }},
      {"weapon/golvands_coil.bmp", 64, 64, 6, 2, [](Canvas& c, int column, int) { Coil(c, column); }},
      {"weapon/golvands_jet.bmp", 64, 64, 6, 2,
       [](Canvas& c, int column, int) { Flame(c, column, true, 0xFFF0A0, 0x60B0F8); }},
      {"shot/pym_treven.bmp", 64, 64, 4, 2, [](Canvas& c, int column, int) { Spinner(c, column); }},
      {"shot/kaspe_sorven.bmp", 64, 64, 4, 2,
       [](Canvas& c, int column, int) { Flame(c, column, false, 0xFFE060, 0xF05018); }},
      {"shot/bavos_prasek.bmp", 256, 256, 2, 1, [](Canvas& c, int column, int) { Clock(c, column); }},
      {"shot/bavos_prasek_shot.bmp", 32, 32, 4, 2, [](Canvas& c, int column, int) { Clock(c, column); }},
      {"shot/gormel_panduke.bmp", 32, 32, 6, 2, [](Canvas& c, int column, int) { Crystal(c, column, 0x60E0C0); }},
      {"weapon/vd_light.bmp", 64, 64, 4, 2, [](Canvas& c, int, int) { Glow(c, 0x80C0FF); }},
      {"shot/yvorde_shot_p.bmp", 96, 64, 4, 2, [](Canvas& c, int column, int) { Bolt(c, column, 0xC060F0); }},
  };
  for (const Kind2Sheet& sheet : sheets) {
    WriteFile(context, std::string("data/graphic/") + sheet.file,
              EncodeBmp(SheetOf(sheet.cellWidth, sheet.cellHeight, sheet.columns, sheet.rows, sheet.draw)));
  }
  Picture trail(64, 64, kTransparent);
  Canvas star(trail, 0, 0, 32, 32);
  FrostStar(star);
  WriteFile(context, "data/graphic/shot/uba_trenk_spec.bmp", EncodeBmp(trail));
  // The 1-up items of every kind, the first two kinds' under the common folder.
  WriteFile(context, "data/common/graphic/system/item_1up.bmp", EncodeBmp(OneUpBadges(0x40B060)));
  WriteFile(context, "data/common/graphic/system/item_1up_g.bmp", EncodeBmp(OneUpBadges(0x40A0B0)));
  WriteFile(context, "data/graphic/system/item_1up.bmp", EncodeBmp(OneUpBadges(0xE060A0)));
  WriteFile(context, "data/graphic/system/item_1up_ysa.bmp", EncodeBmp(OneUpBadges(0xA060E0)));
  WriteFile(context, "data/graphic/system/item_1up_ysa_p.bmp", EncodeBmp(OneUpBadges(0x60A0E0)));
}

}  // namespace
}  // namespace sample

// Before the stage drawing's step, whose stand-ins fill only what is missing.
YMB_SAMPLE_STEP("39-kind2-shots", sample::WriteKind2Shots);
