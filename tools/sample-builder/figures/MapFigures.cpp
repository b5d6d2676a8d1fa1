#include "figures/MapFigures.h"

#include "LabelFont.h"
#include "figures/Canvas.h"

namespace sample {

namespace {

constexpr std::uint32_t kCoast = 0xE0D090;
constexpr std::uint32_t kRock = 0x8C8078;
constexpr std::uint32_t kSnow = 0xF0F0F0;
constexpr std::uint32_t kWood = 0x2C6030;
constexpr std::uint32_t kRed = 0xE04040;

struct Blob {
  double x, y, rx, ry;
};
// The land's parts, laid over the stage markers' places on both maps.
constexpr Blob kLand[] = {{150, 300, 150, 110}, {330, 230, 160, 120}, {500, 170, 130, 110}, {300, 370, 120, 70}};
constexpr Point kPeaks[] = {{300, 190}, {340, 170}, {380, 200}, {520, 130}, {560, 150}, {120, 270}};
constexpr Point kWoods[] = {{200, 330}, {230, 310}, {420, 260}, {450, 280}, {90, 330}, {260, 390}};

void Mountain(Canvas& map, Point peak) {
  map.polygon({{peak.x, peak.y}, {peak.x - 26, peak.y + 40}, {peak.x + 26, peak.y + 40}}, kRock);
  map.polygon({{peak.x, peak.y}, {peak.x - 9, peak.y + 14}, {peak.x + 9, peak.y + 14}}, kSnow);
}

void Marker(Canvas cell, double radius, std::uint32_t colour) {
  const Point centre{32, 32};
  cell.disc(centre, radius, Shade(colour, 0.5));
  cell.disc(centre, radius - 3, colour);
  cell.disc(centre, radius * 0.35, Shade(colour, 1.6));
  cell.outline(0x181818);
}

}  // namespace

Picture AreaMap(std::uint32_t sea, std::uint32_t land, const std::string& label, int seed) {
  Picture picture(648, 480, sea);
  Canvas map(picture, 0, 0, 648, 480);
  // Waves on the sea, a few short strokes a band.
  for (int y = 12; y < 480; y += 24)
    for (int x = (y / 24 % 2) * 20; x < 648; x += 40) map.rect(x, y, 10, 1, Shade(sea, 1.4));
  for (const Blob& part : kLand) map.ellipse(part.x, part.y, part.rx + 6, part.ry + 6, kCoast);
  for (const Blob& part : kLand) map.ellipse(part.x, part.y, part.rx, part.ry, land);
  for (Point wood : kWoods) {
    map.disc(wood, 9, kWood);
    map.disc({wood.x + 10, wood.y + 4}, 7, kWood);
  }
  for (Point peak : kPeaks) Mountain(map, peak);
  // The grain goes on the land only: the sea keeps its waves.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 648; ++x)
      if (map.at(x, y) != sea && Grain(x, y, seed) < 0.08) map.pixel(x, y, Shade(map.at(x, y), 0.85));
  DrawFrame(picture, 1, 1, 646, 478, 0xF0F0F0);
  DrawLabel(picture, 8, kLabelTop, label, 0xF0F0F0, 4);
  return picture;
}

Picture RouteMarkers(std::uint32_t colour) {
  Picture sheet(128, 128, kTransparent);
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 2; ++column)
      Marker(Canvas(sheet, 64 * column, 64 * row, 64, 64), column == 0 ? 20 : 12, row == 0 ? colour : kRed);
  return sheet;
}

}  // namespace sample
