// The places under a roof or walled in: the waterworks, the arena, the
// works, the tower and the great hall.
#include <cmath>

#include "backdrops/Sceneries.h"
#include "backdrops/SceneryShapes.h"

namespace sample {

Backdrop Waterworks() {
  Backdrop backdrop;
  Canvas far = CanvasOf(backdrop.far);
  Bricks(far, 0, 0, kFarWidth, kBackdropHeight, 64, 32, 0x6A5A4A, 81);
  Haze(far, 0, 200, 0x181410, 0.5);
  for (int arch = 0; arch < 5; ++arch) {
    const double x = 40 + arch * 256;
    // The stone rim is a second arch behind the opening, 8 pixels larger at the left, right and
    // top. Both stand on 384, the channel's surface.
    RoundArch(far, x - 8, 112, 176, 384, 0x8A7660);
    RoundArch(far, x, 120, 160, 384, 0x2A2220);
    Glow(far, {x + 80, 160}, 110, 0xC8A060, 0.25);  // a lamp in the vault
    // A spout high in the arch pours into the channel.
    far.rect(x + 66, 180, 28, 16, 0x8A6A40);
    // Starts at 196, the spout's lower edge (180 + 16), and is 4 pixels narrower than the spout on
    // each side. The seed differs from arch to arch.
    Waterfall(far, x + 70, 196, 20, 384, 0x5AA0D0, 82 + arch);
  }
  far.rect(0, 80, kFarWidth, 14, 0x8A6A40);  // a pipe along the wall
  far.rect(0, 82, kFarWidth, 3, 0xC8A070);
  for (int joint = 0; joint < 20; ++joint) far.rect(joint * 64 + 20, 76, 10, 22, 0x6A4E30);
  // Painted after the arches and the falls, so the water's edge lies cleanly across their feet.
  far.rect(0, 384, kFarWidth, 60, 0x2A6898);
  for (int ripple = 0; ripple < 120; ++ripple)
    far.rect(Grain(ripple, 0, 83) * kFarWidth, 388 + Grain(ripple, 1, 83) * 40, 12 + 20 * Grain(ripple, 2, 83), 1, 0x90D0F0);
  Canvas near = CanvasOf(backdrop.near);
  for (const double x : {90.0, 410.0}) {
    near.rect(x, 0, 56, 420, 0x5A4C3E);
    near.rect(x, 0, 12, 420, 0x7A6A58);
    near.rect(x + 44, 0, 12, 420, 0x3A3028);
    // The last of the 14 courses lies at 13 * 32 = 416, just inside the pillar's foot at 420; a
    // longer pillar needs more.
    for (int course = 0; course < 14; ++course) near.rect(x, course * 32, 56, 2, 0x30281E);
    // A pipe down the pillar with its valve wheel.
    near.rect(x + 22, 0, 12, 420, 0x8A6A40);
    // The wheel is centred on x + 28, the middle both of the 56-pixel pillar and of the pipe that
    // runs from x + 22 to x + 34.
    near.arc({x + 28, 250}, 12, 16, 0.0, 6.3, 0xB03028);
    near.limb({x + 14, 250}, {x + 42, 250}, 3, 0xB03028);
  }
  near.rect(0, 0, kNearWidth, 24, 0x4A3E32);
  near.rect(0, 24, kNearWidth, 4, 0x7A6A58);
  return backdrop;
}

Backdrop Arena() {
  Backdrop backdrop;
  Canvas far = CanvasOf(backdrop.far);
  Gradient(far, 0, 260, 0x3A1C4C, 0xE8905A);
  // The sun's glow is centred at 200, below the wall's top, so the wall painted next cuts it off
  // and the light seems to come from behind.
  Glow(far, {300, 200}, 200, 0xFFD090, 0.6);
  // The arena's wall: three tiers of arches.
  far.rect(0, 170, kFarWidth, 310, 0xA8744C);
  for (int tier = 0; tier < 3; ++tier) {
    const double top = 180 + tier * 70;
    far.rect(0, top - 10, kFarWidth, 8, 0xC8946A);
    // The middle tier is shifted by 32, half the arches' spacing of 64, so its arches stand over
    // the piers of the tier below. Each arch ends at top + 56, clear of the next ledge at top +
    // 60.
    for (int arch = 0; arch < 20; ++arch) RoundArch(far, arch * 64 + 14 + (tier % 2) * 32, top + 6, 34, top + 56, 0x5A3020);
  }
  far.rect(0, 160, kFarWidth, 12, 0xC89A70);
  for (int pole = 0; pole < 10; ++pole) {
    const double x = 40 + pole * 128;
    // The pole ends at 162, two pixels into the coping that starts at 160, so it doesn't float.
    far.rect(x, 100, 4, 62, 0x5A3A28);
    far.polygon({{x + 4, 104}, {x + 40, 112}, {x + 4, 124}}, pole % 2 == 0 ? 0xC03028 : 0xE8B838);
  }
  Haze(far, 170, 420, 0x603040, 0.35);
  Canvas near = CanvasOf(backdrop.near);
  for (const double x : {60.0, 440.0}) {
    Column(near, x, 80, 52, 420, 0xB88A60);
    // A banner hanging from the capital, with the arena's sun on it.
    near.polygon({{x - 4, 70}, {x + 56, 70}, {x + 56, 230}, {x + 26, 210}, {x - 4, 230}}, 0xA82820);
    near.rect(x - 4, 70, 60, 6, 0xE8B838);
    near.disc({x + 26, 130}, 16, 0xE8B838);
    // Cuts the gold disc into a ring by painting the cloth's colour over its middle, so it has to
    // change with the banner's colour.
    near.disc({x + 26, 130}, 9, 0xA82820);
    near.rect(x + 62, 250, 16, 6, 0x5A3A28);  // the torch's bracket
    near.rect(x + 66, 238, 8, 14, 0x6A4A30);
    Flame(near, x + 70, 238, 26);
  }
  return backdrop;
}

// `turn` reaches nothing but the gears' angles; plates, pipes and lights don't depend on it.
// Pictures for several turns can therefore follow one another as a moving machine.
Picture WorksFar(double turn) {
  Picture picture(kFarWidth, kBackdropHeight);
  Canvas far = CanvasOf(picture);
  Gradient(far, 0, kBackdropHeight, 0x241A16, 0x4A3424);
  for (int plate = 0; plate < 20; ++plate) {
    for (int row = 0; row < 5; ++row) {
      const double x = plate * 64, y = row * 96;
      // Inset by one pixel on each side, which leaves a dark two-pixel seam between plates where
      // the gradient shows.
      far.rect(x + 1, y + 1, 62, 94, Shade(0x3A2C22, 0.9 + 0.2 * Grain(plate, row, 91)));
      for (const double bolt : {6.0, 56.0}) {
        far.disc({x + bolt, y + 6}, 2, 0x6A5238);
        far.disc({x + bolt, y + 88}, 2, 0x6A5238);
      }
    }
  }
  struct Wheel {
    double x, y, radius;
    int teeth;
    // A factor on `turn`, its sign giving the direction. Wheels that mesh keep step when teeth
    // times speed agree: 12 teeth at 1.2 and 18 at -0.8 both pass 14.4. Change one wheel's teeth
    // and its neighbour's speed must change too.
    double speed;
  };
  // Meshing neighbours turn the other way.
  const Wheel wheels[] = {{150, 160, 110, 16, 1.0},  {300, 300, 70, 11, -1.6}, {560, 120, 80, 12, 1.2},
                          {700, 270, 120, 18, -0.8}, {940, 140, 70, 10, 1.5},  {1100, 280, 100, 15, -1.0}};
  // The callback's own x hides nothing but is the one to draw at; wheel.x is just the place handed
  // to Tiled.
  for (const Wheel& wheel : wheels)
    Tiled(kFarWidth, wheel.x, [&](double x) { Gear(far, {x, wheel.y}, wheel.radius, wheel.teeth, turn * wheel.speed, 0xB08838); });
  far.rect(0, 40, kFarWidth, 16, 0x6A5030);
  far.rect(0, 42, kFarWidth, 3, 0xC8A060);
  for (const double x : {420.0, 820.0}) {
    far.rect(x, 40, 16, 340, 0x6A5030);
    Glow(far, {x + 8, 60}, 50, 0xF0F0F0, 0.35);  // steam from a joint
  }
  Haze(far, 480, 300, 0xE07020, 0.45);  // the furnace's light from below
  return picture;
}

Backdrop Works() {
  Backdrop backdrop;
  // Replaces the whole far picture with the works at rest: with a turn of 0 the gears' angles are
  // all 0, whatever their speeds.
  backdrop.far = WorksFar(0.0);
  Canvas near = CanvasOf(backdrop.near);
  // A truss along the top and two girders down.
  near.rect(0, 10, kNearWidth, 10, 0x4A3A30);
  near.rect(0, 54, kNearWidth, 10, 0x4A3A30);
  // 16 bays of 40 pixels make 640. The braces run from 18 to 56, two pixels into the beams above
  // and below, so the joints stay closed.
  for (int bay = 0; bay < 16; ++bay) near.limb({bay * 40.0, 18}, {bay * 40.0 + 40, 56}, 5, 0x5A463A);
  for (const double x : {60.0, 440.0}) {
    near.rect(x, 60, 30, 360, 0x4A3A30);
    near.rect(x, 60, 6, 360, 0x6A5444);
    for (int rivet = 0; rivet < 12; ++rivet) near.disc({x + 15, 80.0 + rivet * 28}, 2.5, 0x8A7050);
  }
  for (int link = 0; link < 10; ++link) near.arc({250, 70.0 + link * 12}, 3, 6, 0.0, 6.3, 0x707070);
  near.polygon({{244, 190}, {256, 190}, {262, 210}, {250, 222}, {246, 212}, {252, 206}}, 0x8A8A8A);
  // A fixed angle: this gear in front stands still, as `turn` plays no part in the near picture.
  Gear(near, {600, 380}, 46, 10, 0.3, 0x8A6A30);
  return backdrop;
}

Backdrop Tower() {
  Backdrop backdrop;
  Canvas far = CanvasOf(backdrop.far);
  Bricks(far, 0, 0, kFarWidth, kBackdropHeight, 48, 24, 0x56664E, 101);
  Haze(far, 0, 260, 0x1A2418, 0.45);
  for (int window = 0; window < 4; ++window) {
    const double x = 100 + window * 320;
    RoundArch(far, x - 10, 90, 120, 330, 0x7A8A6C);
    RoundArch(far, x, 100, 100, 320, 0x1C2A48);
    // The dusk outside: sky, far forest and a star.
    Canvas view = far.part(static_cast<int>(x), 100, 100, 220);
    // `view` counts from the window's own corner, so its row 0 is row 100 of the far picture, and
    // the ridge's 170 lies at 270.
    Gradient(view, 0, 220, 0x24305C, 0xC8B0A0);
    FillBelowRidge(view, 170, 10, 102 + window, 1.2, 0x2A4030);
    // The star moves 13 pixels from window to window, to 30, 43, 56 and 69, and so misses the
    // mullion at 48 to 52.
    view.pixel(30 + window * 13, 40, 0xFFFFF0);
    far.rect(x + 48, 100, 4, 220, 0x3A4432);  // the mullion
    Glow(far, {x + 50, 360}, 90, 0xC8B0A0, 0.25);
  }
  for (int vine = 0; vine < 16; ++vine) {
    const double x = vine * 80 + 30 * Grain(vine, 0, 103);
    const double length = 80 + 200 * Grain(vine, 1, 103);
    // One leaf for every 14 pixels begun: a vine of 100 gets eight, the last at 98.
    for (int leaf = 0; leaf * 14 < length; ++leaf) {
      const double y = leaf * 14.0, sway = 6 * std::sin(leaf * 0.8 + vine);
      // The limb ends at the sway of the next leaf, where the next limb starts; both must use the
      // same formula or the vine falls into pieces.
      far.limb({x + sway, y}, {x + 6 * std::sin((leaf + 1) * 0.8 + vine), y + 14}, 2, 0x2E5024);
      far.ellipse(x + sway + (leaf % 2 == 0 ? 6 : -6), y + 6, 6, 4, leaf % 3 == 0 ? 0x5A9040 : 0x3E7230);
    }
  }
  Canvas near = CanvasOf(backdrop.near);
  for (const double x : {70.0, 460.0}) {
    Column(near, x, 30, 48, 420, 0x6A7462);
    for (int leaf = 0; leaf < 24; ++leaf) {
      // The leaves swing 14 pixels about the shaft's middle at x + 24. With their own half width
      // of 8 they reach 22, inside the 48-pixel shaft.
      const double y = 40 + leaf * 15, sway = 14 * std::sin(leaf * 0.5 + x);
      near.ellipse(x + 24 + sway, y, 8, 5, leaf % 2 == 0 ? 0x4A8A38 : 0x34682A);
    }
  }
  near.limb({300, 0}, {300, 120}, 2, 0x505050);  // a lantern on its chain
  near.rect(290, 120, 20, 28, 0x403828);
  near.rect(294, 124, 12, 20, 0xF8D070);
  Glow(near, {300, 134}, 40, 0xF8D070, 0.3);
  return backdrop;
}

Backdrop Hall() {
  Backdrop backdrop;
  Canvas far = CanvasOf(backdrop.far);
  Gradient(far, 0, kBackdropHeight, 0x140C22, 0x3E2C56);
  static constexpr std::uint32_t kPanes[] = {0xC03040, 0x3050C0, 0xE0B040, 0x40A060, 0x9040B0};
  for (int window = 0; window < 5; ++window) {
    const double x = 60 + window * 256;
    PointedArch(far, x - 8, 52, 116, 340, 0x2A1E3A);
    PointedArch(far, x, 60, 100, 332, 0x181020);
    // Panes of coloured glass between the lead.
    for (int row = 0; row < 11; ++row)
      for (int column = 0; column < 4; ++column) {
        const double px = x + 4 + column * 24, py = 110 + row * 20;
        // A step to the right moves one colour on and a step down three, so panes side by side or
        // above each other never match. In the first window, row 1 and column 2 give (3 + 2) % 5 =
        // 0, the red; each further window shifts the pattern by one.
        far.rect(px, py, 20, 16, kPanes[(row * 3 + column + window) % 5]);
      }
    far.disc({x + 50, 96}, 22, 0xE0B040);
    far.disc({x + 50, 96}, 12, 0xC03040);
    Glow(far, {x + 50, 200}, 170, 0xB090E0, 0.3);
    Column(far, x + 150, 40, 40, 480, 0x4A3C62);
  }
  for (int lamp = 0; lamp < 5; ++lamp) {
    const double x = 185 + lamp * 256;
    far.line({x, 0}, {x, 60}, 0x6A5A40);
    far.rect(x - 30, 60, 60, 4, 0x8A7040);
    // Candles at -24, -8, 8 and 24 stand evenly about the chain, on the ring's top at 60.
    for (int candle = 0; candle < 4; ++candle) Flame(far, x - 24 + candle * 16, 60, 10);
  }
  Canvas near = CanvasOf(backdrop.near);
  for (const double x : {40.0, 440.0}) Column(near, x, 90, 70, 420, 0x3E3252);
  // The vault's ribs between the columns.
  near.arc({275, 300}, 250, 262, 3.1416, 6.2832, 0x3E3252);
  for (const double x : {170.0, 390.0}) {
    // The notch at x + 17 is the middle of the 34-pixel cloth, 18 pixels above its two points.
    near.polygon({{x, 100}, {x + 34, 100}, {x + 34, 250}, {x + 17, 232}, {x, 250}}, 0x5A2870);
    near.rect(x, 100, 34, 5, 0xC8A040);
  }
  return backdrop;
}

}  // namespace sample
