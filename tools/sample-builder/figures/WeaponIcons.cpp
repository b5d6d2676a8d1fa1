#include "figures/WeaponIcons.h"

#include <algorithm>
#include <cmath>

#include "figures/Canvas.h"
#include "figures/ShotFigures.h"

namespace sample {
namespace {

constexpr double kTurn = 6.283185307179586;

// The tiles' colours, one a weapon, as the weapon's gauge has it.
constexpr std::uint32_t kTileColours[12] = {0xF8D840, 0x40B8F8, 0xF86030, 0x60E060, 0xE060E0, 0xF8F8F8,
                                            0x8080F8, 0xF8A040, 0x40F8D0, 0xB0B0B0, 0xF84080, 0x80F840};

// The bomb: a dark round shell, its fuse and the spark on it.
void Bomb(Canvas& cell) {
  const double s = cell.width();
  cell.disc({s * 0.45, s * 0.58}, s * 0.32, 0x384058);
  cell.disc({s * 0.36, s * 0.48}, s * 0.1, 0x8890B0);
  cell.limb({s * 0.62, s * 0.3}, {s * 0.72, s * 0.18}, 2, 0xC0A070);
  cell.disc({s * 0.78, s * 0.14}, s * 0.1, 0xF8E060);
  cell.outline(0x181828);
}

// The fountain's rising bubbles.
void Bubbles(Canvas& cell) {
  const double s = cell.width();
  const Point centres[3] = {{s * 0.35, s * 0.7}, {s * 0.62, s * 0.45}, {s * 0.38, s * 0.22}};
  const double radii[3] = {s * 0.22, s * 0.17, s * 0.12};
  for (int bubble = 0; bubble < 3; ++bubble) {
    cell.disc(centres[bubble], radii[bubble], 0x60C8F0);
    cell.disc({centres[bubble].x - radii[bubble] * 0.35, centres[bubble].y - radii[bubble] * 0.35},
              std::max(1.0, radii[bubble] * 0.3), 0xF0FCFF);
  }
  cell.outline(0x205880);
}

// The shot aimed eight ways: a core with eight rays.
void EightWays(Canvas& cell) {
  const double s = cell.width();
  const Point centre{s / 2, s / 2};
  for (int ray = 0; ray < 8; ++ray) {
    const double angle = ray * kTurn / 8.0;
    cell.limb(centre, {centre.x + s * 0.42 * std::cos(angle), centre.y + s * 0.42 * std::sin(angle)}, 2, 0xF0A0F0);
  }
  cell.disc(centre, s * 0.18, 0xFFE0FF);
  cell.outline(0x602060);
}

// The storm: a cloud with rain slanting down from it.
void StormCloud(Canvas& cell) {
  const double s = cell.width();
  for (int drop = 0; drop < 4; ++drop) {
    const double x = s * (0.22 + 0.18 * drop);
    cell.line({x, s * 0.55}, {x - s * 0.12, s * 0.92}, 0x80C0F8);
  }
  cell.disc({s * 0.32, s * 0.38}, s * 0.18, 0xC8D0E0);
  cell.disc({s * 0.55, s * 0.3}, s * 0.22, 0xE0E8F0);
  cell.disc({s * 0.74, s * 0.42}, s * 0.15, 0xB8C0D0);
  cell.rect(s * 0.2, s * 0.4, s * 0.62, s * 0.15, 0xC8D0E0);
  cell.outline(0x404860);
}

// The orbit: a ring of orbs round an empty middle.
void OrbRing(Canvas& cell) {
  const double s = cell.width();
  const Point centre{s / 2, s / 2};
  for (int orb = 0; orb < 8; ++orb) {
    const double angle = orb * kTurn / 8.0;
    cell.disc({centre.x + s * 0.34 * std::cos(angle), centre.y + s * 0.34 * std::sin(angle)}, s * 0.1,
              orb % 2 == 0 ? 0x80F8E0 : 0x40C0A0);
  }
  cell.outline(0x105848);
}

// The special items: a board to ride, with one wing or two.
void WingedBoard(Canvas& cell, int wings, std::uint32_t colour) {
  const double s = cell.width();
  for (int wing = 0; wing < wings; ++wing) {
    const double lift = wing * s * 0.16;
    cell.polygon({{s * 0.3, s * 0.55 - lift}, {s * 0.05, s * 0.2 - lift}, {s * 0.55, s * 0.45 - lift}}, 0xF0F0F8);
    cell.polygon({{s * 0.7, s * 0.55 - lift}, {s * 0.95, s * 0.2 - lift}, {s * 0.45, s * 0.45 - lift}}, 0xE0E0F0);
  }
  cell.rect(s * 0.12, s * 0.58, s * 0.76, s * 0.18, colour);
  cell.rect(s * 0.12, s * 0.58, s * 0.76, s * 0.05, Shade(colour, 1.4));
  cell.outline(Shade(colour, 0.3));
}

// The companion: a small winged light.
void Companion(Canvas& cell, std::uint32_t colour) {
  const double s = cell.width();
  cell.ellipse(s * 0.3, s * 0.4, s * 0.2, s * 0.12, 0xE8F8E8);
  cell.ellipse(s * 0.7, s * 0.4, s * 0.2, s * 0.12, 0xE8F8E8);
  cell.disc({s / 2, s * 0.55}, s * 0.22, colour);
  cell.disc({s * 0.44, s * 0.5}, s * 0.08, 0xFFFFFF);
  cell.outline(Shade(colour, 0.3));
}

// Twin figures, the clones: one solid, one its fading copy.
void Clones(Canvas& cell) {
  const double s = cell.width();
  for (int figure = 1; figure >= 0; --figure) {
    const double x = s * (0.38 + 0.24 * figure);
    const std::uint32_t colour = figure == 0 ? 0xE0A0D0 : 0x806078;
    cell.disc({x, s * 0.28}, s * 0.13, colour);
    cell.polygon({{x, s * 0.38}, {x + s * 0.2, s * 0.92}, {x - s * 0.2, s * 0.92}}, colour);
  }
  cell.outline(0x402038);
}

}  // namespace

void DrawWeaponShot(Canvas& cell, int weapon, bool thirdKind) {
  if (thirdKind) {
    switch (weapon) {
      case 0: return Bolt(cell, 0, 0x60B0F8);
      case 1: return Spinner(cell, 1);
      case 2: return Flame(cell, 0, false, 0xFFE060, 0xF05018);
      case 3: return FrostRing(cell, 2);
      case 4: return IceShard(cell, 0);
      case 5: return Crescent(cell, 0);
      case 6: return Clock(cell, 1);
      case 7: return Clones(cell);
      case 8: return Crystal(cell, 1, 0x60E0C0);
      case 9: return Coil(cell, 0);
      case 10: return Flame(cell, 0, true, 0xFFF0A0, 0x60B0F8);
      default: return Companion(cell, 0x80C0FF);
    }
  }
  switch (weapon) {
    case 0: return Bolt(cell, 0, 0xF8D840);
    case 1: return IceShard(cell, 1);
    case 2: return Bomb(cell);
    case 3: return Bubbles(cell);
    case 4: return EightWays(cell);
    case 5: return Crescent(cell, 2);
    case 6: return Clock(cell, 3);
    case 7: return StormCloud(cell);
    case 8: return OrbRing(cell);
    case 9: return WingedBoard(cell, 1, 0xD05050);
    case 10: return WingedBoard(cell, 2, 0x5070D0);
    default: return Companion(cell, 0x90F060);
  }
}

void DrawWeaponIcon(Picture& sheet, int x, int y, int weapon, bool thirdKind) {
  const std::uint32_t colour = kTileColours[std::clamp(weapon, 0, 11)];
  // The tile: the weapon's colour darkened, framed in the colour itself.
  Canvas tile(sheet, x, y, kWeaponIconSize, kWeaponIconSize);
  tile.rect(0, 0, kWeaponIconSize, kWeaponIconSize, colour);
  tile.rect(1, 1, kWeaponIconSize - 2, kWeaponIconSize - 2, Shade(colour, 0.3));
  // The shape on a picture of its own, so its outline rings the shape and
  // not the tile.
  Picture shape(kWeaponIconSize - 2, kWeaponIconSize - 2, kTransparent);
  Canvas cell(shape, 0, 0, shape.width, shape.height);
  DrawWeaponShot(cell, weapon, thirdKind);
  for (int row = 0; row < shape.height; ++row)
    for (int column = 0; column < shape.width; ++column)
      if (shape.at(column, row) != kTransparent) tile.pixel(column + 1, row + 1, shape.at(column, row));
}

}  // namespace sample
