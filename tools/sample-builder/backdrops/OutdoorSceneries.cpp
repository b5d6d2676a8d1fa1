// The open-air places: meadow, snowy night, sunset cliffs, storm, desert,
// glacier and the sea of clouds.
#include <cmath>

#include "backdrops/Sceneries.h"
#include "backdrops/SceneryShapes.h"

namespace sample {

Backdrop Meadow() {
  Backdrop backdrop;
  Canvas far = CanvasOf(backdrop.far);
  Gradient(far, 0, 330, 0x4A84D8, 0xC8E4F8);
  Glow(far, {1000, 70}, 160, 0xFFF8E0, 0.7);
  far.disc({1000, 70}, 26, 0xFFFCE8);
  for (int cloud = 0; cloud < 6; ++cloud)
    Tiled(kFarWidth, 90 + cloud * 215 + 40 * Grain(cloud, 1, 4), [&](double x) {
      // The callback draws at the x it is given, not at one worked out from the loop, so that
      // Tiled decides where the cloud goes. Height and size use other Grain columns than the
      // place, so the three vary apart from each other.
      Cloud(far, {x, 70 + 70 * Grain(cloud, 2, 4)}, 120 + 80 * Grain(cloud, 3, 4), 0xFFFFFF, 0xB8C8E0, cloud);
    });
  FillBelowRidge(far, 250, 40, 11, 0.7, 0x8CA8CC);
  Haze(far, 330, 200, 0xC8E4F8, 0.4);  // thickest low down, gone before the clouds: no edge in the sky
  FillBelowRidge(far, 305, 22, 12, 0.3, 0x74A858);
  for (int tree = 0; tree < 22; ++tree) {
    const double x = tree * 58 + 20 * Grain(tree, 1, 13);
    // RidgeAt gets the same 305, 22, 12 and 0.3 as the hill filled above, so each tree stands on
    // the crest at its own x. The extra 8 sinks the trunk into the ground. Change the hill's
    // numbers in both places, or the trees float or drown.
    LeafTree(far, x, RidgeAt(x, kFarWidth, 305, 22, 12, 0.3) + 8, 40 + 16 * Grain(tree, 2, 13), 0x5A4030, 0x4A8A3A);
  }
  // The nearer hill comes after the trees, so it passes in front of them wherever it rises high
  // enough.
  FillBelowRidge(far, 350, 16, 14, 0.3, 0x5E9A48);
  Canvas near = CanvasOf(backdrop.near);
  for (const double x : {70.0, 470.0})
    Tiled(kNearWidth, x, [&](double at) { LeafTree(near, at, 420, 300, 0x5A3E28, 0x3E7A30); });
  for (int bush = 0; bush < 9; ++bush) {
    const double x = 20 + bush * 70 + 20 * Grain(bush, 0, 15);
    near.disc({x, 400}, 18 + 10 * Grain(bush, 1, 15), 0x386E2C);
    // A smaller, lighter disc up and to the left gives the bush its lit side.
    near.disc({x - 6, 394}, 12, 0x4C8A3A);
  }
  return backdrop;
}

Backdrop SnowyNight() {
  Backdrop backdrop;
  Canvas far = CanvasOf(backdrop.far);
  Gradient(far, 0, 360, 0x101430, 0x4C4280);
  Stars(far, 260, 21, 0, 260, 0xF0F0FF);
  Glow(far, {300, 90}, 130, 0xC8C8F0, 0.45);
  far.disc({300, 90}, 28, 0xF4F0DC);
  far.disc({310, 84}, 8, 0xDCD8C8);
  FillBelowRidge(far, 255, 75, 22, 0.9, 0xC8CCEC);
  // The same base shape as the pale ridge before it, 25 pixels lower and rougher. What stays
  // visible of the pale one above it reads as snow on the peaks, thicker in some places than in
  // others.
  FillBelowRidge(far, 280, 75, 22, 1.4, 0x4E5282);
  Haze(far, 240, 360, 0x6A6098, 0.35);
  FillBelowRidge(far, 345, 8, 23, 0.5, 0x1E2648);
  for (int fir = 0; fir < 48; ++fir) {
    const double x = fir * 27 + 10 * Grain(fir, 1, 24);
    Fir(far, x, 352, 40 + 30 * Grain(fir, 2, 24), 0x1C2C44, 0xC8D0EC);
  }
  // Snow in front of the firs: it has to follow them to cover the ground they stand on.
  FillBelowRidge(far, 372, 6, 25, 0.4, 0xD0D4F0);
  // Below the floor line the snow shows only through the floor's gaps: a
  // bank sinking into blue shade, its wind-laid layers and a few glints, so
  // a gap reads as a hollow in the snow and not a flat white band.
  Gradient(far, kGroundLine, kBackdropHeight, 0xC4C8EC, 0x343866);
  for (int layer = 0; layer < 5; ++layer) {
    const double base = kGroundLine + 10 + 15 * layer;
    // 0 at the floor line and growing towards 1 at the picture's foot, so deeper layers take more
    // of the blue shade. The first layer lies 10 pixels down, and each further one 15 more.
    const double depth = (base - kGroundLine) / (kBackdropHeight - kGroundLine);
    const std::uint32_t crest = Mix(0xDCE0F8, 0x7078A8, depth);
    // The crest is drawn column by column, as its height changes with x: two lit pixels on top and
    // three darker ones beneath make an edge.
    for (int x = 0; x < kFarWidth; ++x) {
      const double y = RidgeAt(x, kFarWidth, base, 4, 26 + layer, 0.8);
      far.rect(x, y, 1, 2, crest);
      far.rect(x, y + 2, 1, 3, Mix(crest, 0x20244A, 0.35));
    }
  }
  // The grain of packed snow.
  for (int y = kGroundLine; y < kBackdropHeight; ++y)
    for (int x = 0; x < kFarWidth; ++x) {
      const double grain = Grain(x, y, 28);
      // Weights start from nothing at the limits, so the grain has no hard steps: 0.9 lightens by
      // 0.1, 0.1 darkens by 0.06, and from 0.2 to 0.7 the pixel stays. It mixes with what is
      // already there, so the gradient and the layers must come first.
      if (grain > 0.7) far.pixel(x, y, Mix(far.at(x, y), 0xF0F4FF, (grain - 0.7) * 0.5));
      else if (grain < 0.2) far.pixel(x, y, Mix(far.at(x, y), 0x202448, (0.2 - grain) * 0.6));
    }
  // The star painter serves for the glints too, kept four pixels below the floor line.
  Stars(far, 70, 27, kGroundLine + 4, kBackdropHeight, 0xF0F4FF);
  Canvas near = CanvasOf(backdrop.near);
  // Each pair is a fir's x and its height; all four stand on 410.
  const double firs[][2] = {{40, 260}, {200, 150}, {420, 120}, {580, 240}};
  for (const auto& fir : firs) Fir(near, fir[0], 410, fir[1], 0x1A3A3A, 0xE8ECF8);
  // Drifts at the firs' feet, lit on top and shaded under.
  for (int drift = 0; drift < 6; ++drift) {
    near.ellipse(drift * 120 + 30, 405, 70, 14, 0xA8AED8);
    // Smaller and set 4 pixels up and left. Both ellipses have their top at 391, but this one ends
    // at 411 and the dark one at 419, which leaves a shaded rim below.
    near.ellipse(drift * 120 + 26, 401, 64, 10, 0xDCE0F4);
  }
  return backdrop;
}

Backdrop SunsetCliffs() {
  Backdrop backdrop;
  Canvas far = CanvasOf(backdrop.far);
  Gradient(far, 0, 200, 0x3A0C2C, 0xB03838);
  // Begins at row 200 with the colour the first gradient ends on, so the two meet without a seam.
  // Change that colour in both.
  Gradient(far, 200, 340, 0xB03838, 0xF0A050);
  Glow(far, {700, 300}, 260, 0xFFD070, 0.8);
  far.disc({700, 300}, 46, 0xFFE8A0);
  for (int streak = 0; streak < 9; ++streak) {
    const double y = 60 + streak * 28 + 10 * Grain(streak, 0, 31);
    Tiled(kFarWidth, streak * 150 + 60 * Grain(streak, 1, 31), [&](double x) {
      far.ellipse(x, y, 140 + 80 * Grain(streak, 2, 31), 5, 0x702030);
      // The bright sliver lies 3 pixels under the dark streak, so the cloud looks lit from the low
      // sun.
      far.ellipse(x + 10, y + 3, 120, 2, 0xF08050);
    });
  }
  FillBelowRidge(far, 330, 30, 32, 0.8, 0x5A1A30);
  // The sword fighter's keep on its crag.
  far.polygon({{930, 480}, {960, 300}, {990, 250}, {1060, 240}, {1100, 290}, {1120, 480}}, 0x3A0E20);
  for (const double x : {985.0, 1035.0, 1080.0}) {
    // Picks out the middle tower, 40 pixels taller than the others. The exact comparison works
    // because x comes straight from the list; change 1035.0 there and it must change here.
    const double top = x == 1035.0 ? 150.0 : 190.0;
    far.rect(x - 14, top, 28, 260 - top, 0x2C0A1A);
    far.polygon({{x - 18, top}, {x, top - 36}, {x + 18, top}}, 0x2C0A1A);
    far.rect(x - 3, top + 20, 6, 9, 0xF0B050);
  }
  // Painted after the crag, so the ridge hides where its sides run down to the picture's foot.
  FillBelowRidge(far, 370, 18, 33, 1.2, 0x300A1C);
  Canvas near = CanvasOf(backdrop.near);
  near.polygon({{0, 480}, {0, 90}, {30, 60}, {70, 150}, {95, 130}, {120, 260}, {150, 480}}, 0x28081A);
  // The lit face shares the corners {0, 90} and {30, 60} with the rock before it, so the two must
  // be moved together.
  near.polygon({{0, 90}, {30, 60}, {40, 90}, {10, 160}, {0, 200}}, 0x702838);
  near.polygon({{520, 480}, {545, 220}, {575, 170}, {600, 200}, {640, 150}, {640, 480}}, 0x28081A);
  near.polygon({{545, 220}, {575, 170}, {582, 190}, {556, 260}}, 0x702838);
  for (int blade = 0; blade < 40; ++blade) {
    // The blades run from 150 to 501, filling the space between the left rock's foot at 150 and
    // the right one's at 520.
    const double x = 150 + blade * 9.0;
    near.limb({x, 410}, {x - 14, 380 - 12 * Grain(blade, 0, 34)}, 2, 0x4A1828);
  }
  return backdrop;
}

Backdrop Storm() {
  Backdrop backdrop;
  Canvas far = CanvasOf(backdrop.far);
  Gradient(far, 0, 360, 0x3A4660, 0x9AB0C8);
  for (int cloud = 0; cloud < 12; ++cloud)
    Tiled(kFarWidth, cloud * 110 + 30 * Grain(cloud, 0, 41), [&](double x) {
      Cloud(far, {x, 40 + 60 * Grain(cloud, 1, 41)}, 180 + 60 * Grain(cloud, 2, 41), 0x6A7890, 0x343E54, cloud + 40);
    });
  // The bolt, with its glow on the clouds.
  const Point bolt[] = {{880, 60}, {860, 120}, {890, 130}, {850, 210}, {880, 215}, {840, 300}};
  Glow(far, {865, 170}, 170, 0xE8F0FF, 0.45);
  // Six points make five limbs. The 6 is the length of `bolt` written out, so it has to follow if
  // points are added or taken away.
  for (int piece = 0; piece + 1 < 6; ++piece) far.limb(bolt[piece], bolt[piece + 1], 5, 0xF8F8E0);
  FillBelowRidge(far, 280, 70, 42, 1.3, 0x46526A);
  // The same ridge again, only 20 pixels lower, so an even lighter rim of 20 is left along the
  // whole crest.
  FillBelowRidge(far, 300, 70, 42, 1.3, 0x323C52);
  for (int cloud = 0; cloud < 14; ++cloud)
    Tiled(kFarWidth, cloud * 95, [&](double x) {
      // Takes Grain column 3, which the upper clouds leave unused, so the heights of the two banks
      // don't follow each other.
      Cloud(far, {x, 350 + 20 * Grain(cloud, 3, 41)}, 200, 0xD0D8E4, 0x8090A8, cloud + 60);
    });
  for (int drop = 0; drop < 300; ++drop) {
    const double x = Grain(drop, 0, 43) * kFarWidth, y = Grain(drop, 1, 43) * 320;
    // Each drop falls 18 pixels and drifts 6 to the left. Painted last in the far picture, the
    // rain passes in front of clouds and mountains alike.
    far.line({x, y}, {x - 6, y + 18}, 0xA8B8D0);
  }
  Canvas near = CanvasOf(backdrop.near);
  near.polygon({{560, 480}, {575, 200}, {600, 130}, {620, 160}, {640, 110}, {640, 480}}, 0x2A3246);
  near.polygon({{575, 200}, {600, 130}, {606, 160}, {586, 230}}, 0x6A7A94);
  // The root at 140 is ten pixels under the rock's peak at {600, 130}, so the tree grows out of
  // the stone.
  BareTree(near, {600, 140}, 60, -0.9, 3, 0x222838, 44);
  for (int wisp = 0; wisp < 4; ++wisp)
    near.ellipse(80 + wisp * 130, 120 + 60 * Grain(wisp, 0, 45), 60, 6, 0xC8D0E0);
  return backdrop;
}

Backdrop DesertRuins() {
  Backdrop backdrop;
  Canvas far = CanvasOf(backdrop.far);
  Gradient(far, 0, 320, 0x3A78C0, 0xF4E0A8);
  Glow(far, {200, 80}, 220, 0xFFFFF0, 0.8);
  far.disc({200, 80}, 34, 0xFFFFF4);
  FillBelowRidge(far, 300, 22, 51, 0.2, 0xE0BC84);
  // A stepped temple half sunk in the sand.
  for (int step = 0; step < 6; ++step)
    far.rect(520 + step * 22, 170 + step * 24, 300 - step * 44, 200, step % 2 == 0 ? 0xB89468 : 0xA8845C);
  far.rect(650, 150, 40, 26, 0x8A6848);
  for (int column = 0; column < 9; ++column) {
    const double x = 900 + column * 38;
    // 37 leaves 2 when divided by 5, so the steps run 0, 2, 4, 1, 3 and start again: tops at 220,
    // 256, 292, 238 and 274. Neighbours differ, and the row looks broken without any random
    // numbers.
    const double top = 220 + (column * 37 % 5) * 18;
    Column(far, x, top, 16, 330, 0xC8A878);
  }
  // This dune follows the columns so that their feet can stand in the sand.
  FillBelowRidge(far, 335, 16, 52, 0.2, 0xD0A468);
  Haze(far, 250, 340, 0xF4E0A8, 0.3);
  FillBelowRidge(far, 370, 12, 53, 0.2, 0xC08E58);
  Canvas near = CanvasOf(backdrop.near);
  Column(near, 60, 120, 44, 420, 0xB08A60);
  near.polygon({{50, 120}, {120, 100}, {112, 125}, {60, 140}}, 0x7A5E40);  // its broken top
  Column(near, 470, 230, 40, 420, 0xB08A60);
  near.rect(390, 372, 60, 30, 0xA07C54);
  near.rect(394, 374, 52, 4, 0xC8A478);
  // Sand heaped over the block's lower edge at 402, centred under it at 420, so that it looks half
  // buried.
  near.ellipse(420, 404, 50, 8, 0xC8A070);
  return backdrop;
}

Backdrop Glacier() {
  Backdrop backdrop;
  Canvas far = CanvasOf(backdrop.far);
  Gradient(far, 0, 360, 0x081830, 0x2C5A84);
  Stars(far, 200, 61, 0, 220, 0xE0F0FF);
  // The aurora: curtains of light hanging from a wandering line.
  for (int x = 0; x < kFarWidth; ++x) {
    const double top = 60 + 40 * Wander(x, kFarWidth, 62, 0.6);
    // Another seed than the upper line's, so the curtain's length doesn't rise and fall with its
    // height.
    const double length = 70 + 40 * Wander(x, kFarWidth, 63, 1.2);
    for (int y = static_cast<int>(top); y < top + length; ++y) {
      // Falls from about 1 at the top to 0 at the lower end, so the light fades into the sky with
      // no edge below. At half its length the colour counts for 0.275.
      const double share = 1.0 - (y - top) / length;
      far.pixel(x, y, Mix(far.at(x, y), x % 320 < 160 ? 0x60F0B0 : 0x70C8F0, 0.55 * share));
    }
  }
  FillBelowRidge(far, 260, 80, 64, 1.2, 0xB8DCF4);
  // Repeats the pale range 25 pixels lower with a rougher line, which leaves the pale one as
  // uneven caps of ice.
  FillBelowRidge(far, 285, 80, 64, 1.8, 0x6E9CC8);
  FillBelowRidge(far, 330, 30, 65, 0.9, 0x5A86B4);
  Haze(far, 250, 360, 0x9ACCE8, 0.3);
  FillBelowRidge(far, 370, 8, 66, 0.3, 0xD0E8F8);
  Canvas near = CanvasOf(backdrop.near);
  for (int icicle = 0; icicle < 32; ++icicle) {
    const double x = icicle * 20 + 6 * Grain(icicle, 0, 67);
    const double length = 20 + 70 * Grain(icicle, 1, 67);
    near.polygon({{x - 7, 0}, {x + 7, 0}, {x, length}}, 0xA8D8F0);
    near.line({x - 3, 0}, {x, length * 0.8}, 0xF0FAFF);
  }
  // Goes over the icicles' roots, so that they hang from one ledge.
  near.rect(0, 0, kNearWidth, 10, 0xC0E4F8);
  // Each row gives the middle x, the tip's y and the width. The first, {40, 220, 36}, spans 22 to
  // 58, with its tip at 220 and its shoulders at 220 + 36 * 0.6 = 241.6.
  const double crystals[][3] = {{40, 220, 36}, {90, 300, 24}, {540, 260, 30}, {600, 190, 40}};
  for (const auto& crystal : crystals) {
    const double x = crystal[0], top = crystal[1], w = crystal[2];
    near.polygon({{x - w / 2, 420}, {x - w / 2, top + w * 0.6}, {x, top}, {x + w / 2, top + w * 0.6}, {x + w / 2, 420}}, 0x88C4E8);
    // The left half again in a lighter colour: it stops at x, and that line becomes the crystal's
    // front edge.
    near.polygon({{x - w / 2, 420}, {x - w / 2, top + w * 0.6}, {x, top}, {x, 420}}, 0xC8ECFC);
  }
  return backdrop;
}

Backdrop CloudSea() {
  Backdrop backdrop;
  Canvas far = CanvasOf(backdrop.far);
  Gradient(far, 0, 240, 0x2C2458, 0xE08850);
  // The gradients share their colours at 240 and again at 340, so the sky and the cloud sea run
  // together as one.
  Gradient(far, 240, 340, 0xE08850, 0xF8D890);
  // The sea of clouds under the heaped ones, down to the picture's foot: the
  // clouds' rounded bases leave gaps that would show black over the floor.
  Gradient(far, 340, kBackdropHeight, 0xF8D890, 0xD8A080);
  Glow(far, {640, 300}, 300, 0xFFF0C0, 0.8);
  far.disc({640, 300}, 40, 0xFFF8D8);
  // The floating fortress: a rock upside down with towers on it.
  far.polygon({{180, 200}, {400, 200}, {350, 260}, {300, 330}, {260, 260}}, 0x4A3048);
  for (const double x : {210.0, 260.0, 300.0, 350.0}) {
    const double top = x == 260.0 ? 110.0 : 150.0;
    // The height is worked out from `top`, so all four towers stand on 200, the rock's flat upper
    // side.
    far.rect(x, top, 22, 200 - top, 0x3A2440);
    far.polygon({{x - 4, top}, {x + 11, top - 26}, {x + 26, top}}, 0x3A2440);
    far.rect(x + 8, top + 14, 6, 8, 0xF8C860);
  }
  // Ties the towers together and reaches to 202, two pixels into the rock, so no sky shows under
  // the wall.
  far.rect(195, 190, 195, 12, 0x3A2440);
  // The heaped clouds come after the fortress and gather about the rock's lowest point at {300,
  // 330}, so it seems to float above them.
  for (int cloud = 0; cloud < 18; ++cloud)
    Tiled(kFarWidth, cloud * 75 + 20 * Grain(cloud, 0, 71), [&](double x) {
      Cloud(far, {x, 330 + 50 * Grain(cloud, 1, 71)}, 200 + 60 * Grain(cloud, 2, 71), 0xFCE4C0, 0xD08C78, cloud + 70);
    });
  Haze(far, 420, 300, 0xF8D8A8, 0.25);
  Canvas near = CanvasOf(backdrop.near);
  const double clouds[][3] = {{90, 90, 220}, {520, 150, 180}, {330, 40, 120}};
  // The cloud's x doubles as its seed; the three differ, so each cloud gets a seed of its own.
  for (const auto& cloud : clouds) Cloud(near, {cloud[0], cloud[1]}, cloud[2], 0xFFF0DC, 0xE0A890, static_cast<int>(cloud[0]));
  return backdrop;
}

}  // namespace sample
