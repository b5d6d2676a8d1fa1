/*
 * Paints whole screens and large pictures in code: logo, menu and title backdrops, list screen,
 * panoramas, captions, weapon emblems and a letter sheet. The functions create a Picture, paint it
 * from the background forwards, either through a Canvas laid over it or with labels written
 * straight into it, and return it by value. Later shapes cover earlier ones, and several effects,
 * such as crescents and setting suns, depend on that. Scattered details take their place from
 * Grain, keyed by an index and a seed, so a detail can be dropped without moving the others.
 */
#include "figures/ScreenArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>

#include "LabelFont.h"
#include "figures/Canvas.h"
#include "figures/PlayerFigure.h"

namespace sample {
namespace {

constexpr double kPi = 3.14159265358979;

// The last row stops just short of the bottom colour: with 480 rows it is mixed at 479/480.
void VerticalGradient(Canvas& canvas, std::uint32_t top, std::uint32_t bottom) {
  for (int y = 0; y < canvas.height(); ++y)
    canvas.rect(0, y, canvas.width(), 1, Mix(top, bottom, static_cast<double>(y) / canvas.height()));
}

// Grain's second argument separates the properties of one star: 1 and 2 give its place, 3 its
// size, 4 its colour. Reusing a number would tie two of them together. Values of 0.85 and up make
// the larger, 2-pixel stars.
void Stars(Canvas& canvas, int count, int bandHeight, int seed) {
  for (int star = 0; star < count; ++star) {
    const double x = Grain(star, 1, seed) * canvas.width();
    const double y = Grain(star, 2, seed) * bandHeight;
    const double size = Grain(star, 3, seed) < 0.85 ? 1 : 2;
    canvas.rect(x, y, size, size, Mix(0xC0C8F0, 0xFFFFFF, Grain(star, 4, seed)));
  }
}

// A ridge from x 0 to the canvas's width: its top at `base` less the sum of
// two waves, filled down to the bottom.
void Ridge(Canvas& canvas, double base, double high, double waves, int seed, std::uint32_t colour) {
  // The seed shifts the waves sideways, so ridges with the same settings still differ.
  const double phase = Grain(seed, 0, 7) * 2 * kPi;
  for (int x = 0; x < canvas.width(); ++x) {
    const double t = 2 * kPi * x / canvas.width();
    // The weights 0.6 and 0.4 add up to 1, so the top stays within `high` of `base`: 330 and 40
    // give 290 to 370. The factor 2.7 is not whole, which keeps the second wave from repeating in
    // step with the first.
    const double top = base - high * (0.6 * std::sin(t * waves + phase) + 0.4 * std::sin(t * waves * 2.7 + phase * 1.3));
    // The whole-number division x / 6 gives six neighbouring columns the same shade, so the slope
    // shows broad streaks and not single-pixel noise.
    canvas.rect(x, top, 1, canvas.height() - top, Mix(colour, Shade(colour, 0.75), Grain(x / 6, 0, seed) * 0.3));
  }
}

// Text with a dark shadow below and right of it.
void ShadowedLabel(Picture& picture, int x, int y, const std::string& text, std::uint32_t colour, int scale) {
  // The shadow goes first so that the text covers it. Its offset grows with the scale, 2 pixels at
  // scale 3 and 7 at scale 12, and the added 1 keeps it from vanishing at scale 1.
  DrawLabel(picture, x + scale / 2 + 1, y + scale / 2 + 1, text, 0x181018, scale);
  DrawLabel(picture, x, y, text, colour, scale);
}

// Only the text itself is centred; the shadow sticks out to the right of the measured width.
void CentredLabel(Picture& picture, int centreX, int y, const std::string& text, std::uint32_t colour, int scale) {
  ShadowedLabel(picture, centreX - LabelWidth(text, scale) / 2, y, text, colour, scale);
}

// A castle on a hill: walls, three towers with battlements and lit windows.
void Castle(Canvas& canvas, double x, double ground, double size, std::uint32_t stone, std::uint32_t light) {
  // All measures are shares of `size`, with `ground` as the foot of the walls, so the castle
  // scales as a whole.
  canvas.rect(x, ground - size * 0.5, size * 1.6, size * 0.5, stone);
  for (int k = 0; k < 8; ++k) canvas.rect(x + k * size * 0.2, ground - size * 0.58, size * 0.1, size * 0.08, stone);
  for (int tower = 0; tower < 3; ++tower) {
    // The towers start at -0.05, 0.6 and 1.25 of the size, so the outer two stand near the ends of
    // the 1.6 wide wall and the middle one, the tallest, near its centre.
    const double tx = x + tower * size * 0.65 - size * 0.05;
    const double height = tower == 1 ? size * 1.2 : size * 0.85;
    canvas.rect(tx, ground - height, size * 0.32, height, Shade(stone, 0.85));
    canvas.polygon({{tx - size * 0.04, ground - height}, {tx + size * 0.16, ground - height - size * 0.35},
                    {tx + size * 0.36, ground - height}},
                   Shade(stone, 0.6));
    canvas.rect(tx + size * 0.12, ground - height + size * 0.2, size * 0.08, size * 0.12, light);
  }
  canvas.ellipse(x + size * 0.8, ground, size * 0.14, size * 0.22, Shade(stone, 0.4));
}

// A five-petalled blossom.
void Blossom(Canvas& canvas, Point centre, double radius, std::uint32_t colour) {
  // Petal discs sit 72 degrees apart at 0.55 of the radius and are 0.5 of it wide on each side, so
  // the blossom reaches about `radius` from its centre.
  for (int petal = 0; petal < 5; ++petal) {
    const double angle = petal * 2 * kPi / 5;
    canvas.disc({centre.x + std::cos(angle) * radius * 0.55, centre.y + std::sin(angle) * radius * 0.55}, radius * 0.5,
                colour);
  }
  canvas.disc(centre, radius * 0.25, Mix(colour, 0xFFF0A0, 0.6));
}

}  // namespace

Picture LogoPicture() {
  Picture picture(640, 480);
  Canvas canvas(picture, 0, 0, 640, 480);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      // Darkens outwards from a point above the middle. The lower corners lie about 425 away, a
      // ratio of 1.06, which is why the mix is capped at 1.
      const double distance = std::hypot(x - 320.0, y - 200.0) / 400.0;
      canvas.pixel(x, y, Mix(0x283868, 0x080C1C, std::min(1.0, distance)));
    }
  }
  // The emblem: a ring of light round a blossom over a crescent.
  canvas.arc({320, 190}, 86, 96, 0, 2 * kPi, 0xE0C070);
  canvas.arc({320, 190}, 74, 78, 0, 2 * kPi, 0x9080C0);
  canvas.disc({320, 190}, 72, 0x182850);
  // The crescent is this pale disc with a smaller one laid over it. The second must have the same
  // colour as the disc behind both, or the cut would show; it leaves about 30 pixels at the
  // widest, on the left.
  canvas.disc({306, 190}, 58, 0xF0E0B0);
  canvas.disc({330, 180}, 54, 0x182850);
  Blossom(canvas, {338, 206}, 34, 0xF090B0);
  for (int ray = 0; ray < 12; ++ray) {
    // The half step of kPi / 12 turns the twelve rays so that none points straight up or sideways.
    const double angle = ray * kPi / 6 + kPi / 12;
    canvas.limb({320 + std::cos(angle) * 100, 190 + std::sin(angle) * 100},
                {320 + std::cos(angle) * 116, 190 + std::sin(angle) * 116}, 3, 0xE0C070);
  }
  CentredLabel(picture, 320, 320, "YMB", 0xF0E0B0, 12);
  CentredLabel(picture, 320, 396, "A SAMPLE GAME", 0xB0B8E0, 3);
  return picture;
}

namespace {

// A rectangle in screen pixels that the petals of a backdrop must leave free.
struct Area {
  double left, top, right, bottom;
  // Tests the square round the circle, so one near a corner can count as touching although its
  // curve misses. Merely meeting an edge does not count: with left at 200, a centre at x 190 and
  // radius 10 stays clear on that side.
  bool touches(Point centre, double radius) const {
    return centre.x + radius > left && centre.x - radius < right && centre.y + radius > top &&
           centre.y - radius < bottom;
  }
};

// The title's entries, their sub-menu a row lower, and its help line.
constexpr Area kTitleEntries{200, 296, 440, 480};
constexpr Area kTitleHelpLine{0, 456, 640, 480};

// Shared by the menu and title backdrops. `keepClear` affects the petals only; the gradient and
// the rays run through those areas too.
Picture Backdrop(std::uint32_t tint, std::uint32_t light, std::initializer_list<Area> keepClear) {
  Picture picture(640, 480);
  Canvas canvas(picture, 0, 0, 640, 480);
  VerticalGradient(canvas, Shade(tint, 1.25), Shade(tint, 0.45));
  // Soft rays falling from the top right.
  for (int ray = 0; ray < 6; ++ray) {
    // Each ray slides 0.45 pixels left per row, about 215 over the height. The last starts at x
    // 670, off the picture, and comes into view further down.
    const double x = 120 + ray * 110;
    for (int y = 0; y < 480; y += 2) {
      const double centre = x - y * 0.45;
      // A ray's centre can lie outside the picture, so the column read is clamped to 0 to 639. One
      // sample serves the full 36 pixels, because the gradient has one colour per row and rays 110
      // apart do not overlap.
      const std::uint32_t colour = Mix(canvas.at(static_cast<int>(std::clamp(centre, 0.0, 639.0)), y), light, 0.07);
      canvas.rect(centre - 18, y, 36, 2, colour);
    }
  }
  // Petals drifting across, smaller and fainter further back.
  for (int petal = 0; petal < 26; ++petal) {
    const double x = Grain(petal, 1, 11) * 640;
    const double y = Grain(petal, 2, 11) * 480;
    const double radius = 4 + Grain(petal, 3, 11) * 10;
    bool clear = true;
    // A petal that touches an area is left out, not moved, so the rest keep the places they have
    // with an empty list.
    for (const Area& area : keepClear) clear = clear && !area.touches({x, y}, radius);
    // Radii run from 4 to 14, which gives mixes from 0.35 to 0.6: small petals stay nearer the
    // tint and so look further off.
    if (clear) Blossom(canvas, {x, y}, radius, Mix(tint, light, 0.25 + radius / 40));
  }
  return picture;
}

}  // namespace

Picture MenuBackdrop(std::uint32_t tint, std::uint32_t light) { return Backdrop(tint, light, {}); }

Picture TitleBackdrop(std::uint32_t tint, std::uint32_t light) {
  Picture picture = Backdrop(tint, light, {kTitleEntries, kTitleHelpLine});
  Canvas canvas(picture, 0, 0, 640, 480);
  const Area& column = kTitleEntries;
  // Darkens x 216 to 423 and y 304 to 469, a margin inside the entries' area. Each pixel is shaded
  // from its own colour, so the rays still show through, and a second pass would darken it again.
  for (int y = static_cast<int>(column.top) + 8; y < 470; ++y)
    for (int x = static_cast<int>(column.left) + 16; x < static_cast<int>(column.right) - 16; ++x)
      canvas.pixel(x, y, Shade(canvas.at(x, y), 0.7));
  return picture;
}

// The two flags are independent: one picks the panel's ground, the other the footer strip's, each
// between a near-white and a dark mix.
Picture ListScreen(std::uint32_t tint, std::uint32_t light, bool paleRows, bool paleFooter) {
  Picture picture = MenuBackdrop(tint, light);
  Canvas canvas(picture, 0, 0, 640, 480);
  const std::uint32_t rows = paleRows ? Mix(light, 0xFFFFFF, 0.7) : Mix(Shade(tint, 0.3), 0x101018, 0.5);
  // Wide enough for the name entry's grid too (x 70 to 570 on the save
  // screen), so its first and last columns stand on the panel, not its edge.
  canvas.rect(54, 68, 532, 348, Shade(light, 0.8));
  // Inset by 2 on each side, so the rectangle before it remains as a border.
  canvas.rect(56, 70, 528, 344, rows);
  // Fourteen lines from y 100 to 386, 22 apart, divide the panel into fifteen rows.
  for (int row = 1; row < 15; ++row) canvas.rect(84, 78 + 22 * row, 470, 1, Mix(rows, light, 0.25));
  canvas.rect(0, 458, 640, 22, paleFooter ? Mix(light, 0xFFFFFF, 0.75) : Mix(Shade(tint, 0.3), 0x101018, 0.5));
  // The back field under the list, where CANCEL puts the cursor bar: it
  // leads back to the title.
  canvas.rect(100, 430, 110, 20, Mix(Shade(tint, 0.3), 0x101018, 0.5));
  DrawFrame(picture, 100, 430, 110, 20, Shade(light, 0.8));
  CentredLabel(picture, 155, 433, "TITLE", 0xF8F0E0, 3);
  return picture;
}

// A 1 gives the landscape with castle and road; any other value gives the town at night.
Picture DemoPanorama(int which) {
  Picture picture(1024, 480);
  Canvas canvas(picture, 0, 0, 1024, 480);
  if (which == 1) {
    VerticalGradient(canvas, 0x304878, 0xF0B080);
    canvas.disc({700, 330}, 70, 0xFFE0A0);
    canvas.disc({700, 330}, 58, 0xFFF0D0);
    // The three ridges come nearer one by one: each has a lower base, less height and more waves
    // than the one before.
    Ridge(canvas, 330, 40, 3, 1, 0x6A6090);
    Ridge(canvas, 380, 30, 5, 2, 0x405C48);
    Castle(canvas, 260, 352, 90, 0x5A5A78, 0xF8D070);
    Ridge(canvas, 430, 18, 7, 3, 0x2C4030);
    // A road winding to the castle.
    for (int y = 360; y < 480; ++y) {
      // The road widens towards the viewer, from 5 pixels at y 360 to about 64 at the bottom,
      // while its centre swings and drifts right by 1.2 per row.
      const double centre = 330 + std::sin(y / 30.0) * 40 + (y - 360) * 1.2;
      canvas.rect(centre - (y - 350) * 0.25, y, (y - 350) * 0.5, 1, 0xB09870);
    }
  } else {
    VerticalGradient(canvas, 0x080C28, 0x383060);
    Stars(canvas, 160, 300, 5);
    canvas.disc({230, 110}, 46, 0xF0F0D8);
    // Cuts the moon to a crescent. The gradient has reached about 0.2 at y 100, so one flat colour
    // passes for sky, and being painted after the stars it leaves none inside the cut.
    canvas.disc({250, 100}, 40, Mix(0x080C28, 0x383060, 0.2));
    Ridge(canvas, 360, 36, 4, 4, 0x2A2848);
    // A town of roofs under a tall tower.
    for (int house = 0; house < 40; ++house) {
      // Houses stand 26 apart with up to 10 of shift, and forty of them cover the 1024 width.
      // Walls are 60 longer than the height above y 420, so they all end at the bottom edge.
      const double x = house * 26 + Grain(house, 1, 9) * 10;
      const double height = 30 + Grain(house, 2, 9) * 40;
      canvas.rect(x, 420 - height, 22, height + 60, 0x1C1A30);
      canvas.polygon({{x - 3, 420 - height}, {x + 11, 406 - height}, {x + 25, 420 - height}}, 0x241E3C);
      if (Grain(house, 3, 9) < 0.6) canvas.rect(x + 8, 430 - height, 6, 7, 0xF0C060);
    }
    canvas.rect(640, 90, 46, 340, 0x2A2440);
    canvas.polygon({{630, 90}, {663, 30}, {696, 90}}, 0x3A2C50);
    for (int window = 0; window < 5; ++window) canvas.rect(657, 120 + window * 56, 10, 16, 0xF8D878);
  }
  return picture;
}

// One 48-pixel band per line, with the text 16 down in it. Lines are not wrapped or shortened to
// fit the width, and an empty list asks for a picture of height 0.
Picture CaptionLines(int width, const std::vector<std::string>& lines) {
  Picture picture(width, 48 * static_cast<int>(lines.size()), 0x000000);
  for (std::size_t row = 0; row < lines.size(); ++row)
    CentredLabel(picture, width / 2, 48 * static_cast<int>(row) + 16, lines[row], 0xF8F0D0, 3);
  return picture;
}

Picture GameOverPicture(std::uint32_t sky, std::uint32_t glow) {
  Picture picture(640, 480);
  Canvas canvas(picture, 0, 0, 640, 480);
  VerticalGradient(canvas, Shade(sky, 0.35), Mix(sky, glow, 0.5));
  canvas.disc({470, 330}, 90, Mix(sky, glow, 0.8));
  // Painted over the lower part of the sun, which spans y 240 to 420, so that it appears to sink
  // behind the hill.
  Ridge(canvas, 360, 26, 3, 6, Shade(sky, 0.3));
  Ridge(canvas, 410, 14, 5, 7, Shade(sky, 0.18));
  // The blade in the hill, its hilt against the low sun.
  canvas.polygon({{464, 400}, {470, 230}, {476, 400}}, 0xA0A0B0);
  canvas.rect(444, 222, 52, 8, 0x6A5030);
  canvas.rect(466, 194, 8, 30, 0x4A3020);
  canvas.disc({470, 190}, 7, 0xD0B060);
  CentredLabel(picture, 476, 100, "GAME", 0xF8E8D8, 8);
  CentredLabel(picture, 476, 156, "OVER", 0xF8E8D8, 8);
  return picture;
}

Picture WeaponGetBackdrop() {
  Picture picture(640, 480);
  Canvas canvas(picture, 0, 0, 640, 480);
  VerticalGradient(canvas, 0x182848, 0x4A6090);
  for (int beam = 0; beam < 9; ++beam) {
    const double x = 40 + beam * 70;
    // Each beam is one flat colour, taken from the gradient at half height. Beams widen from 26 to
    // 94 pixels and would overlap below about y 310, but the floor covers them from 268.
    canvas.polygon({{x, 0}, {x + 26, 0}, {x + 60, 480}, {x - 34, 480}}, Mix(canvas.at(static_cast<int>(x), 240), 0xC0D8FF, 0.12));
  }
  Stars(canvas, 60, 480, 8);
  // The floor the heroine stands on, and its glowing seam.
  canvas.rect(0, 268, 640, 212, 0x283450);
  canvas.rect(0, 268, 640, 3, 0x90B0E0);
  // The lines fan out from the middle: x 320 runs straight down, while x 0 ends at -128. This
  // makes the floor recede.
  for (int x = 0; x < 640; x += 64) canvas.line({static_cast<double>(x), 271}, {x * 1.4 - 128, 480}, 0x3A4868);
  return picture;
}

Picture HeroPortrait() {
  // Black marks the empty pixels of the cell, since the copy further down skips exactly that
  // colour. A figure colour of pure black would leave holes.
  Picture cell(96, 96, 0x000000);
  Canvas small(cell, 0, 0, 96, 96);
  FigurePose pose;
  pose.grip = Grip::Raised;
  pose.frontUpper = 2.4;
  pose.frontFore = 2.6;
  DrawPlayerFigure(small, FigureStyle{}, pose);
  // At four times its size the 96-pixel cell fills 384 pixels from x 38, which puts its centre
  // column, 48, at x 230, the middle of the discs.
  Picture picture(443, 480, 0x000000);
  Canvas canvas(picture, 0, 0, 443, 480);
  canvas.disc({230, 250}, 190, 0x304870);
  canvas.disc({230, 250}, 170, 0x3C5A88);
  // The figure four times over, so its pixels read as drawn art.
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x)
      if (cell.at(x, y) != 0x000000) canvas.rect(38 + x * 4, 60 + y * 4, 4, 4, cell.at(x, y));
  return picture;
}

Picture WeaponEmblem(int weapon) {
  static constexpr std::uint32_t kColours[11] = {0xC0C0C0, 0xF06030, 0x60C0F0, 0xF0E040, 0x60C060, 0x4080F0,
                                                 0xF0A0D0, 0xA0F0E0, 0xB08050, 0xF0F0F0, 0xC080F0};
  // Only the colour lookup is clamped. The switch sees the number as given, so 12 takes the last
  // colour and the default sign, as 10 does.
  const std::uint32_t colour = kColours[std::clamp(weapon, 0, 10)];
  Picture picture(443, 480, 0x000000);
  Canvas canvas(picture, 0, 0, 443, 480);
  const Point centre{230, 240};
  canvas.disc(centre, 170, Shade(colour, 0.35));
  canvas.arc(centre, 150, 170, 0, 2 * kPi, Shade(colour, 0.8));
  canvas.disc(centre, 140, Shade(colour, 0.2));
  const std::uint32_t sign = Shade(colour, 1.25);
  switch (weapon) {
    case 1:  // a flame
      canvas.polygon({{230, 110}, {300, 250}, {270, 350}, {190, 350}, {160, 250}}, sign);
      canvas.polygon({{230, 200}, {260, 290}, {230, 340}, {200, 290}}, 0xFFF0A0);
      break;
    case 2:  // an ice crystal
      for (int arm = 0; arm < 3; ++arm) {
        const double angle = arm * kPi / 3;
        // Each bar runs through the centre to both sides, so three of them, 60 degrees apart, make
        // six arms.
        canvas.limb({centre.x + std::cos(angle) * 110, centre.y + std::sin(angle) * 110},
                    {centre.x - std::cos(angle) * 110, centre.y - std::sin(angle) * 110}, 16, sign);
      }
      canvas.disc(centre, 26, 0xF0FAFF);
      break;
    case 3:  // a thunderbolt
      canvas.polygon({{250, 100}, {170, 260}, {230, 260}, {200, 380}, {300, 210}, {240, 210}}, sign);
      break;
    case 4:  // a leaf
      canvas.ellipse(230, 240, 70, 120, sign);
      canvas.limb({230, 130}, {230, 360}, 6, Shade(colour, 0.5));
      break;
    case 5:  // a wave
      // From pi to 2 * pi an arc covers the upper half of its ring, so these are three humps, 50
      // apart and brighter towards the top.
      for (int band = 0; band < 3; ++band)
        canvas.arc({230, 300.0 - band * 50}, 60, 80, kPi, 2 * kPi, Shade(sign, 1.0 + band * 0.1));
      break;
    case 6:  // a star
      // The points alternate between an outer tip and an inner notch; listing the tips alone would
      // give a pentagon.
      canvas.polygon({{230, 100}, {262, 200}, {366, 200}, {282, 262}, {314, 362}, {230, 300}, {146, 362},
                      {178, 262}, {94, 200}, {198, 200}},
                     sign);
      break;
    case 7:  // a whirlwind
      // Each arc spans 4.2 radians, starts 1.2 further round and lies 26 further out. With 14 of
      // thickness that leaves gaps of 12.
      for (int turn = 0; turn < 4; ++turn)
        canvas.arc(centre, 30.0 + turn * 26, 44.0 + turn * 26, turn * 1.2, turn * 1.2 + 4.2, sign);
      break;
    case 8:  // a boulder
      canvas.polygon({{150, 320}, {160, 200}, {230, 140}, {310, 190}, {320, 320}}, sign);
      canvas.line({200, 200}, {240, 300}, Shade(colour, 0.5));
      break;
    case 9:  // a heart
      // The two lobes span x 145 to 315, and the triangle's upper corners at 148 and 312 continue
      // their outer edges down to the point.
      canvas.disc({195, 210}, 50, sign);
      canvas.disc({265, 210}, 50, sign);
      canvas.polygon({{148, 230}, {312, 230}, {230, 350}}, sign);
      break;
    default:  // a winged boot
      canvas.rect(200, 140, 50, 150, sign);
      canvas.rect(200, 270, 110, 50, sign);
      canvas.polygon({{250, 160}, {340, 120}, {320, 170}, {250, 200}}, Shade(colour, 1.5));
      break;
  }
  Canvas whole(picture, 0, 0, 443, 480);
  // Placed after the switch so that it takes in the sign as well as the discs behind it.
  whole.shadeDrawn(0.25, weapon);
  return picture;
}

// Two rows of twenty cells, 24 by 40 each. Characters past the twentieth are dropped, and a
// shorter row leaves its remaining cells black.
Picture NameSheet(const std::string& firstRow, const std::string& secondRow) {
  Picture sheet(480, 80, 0x000000);
  const std::string rows[2] = {firstRow, secondRow};
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 20 && column < static_cast<int>(rows[row].size()); ++column) {
      // The cast to unsigned char is needed because toupper is undefined for negative values,
      // which a plain char can hold.
      const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(rows[row][static_cast<std::size_t>(column)])));
      if (letter == ' ') continue;
      // 12 wide, so the letters, 12 pixels apart on the screen, join into a word.
      const int x = 24 * column, y = 40 * row;
      // The dark copy lies one pixel right and down, and goes first so that the bright letter
      // covers it.
      DrawLabel(sheet, x + 1, y + 12, std::string(1, letter), 0x302010, 3);
      DrawLabel(sheet, x, y + 11, std::string(1, letter), 0xF8E080, 3);
    }
  }
  return sheet;
}

}  // namespace sample
