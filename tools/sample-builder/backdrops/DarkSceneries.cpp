// The darker places of the later stages: the brambles, the keep, the sea
// gate and the last fortress.
#include <cmath>

#include "backdrops/Sceneries.h"
#include "backdrops/SceneryShapes.h"

namespace sample {

namespace {

// A rose: petals round a darker heart.
void Rose(Canvas& canvas, Point centre, double radius) {
  canvas.disc(centre, radius, 0xC83060);
  // The highlight's centre lies 0.3 radius left and up, about 0.42 from the middle; with its own
  // 0.55 it reaches 0.97, so it stays within the petals at any size.
  canvas.disc({centre.x - radius * 0.3, centre.y - radius * 0.3}, radius * 0.55, 0xE85080);
  // The arc stops at 4.5 radians, short of the 6.28 of a full turn, so the dark ring stays open on
  // one side like a curl.
  canvas.arc(centre, radius * 0.2, radius * 0.4, 0.0, 4.5, 0x801838);
}

// A thorned stem along a curve from `from` to `to`, bowed by `bow`.
void ThornStem(Canvas& canvas, Point from, Point to, double bow, double thickness, std::uint32_t colour, int seed) {
  constexpr int kSteps = 24;
  Point last = from;
  for (int step = 1; step <= kSteps; ++step) {
    const double t = static_cast<double>(step) / kSteps;
    // The bow is a half sine, nothing at the ends and full in the middle, so the stem still meets
    // `from` and `to`. As y grows downwards, a positive bow lifts the stem and a negative one lets
    // it sag: {660, 60} to {420, 0} with -30 passes through {540, 60} instead of {540, 30}.
    const Point next{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t - bow * std::sin(t * 3.14159)};
    canvas.limb(last, next, thickness, colour);
    // Steps 3, 6 and so on up to 24 carry a thorn, eight in all. The tip stands 1.4 thicknesses
    // above or below the centre line, 14 pixels for a stem 10 thick, so thorns grow with their
    // stem.
    if (step % 3 == 0) {
      const double side = Grain(step, 0, seed) < 0.5 ? -1.0 : 1.0;
      canvas.polygon({{next.x - 3, next.y}, {next.x + 3, next.y}, {next.x + side * 4, next.y + side * thickness * 1.4}}, colour);
    }
    last = next;
  }
}

}  // namespace

// Painted from back to front, since later shapes cover earlier ones. The canvases write into the
// backdrop's own pictures: nothing is copied back before the return.
Backdrop Brambles() {
  Backdrop backdrop;
  Canvas far = CanvasOf(backdrop.far);
  Gradient(far, 0, 330, 0x2A1034, 0xD87890);
  Glow(far, {420, 110}, 140, 0xF8D0E0, 0.5);
  far.disc({420, 110}, 34, 0xF8E8EC);
  for (int tree = 0; tree < 7; ++tree) {
    const double x = 90 + tree * 180 + 40 * Grain(tree, 0, 121);
    BareTree(far, {x, 340}, 90 + 40 * Grain(tree, 1, 121), 0.2 * (Grain(tree, 2, 121) - 0.5), 4, 0x3A1838, tree + 120);
  }
  // Has the trees' own colour and comes after them, so their feet melt into the ridge as one
  // silhouette. Change both colours together.
  FillBelowRidge(far, 320, 24, 122, 2.0, 0x3A1838);
  for (int stem = 0; stem < 30; ++stem) {
    // Stems start 43 pixels apart but run 60 to the right, so neighbours overlap by 17 and the
    // hedge has no breaks.
    const double x = stem * 43.0;
    ThornStem(far, {x, 330}, {x + 60, 320}, 30 + 30 * Grain(stem, 0, 123), 3, 0x44203E, stem);
  }
  for (int rose = 0; rose < 40; ++rose)
    Rose(far, {Grain(rose, 0, 124) * kFarWidth, 310 + Grain(rose, 1, 124) * 50}, 4 + 3 * Grain(rose, 2, 124));
  FillBelowRidge(far, 365, 10, 125, 1.0, 0x2A1028);
  Canvas near = CanvasOf(backdrop.near);
  // These four stems start outside the picture, at x -20, -10, 650 and 660, so their cut ends
  // don't show.
  ThornStem(near, {-20, 40}, {220, 10}, -40, 10, 0x2C1230, 126);
  ThornStem(near, {660, 60}, {420, 0}, -30, 9, 0x2C1230, 127);
  ThornStem(near, {-10, 420}, {180, 380}, 90, 8, 0x2C1230, 128);
  ThornStem(near, {650, 420}, {470, 400}, 120, 8, 0x2C1230, 129);
  // The spots are set by hand to go with the stems above. The last stem, for one, has its middle
  // at x 560 and y 410 - 120 = 290, just where a rose sits; move a stem and its roses must follow.
  for (const Point rose : {Point{120, 52}, Point{500, 40}, Point{90, 330}, Point{560, 290}, Point{30, 30}})
    Rose(near, rose, 10);
  return backdrop;
}

Backdrop Keep() {
  Backdrop backdrop;
  Canvas far = CanvasOf(backdrop.far);
  Gradient(far, 0, 360, 0x0C0A26, 0x3C3270);
  Stars(far, 220, 131, 0, 280, 0xF0ECFF);
  Glow(far, {950, 100}, 180, 0xD8D0F0, 0.45);
  // Comes after the stars and the glow, so no star shines through the moon and its rim stays
  // sharp.
  far.disc({950, 100}, 42, 0xF4ECD4);
  far.disc({936, 90}, 9, 0xDCD4BC);
  FillBelowRidge(far, 330, 26, 132, 0.6, 0x241E44);
  // The keep: a great tower between two lesser ones, walls and a gatehouse.
  constexpr std::uint32_t kStone = 0x1A1634;
  far.rect(340, 250, 520, 230, kStone);
  // 26 merlons at 20 pixels fill the wall's 520 exactly, 12 of stone and 8 of gap. They reach down
  // to 252, two pixels into the wall, so no sky shows between.
  for (int merlon = 0; merlon < 26; ++merlon) far.rect(340 + merlon * 20, 240, 12, 12, kStone);
  struct Turret {
    double x, top, width;
  };
  for (const Turret& tower : {Turret{370, 170, 56}, Turret{560, 60, 90}, Turret{780, 150, 56}}) {
    // The height is taken from `top`, so a tower of any height still runs down to 480.
    far.rect(tower.x, tower.top, tower.width, 480 - tower.top, kStone);
    // The roof rises 1.1 times the tower's width and overhangs 8 pixels a side: the left tower, 56
    // wide with its top at 170, peaks near 108.
    far.polygon({{tower.x - 8, tower.top}, {tower.x + tower.width / 2, tower.top - tower.width * 1.1},
                 {tower.x + tower.width + 8, tower.top}},
                0x241C44);
    for (int window = 0; window < 3; ++window)
      far.rect(tower.x + tower.width / 2 - 4, tower.top + 24 + window * 46, 8, 14, 0xF0C860);
  }
  far.polygon({{590, 64 - 99}, {606, 64 - 99}, {606, 64 - 70}}, 0xC03030);  // the pennant
  // 50 wide from 580, so its middle is 605, the same as the great tower's (560 + 90 / 2).
  RoundArch(far, 580, 380, 50, 480, 0x0A0818);
  for (int window = 0; window < 8; ++window) far.rect(440 + window * 40, 300 + (window % 3) * 20, 6, 10, 0xE8B850);
  Canvas near = CanvasOf(backdrop.near);
  for (const double x : {0.0, 560.0}) {
    near.rect(x, 110, 80, 310, 0x221C3E);
    // The lighter edge faces the middle of the picture: the right side of the left tower, the left
    // side of the right one.
    near.rect(x + (x == 0.0 ? 70 : 0), 110, 10, 310, 0x3A3262);
    for (int merlon = 0; merlon < 4; ++merlon) near.rect(x + merlon * 22, 94, 14, 16, 0x221C3E);
    near.rect(x + 34, 180, 12, 20, 0xF0C860);
    near.rect(x + 34, 280, 12, 20, 0xF0C860);
    near.polygon({{x + 30, 110}, {x + 50, 110}, {x + 50, 160}, {x + 40, 150}, {x + 30, 160}}, 0x7A2848);
  }
  return backdrop;
}

Backdrop SeaGate() {
  Backdrop backdrop;
  Canvas far = CanvasOf(backdrop.far);
  Gradient(far, 0, 300, 0x142838, 0x5A98A4);
  for (int cloud = 0; cloud < 10; ++cloud)
    Tiled(kFarWidth, cloud * 130, [&](double x) {
      Cloud(far, {x, 50 + 40 * Grain(cloud, 0, 141)}, 200, 0x507888, 0x2A4656, cloud + 140);
    });
  far.rect(0, 300, kFarWidth, 180, 0x1E5464);
  for (int wave = 0; wave < 260; ++wave) {
    const double x = Grain(wave, 0, 142) * kFarWidth, y = 304 + Grain(wave, 1, 142) * 170;
    // Dashes above 360 are further off and take the duller colour; the nearer ones are paler.
    far.rect(x, y, 8 + 16 * Grain(wave, 2, 142), 2, y < 360 ? 0x6AA8B4 : 0x9ACCD4);
  }
  // The fortress wall across the water and its great gate.
  far.rect(380, 110, 620, 240, 0x2E3C48);
  Bricks(far, 380, 110, 620, 240, 40, 20, 0x3A4C58, 143);
  // 31 merlons at 20 pixels cover the wall's 620, and 98 + 12 ends right on its top at 110.
  for (int merlon = 0; merlon < 31; ++merlon) far.rect(380 + merlon * 20, 98, 12, 12, 0x3A4C58);
  RoundArch(far, 590, 160, 200, 350, 0x0E1820);
  for (int bar = 0; bar < 9; ++bar) far.rect(600 + bar * 22, 170, 5, 180, 0x5A5040);
  for (int bar = 0; bar < 8; ++bar) far.rect(592, 200 + bar * 20, 196, 4, 0x5A5040);
  for (const double x : {450.0, 900.0}) Waterfall(far, x, 250, 26, 340, 0x80C0D0, static_cast<int>(x));
  // The headlands close the wall's ends: this one stops at 380, where the wall begins, and the
  // next starts at 1000, which is 380 + 620.
  far.polygon({{0, 480}, {0, 140}, {80, 120}, {180, 190}, {300, 260}, {380, 300}, {380, 480}}, 0x24343C);
  far.polygon({{1000, 480}, {1000, 220}, {1090, 160}, {1200, 130}, {1280, 150}, {1280, 480}}, 0x24343C);
  Haze(far, 200, 320, 0xA0C8D0, 0.25);
  Canvas near = CanvasOf(backdrop.near);
  near.polygon({{0, 480}, {0, 60}, {40, 80}, {70, 60}, {110, 200}, {130, 480}}, 0x1C2A32);
  near.polygon({{0, 60}, {40, 80}, {50, 120}, {10, 160}}, 0x4A6470);
  near.polygon({{540, 480}, {560, 180}, {600, 140}, {640, 170}, {640, 480}}, 0x1C2A32);
  Waterfall(near, 574, 190, 22, 410, 0x8ACCDC, 144);
  Waterfall(near, 60, 150, 20, 410, 0x8ACCDC, 145);
  return backdrop;
}

Backdrop Inferno() {
  Backdrop backdrop;
  Canvas far = CanvasOf(backdrop.far);
  // The sky runs down under the lava's edge: a gap between them showed as a
  // black band across the lava.
  Gradient(far, 0, 372, 0x1A0408, 0x8A2410);
  for (int ember = 0; ember < 160; ++ember)
    far.disc({Grain(ember, 0, 151) * kFarWidth, Grain(ember, 1, 151) * 340}, 1 + Grain(ember, 2, 151) * 1.5,
             Grain(ember, 3, 151) < 0.5 ? 0xF08030 : 0xFFC050);
  // The last fortress's spires.
  constexpr std::uint32_t kObsidian = 0x22080E;
  for (int spire = 0; spire < 9; ++spire) {
    const double x = 40 + spire * 142 + 30 * Grain(spire, 0, 152);
    const double top = 60 + 160 * Grain(spire, 1, 152);
    const double width = 40 + 30 * Grain(spire, 2, 152);
    far.polygon({{x - width / 2, 380}, {x - width / 2, top + 40}, {x, top}, {x + width / 2, top + 40}, {x + width / 2, 380}},
                kObsidian);
    // On the lowest spires, with a top near 220, the third window falls at 380, below the lava's
    // edge at 370. The lava is painted later and hides it.
    for (int window = 0; window < 3; ++window) far.rect(x - 3, top + 60 + window * 50, 6, 12, 0xF07828);
    Glow(far, {x, top + 80}, 40, 0xF06020, 0.25);
  }
  for (const double x : {300.0, 760.0, 1120.0}) {
    far.rect(x, 150, 24, 230, 0xF07020);
    far.rect(x + 6, 150, 8, 230, 0xFFC040);
    Glow(far, {x + 12, 300}, 90, 0xFF8030, 0.4);
  }
  // Must follow the spires and the lava falls: both run down to 380, and this covers their last
  // ten pixels.
  far.rect(0, 370, kFarWidth, 110, 0xD04810);
  for (int crack = 0; crack < 140; ++crack)
    far.rect(Grain(crack, 0, 153) * kFarWidth, 372 + Grain(crack, 1, 153) * 100, 6 + 24 * Grain(crack, 2, 153), 2, 0xFFD060);
  Haze(far, 340, 420, 0xFF8040, 0.5);
  Canvas near = CanvasOf(backdrop.near);
  for (const double x : {50.0, 470.0}) {
    near.rect(x, 150, 54, 270, 0x2A0A12);
    near.rect(x, 150, 8, 270, 0x5A1A20);
    near.rect(x - 12, 136, 78, 16, 0x3A1018);  // the brazier's bowl
    near.polygon({{x - 12, 136}, {x + 66, 136}, {x + 52, 120}, {x + 2, 120}}, 0x4A1A18);
    Flame(near, x + 27, 122, 50);
    // Links 12 pixels apart with an outer radius of 6 just touch. The angle of 6.3 is a little
    // over a full turn, which closes each ring.
    for (int link = 0; link < 8; ++link) near.arc({x + 90, 10.0 + link * 12}, 3, 6, 0.0, 6.3, 0x4A3A3A);
  }
  return backdrop;
}

}  // namespace sample
