// The enemy group's opening and the final part's: the terrace both stand on,
// the fortress at dusk, the open sea under the last fortress, its ship and
// the vision's rising shot.
#include <algorithm>
#include <cmath>

#include "backdrops/Scenery.h"
#include "backdrops/SceneryShapes.h"
#include "figures/FlightFigures.h"
#include "figures/StoryPictures.h"

namespace sample {
namespace {

// The three sizes the pictures below agree on. kFloor is the row where TerraceFloor's balustrade
// ends and its paving starts, so 79 of the 480 rows are floor.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFloor = 401;

// A fortress of towers on a rock, its windows lit.
void Fortress(Canvas& canvas, double x, double ground, double size, std::uint32_t stone, std::uint32_t light, int seed) {
  // The rock goes down first so the wall and towers stand in front of it. It widens from 1.4 sizes
  // at `ground` to 2.2 sizes at its foot, 0.6 of a size lower.
  canvas.polygon({{x - size * 0.3, ground + size * 0.6}, {x + size * 0.1, ground}, {x + size * 1.5, ground},
                  {x + size * 1.9, ground + size * 0.6}},
                 Shade(stone, 0.8));
  canvas.rect(x + size * 0.1, ground - size * 0.5, size * 1.4, size * 0.5, stone);
  for (int tower = 0; tower < 5; ++tower) {
    // Towers start at 0.05, 0.35, 0.65, 0.95 and 1.25 of `size`, each 0.18 wide. The wall is half
    // a size high, so even a Grain of 0 leaves a tower 0.3 of a size above it.
    const double tx = x + size * (0.05 + tower * 0.3);
    const double height = size * (0.8 + 0.7 * Grain(tower, 1, seed));
    canvas.rect(tx, ground - height, size * 0.18, height, Shade(stone, 0.9 + 0.15 * Grain(tower, 2, seed)));
    canvas.polygon({{tx - size * 0.03, ground - height}, {tx + size * 0.09, ground - height - size * 0.3},
                    {tx + size * 0.21, ground - height}},
                   Shade(stone, 0.7));
    // The three window rows end 0.58 of a size below the tower's top, inside the shortest tower of
    // 0.8. Their Grain keys start at 3 because 1 and 2 already set the tower's height and shade.
    for (int window = 0; window < 3; ++window)
      if (Grain(tower, window + 3, seed) < 0.6)
        canvas.rect(tx + size * 0.07, ground - height + size * (0.12 + window * 0.2), size * 0.04, size * 0.06, light);
  }
}

}  // namespace

// Builds the terrace on a clear picture, so the gaps between the columns let through whatever lies
// behind. `basalt` changes the stone's colour and the seed of the paving; the layout is the same
// for both.
Picture TerraceFloor(bool basalt) {
  Picture picture(kWidth, kHeight, kTransparent);
  Canvas canvas = CanvasOf(picture);
  const std::uint32_t stone = basalt ? 0x44404E : 0x8A7C6C;
  // The balustrade: a rail on short columns, the sky between them.
  canvas.rect(0, 336, kWidth, 10, Shade(stone, 1.15));
  canvas.rect(0, 336, kWidth, 2, Shade(stone, 1.4));
  // 32 posts 20 pixels apart fill the 640 pixels exactly, so the spacing carries on across the
  // seam when the picture is repeated sideways.
  for (int post = 0; post < 32; ++post) {
    const double x = post * 20.0 + 4;
    canvas.ellipse(x + 6, 356, 6, 9, Shade(stone, 0.95));
    canvas.rect(x + 3, 346, 6, 46, Shade(stone, 0.9));
    canvas.ellipse(x + 6, 380, 7, 8, Shade(stone, 0.95));
  }
  canvas.rect(0, 390, kWidth, 11, Shade(stone, 1.05));
  for (const double x : {0.0, 320.0}) {
    canvas.rect(x - 14, 322, 28, 79, Shade(stone, 1.0));
    canvas.rect(x - 18, 316, 36, 8, Shade(stone, 1.25));
    canvas.disc({x, 306}, 10, Shade(stone, 1.1));
  }
  // The right half of a pillar. The loop above leaves 14 visible pixels of the pillar at x 0, and
  // these 14 complete its 28 when the right edge meets the left. Change both together.
  canvas.rect(kWidth - 14, 322, 14, 79, Shade(stone, 1.0));
  canvas.rect(kWidth - 18, 316, 18, 8, Shade(stone, 1.25));
  canvas.disc({kWidth, 306}, 10, Shade(stone, 1.1));
  Bricks(canvas, 0, kFloor, kWidth, kHeight - kFloor, 80, 20, Shade(stone, 0.8), basalt ? 521 : 522);
  // The lit edge is laid over the bricks, so it must come after them. The haze then stops at
  // kFloor + 3 and leaves these three rows bright.
  canvas.rect(0, kFloor, kWidth, 3, Shade(stone, 1.35));
  Haze(canvas, kHeight, kFloor + 3, 0x100C14, 0.45);
  return picture;
}

// Paints an opaque far layer from back to front: sky, far ridge, fortress, haze, near ridge.
// `fixed` swaps the sunset and its sun for a dark clouded sky, and changes the colours and seeds
// of the land with it.
Picture FortressFar(bool fixed) {
  Picture picture(kWidth, kHeight);
  Canvas canvas = CanvasOf(picture);
  if (fixed) {
    Gradient(canvas, 0, 360, 0x141020, 0x5A3450);
    for (int cloud = 0; cloud < 6; ++cloud)
      Tiled(kWidth, cloud * 110.0, [&](double x) {
        Cloud(canvas, {x, 60 + 60 * Grain(cloud, 1, 531)}, 170, 0x4A3850, 0x261C30, cloud + 530);
      });
  } else {
    Gradient(canvas, 0, 220, 0x2A1A48, 0xC85A50);
    // Starts with the colour the gradient above ended on, so no band shows at row 220.
    Gradient(canvas, 220, 360, 0xC85A50, 0xF0A860);
    Glow(canvas, {200, 300}, 200, 0xFFD080, 0.6);
    canvas.disc({200, 300}, 30, 0xFFE0A0);
  }
  FillBelowRidge(canvas, 300, 30, fixed ? 532 : 533, 0.8, fixed ? 0x2A1A30 : 0x6A3050);
  Fortress(canvas, 360, 250, 120, fixed ? 0x201424 : 0x3A1A34, 0xF08850, fixed ? 534 : 535);
  // The haze takes the colour the sky ends on, which sinks the fortress's foot into the distance.
  // The near ridge is painted afterwards and keeps its full darkness.
  Haze(canvas, 360, 280, fixed ? 0x5A3450 : 0xF0A860, 0.35);
  FillBelowRidge(canvas, 350, 14, 536, 0.5, fixed ? 0x1A1020 : 0x40203A);
  return picture;
}

Picture FortressCrags(bool fixed) {
  Picture picture(kWidth, kHeight, kTransparent);
  Canvas canvas = CanvasOf(picture);
  const std::uint32_t rock = fixed ? 0x1E1424 : 0x34182E;
  for (int crag = 0; crag < 5; ++crag) {
    // Five crags 128 pixels apart share out the 640. A crag reaches 50 pixels left of its x, so
    // the first can cross the left edge, which is why they are drawn through Tiled.
    const double x = crag * 128.0 + 30 * Grain(crag, 1, 541);
    const double top = 200 + 70 * Grain(crag, 2, 541);
    Tiled(kWidth, x, [&](double at) {
      canvas.polygon({{at - 50, 400}, {at - 20, top + 30}, {at, top}, {at + 24, top + 40}, {at + 60, 400}}, rock);
      canvas.polygon({{at - 20, top + 30}, {at, top}, {at + 4, top + 50}, {at - 10, 400}}, Shade(rock, 1.4));
    });
  }
  // Joins the feet of the crags into one mass. It starts at row 380, above their lowest points at
  // 400, so no gap opens between them.
  canvas.rect(0, 380, kWidth, 100, rock);
  Haze(canvas, 400, 190, fixed ? 0x5A3450 : 0xC86A60, 0.45);
  return picture;
}

Picture OpenSeaFar() {
  Picture picture(kWidth, kHeight);
  Canvas canvas = CanvasOf(picture);
  Gradient(canvas, 0, 300, 0x0C1424, 0x3A4A6A);
  Stars(canvas, 40, 551, 0, 120, 0xD0D8F0);
  for (int cloud = 0; cloud < 6; ++cloud)
    Tiled(kWidth, cloud * 107.0 + 20 * Grain(cloud, 1, 552), [&](double x) {
      Cloud(canvas, {x, 100 + 60 * Grain(cloud, 2, 552)}, 140 + 50 * Grain(cloud, 3, 552), 0x4A5470, 0x232A40, cloud + 550);
    });
  // The last fortress afloat on its rock, far off.
  canvas.polygon({{390, 190}, {520, 190}, {480, 240}, {455, 280}, {440, 240}}, 0x1C1A2C);
  // Fortress paints a rock of its own, which lies over the top of the one above; the longer point
  // of that one hangs out below it.
  Fortress(canvas, 400, 190, 70, 0x241E34, 0xC060F0, 553);
  Glow(canvas, {455, 170}, 120, 0x8050C0, 0.35);
  // The sea.
  Gradient(canvas, 300, kHeight, 0x1A2640, 0x0C1220);
  for (int wave = 0; wave < 120; ++wave) {
    // Waves grow towards the viewer. A Grain of 0.5 gives y 391 and a depth of about 0.51, so a
    // streak some 28 pixels long and 1.5 high; near the horizon it is about 8 by 1.
    const double y = 302 + Grain(wave, 1, 554) * 178;
    const double depth = (y - 300) / 180.0;
    Tiled(kWidth, Grain(wave, 2, 554) * kWidth, [&](double x) {
      canvas.rect(x, y, 8 + 40 * depth, 1 + depth, 0x3A5070);
    });
  }
  Haze(canvas, 300, 260, 0x3A4A6A, 0.4);
  return picture;
}

Picture DriftingRocks() {
  Picture picture(kWidth, kHeight, kTransparent);
  Canvas canvas = CanvasOf(picture);
  for (int rock = 0; rock < 4; ++rock) {
    const double x = rock * 160.0 + 40 * Grain(rock, 1, 561);
    const double y = 140 + 120 * Grain(rock, 2, 561);
    const double size = 30 + 30 * Grain(rock, 3, 561);
    canvas.polygon({{x - size, y}, {x + size, y - size * 0.1}, {x + size * 0.5, y + size * 0.5}, {x, y + size * 1.2},
                    {x - size * 0.6, y + size * 0.5}},
                   0x2A2838);
    // The lighter top face uses the same front edge as the dark body, so the two meet without a
    // gap.
    canvas.polygon({{x - size, y}, {x + size, y - size * 0.1}, {x + size * 0.7, y - size * 0.25}, {x - size * 0.7, y - size * 0.2}},
                   0x4A4860);
  }
  for (int cloud = 0; cloud < 4; ++cloud)
    Tiled(kWidth, cloud * 170.0 + 60, [&](double x) {
      Cloud(canvas, {x, 330 + 20 * Grain(cloud, 1, 562)}, 220, 0x5A6280, 0x343A54, cloud + 560);
    });
  Haze(canvas, 480, 100, 0x3A4A6A, 0.45);
  return picture;
}

// Spreads two 96 pixel frames over a sheet of four, in the order 0, 1, 0, 1. The pixels are read
// straight from the source's rows, so FlightShipClosed must give at least 192 by 96.
Picture FinalShip() {
  const Picture frames = FlightShipClosed();
  Picture sheet(4 * 96, 96, kTransparent);
  for (int frame = 0; frame < 4; ++frame)
    for (int y = 0; y < 96; ++y)
      for (int x = 0; x < 96; ++x) sheet.at(frame * 96 + x, y) = frames.pixels[static_cast<std::size_t>(y) * frames.width + (frame % 2) * 96 + x];
  return sheet;
}

Picture RisingShot() {
  Picture picture(128, 256, kTransparent);
  Canvas canvas = CanvasOf(picture);
  for (int y = 0; y < 256; ++y) {
    const double t = y / 255.0;
    // The tail widens from 14 pixels either side of the middle at the top row to 44 at the bottom.
    const double half = 14 + 30 * t;
    for (int x = static_cast<int>(64 - half); x <= static_cast<int>(64 + half); ++x) {
      const double across = std::abs(x + 0.5 - 64) / half;
      // The pale middle turns violet outwards and downwards. The cap at 1 is needed because the
      // outer pixels reach past the full blend: at the edge `across` alone is already about 1.
      canvas.pixel(x, y, Mix(0xF8F0FF, 0x7040C0, std::min(1.0, across * 1.2 + t * 0.2)));
    }
  }
  // The white head is wider than the tail's narrow start, and is drawn after it to cover that
  // start.
  canvas.ellipse(64, 18, 26, 18, 0xFFFFFF);
  for (int spark = 0; spark < 30; ++spark)
    canvas.disc({20 + Grain(spark, 1, 571) * 88, Grain(spark, 2, 571) * 250}, 1.5 + Grain(spark, 3, 571), 0xE8D8FF);
  return picture;
}

}  // namespace sample
