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

namespace sample {
namespace {

constexpr double kTurn = 6.283185307179586;

using CellDrawing = std::function<void(Canvas&, int column, int row)>;

// A long ice shard lying across the cell, pointing right, with a bright edge.
void IceShard(Canvas& cell, int column) {
  const double w = cell.width(), h = cell.height();
  const double glint = 0.25 + 0.15 * (column % 4);
  cell.polygon({{1, h / 2}, {w * 0.3, h * 0.15}, {w - 1, h / 2}, {w * 0.3, h * 0.85}}, 0x90D8F8);
  cell.polygon({{1, h / 2}, {w * 0.3, h * 0.15}, {w - 1, h / 2}}, 0xD8F4FF);
  cell.line({w * glint, h * 0.4}, {w * (glint + 0.2), h * 0.45}, 0xFFFFFF);
  cell.outline(0x3070A0);
}

// A six-armed frost star, the lance forming: it is cut from the corner at
// any size, so it fills the cell from its top-left.
void FrostStar(Canvas& cell) {
  const double r = std::min(cell.width(), cell.height()) / 2.0;
  const Point centre{r, r};
  for (int arm = 0; arm < 6; ++arm) {
    const double angle = arm * kTurn / 6.0;
    cell.limb(centre, {r + (r - 3) * std::cos(angle), r + (r - 3) * std::sin(angle)}, std::max(2.0, r / 6), 0xB0E8FF);
  }
  cell.disc(centre, r / 3, 0xF0FCFF);
  cell.outline(0x4080B0);
}

// A frost burst: a ring that widens and thins with the frame.
void FrostRing(Canvas& cell, int column) {
  const double size = std::min(cell.width(), cell.height());
  const Point centre{cell.width() / 2.0, cell.height() / 2.0};
  const double outer = size * (0.2 + 0.05 * column);
  cell.arc(centre, outer * 0.6, outer, 0.0, kTurn, 0xA0E0FF);
  cell.disc(centre, outer * 0.45, Mix(0x60B0F0, 0xFFFFFF, 0.15 * column));
  for (int spike = 0; spike < 8; ++spike) {
    const double angle = spike * kTurn / 8.0 + 0.2 * column;
    cell.limb({centre.x + outer * std::cos(angle), centre.y + outer * std::sin(angle)},
              {centre.x + (outer + size * 0.08) * std::cos(angle), centre.y + (outer + size * 0.08) * std::sin(angle)}, 3,
              0xE0F8FF);
  }
  cell.outline(0x306890);
}

// The sword's wave: a crescent facing right, its tips trailing.
void Crescent(Canvas& cell, int column) {
  const double w = cell.width(), h = cell.height();
  const Point centre{w * 0.35, h / 2};
  cell.arc(centre, h * 0.28, h * 0.42, -1.3, 1.3, Mix(0xC090F8, 0xFFFFFF, 0.1 * (column % 4)));
  cell.arc(centre, h * 0.36, h * 0.42, -1.1, 1.1, 0xF8F0FF);
  cell.outline(0x5030A0);
}

// A coil of wire, its turns shifting along with the frame.
void Coil(Canvas& cell, int column) {
  const double w = cell.width(), h = cell.height();
  for (int turn = 0; turn < 5; ++turn) {
    const double x = w * (0.28 + 0.1 * turn) + (column % 4);
    cell.arc({x, h / 2}, h * 0.14, h * 0.22, 0.0, kTurn, turn % 2 == 0 ? 0xE0C060 : 0xB08830);
  }
  cell.rect(2, h / 2 - 2, w * 0.15, 4, 0x908070);
  cell.outline(0x403010);
}

// A flame, its tongues licking up in turn; `jet` lays it on its side.
void Flame(Canvas& cell, int column, bool jet, std::uint32_t hot, std::uint32_t rim) {
  const double w = cell.width(), h = cell.height();
  for (int tongue = 0; tongue < 3; ++tongue) {
    const double reach = 0.55 + 0.15 * ((tongue + column) % 3);
    const double across = 0.3 + 0.2 * tongue;
    if (jet) {
      cell.polygon({{w * 0.1, h * (across - 0.15)}, {w * reach + w * 0.3, h * across}, {w * 0.1, h * (across + 0.15)}},
                   rim);
    } else {
      cell.polygon({{w * (across - 0.15), h * 0.9}, {w * across, h * (1.0 - reach)}, {w * (across + 0.15), h * 0.9}}, rim);
    }
  }
  if (jet) {
    cell.ellipse(w * 0.3, h / 2, w * 0.25, h * 0.2, hot);
  } else {
    cell.ellipse(w / 2, h * 0.72, w * 0.25, h * 0.18, hot);
  }
  cell.outline(0x601808);
}

// A four-bladed spinner, turned a little more each frame.
void Spinner(Canvas& cell, int column) {
  const double size = std::min(cell.width(), cell.height());
  const Point centre{cell.width() / 2.0, cell.height() / 2.0};
  for (int blade = 0; blade < 4; ++blade) {
    const double angle = blade * kTurn / 4.0 + column * kTurn / 16.0;
    const Point tip{centre.x + size * 0.45 * std::cos(angle), centre.y + size * 0.45 * std::sin(angle)};
    const Point side{centre.x + size * 0.15 * std::cos(angle + 0.9), centre.y + size * 0.15 * std::sin(angle + 0.9)};
    cell.polygon({centre, side, tip}, 0xD0D8E8);
  }
  cell.disc(centre, size * 0.1, 0x8090B0);
  cell.outline(0x303848);
}

// A clock face whose hand has moved on a quarter each column.
void Clock(Canvas& cell, int column) {
  const double size = std::min(cell.width(), cell.height());
  const Point centre{cell.width() / 2.0, cell.height() / 2.0};
  cell.disc(centre, size * 0.42, 0xC0A0F0);
  cell.disc(centre, size * 0.36, 0x402868);
  for (int mark = 0; mark < 12; ++mark) {
    const double angle = mark * kTurn / 12.0;
    cell.disc({centre.x + size * 0.34 * std::cos(angle), centre.y + size * 0.34 * std::sin(angle)},
              std::max(1.0, size * 0.025), 0xF0E0FF);
  }
  const double hand = column * kTurn / 4.0 - kTurn / 4.0;
  cell.limb(centre, {centre.x + size * 0.3 * std::cos(hand), centre.y + size * 0.3 * std::sin(hand)},
            std::max(1.5, size * 0.04), 0xF8F0A0);
  cell.limb(centre, {centre.x, centre.y - size * 0.2}, std::max(1.5, size * 0.05), 0xF8F0A0);
  cell.outline(0x201030);
}

// A crystal standing in the cell, its facets catching the light in turn.
void Crystal(Canvas& cell, int column, std::uint32_t colour) {
  const double w = cell.width(), h = cell.height();
  cell.polygon({{w / 2, 1}, {w * 0.85, h * 0.35}, {w / 2, h - 1}, {w * 0.15, h * 0.35}}, colour);
  cell.polygon({{w / 2, 1}, {w * 0.15, h * 0.35}, {w / 2, h * 0.45}}, Shade(colour, 1.4));
  if (column % 2 == 1) cell.polygon({{w / 2, 1}, {w * 0.85, h * 0.35}, {w / 2, h * 0.45}}, Shade(colour, 1.6));
  cell.outline(Shade(colour, 0.35));
}

// A soft glow, brightest at its heart.
void Glow(Canvas& cell, std::uint32_t colour) {
  const double size = std::min(cell.width(), cell.height());
  for (int ring = 8; ring >= 1; --ring) {
    cell.disc({cell.width() / 2.0, cell.height() / 2.0}, size * 0.06 * ring, Mix(0xFFFFFF, colour, ring / 8.0));
  }
}

// An energy bolt flying right: a bright head and a tapering tail.
void Bolt(Canvas& cell, int column, std::uint32_t colour) {
  const double w = cell.width(), h = cell.height();
  cell.polygon({{2, h / 2 - 2}, {w * 0.7, h * 0.3}, {w * 0.7, h * 0.7}, {2, h / 2 + 2}}, Shade(colour, 0.8));
  cell.ellipse(w * 0.72, h / 2, w * 0.18, h * (0.24 + 0.03 * (column % 2)), colour);
  cell.ellipse(w * 0.75, h / 2, w * 0.08, h * 0.12, 0xFFFFFF);
  cell.outline(Shade(colour, 0.3));
}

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
