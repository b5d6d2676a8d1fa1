// The game's opening: the night river and its stone bridge, the hall the
// bridge leads to, the prologue's dawn, and the second character's ruined
// court.
#include <algorithm>
#include <cmath>

#include "backdrops/Scenery.h"
#include "backdrops/SceneryShapes.h"
#include "figures/StoryPainting.h"
#include "figures/StoryPictures.h"

namespace sample {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kDeckTop = 305;     // the opening stage's deck in the far picture
constexpr int kWalkway = 321;     // the scene's feet
constexpr int kHallFloor = 401;   // the hall's and the court's feet
constexpr std::uint32_t kMoonlight = 0xE8ECF8;

// The moon with its halo over what is drawn, and its dark seas.
void Moon(Canvas& canvas, Point centre, double radius) {
  Glow(canvas, centre, radius * 5, 0x8090C8, 0.35);
  canvas.disc(centre, radius, 0xF4F0DC);
  canvas.disc({centre.x + radius * 0.3, centre.y - radius * 0.2}, radius * 0.22, 0xD8D4C4);
  canvas.disc({centre.x - radius * 0.35, centre.y + radius * 0.3}, radius * 0.16, 0xDCD8C8);
}

// Water from `top` down: darker with depth, ripples, and the light of
// `glowX` broken into streaks below it.
void River(Canvas& canvas, int top, std::uint32_t near, std::uint32_t far, double glowX, std::uint32_t glint, int seed) {
  Gradient(canvas, top, canvas.height(), far, near);
  for (int ripple = 0; ripple < 90; ++ripple) {
    const double y = top + 4 + Grain(ripple, 1, seed) * (canvas.height() - top - 4);
    const double depth = (y - top) / (canvas.height() - top);
    Tiled(canvas.width(), Grain(ripple, 2, seed) * canvas.width(), [&](double x) {
      canvas.rect(x, y, 10 + 40 * depth, 1, Mix(near, glint, 0.25));
    });
  }
  for (int streak = 0; streak < 40; ++streak) {
    const double depth = Grain(streak, 5, seed);
    const double y = top + 3 + depth * (canvas.height() - top - 3);
    const double half = (4 + 16 * Grain(streak, 3, seed)) * (0.5 + depth);
    const double x = glowX + (10 + 30 * depth) * (Grain(streak, 4, seed) - 0.5);
    canvas.rect(x - half, y, half * 2, 1 + (Grain(streak, 6, seed) < 0.4 ? 1 : 0), Mix(glint, near, depth * 0.6));
  }
}

}  // namespace

Picture BridgeFar() {
  Picture picture(kWidth, kHeight);
  Canvas canvas = CanvasOf(picture);
  Gradient(canvas, 0, 300, 0x080C24, 0x2C3668);
  Stars(canvas, 150, 301, 0, 230, 0xF0F0FF);
  Moon(canvas, {470, 92}, 22);
  FillBelowRidge(canvas, 236, 26, 302, 0.8, 0x1C2448);
  Haze(canvas, 300, 200, 0x3A4678, 0.35);
  FillBelowRidge(canvas, 272, 12, 303, 0.5, 0x141A38);
  River(canvas, 290, 0x101C3A, 0x1E2E58, 470, kMoonlight, 304);
  // The deck the opening stage walks on, its rail above.
  canvas.rect(0, kDeckTop, kWidth, 28, 0x5E4028);
  for (int x = 0; x < kWidth; x += 24) canvas.rect(x, kDeckTop, 2, 28, 0x3A2614);
  canvas.rect(0, kDeckTop, kWidth, 3, 0x9A7448);
  canvas.rect(0, kDeckTop + 25, kWidth, 3, 0x2E1E10);
  canvas.rect(0, kDeckTop - 40, kWidth, 4, 0x8A6A40);
  for (int x = 8; x < kWidth; x += 80) canvas.rect(x, kDeckTop - 44, 8, 44, 0x5A3E22);
  return picture;
}

Picture BridgeBank() {
  Picture picture(kWidth, kHeight, kTransparent);
  Canvas canvas = CanvasOf(picture);
  constexpr std::uint32_t kRoof = 0x1A2240, kWall = 0x222C4C, kTree = 0x142038, kWindow = 0xF0C468;
  for (int tree = 0; tree < 30; ++tree)
    Tiled(kWidth, tree * 22 + 8 * Grain(tree, 1, 311), [&](double x) {
      canvas.disc({x, 272 - 14 * Grain(tree, 2, 311)}, 12 + 8 * Grain(tree, 3, 311), kTree);
    });
  canvas.rect(0, 268, kWidth, 40, kTree);
  // A row of houses on the far bank, and its watchtower.
  for (int house = 0; house < 9; ++house) {
    const double x = 30 + house * 66 + 12 * Grain(house, 1, 312);
    const double height = 26 + 20 * Grain(house, 2, 312);
    const double top = 276 - height;
    canvas.rect(x, top, 40, height + 30, kWall);
    canvas.polygon({{x - 5, top}, {x + 20, top - 18}, {x + 45, top}}, kRoof);
    for (int window = 0; window < 2; ++window)
      if (Grain(house, 3 + window, 312) < 0.7) canvas.rect(x + 8 + window * 18, top + 8, 5, 7, kWindow);
  }
  canvas.rect(380, 170, 26, 110, kWall);
  canvas.polygon({{374, 170}, {393, 136}, {412, 170}}, kRoof);
  canvas.rect(390, 186, 6, 10, kWindow);
  // Mist off the river pales the bank's foot.
  Haze(canvas, 310, 170, 0x3A4678, 0.5);
  return picture;
}

Picture BridgeSpan() {
  Picture picture(kWidth, kHeight, kTransparent);
  Canvas canvas = CanvasOf(picture);
  constexpr std::uint32_t kStone = 0x585668;
  // The parapet on the far side of the walkway.
  Bricks(canvas, 0, 290, kWidth, kWalkway - 290, 40, 10, Shade(kStone, 0.85), 313);
  canvas.rect(0, 284, kWidth, 8, Shade(kStone, 1.15));
  canvas.rect(0, 284, kWidth, 2, Shade(kStone, 1.45));
  // Lamps on the parapet, a screen's half apart.
  for (const double x : {150.0, 470.0}) {
    canvas.rect(x - 3, 214, 6, 70, 0x2C2A34);
    canvas.rect(x - 8, 278, 16, 6, 0x3A3844);
    canvas.rect(x - 9, 196, 18, 20, 0x3A3844);
    canvas.rect(x - 6, 199, 12, 14, 0xF8D880);
    canvas.rect(x - 3, 202, 6, 8, 0xFFF4D0);
    canvas.polygon({{x - 12, 196}, {x, 184}, {x + 12, 196}}, 0x2C2A34);
    Glow(canvas, {x, 206}, 60, 0xF8D880, 0.3);
  }
  // The walkway's edge and the bridge's face with two arches.
  canvas.rect(0, kWalkway, kWidth, 8, Shade(kStone, 1.25));
  canvas.rect(0, kWalkway, kWidth, 2, Shade(kStone, 1.55));
  Bricks(canvas, 0, kWalkway + 8, kWidth, kHeight - kWalkway - 8, 48, 16, kStone, 314);
  for (const double centre : {160.0, 480.0}) {
    constexpr double kHalf = 118, kCrown = 362, kSpring = 440;
    // The ring of wedge stones, then the opening (the river shows through).
    canvas.ellipse(centre, kSpring, kHalf + 12, kSpring - kCrown + 12, Shade(kStone, 1.1));
    for (int wedge = 0; wedge < 15; ++wedge) {
      const double angle = 3.14159 * (wedge + 0.5) / 15;
      canvas.line({centre - std::cos(angle) * kHalf, kSpring - std::sin(angle) * (kSpring - kCrown)},
                  {centre - std::cos(angle) * (kHalf + 12), kSpring - std::sin(angle) * (kSpring - kCrown + 12)},
                  Shade(kStone, 0.7));
    }
    for (int y = static_cast<int>(kCrown); y < kHeight; ++y)
      for (int x = static_cast<int>(centre - kHalf); x <= static_cast<int>(centre + kHalf); ++x) {
        const double dx = (x + 0.5 - centre) / kHalf, dy = (y + 0.5 - kSpring) / (kSpring - kCrown);
        if (y >= kSpring ? std::abs(dx) < 1.0 : dx * dx + dy * dy < 1.0) canvas.erase(x, y);
      }
  }
  // Moonlight on the upstream face, darker towards the water.
  Haze(canvas, kHeight, kWalkway + 8, 0x101428, 0.5);
  return picture;
}

Picture MoonlitHall() {
  Picture picture(kWidth, kHeight);
  Canvas canvas = CanvasOf(picture);
  Bricks(canvas, 0, 0, kWidth, kHallFloor, 56, 24, 0x403650, 321);
  Haze(canvas, 0, 200, 0x140E1C, 0.6);
  // Tall windows on the night, their light on the floor.
  for (const double x : {110.0, 430.0}) {
    PointedArch(canvas, x - 6, 86, 112, 316, 0x2A2236);
    PointedArch(canvas, x, 94, 100, 308, 0x1C2850);
    Canvas pane = canvas.part(static_cast<int>(x), 94, 100, 214);
    Stars(pane, 14, static_cast<int>(x), 0, 200, 0xE0E4FF);
    canvas.rect(x + 48, 94, 4, 214, 0x2A2236);
    canvas.rect(x, 200, 100, 4, 0x2A2236);
  }
  // Columns between the windows, each with a torch.
  for (const double x : {0.0, 320.0, 640.0}) {
    Column(canvas, x - 22, 40, 44, kHallFloor, 0x5A4E6A);
    canvas.rect(x - 5, 236, 10, 14, 0x2C2430);
    canvas.rect(x - 9, 230, 18, 6, 0x3C3440);
    Flame(canvas, x, 230, 22);
  }
  // Banners hanging between columns and windows.
  for (const double x : {250.0, 570.0}) {
    canvas.polygon({{x - 22, 60}, {x + 22, 60}, {x + 22, 250}, {x, 272}, {x - 22, 250}}, 0x7A1A28);
    canvas.rect(x - 22, 60, 44, 6, 0xC8A040);
    canvas.disc({x, 140}, 11, 0xC8A040);
    canvas.disc({x, 140}, 6, 0x7A1A28);
  }
  // The floor: flagstones seen low, their joints running away.
  canvas.rect(0, kHallFloor, kWidth, kHeight - kHallFloor, 0x2E2838);
  canvas.rect(0, kHallFloor, kWidth, 3, 0x6A607A);
  for (int x = 0; x < kWidth; x += 64)
    canvas.line({static_cast<double>(x), kHallFloor + 3.0}, {x * 1.3 - 96, static_cast<double>(kHeight)}, 0x241E2C);
  for (const int y : {418, 442, 470}) canvas.rect(0, y, kWidth, 1, 0x241E2C);
  // The windows' light fallen across it.
  for (const double x : {110.0, 430.0})
    for (int y = kHallFloor + 3; y < kHeight; ++y) {
      const double t = (y - kHallFloor) / 80.0;
      for (int column = static_cast<int>(x + 10 - 40 * t); column < static_cast<int>(x + 90 + 40 * t); ++column)
        canvas.pixel(column, y, Mix(canvas.at(column, y), 0x6A6C98, 0.35 * (1.0 - t * 0.7)));
    }
  return picture;
}

Picture ProloguePicture(bool gunner) {
  Picture picture(kWidth, kHeight);
  Canvas canvas = CanvasOf(picture);
  Gradient(canvas, 0, 320, 0x2C3C78, 0xF4B888);
  Glow(canvas, {440, 300}, 220, 0xFFE0A0, 0.75);
  canvas.disc({440, 300}, 30, 0xFFF0C8);
  for (int streak = 0; streak < 6; ++streak) {
    const double y = 90 + streak * 34;
    canvas.ellipse(120 + streak * 90, y, 120, 5, Mix(0x6A5C8C, 0xF0A890, streak / 6.0));
  }
  FillBelowRidge(canvas, 290, 24, 331, 0.7, 0x6A5C8A);
  Haze(canvas, 320, 250, 0xF4B888, 0.45);
  // The castle on its far hill, the morning behind it.
  constexpr std::uint32_t kCastle = 0x4A4068;
  canvas.polygon({{360, 320}, {420, 282}, {500, 278}, {560, 320}}, 0x54587A);
  canvas.rect(410, 236, 96, 48, kCastle);
  for (int merlon = 0; merlon < 8; ++merlon) canvas.rect(410 + merlon * 12.5, 230, 7, 6, kCastle);
  for (const double x : {398.0, 448.0, 500.0}) {
    const double top = x == 448.0 ? 190.0 : 214.0;
    canvas.rect(x, top, 22, 284 - top, Shade(kCastle, 0.9));
    canvas.polygon({{x - 4, top}, {x + 11, top - 24}, {x + 26, top}}, Shade(kCastle, 0.75));
    canvas.rect(x + 8, top + 14, 5, 8, 0xF8D880);
  }
  FillBelowRidge(canvas, 338, 14, 332, 0.5, 0x3E5A48);
  for (int tree = 0; tree < 24; ++tree) {
    const double x = tree * 28 + 10 * Grain(tree, 1, 333);
    LeafTree(canvas, x, RidgeAt(x, kWidth, 338, 14, 332, 0.5) + 6, 22 + 10 * Grain(tree, 2, 333), 0x3A3028, 0x34503C);
  }
  // The road from the foreground to the castle.
  for (int y = 330; y < kHeight; ++y) {
    const double t = (y - 330) / 150.0;
    const double centre = 440 - 260 * t * t + 30 * std::sin(t * 5);
    canvas.rect(centre - 3 - 40 * t, y, 6 + 80 * t, 1, Mix(0xC8A880, 0x9A7C58, t));
  }
  // The rise the heroine stands on.
  canvas.polygon({{0, 480}, {0, 372}, {60, 356}, {150, 360}, {230, 384}, {300, 430}, {330, 480}}, 0x2A3A2C);
  canvas.polygon({{0, 372}, {60, 356}, {150, 360}, {230, 384}, {150, 372}, {60, 368}}, 0x4A6A48);
  for (int blade = 0; blade < 50; ++blade) {
    const double x = blade * 6.0 + 4 * Grain(blade, 0, 334);
    const double base = x < 60 ? 372 - x * 0.27 : x < 150 ? 356 + (x - 60) * 0.05 : 360 + (x - 150) * 0.3;
    canvas.limb({x, base + 4}, {x + 3, base - 6 - 6 * Grain(blade, 1, 334)}, 1.5, 0x5A7A50);
  }
  // The gunner, three times its size in play, facing the castle. The
  // swordsman and the caster share the other picture: there the caster
  // stands on the rise and the swordsman further down its slope, each
  // setting out on her own way, so each kind finds her heroine in it.
  if (gunner) {
    PasteScaled(canvas, KindFigureCell(0, false), 0, 358 - 96 * 3 + 6, 3, true);
  } else {
    PasteScaled(canvas, KindFigureCell(2, false), 0, 358 - 96 * 3 + 6, 3, true);
    PasteScaled(canvas, KindFigureCell(1, false), 156, 397 - 96 * 2 + 2, 2, true);
  }
  Haze(canvas, 480, 400, 0x10141C, 0.5);
  RimmedWords(picture, 320, 420, gunner ? "THE LAST LIGHT OF KOLVENAR" : "EACH ON HER OWN ROAD", 0xF8F0D8, 3);
  RimmedWords(picture, 320, 444, gunner ? "SETS OUT AT DAWN." : "THEY SET OUT AT DAWN.", 0xF8F0D8, 3);
  return picture;
}

Picture RuinedCourtFar() {
  Picture picture(kWidth, kHeight);
  Canvas canvas = CanvasOf(picture);
  Gradient(canvas, 0, 340, 0x1C0810, 0x6A1C24);
  Stars(canvas, 60, 341, 0, 180, 0xF0D0D0);
  Glow(canvas, {180, 110}, 120, 0xC05048, 0.4);
  canvas.disc({180, 110}, 26, 0xF0C0A0);
  canvas.disc({190, 104}, 22, 0xC86058);
  FillBelowRidge(canvas, 300, 30, 341, 0.9, 0x3A1018);
  // Spires of the lords' fortress on the skyline.
  for (int spire = 0; spire < 7; ++spire) {
    const double x = 260 + spire * 46 + 10 * Grain(spire, 1, 342);
    const double top = 150 + 90 * Grain(spire, 2, 342);
    canvas.rect(x, top, 18, 320 - top, 0x2A0A12);
    canvas.polygon({{x - 4, top}, {x + 9, top - 40}, {x + 22, top}}, 0x2A0A12);
    if (Grain(spire, 3, 342) < 0.6) canvas.rect(x + 6, top + 20, 5, 8, 0xF08040);
  }
  Haze(canvas, 360, 280, 0x6A1C24, 0.4);
  FillBelowRidge(canvas, 352, 10, 343, 0.4, 0x200810);
  return picture;
}

Picture RuinedCourtFloor() {
  Picture picture(kWidth, kHeight, kTransparent);
  Canvas canvas = CanvasOf(picture);
  // Broken columns standing behind the court.
  for (const double x : {60.0, 250.0, 420.0, 580.0}) {
    const double top = 180 + 120 * Grain(static_cast<int>(x), 1, 351);
    Column(canvas, x - 16, top, 32, kHallFloor, 0x5A4A50);
    canvas.polygon({{x - 19, top - 9}, {x - 4, top - 22}, {x + 8, top - 12}, {x + 19, top - 18}, {x + 19, top}, {x - 19, top}},
                   0x5A4A50);
  }
  // The court's cracked flagstones.
  Bricks(canvas, 0, kHallFloor, kWidth, kHeight - kHallFloor, 64, 20, 0x4A3C44, 352);
  canvas.rect(0, kHallFloor, kWidth, 3, 0x8A7480);
  for (int crack = 0; crack < 8; ++crack) {
    const double x = 30 + crack * 80 + 20 * Grain(crack, 1, 353);
    canvas.line({x, kHallFloor + 3.0}, {x + 14, kHallFloor + 30.0}, 0x2A2028);
  }
  for (int stone = 0; stone < 10; ++stone) {
    const double x = 20 + stone * 64 + 30 * Grain(stone, 1, 354);
    canvas.ellipse(x, kHallFloor - 3, 7 + 5 * Grain(stone, 2, 354), 4, 0x6A5A62);
  }
  return picture;
}

}  // namespace sample
