// The ending: the bosses' parade stage and their paintings, the staff roll's
// plate, the second character's ending pictures and the end screen.
#include <algorithm>
#include <cmath>
#include <string>

#include "StageBackdrops.h"
#include "backdrops/Sceneries.h"
#include "backdrops/Scenery.h"
#include "backdrops/SceneryShapes.h"
#include "figures/Creatures.h"
#include "figures/StageBosses.h"
#include "figures/StoryPainting.h"
#include "figures/StoryPictures.h"

namespace sample {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kParadeFeet = 276;
constexpr std::uint32_t kGold = 0xD8B048;

}  // namespace

Picture ParadeStage() {
  Picture picture(kWidth, kHeight, kTransparent);
  Canvas canvas = CanvasOf(picture);
  // The drape: folds of dark red with a gold fringe and tassels.
  for (int x = 0; x < kWidth; ++x) {
    const double fold = 0.75 + 0.25 * std::sin(x / 9.0);
    const double hem = 34 + 10 * std::abs(std::sin(x * 3.14159 / 80));
    canvas.rect(x, 0, 1, hem, Shade(0x6A1424, fold));
    canvas.rect(x, hem, 1, 3, kGold);
  }
  for (int tassel = 0; tassel <= 8; ++tassel) {
    const double x = tassel * 80.0;
    canvas.limb({x, 34}, {x, 50}, 2, kGold);
    canvas.polygon({{x - 4, 48}, {x + 4, 48}, {x + 6, 60}, {x - 6, 60}}, Shade(kGold, 0.85));
  }
  // The stage: its lit front edge, boards running into the dark.
  for (int y = kParadeFeet; y < kHeight; ++y) {
    const double depth = (y - kParadeFeet) / static_cast<double>(kHeight - kParadeFeet);
    canvas.rect(0, y, kWidth, 1, Mix(0x7A5A40, 0x1A1018, std::sqrt(depth)));
  }
  canvas.rect(0, kParadeFeet, kWidth, 3, 0xC8A070);
  for (int board = -12; board <= 12; ++board) {
    const double x = 320 + board * 40;
    canvas.line({x, kParadeFeet + 3.0}, {320 + board * 110.0, static_cast<double>(kHeight)}, 0x3A2820);
  }
  for (const int y : {292, 316, 352, 404}) canvas.rect(0, y, kWidth, 1, 0x4A3428);
  // Footlights along the edge.
  for (int lamp = 0; lamp < 16; ++lamp) {
    const double x = 20 + lamp * 40;
    canvas.ellipse(x, kParadeFeet + 10, 8, 4, 0x2A2020);
    canvas.ellipse(x, kParadeFeet + 8, 5, 2, 0xF8E0A0);
  }
  return picture;
}

Picture BossPainting(int stage) {
  const bool wide = stage == 2 || stage == 12;
  const bool stopsRight = stage % 2 == 1;
  Picture picture(wide ? kWidth : 512, 512, kTransparent);
  Canvas canvas = CanvasOf(picture);
  // The boss's place: its stage's far picture, the near one over it.
  const Backdrop place = PaintScenery(StageScenery(stage));
  const int from = stopsRight ? 0 : 150;
  const int to = stopsRight ? 362 : picture.width;
  const int sourceLeft = 200 + 60 * stage;
  for (int y = 0; y < kHeight; ++y)
    for (int x = from; x < to; ++x) {
      const int sx = (sourceLeft + x) % place.far.width;
      const std::uint32_t near = place.near.pixels[static_cast<std::size_t>(y) * place.near.width + sx % place.near.width];
      canvas.pixel(x, y + 32, near != kTransparent ? near : place.far.pixels[static_cast<std::size_t>(y) * place.far.width + sx]);
    }
  // Dimmed, so the boss stands out in its own light.
  const BossLook look = StageBoss(stage);
  const double centre = (from + to) / 2.0;
  for (int y = 32; y < 512; ++y)
    for (int x = from; x < to; ++x) canvas.pixel(x, y, Mix(canvas.at(x, y), 0x101018, 0.45));
  Glow(canvas, {centre, 300}, 200, Shade(look.colour, 1.3), 0.5);
  // Drawn apart first: a boss shades the whole cell it is drawn in.
  Picture boss(240, 240, kTransparent);
  Canvas figure(boss, 0, 0, 240, 240);
  DrawBoss(figure, look.family, look.colour, 0, 0);
  PasteScaled(canvas, boss, static_cast<int>(centre) - 120, 190, 1, false);
  SoftOval(canvas, from + 6, 40, to - from - 12, 468, 0x181420);
  return picture;
}

Picture StaffPlate(std::uint32_t metal) {
  Picture picture(320, 64, kTransparent);
  Canvas canvas(picture, 0, 0, 256, 64);
  canvas.polygon({{16, 32}, {40, 8}, {216, 8}, {240, 32}, {216, 56}, {40, 56}}, Shade(metal, 0.3));
  canvas.polygon({{22, 32}, {43, 12}, {213, 12}, {234, 32}, {213, 52}, {43, 52}}, 0x1C1826);
  for (const double x : {10.0, 246.0}) {
    canvas.disc({x, 32}, 6, metal);
    canvas.disc({x, 32}, 3, Shade(metal, 1.4));
  }
  canvas.rect(48, 14, 160, 1, Shade(metal, 0.8));
  canvas.rect(48, 49, 160, 1, Shade(metal, 0.8));
  RimmedWords(picture, 128, 23, "STAFF", metal, 4);
  canvas.shadeDrawn(0.4, 511);
  return picture;
}

Picture EndPicture(int kind) {
  Picture picture(kWidth, kHeight);
  Canvas canvas = CanvasOf(picture);
  Gradient(canvas, 0, 330, 0x8CB4E4, 0xF8E4C8);
  Glow(canvas, {320, 300}, 260, 0xFFF4D8, 0.6);
  for (int cloud = 0; cloud < 5; ++cloud)
    Cloud(canvas, {60 + cloud * 130.0, 180 + 30 * Grain(cloud, 1, 501)}, 90, 0xFFFFFF, 0xD8C8D0, cloud + 500);
  FillBelowRidge(canvas, 300, 18, 502, 0.6, 0x8AA0B8);
  FillBelowRidge(canvas, 340, 14, 503, 0.5, 0x5E8A5A);
  for (int tree = 0; tree < 20; ++tree) {
    const double x = tree * 34 + 12 * Grain(tree, 1, 504);
    LeafTree(canvas, x, RidgeAt(x, kWidth, 340, 14, 503, 0.5) + 6, 26 + 12 * Grain(tree, 2, 504), 0x4A3A30, 0x4A7A48);
  }
  FillBelowRidge(canvas, 400, 8, 505, 0.4, 0x3E6A40);
  // The kind's own figure looking out over the land, small against it.
  PasteScaled(canvas, KindFigureCell(kind, true), 280, 404 - 96 * 2 + 4, 2, true);
  // The pale banner the time is written on.
  const auto banner = [&](double x, double y, double w, double h) {
    canvas.rect(x - 2, y - 2, w + 4, h + 4, 0x6A5A48);
    canvas.rect(x, y, w, h, 0xF8F0E0);
    canvas.rect(x, y + h - 3, w, 3, 0xE0D4C0);
  };
  // Under the time, where the end screen writes it for the kind (its top
  // left corner; the time is about 64 pixels wide).
  const Point time = kind == 1 ? Point{320, 237} : kind == 2 ? Point{500, 92} : Point{150, 102};
  banner(time.x - 16, time.y - 10, 100, 36);
  RimmedWords(picture, 320, kind == 1 ? 150 : 196, "THE END", 0xF8F0D8, 8);
  return picture;
}

Picture PlacePainting(int stage) {
  const Backdrop place = PaintScenery(StageScenery(stage));
  Picture picture(kWidth, kHeight, kTransparent);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t near = place.near.pixels[static_cast<std::size_t>(y) * kWidth + x];
      picture.at(x, y) = near != kTransparent ? near : place.far.pixels[static_cast<std::size_t>(y) * place.far.width + x];
    }
  Canvas canvas = CanvasOf(picture);
  SoftOval(canvas, -40, -30, kWidth + 80, kHeight + 60, 0x181420);
  return picture;
}

}  // namespace sample
