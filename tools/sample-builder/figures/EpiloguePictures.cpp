// The second epilogue: a clear morning after the storm over hills, the path
// the heroine walks, the cliff where the walk ends, and the land in sepia.
#include <algorithm>
#include <cmath>

#include "backdrops/Scenery.h"
#include "backdrops/SceneryShapes.h"
#include "figures/StoryPictures.h"

namespace sample {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFeet = 271;  // where the scene stands its figures
constexpr int kHorizon = 250;
constexpr std::uint32_t kSkyTop = 0x5A7CB4;
constexpr std::uint32_t kSkyLow = 0xF4DCC0;
constexpr std::uint32_t kFarHills = 0x8C9CC0;
constexpr std::uint32_t kGrass = 0x5C8A50;
constexpr std::uint32_t kEarth = 0x3A3030;
constexpr std::uint32_t kHillside = 0x3E6440;

// The morning sky down to the horizon, the low sun and the clouds the storm
// left, all tiling at the canvas's width.
void MorningSky(Canvas& canvas) {
  Gradient(canvas, 0, kHorizon, kSkyTop, kSkyLow);
  Glow(canvas, {430, 215}, 200, 0xFFF0C8, 0.6);
  canvas.disc({430, 215}, 20, 0xFFF8E4);
  for (int cloud = 0; cloud < 5; ++cloud)
    Tiled(canvas.width(), cloud * 128 + 40 * Grain(cloud, 1, 401), [&](double x) {
      Cloud(canvas, {x, 40 + 100 * Grain(cloud, 2, 401)}, 60 + 90 * Grain(cloud, 3, 401), 0xFFF0E4, 0xC0B0C8, cloud + 400);
    });
  FillBelowRidge(canvas, 232, 14, 402, 0.8, kFarHills);
  Haze(canvas, kHorizon, 200, kSkyLow, 0.4);
  canvas.rect(0, kHorizon, canvas.width(), kHeight - kHorizon, kFarHills);
}

// A column of ground from `top`: the grass, then `soil` pixels of earth, then
// `below` (a grassy slope or rock) darkening with depth; a little snow is
// left on the grass.
void GroundColumn(Canvas& canvas, int x, double top, int soil, std::uint32_t below, int seed) {
  const double grassDepth = 5 + 3 * Grain(x / 3, 0, seed);
  for (int y = static_cast<int>(top); y < kHeight; ++y) {
    const double depth = (y - top) / (kHeight - top);
    const double grain = 0.9 + 0.2 * Grain(x / 2, y / 2, seed + 1);
    std::uint32_t colour;
    if (y < top + grassDepth) colour = y < top + 2 ? Shade(kGrass, 1.3) : kGrass;
    else if (y < top + grassDepth + soil) colour = kEarth;
    else colour = Mix(below, Shade(below, 0.45), depth);
    canvas.pixel(x, y, Shade(colour, grain));
  }
  if (Grain(x / 5, 1, seed) < 0.3) canvas.rect(x, top, 1, 2, 0xF0F4F8);
}

void Tufts(Canvas& canvas, int count, double top, int seed) {
  for (int tuft = 0; tuft < count; ++tuft) {
    const double x = Grain(tuft, 1, seed) * canvas.width();
    for (int blade = -2; blade <= 2; ++blade)
      canvas.limb({x + blade * 2, top + 2}, {x + blade * 3.5, top - 5 - 4 * Grain(tuft, blade + 3, seed)}, 1.5,
                  Shade(kGrass, 1.15));
    if (Grain(tuft, 9, seed) < 0.35) canvas.disc({x + 3, top - 6}, 2, Grain(tuft, 10, seed) < 0.5 ? 0xF0E070 : 0xF0A0C0);
  }
}

}  // namespace

Picture MorningFar() {
  Picture picture(kWidth, kHeight);
  Canvas canvas = CanvasOf(picture);
  MorningSky(canvas);
  return picture;
}

Picture MorningHills() {
  Picture picture(kWidth, kHeight, kTransparent);
  Canvas canvas = CanvasOf(picture);
  FillBelowRidge(canvas, 236, 18, 411, 0.6, 0x6E8A88);
  for (int fir = 0; fir < 22; ++fir) {
    const double x = fir * 29 + 12 * Grain(fir, 1, 412);
    Tiled(kWidth, x, [&](double at) {
      Fir(canvas, at, RidgeAt(x, kWidth, 236, 18, 411, 0.6) + 10, 26 + 18 * Grain(fir, 2, 412), 0x3E5A58, 0xF0F4F8);
    });
  }
  Haze(canvas, 300, 220, 0xE8D8C8, 0.3);
  return picture;
}

Picture MorningPath() {
  Picture picture(kWidth, kHeight, kTransparent);
  Canvas canvas = CanvasOf(picture);
  for (int x = 0; x < kWidth; ++x)
    GroundColumn(canvas, x, kFeet - 2 + 2 * std::sin(x * 6.283185 * 3 / kWidth), 3, kHillside, 421);
  Tufts(canvas, 40, kFeet - 2, 422);
  // The hillside below the path: strokes of taller grass, flowers and stones.
  for (int stroke = 0; stroke < 500; ++stroke) {
    const double x = Grain(stroke, 1, 423) * kWidth, y = kFeet + 12 + Grain(stroke, 2, 423) * (kHeight - kFeet - 12);
    const double depth = (y - kFeet) / (kHeight - kFeet);
    Tiled(kWidth, x, [&](double at) {
      canvas.line({at, y}, {at + 2 - 4 * Grain(stroke, 3, 423), y - 5 - 4 * depth}, Shade(0x4E7A4A, 1.0 - 0.5 * depth));
    });
  }
  for (int flower = 0; flower < 30; ++flower) {
    const double x = Grain(flower, 1, 424) * kWidth, y = kFeet + 14 + Grain(flower, 2, 424) * 90;
    canvas.disc({x, y}, 1.5, flower % 3 == 0 ? 0xF0E070 : flower % 3 == 1 ? 0xF0A8C8 : 0xF0F0F8);
  }
  for (int stone = 0; stone < 6; ++stone) {
    const double x = Grain(stone, 1, 425) * kWidth, y = kFeet + 30 + Grain(stone, 2, 425) * 150;
    canvas.ellipse(x, y, 12, 6, 0x5A5A60);
    canvas.ellipse(x - 3, y - 2, 7, 3, 0x7A7A80);
  }
  return picture;
}

Picture CliffEdge(bool secondView) {
  // The sky is left to the walk's own layers, which go on behind the cliff
  // as it comes into view; the valley covers their path left of the edge.
  Picture picture(kWidth, kHeight, kTransparent);
  Canvas canvas = CanvasOf(picture);
  const double edge = 300;
  Canvas valley = canvas.part(0, 0, static_cast<int>(edge), kHeight);
  // The valley far below: a river winding through fields, and mist.
  FillBelowRidge(valley, 252, 4, 437, 0.8, 0x8AA0A0);
  FillBelowRidge(valley, 266, 8, 431, 0.5, 0x7A9A80);
  for (int y = 272; y < kHeight; ++y) {
    const double t = (y - 272) / 208.0;
    const double centre = 120 + 80 * std::sin(t * 4 + 1);
    valley.rect(centre - 4 - 20 * t, y, 8 + 40 * t, 1, Mix(0xC8D8E8, 0x8AA8C8, t));
  }
  for (int field = 0; field < 18; ++field) {
    const double x = Grain(field, 1, 432) * 280, y = 290 + Grain(field, 2, 432) * 170;
    const double w = (18 + 16 * Grain(field, 3, 432)) * (0.6 + (y - 290) / 200.0);
    valley.polygon({{x, y}, {x + w, y - 2}, {x + w * 1.1, y + w * 0.25}, {x + w * 0.1, y + w * 0.27}},
                   field % 3 == 0 ? 0x9AB478 : field % 3 == 1 ? 0x7A9860 : 0xA8A070);
  }
  for (int tree = 0; tree < 16; ++tree)
    valley.disc({Grain(tree, 1, 436) * 280, 280 + Grain(tree, 2, 436) * 180}, 3 + 2 * Grain(tree, 3, 436), 0x4A6A50);
  Haze(valley, 260, kHeight, 0xE8E0D8, 0.45);
  // The cliff: the path from the right to the edge over a face of rock
  // falling away to the left, lit by the low sun.
  const std::uint32_t rock = secondView ? 0x9A7C64 : 0x84849A;
  canvas.polygon({{edge, kFeet}, {kWidth, kFeet}, {kWidth, kHeight}, {edge - 80, kHeight}, {edge - 46, 400},
                  {edge - 26, 330}},
                 Shade(rock, 1.2));
  // The rock gives way to the hillside the walk came over, so the cliff
  // joins the path where it comes into view.
  for (int x = static_cast<int>(edge); x < kWidth; ++x)
    GroundColumn(canvas, x, kFeet - 2, 8, Mix(rock, kHillside, std::clamp((x - edge - 60) / 200.0, 0.0, 1.0)), 433);
  for (int stratum = 0; stratum < 7; ++stratum) {
    const double y = kFeet + 30 + stratum * 26 + 8 * Grain(stratum, 1, 435);
    for (int x = static_cast<int>(edge); x < edge + 200; ++x)
      canvas.rect(x, y + 4 * std::sin(x / 23.0 + stratum) + 3 * std::sin(x / 7.0 + stratum * 2), 1, 2,
                  Shade(canvas.at(x, static_cast<int>(y)), 0.75));
  }
  for (int crack = 0; crack < 6; ++crack) {
    const double y = kFeet + 20.0 + crack * 30;
    const double x = edge - 30 * (y - kFeet) / 200.0;
    canvas.line({x, y}, {x + 20 + 10 * Grain(crack, 3, 435), y + 24}, Shade(rock, 0.7));
  }
  {
    Canvas top = canvas.part(static_cast<int>(edge), 0, kWidth - static_cast<int>(edge), kHeight);
    Tufts(top, 14, kFeet - 2, 434);
  }
  const double crag = secondView ? 150 : 90;
  canvas.polygon({{520, kFeet}, {540, kFeet - crag * 0.6}, {566, kFeet - crag}, {596, kFeet - crag * 0.8},
                  {622, kFeet - crag * 0.3}, {640, kFeet}},
                 Shade(rock, 0.85));
  canvas.polygon({{540, kFeet - crag * 0.6}, {566, kFeet - crag}, {572, kFeet - crag * 0.7}, {552, kFeet - crag * 0.35}},
                 Shade(rock, 1.2));
  if (!secondView) LeafTree(canvas, 600, kFeet + 2, 120, 0x4A3A30, 0x4A7A48);
  else Fir(canvas, 470, kFeet + 2, 90, 0x2E4A3A, 0xF0F4F8);
  return picture;
}

Picture SepiaLand() {
  Picture picture(kWidth, kHeight);
  Canvas canvas = CanvasOf(picture);
  MorningSky(canvas);
  FillBelowRidge(canvas, 300, 20, 441, 0.6, 0x6A8A70);
  // The castle on its hill, as it stood.
  canvas.polygon({{200, 330}, {280, 250}, {420, 246}, {500, 330}}, 0x5A6A70);
  canvas.rect(270, 170, 150, 84, 0x6A6A7A);
  for (const double x : {256.0, 330.0, 404.0}) {
    const double top = x == 330.0 ? 90.0 : 130.0;
    canvas.rect(x, top, 30, 250 - top, 0x5A5A6A);
    canvas.polygon({{x - 5, top}, {x + 15, top - 34}, {x + 35, top}}, 0x4A4A5A);
    canvas.rect(x + 11, top + 20, 8, 12, 0xD8C890);
  }
  FillBelowRidge(canvas, 380, 12, 442, 0.4, 0x5A7A58);
  // Turned to sepia, darker at the corners like an old print.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t colour = canvas.at(x, y);
      const double light = (0.3 * (colour >> 16 & 0xFF) + 0.59 * (colour >> 8 & 0xFF) + 0.11 * (colour & 0xFF)) / 255.0;
      const double corner = std::hypot(x - 320.0, y - 240.0) / 400.0;
      const double value = std::clamp(light * (1.1 - 0.5 * corner * corner) + 0.04 * (Grain(x, y, 443) - 0.5), 0.0, 1.0);
      canvas.pixel(x, y, Mix(0x2A1A10, 0xF0DCB0, value));
    }
  return picture;
}

}  // namespace sample
