/*
 * Paints a chart of a land in its sea, and a sheet of round stage markers. The chart is built up
 * in layers over one picture, each pass covering what lies beneath, so the order of the passes
 * decides what stays visible. One table of ellipses shapes the shallows, the coast and the land
 * alike, so moving a part moves all three together.
 */
#include "figures/MapFigures.h"

#include <algorithm>
#include <cmath>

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
  // The radii divide pixel offsets in AreaMap, so neither may be zero.
  double x, y, rx, ry;
};
// The land's parts, laid over the stage markers' places on both maps.
constexpr Blob kLand[] = {{150, 300, 150, 110}, {330, 230, 160, 120}, {500, 170, 130, 110}, {300, 370, 120, 70}};
constexpr Point kPeaks[] = {{300, 190}, {340, 170}, {380, 200}, {520, 130}, {560, 150}, {120, 270}};
constexpr Point kWoods[] = {{200, 330}, {230, 310}, {420, 260}, {450, 280}, {90, 330}, {260, 390}};

// `peak` is the summit; the foot lies 40 pixels below it. The cap's 9 to 14 slope nearly matches
// the rock's 26 to 40, so the snow follows the mountain's sides.
void Mountain(Canvas& map, Point peak) {
  map.polygon({{peak.x, peak.y}, {peak.x - 26, peak.y + 40}, {peak.x + 26, peak.y + 40}}, kRock);
  map.polygon({{peak.x, peak.y}, {peak.x - 9, peak.y + 14}, {peak.x + 9, peak.y + 14}}, kSnow);
}

// The centre is fixed for a 64 x 64 cell. A radius of 20 gives a rim 3 pixels wide and a highlight
// of radius 7.
void Marker(Canvas cell, double radius, std::uint32_t colour) {
  const Point centre{32, 32};
  cell.disc(centre, radius, Shade(colour, 0.5));
  cell.disc(centre, radius - 3, colour);
  cell.disc(centre, radius * 0.35, Shade(colour, 1.6));
  cell.outline(0x181818);
}

}  // namespace

Picture AreaMap(std::uint32_t sea, std::uint32_t land, int seed) {
  Picture picture(648, 480, sea);
  Canvas map(picture, 0, 0, 648, 480);
  // The sea: shallows paler near the coasts, deeper water darker away.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 648; ++x) {
      double nearest = 9.0;
      for (const Blob& part : kLand)
        nearest = std::min(nearest, std::hypot((x - part.x) / part.rx, (y - part.y) / part.ry));
      // Distance is in radii, 1 at a part's edge: the shallows are full there and gone at 1.45,
      // with 1.225 giving one half.
      const double shallow = std::clamp((1.45 - nearest) / 0.45, 0.0, 1.0);
      map.pixel(x, y, Mix(Shade(sea, 0.8 + 0.08 * Grain(x / 3, y / 3, seed)), Shade(sea, 1.45), shallow * 0.6));
    }
  // Waves on the sea, a few short strokes a band.
  for (int y = 12; y < 480; y += 24)
    for (int x = (y / 24 % 2) * 20; x < 648; x += 40) map.rect(x, y, 10, 1, Shade(sea, 1.4));
  // Every coast goes down before any land, so where parts overlap the land hides the inner rims
  // and only the outer shoreline keeps its 6 pixels.
  for (const Blob& part : kLand) map.ellipse(part.x, part.y, part.rx + 6, part.ry + 6, kCoast);
  // The land rises towards each part's middle.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 648; ++x) {
      double height = -1.0;
      for (const Blob& part : kLand)
        height = std::max(height, 1.0 - std::hypot((x - part.x) / part.rx, (y - part.y) / part.ry));
      // Height is 1 at a part's middle and negative outside all parts, where the test spares the
      // sea and keeps the root valid. The root brightens the land quickly near the shore: a height
      // of 0.25 already gives 1.055.
      if (height >= 0.0) map.pixel(x, y, Shade(land, 0.88 + 0.35 * std::sqrt(height)));
    }
  for (Point wood : kWoods) {
    map.disc(wood, 9, kWood);
    map.disc({wood.x + 10, wood.y + 4}, 7, kWood);
    map.disc({wood.x - 2, wood.y - 3}, 4, Shade(kWood, 1.3));
  }
  for (Point peak : kPeaks) Mountain(map, peak);
  // The grain goes on the land only: the sea keeps its waves.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 648; ++x)
      if (map.at(x, y) != sea && Grain(x, y, seed) < 0.08) map.pixel(x, y, Shade(map.at(x, y), 0.85));
  // A compass rose in the open sea, and the chart's border.
  const Point rose{590, 420};
  map.disc(rose, 26, Shade(sea, 0.7));
  map.polygon({{rose.x, rose.y - 30}, {rose.x + 6, rose.y}, {rose.x, rose.y + 30}, {rose.x - 6, rose.y}}, kCoast);
  map.polygon({{rose.x - 30, rose.y}, {rose.x, rose.y - 6}, {rose.x + 30, rose.y}, {rose.x, rose.y + 6}}, Shade(kCoast, 0.8));
  // Covers the upper half of the upright needle, so it must follow it.
  map.polygon({{rose.x, rose.y - 30}, {rose.x + 6, rose.y}, {rose.x - 6, rose.y}}, kRed);
  // Each frame sits one pixel further in and is lighter, from 0.55 at the edge to 0.9.
  for (int edge = 0; edge < 6; ++edge) DrawFrame(picture, edge, edge, 648 - 2 * edge, 480 - 2 * edge, Shade(kCoast, 0.55 + edge * 0.07));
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
