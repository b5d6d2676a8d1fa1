/*
 * Draws shots, blades and machinery, each function painting one frame into the cell it is given
 * and keeping nothing between calls. Glowing things raise levels in a Heat and paint them through
 * a ramp; solid ones are built from polygons, limbs and discs, or pixel by pixel, and most are
 * then shaded and outlined. Where a solid body also throws off sparks or light, the body is
 * outlined first so that the glow gets no outline. Sizes are mostly fractions of the cell, and the
 * frame number shifts angles, waves or lengths.
 */
#include "figures/LaterShotFigures.h"

#include <algorithm>
#include <cmath>

#include "figures/Heat.h"

namespace sample {
namespace {

constexpr double kPi = 3.14159265358979323846;

constexpr Ramp kGold{0x705010, 0xE8A820, 0xFFF080, 0xFFFFF4};
constexpr Ramp kStorm{0x302070, 0x6068E0, 0xB8C8FF, 0xFFFFFF};
constexpr Ramp kRedEnergy{0x601010, 0xD83020, 0xF89858, 0xFFF4E8};
constexpr Ramp kWind{0x305070, 0x88B8D8, 0xD8F0FF, 0xFFFFFF};

// Makes a whole ramp from two colours: the rim is the glow darkened to 35 percent, and the hot
// step lies 55 percent of the way from glow to core.
Ramp GlowRamp(std::uint32_t glow, std::uint32_t core) {
  return {Shade(glow, 0.35), glow, Mix(glow, core, 0.55), core};
}

// Turns a place given along and across a direction into cell coordinates. At angle 0 `along` runs
// right and `across` runs down; since y grows downwards, a growing angle turns clockwise on
// screen.
Point Turned(Point centre, double angle, double along, double across) {
  return {centre.x + along * std::cos(angle) - across * std::sin(angle),
          centre.y + along * std::sin(angle) + across * std::cos(angle)};
}

// Two faces of a polygon's worth of steel: the half towards the light
// brighter. Drawn as the two triangles from `centre` to each edge.
void Facets(Canvas& cell, Point centre, Point before, Point tip, Point after, std::uint32_t colour) {
  // The callers pass `before` at the smaller angle and `after` at the larger, so the bright face
  // stays on the same side of each point however far the shape has turned.
  cell.polygon({centre, before, tip}, Shade(colour, 1.2));
  cell.polygon({centre, tip, after}, Shade(colour, 0.75));
}

}  // namespace

// One routine serves both directions: `across` swaps which axis counts as the length and which as
// the breadth. The beam fills the cell from end to end and 92 percent of its breadth.
void LightBeam(Canvas& cell, bool across, std::uint32_t glow, std::uint32_t core) {
  const double length = across ? cell.width() : cell.height();
  const double breadth = across ? cell.height() : cell.width();
  const double half = breadth * 0.46;
  constexpr double kRoundedEnd = 4.0;
  Heat heat(cell);
  for (int y = 0; y < cell.height(); ++y) {
    for (int x = 0; x < cell.width(); ++x) {
      const double along = (across ? x : y) + 0.5;
      const double off = std::abs((across ? y : x) + 0.5 - breadth / 2) / half;
      // The distance to the nearer end, in units of the 4 pixel rounding. The first pixel centre
      // is 0.5 from the end, so `end` is 0.125 and `reach` below comes to about 0.48: the beam
      // starts at half its breadth.
      const double end = std::min(along, length - along) / kRoundedEnd;
      // A round end: the beam narrows over its last pixels.
      const double reach = end >= 1.0 ? 1.0 : std::sqrt(std::max(0.0, end * (2.0 - end)));
      // The floor of 0.05 keeps the division sound where `reach` comes near zero.
      const double spread = off / std::max(0.05, reach);
      // A thin white-hot core in a glow that fades out to its edges.
      if (spread < 1.0) heat.raise(x, y, std::pow(1.0 - spread * spread, 3.0) * (0.5 + 0.5 * reach));
    }
  }
  heat.paint(cell, GlowRamp(glow, core));
}

void DiagonalSlash(Canvas& cell, int frame) {
  const double w = cell.width(), h = cell.height();
  const Point from{w - 3, 3}, to{3, h - 3};
  const double dx = to.x - from.x, dy = to.y - from.y;
  const double length = std::hypot(dx, dy);
  // The stroke thickens with the frame: in a cell 100 wide, from 4 pixels either side at frame 0
  // to 6.4 at frame 3.
  const double widest = w * (0.04 + 0.008 * frame);
  const double bow = w * 0.07;
  Heat heat(cell);
  for (int y = 0; y < cell.height(); ++y) {
    for (int x = 0; x < cell.width(); ++x) {
      const double px = x + 0.5 - from.x, py = y + 0.5 - from.y;
      const double t = (px * dx + py * dy) / (length * length);
      // Leaving out both ends matters beyond the shape. There the sine is zero, `half` would be
      // zero too, and the divisions by it below would fail.
      if (t <= 0.0 || t >= 1.0) continue;
      // The stroke bows out a little, as a blade swung in an arc.
      const double side = (px * dy - py * dx) / length - bow * std::sin(kPi * t);
      // The 0.7 power makes the stroke fill out sooner from its points than a plain sine would.
      const double half = widest * std::pow(std::sin(kPi * t), 0.7);
      const double off = std::abs(side) / half;
      if (off < 1.0) heat.raise(x, y, (1.0 - off * off) * (0.55 + 0.45 * std::sin(kPi * t)));
      // A faint wake on the side it came from.
      const double wake = (side - half) / (half * 2.0);
      // The wake covers the band from one to three half widths out on the positive side. At 0.2 or
      // less it stays far below the stroke's own heat.
      if (wake > 0.0 && wake < 1.0) heat.raise(x, y, 0.2 * (1.0 - wake) * std::sin(kPi * t));
    }
  }
  heat.paint(cell, GlowRamp(0xA8D0FF, 0xFFFFFF));
}

void SpinningStar(Canvas& cell, std::uint32_t colour) {
  const double w = cell.width(), h = cell.height();
  const Point centre{w / 2, h / 2};
  for (int point = 0; point < 5; ++point) {
    // Taking off a quarter turn makes the first point face up; the others follow 72 degrees apart.
    const double angle = point * 2 * kPi / 5 - kPi / 2;
    const Point tip{centre.x + w * 0.46 * std::cos(angle), centre.y + h * 0.46 * std::sin(angle)};
    // The notches lie 36 degrees either side of a point, halfway to its neighbours. Each is thus
    // shared by two points, and the facets close into one star.
    const Point before{centre.x + w * 0.19 * std::cos(angle - kPi / 5), centre.y + h * 0.19 * std::sin(angle - kPi / 5)};
    const Point after{centre.x + w * 0.19 * std::cos(angle + kPi / 5), centre.y + h * 0.19 * std::sin(angle + kPi / 5)};
    Facets(cell, centre, before, tip, after, colour);
  }
  cell.disc(centre, w * 0.08, Mix(colour, 0xFFFFFF, 0.8));
  // Shading goes before the outline, so the outline keeps its even dark colour.
  cell.shadeDrawn(0.3, 26);
  cell.outline(Shade(colour, 0.3));
}

void GlowingSpark(Canvas& cell, int frame) {
  const double w = cell.width(), h = cell.height();
  const Point head{w * 0.64, h / 2};
  Heat heat(cell);
  // The tail runs from the head, right of the middle, to a tip near the left edge, so the spark
  // reads as flying right. The frame changes its phase alone.
  heat.flame(head, {1.5, h / 2}, h * 0.2, frame * 1.3);
  heat.glow(head, w * 0.24, h * 0.24, 1.0);
  for (int ray = 0; ray < 4; ++ray) {
    // Starting at 45 degrees puts the four rays on the diagonals, clear of the tail.
    const double angle = ray * kPi / 2 + kPi / 4;
    heat.stroke(head, {head.x + w * 0.3 * std::cos(angle), head.y + h * 0.3 * std::sin(angle)}, 1.2, 0.6);
  }
  heat.paint(cell, kGold);
}

void SparkTrail(Canvas& cell) {
  const double w = cell.width(), h = cell.height();
  Heat heat(cell);
  heat.glow({w * 0.56, h / 2}, w * 0.42, h * 0.2, 0.75);
  // A smaller, hotter glow sits to the right inside the faint one, so the trail is brightest
  // towards its front. There is no frame here; the picture stands still.
  heat.glow({w * 0.66, h / 2}, w * 0.16, h * 0.14, 0.9);
  heat.paint(cell, kGold);
}

void DarkOrb(Canvas& cell) {
  const double w = cell.width(), h = cell.height();
  const Point centre{w / 2, h / 2};
  const double radius = std::min(w, h) * 0.4;
  for (int y = 0; y < cell.height(); ++y) {
    for (int x = 0; x < cell.width(); ++x) {
      const double dx = x + 0.5 - centre.x, dy = y + 0.5 - centre.y;
      const double r = std::hypot(dx, dy) / radius;
      if (r > 1.0) continue;
      // Darkness swirling in towards the middle, a violet rim round it.
      const double swirl = std::sin(3.0 * std::atan2(dy, dx) + 7.0 * r);
      // The rim starts at 0.72 of the radius. At 0.86 `rim` is 0.5, and its square mixes in a
      // quarter of the violet, so the colour comes up softly and then quickly.
      const double rim = std::max(0.0, (r - 0.72) / 0.28);
      std::uint32_t colour = Mix(0x120620, 0x5A1C90, std::clamp(r * r + 0.18 * swirl, 0.0, 1.0));
      colour = Mix(colour, 0xC890FF, rim * rim);
      cell.pixel(x, y, colour);
    }
  }
  cell.disc({centre.x - radius * 0.35, centre.y - radius * 0.4}, radius * 0.12, 0xD8B8FF);
  cell.outline(0x281040);
}

void EnergyOrb(Canvas& cell, int frame, std::uint32_t glow) {
  const double w = cell.width(), h = cell.height();
  const Point centre{w / 2, h / 2};
  const double size = std::min(w, h);
  Heat heat(cell);
  heat.glow(centre, size * 0.36, size * 0.36, 0.45);
  heat.glow(centre, size * 0.17, size * 0.17, 1.0);
  // A span of pi takes the arc right round. It is brightest at the right and fades to nothing at
  // the left, and its radius grows by 0.03 of the size each frame.
  heat.arc(centre, size * (0.25 + 0.03 * frame), size * 0.035, 0.0, kPi, 0.85);
  // Wisps turning round the ring, on by a twelfth of a turn each frame.
  for (int wisp = 0; wisp < 3; ++wisp) {
    // The wisps stand a third of a turn apart, so after four frames of a twelfth each they fall on
    // one another's places and their pattern repeats.
    const double facing = wisp * 2 * kPi / 3 + frame * kPi / 6;
    heat.arc(centre, size * 0.32, size * 0.025, facing, 0.5, 0.7);
  }
  heat.paint(cell, GlowRamp(glow, 0xFFFFF8));
}

// Paints either the whole eye or, when `half` is set, a narrow upright sliver that ignores the
// frame. The whole eye is built in layers, trail, white, iris, pupil and glint, and the later
// steps rely on that order.
void EyeBullet(Canvas& cell, int frame, bool half) {
  const double w = cell.width(), h = cell.height();
  const Point centre{w / 2, h / 2};
  constexpr std::uint32_t kWhite = 0xF8E8C0, kIris = 0xD83068, kPupil = 0x300818;
  if (half) {
    // A sliver split off the eye, upright: its lit rim and a piece of iris.
    for (int y = 0; y < cell.height(); ++y) {
      for (int x = 0; x < cell.width(); ++x) {
        const double v = (y + 0.5 - centre.y) / (h * 0.26);
        // Must come before the next line: beyond the sliver's ends the square root would have a
        // negative argument, and exactly at them it would give a zero divisor.
        if (std::abs(v) >= 1.0) continue;
        const double across = (x + 0.5 - centre.x) / (w * 0.08 * std::sqrt(1.0 - v * v));
        if (std::abs(across) >= 1.0) continue;
        // The colour goes from iris at the middle height to white at both ends, with a lighter
        // line down the centre.
        cell.pixel(x, y, Mix(Mix(kIris, kWhite, std::abs(v)), 0xFFFFFF, 0.6 * (1.0 - std::abs(across))));
      }
    }
    cell.outline(0x501028);
    return;
  }
  // A trail of light behind it (it flies left), under the eye.
  Heat heat(cell);
  heat.flame({w * 0.62, centre.y}, {w - 1, centre.y}, h * 0.16, frame * 2.0);
  heat.paint(cell, GlowRamp(0xE04880, 0xFFE8F0));
  // The eye: an almond, open on the first frame and half shut on the second.
  const double open = h * (frame == 0 ? 0.22 : 0.13);
  for (int y = 0; y < cell.height(); ++y) {
    for (int x = 0; x < cell.width(); ++x) {
      const double u = (x + 0.5 - w * 0.12) / (w * 0.62);
      // Stops at the corners of the almond, where `reach` would be zero and divide below.
      if (u <= 0.0 || u >= 1.0) continue;
      const double reach = open * std::sin(kPi * u);
      const double v = (y + 0.5 - centre.y) / reach;
      if (std::abs(v) >= 1.0) continue;
      cell.pixel(x, y, Shade(kWhite, 1.0 - 0.35 * v * v));
    }
  }
  const Point iris{w * 0.4, centre.y};
  // The iris shrinks with the lids: 0.17 of the height when the eye is open, 0.13 when it is half
  // shut.
  const double irisRadius = std::min(open, h * 0.17);
  for (int y = 0; y < cell.height(); ++y) {
    for (int x = 0; x < cell.width(); ++x) {
      const double r = std::hypot(x + 0.5 - iris.x, y + 0.5 - iris.y) / irisRadius;
      // The iris is painted just where something is already drawn, so it cannot spill onto clear
      // pixels around the eye.
      if (r >= 1.0 || !cell.drawn(x, y)) continue;
      cell.pixel(x, y, Mix(Shade(kIris, 1.3), Shade(kIris, 0.55), r));
    }
  }
  cell.ellipse(iris.x, iris.y, irisRadius * 0.22, irisRadius * 0.8, kPupil);
  cell.disc({iris.x - irisRadius * 0.35, iris.y - irisRadius * 0.4}, std::max(1.0, irisRadius * 0.15), 0xFFFFFF);
  cell.outline(0x581830);
}

void LightningStrike(Canvas& cell, int frame) {
  const double w = cell.width(), h = cell.height();
  // Flickers up over three frames, strikes, dies away over the last three.
  const double strength = frame < 3 ? (frame + 1) / 4.0 : frame > 12 ? (16 - frame) / 4.0 : 1.0;
  constexpr int kKinks = 8;
  Point points[kKinks + 1];
  for (int k = 0; k <= kKinks; ++k) {
    // The two ends stay on the middle line and the kinks between them swing. Having the frame
    // among the Grain keys gives each frame its own path.
    const double swing = k == 0 || k == kKinks ? 0.0 : (Grain(k, frame, 71) - 0.5) * w * 0.55;
    points[k] = {w / 2 + swing, h * k / kKinks};
  }
  Heat heat(cell);
  for (int k = 0; k < kKinks; ++k) {
    // A wide, weak stroke makes the halo and a thin one the bright core. Both weaken and narrow
    // with `strength`.
    heat.stroke(points[k], points[k + 1], w * 0.22 * strength + 1.0, 0.35 * strength);
    heat.stroke(points[k], points[k + 1], 1.2 + 2.0 * strength, strength);
  }
  // A fork or two off the main bolt.
  for (int fork = 0; fork < 2; ++fork) {
    // The forks leave from kinks 2 and 5. With fewer than five pieces in kKinks the second would
    // read outside the array.
    const Point& from = points[2 + 3 * fork];
    const double side = Grain(fork, frame, 72) < 0.5 ? -1.0 : 1.0;
    heat.stroke(from, {from.x + side * w * 0.4, from.y + h * 0.1}, 1.0 + strength, 0.6 * strength);
  }
  heat.paint(cell, kStorm);
}

void FlameColumn(Canvas& cell, int frame) {
  const double w = cell.width();
  // Bands of flame climb the column a quarter of their spacing each frame,
  // so the four frames loop.
  constexpr double kBand = 32.0;
  Heat heat(cell);
  for (int y = 0; y < cell.height(); ++y) {
    // Each frame counts as 8 rows further along the 32 row band. As the frame grows, the same
    // value is found 8 rows higher, and so the bands climb.
    const double rise = (y + 0.5 + frame * kBand / 4) * 2 * kPi / kBand;
    const double middle = w / 2 + w * 0.1 * std::sin(rise * 0.5);
    // Rounded over the top, where the squeezed top half is a burning ball.
    const double top = std::min(1.0, (y + 0.5) / (w * 0.9));
    const double half = w * 0.48 * std::sqrt(top) * (0.85 + 0.15 * std::sin(rise + 1.0));
    for (int x = 0; x < cell.width(); ++x) {
      const double off = std::abs(x + 0.5 - middle) / half;
      if (off >= 1.0) continue;
      // Below the rounded top the middle of the column swings between full heat on a crest and
      // 0.44 in a trough, which is what makes the bands visible.
      heat.raise(x, y, (1.0 - off * off) * (0.72 + 0.28 * std::sin(rise)) * (0.8 + 0.2 * top));
    }
  }
  heat.paint(cell, kFire);
}

void HomingFireball(Canvas& cell, int frame) {
  const double w = cell.width(), h = cell.height();
  const Point head{w * 0.6, h / 2};
  Heat heat(cell);
  // The main tail points left, so the ball flies right, and its tip moves up and down with the
  // frame.
  heat.flame(head, {w * 0.06, h / 2 + h * 0.04 * std::sin(frame * 2.1)}, h * 0.2, frame * 2.1);
  // This tongue and the next start above and below the axis. Their tips draw 2 pixels nearer to it
  // each frame, and their different phase rates keep them from flickering alike.
  heat.flame({head.x - w * 0.04, h * 0.42}, {w * 0.16, h * 0.3 + frame * 2}, h * 0.1, frame * 1.3 + 1);
  heat.flame({head.x - w * 0.04, h * 0.58}, {w * 0.16, h * 0.7 - frame * 2}, h * 0.1, frame * 1.7 + 2);
  heat.glow(head, w * 0.2, h * 0.2, 1.0);
  // Raising keeps the hotter value, so this weaker, wider glow shows just where the flames and the
  // small glow are cooler.
  heat.glow(head, w * 0.3, h * 0.3, 0.3);
  heat.paint(cell, kFire);
}

void Charger(Canvas& cell, int frame, bool gathering) {
  const double w = cell.width(), h = cell.height();
  const Point centre{w / 2, h * 0.54};
  Heat heat(cell);
  if (gathering) {
    // Both radii come from the width, so the gathering ball stays round in a cell that is not
    // square.
    heat.glow(centre, w * 0.22, w * 0.22, 1.0);
    heat.glow(centre, w * 0.34, w * 0.34, 0.3);
    // The three arcs sit a third of a turn apart and move a sixth per frame, so the swirl
    // alternates between two positions.
    for (int swirl = 0; swirl < 3; ++swirl)
      heat.arc(centre, w * 0.3, w * 0.03, swirl * 2 * kPi / 3 + frame * kPi / 3, 0.8, 0.75);
  } else {
    // A spearhead of energy charging left, horns swept back, a wake behind.
    heat.flame({w * 0.7, centre.y}, {w * 0.1, centre.y}, h * 0.2, frame * 1.9);
    heat.flame({w * 0.46, centre.y - h * 0.1}, {w * 0.3, centre.y - h * 0.3}, h * 0.06, frame + 1.0);
    heat.flame({w * 0.46, centre.y + h * 0.1}, {w * 0.3, centre.y + h * 0.3}, h * 0.06, frame + 2.0);
    for (int streak = 0; streak < 3; ++streak) {
      const double y = centre.y + h * 0.12 * (streak - 1);
      // The streaks run back to the right. Each one's tip moves by 6 pixels on alternate frames,
      // and neighbours move oppositely, which makes the wake flicker.
      heat.flame({w * 0.66, y}, {w - 2.0 - 6 * ((streak + frame) % 2), y}, h * 0.05, streak * 1.4);
    }
    heat.glow({w * 0.42, centre.y}, w * 0.14, h * 0.14, 1.0);
  }
  heat.paint(cell, kRedEnergy);
}

void Icicle(Canvas& cell, int frame, bool falling) {
  const double w = cell.width(), h = cell.height();
  // Its base and point, and the way across it.
  const Point base = falling ? Point{w / 2, h * 0.06} : Point{w * 0.82, h * 0.18};
  const Point tip = falling ? Point{w / 2, h * 0.95} : Point{w * 0.14, h * 0.86};
  const double dx = tip.x - base.x, dy = tip.y - base.y;
  const double length = std::hypot(dx, dy);
  // The unit vector square to the icicle's length; base and tip must differ, or the length would
  // divide by zero.
  const Point side{-dy / length, dx / length};
  const double half = w * 0.15;
  const Point left{base.x + side.x * half, base.y + side.y * half};
  const Point right{base.x - side.x * half, base.y - side.y * half};
  // The ridge lies a little way down from the base, where the light and dark faces and the blunt
  // cap meet.
  const Point ridge{base.x + dx * 0.08, base.y + dy * 0.08};
  cell.polygon({left, tip, ridge}, 0xE4F6FF);
  cell.polygon({ridge, tip, right}, 0x88C0E4);
  cell.polygon({left, ridge, right, {base.x - dx * 0.06, base.y - dy * 0.06}}, 0xC0E4F8);
  // Rings of frost down its length, and a glint that slides along it.
  for (int ring = 1; ring < 4; ++ring) {
    const double t = ring * 0.2;
    // The icicle narrows evenly to its tip, so a ring at t is cut to 1 - t of the half width, and
    // the 0.9 keeps it inside the edges. At t = 0.4 that is 54 percent of `half`.
    const double reach = half * (1.0 - t) * 0.9;
    const Point at{base.x + dx * t, base.y + dy * t};
    cell.line({at.x + side.x * reach, at.y + side.y * reach}, {at.x - side.x * reach, at.y - side.y * reach}, 0xA8D4F0);
  }
  // The glint stands at 0.25, 0.55 and 0.85 of the length for frames 0 to 2; a frame 3 would put
  // it past the tip.
  const double glint = 0.25 + 0.3 * frame;
  const Point shine{base.x + dx * glint + side.x * half * 0.4 * (1 - glint),
                    base.y + dy * glint + side.y * half * 0.4 * (1 - glint)};
  // Shading comes before the glint, which therefore stays pure white.
  cell.shadeDrawn(0.3, 28);
  cell.disc(shine, 1.6, 0xFFFFFF);
  cell.outline(0x2C6088);
}

void ThrowingBlade(Canvas& cell, int frame) {
  const double w = cell.width(), h = cell.height();
  const Point centre{w / 2, h / 2};
  // An eighth of a turn per frame. With four equal points the blade looks the same again after two
  // frames, so two are enough for the spin.
  const double turn = frame * kPi / 4;
  constexpr std::uint32_t kSteel = 0xB8C4D0;
  for (int point = 0; point < 4; ++point) {
    const double angle = turn + point * kPi / 2;
    // Each point swept a little, as the blade spins.
    const Point tip = Turned(centre, angle, w * 0.46, w * 0.06);
    // Neighbouring points share the notch halfway between them, which leaves no gaps between the
    // facets.
    const Point before = Turned(centre, angle - kPi / 4, w * 0.15, 0);
    const Point after = Turned(centre, angle + kPi / 4, w * 0.15, 0);
    Facets(cell, centre, before, tip, after, kSteel);
  }
  cell.disc(centre, w * 0.12, 0x707C88);
  cell.shadeDrawn(0.4, 40);
  // Cuts the hole through the finished hub. It has to follow the disc and the shading, and comes
  // before the outline so that the hole is already clear when the outline is drawn.
  for (int y = 0; y < cell.height(); ++y)
    for (int x = 0; x < cell.width(); ++x)
      if (std::hypot(x + 0.5 - centre.x, y + 0.5 - centre.y) < w * 0.06) cell.erase(x, y);
  cell.outline(0x283038);
}

void ScytheBlade(Canvas& cell, int frame) {
  const double w = cell.width(), h = cell.height();
  const Point centre{w / 2, h / 2};
  // A haft through the middle, the blade curving from its head.
  cell.limb({w * 0.3, h * 0.7}, {w * 0.68, h * 0.32}, w * 0.07, 0x6A4630);
  // Two circles make the blade: what lies in the outer but not in the hollow one. The hollow's
  // centre is set to the lower right, which leaves a crescent that is thickest at the upper left.
  const Point outer{w * 0.5, h * 0.56}, hollow{w * 0.6, h * 0.64};
  const double outerRadius = w * 0.42, hollowRadius = w * 0.4;
  for (int y = 0; y < cell.height(); ++y) {
    for (int x = 0; x < cell.width(); ++x) {
      const double reach = std::hypot(x + 0.5 - outer.x, y + 0.5 - outer.y);
      const double inner = std::hypot(x + 0.5 - hollow.x, y + 0.5 - hollow.y);
      // The last test cuts the crescent off at 0.6 of the height, so its lower end does not curl
      // under the haft.
      if (reach > outerRadius || inner < hollowRadius || y + 0.5 > centre.y + h * 0.1) continue;
      // Bright along the cutting edge, a shine that moves with the frame.
      const double edge = std::clamp((inner - hollowRadius) / (w * 0.12), 0.0, 1.0);
      // A soft upright band at 0.3, 0.4, 0.5 and then 0.6 of the width, starting again every four
      // frames. A tenth of the width from its middle it has dropped to about 55 percent.
      const double shine = std::exp(-std::pow((x + 0.5) / w - (0.3 + 0.1 * (frame % 4)), 2) * 60.0);
      cell.pixel(x, y, Mix(Mix(0xF4F8FF, 0x8088A0, edge), 0xFFFFFF, 0.5 * shine));
    }
  }
  cell.disc({w * 0.68, h * 0.32}, w * 0.06, 0x9088A0);
  cell.outline(0x281838);
}

void FallingSword(Canvas& cell) {
  const double w = cell.width(), h = cell.height();
  const double middle = w / 2;
  const double bladeTop = h * 0.2, point = h * 0.98, half = w * 0.12;
  constexpr std::uint32_t kSteel = 0xB0B8C8;
  // The left and right halves meet on the middle line, one light and one dark, which gives the
  // blade a ridge. Their outer edges stop 0.08 of the height early to form the point.
  cell.polygon({{middle - half, bladeTop}, {middle, bladeTop}, {middle, point}, {middle - half, point - h * 0.08}},
               Shade(kSteel, 1.2));
  cell.polygon({{middle, bladeTop}, {middle + half, bladeTop}, {middle + half, point - h * 0.08}, {middle, point}},
               Shade(kSteel, 0.75));
  // The groove starts 8 pixels below the guard whatever the cell's size, while the rest scales
  // with the height; in a short cell it would come closer to the point.
  cell.rect(middle - 1.5, bladeTop + 8, 3, point - bladeTop - h * 0.16, Shade(kSteel, 0.55));
  // The guard, the wrapped grip and the pommel.
  cell.rect(w * 0.16, bladeTop - h * 0.035, w * 0.68, h * 0.035, 0xC89838);
  cell.disc({w * 0.16, bladeTop - h * 0.0175}, h * 0.025, 0xE0B850);
  cell.disc({w * 0.84, bladeTop - h * 0.0175}, h * 0.025, 0xE0B850);
  // The wraps are 4 pixels high, 6 apart. Stepping y by 6 raises the whole part of y / 6 by one
  // each time, so the two browns take turns.
  for (double y = h * 0.05; y < bladeTop - h * 0.035; y += 6)
    cell.rect(middle - w * 0.06, y, w * 0.12, 4, static_cast<int>(y) / 6 % 2 == 0 ? 0x704828 : 0x583820);
  cell.disc({middle, h * 0.035}, w * 0.07, 0xD0A840);
  cell.shadeDrawn(0.4, 12);
  cell.outline(0x20202A);
}

void SpinningSword(Canvas& cell, int frame) {
  const double w = cell.width(), h = cell.height();
  const Point centre{w / 2, h / 2};
  // Starts pointing to the upper right and turns 45 degrees clockwise each frame.
  const double angle = -kPi / 4 + frame * kPi / 4;
  Heat heat(cell);
  // A faint halo along the whole sword, then blade, guard and grip, all set out from the same
  // centre and angle so they turn as one. The guard sits at -0.2 of the width, where the blade
  // ends and the grip begins.
  heat.stroke(Turned(centre, angle, -w * 0.44, 0), Turned(centre, angle, w * 0.44, 0), w * 0.09, 0.22);
  heat.stroke(Turned(centre, angle, -w * 0.2, 0), Turned(centre, angle, w * 0.44, 0), w * 0.05, 1.0);
  heat.stroke(Turned(centre, angle, -w * 0.2, -w * 0.14), Turned(centre, angle, -w * 0.2, w * 0.14), w * 0.035, 0.8);
  heat.stroke(Turned(centre, angle, -w * 0.4, 0), Turned(centre, angle, -w * 0.2, 0), w * 0.03, 0.7);
  heat.paint(cell, GlowRamp(0x8868E8, 0xFFFFFF));
}

void SlidingAfterImage(Canvas& cell, int frame) {
  const double w = cell.width(), h = cell.height();
  // Head, arm and shoulders move 2 pixels left per frame, while hips, legs and cloak stay put, so
  // the figure leans further into its slide.
  const double lean = 2.0 * frame;
  // A figure sliding left, low: its cloak streaming back, the front leg
  // stretched out ahead, the back one trailing, an arm reaching forward.
  constexpr std::uint32_t kBody = 0xB0E0FF, kLimb = 0x98CCF4;
  cell.polygon({{w * 0.42, h * 0.5}, {w * 0.78, h * 0.45}, {w * 0.92, h * 0.54}, {w * 0.74, h * 0.6},
                {w * 0.54, h * 0.68}},
               0x88B8E0);
  cell.limb({w * 0.5, h * 0.77}, {w * 0.3, h * 0.85}, w * 0.09, kLimb);
  cell.limb({w * 0.3, h * 0.85}, {w * 0.08, h * 0.93}, w * 0.075, kLimb);
  cell.limb({w * 0.52, h * 0.77}, {w * 0.68, h * 0.86}, w * 0.09, kLimb);
  cell.limb({w * 0.68, h * 0.86}, {w * 0.84, h * 0.95}, w * 0.075, kLimb);
  // Only the two shoulder corners carry the lean; the two at the hips are fixed and keep the body
  // joined to the legs.
  cell.polygon({{w * 0.31 - lean, h * 0.53}, {w * 0.44 - lean, h * 0.5}, {w * 0.58, h * 0.73}, {w * 0.46, h * 0.8}},
               kBody);
  cell.limb({w * 0.36 - lean, h * 0.56}, {w * 0.22 - lean, h * 0.61}, w * 0.06, kLimb);
  cell.limb({w * 0.22 - lean, h * 0.61}, {w * 0.1 - lean, h * 0.57}, w * 0.05, kLimb);
  cell.disc({w * 0.3 - lean, h * 0.45}, w * 0.08, 0xC8ECFF);
  // It fades towards the back, where the figure has already gone.
  for (int y = 0; y < cell.height(); ++y) {
    for (int x = 0; x < cell.width(); ++x) {
      if (!cell.drawn(x, y)) continue;
      const double fade = std::clamp((x + 0.5) / w, 0.0, 1.0);
      // Darkens by up to a quarter towards the bottom, then mixes in up to 70 percent of a deep
      // blue towards the right. It runs before the streaks, which have a fade of their own.
      cell.pixel(x, y, Mix(Shade(cell.at(x, y), 1.0 - 0.25 * (y + 0.5) / h), 0x305878, 0.7 * fade));
    }
  }
  // The streaks it leaves.
  for (int streak = 0; streak < 4; ++streak) {
    const double y = h * (0.5 + 0.12 * streak);
    const double from = w * (0.74 + 0.04 * ((streak + frame) % 2));
    // The loop does not run when `from` is already at w - 2 or beyond, so the division in its body
    // never meets a zero.
    for (double x = from; x < w - 2; x += 1)
      cell.pixel(static_cast<int>(x), static_cast<int>(y), Mix(0xB0E0FF, 0x284860, (x - from) / (w - 2 - from)));
  }
}

void RailBlock(Canvas& cell, int frame) {
  const double h = cell.height();
  // The length is in fixed pixels while the height follows the cell. With the sparks reaching x
  // 94, the cell must be about 95 wide to show the whole picture.
  constexpr double kLeft = 8, kRight = 80;
  const double top = h * 0.22, bottom = h * 0.78;
  constexpr std::uint32_t kSteel = 0x8890A0;
  cell.rect(kLeft, top, kRight - kLeft, bottom - top, kSteel);
  cell.rect(kLeft, top, kRight - kLeft, 3, Shade(kSteel, 1.35));
  cell.rect(kLeft, bottom - 3, kRight - kLeft, 3, Shade(kSteel, 0.6));
  // A striped ram at its front, rivets along it, clamps that ride the rails.
  for (int stripe = 0; stripe < 4; ++stripe) {
    const double x = kLeft + 1 + 4 * stripe;
    // Each stripe leans 3 pixels to the right from bottom to top, and fits between the light and
    // dark edge rows.
    cell.polygon({{x, bottom - 3}, {x + 3, top + 3}, {x + 5, top + 3}, {x + 2, bottom - 3}},
                 stripe % 2 == 0 ? 0xE8C030 : 0x302820);
  }
  for (double x = 28; x < kRight - 4; x += 12) {
    cell.disc({x, top + 6}, 1.5, Shade(kSteel, 1.5));
    cell.disc({x, bottom - 6}, 1.5, Shade(kSteel, 1.5));
  }
  cell.rect(34, top - 3, 10, 3, 0x505860);
  cell.rect(58, bottom, 10, 3, 0x505860);
  cell.shadeDrawn(0.35, 11);
  cell.outline(0x181C24);
  // Sparks thrown off behind it.
  Heat heat(cell);
  for (int spark = 0; spark < 3; ++spark) {
    const double y = h * (0.32 + 0.18 * spark);
    // The sparks fan out, the top one rising and the bottom one falling by 2 pixels. Their lengths
    // switch between 9 and 13 pixels from frame to frame.
    heat.flame({kRight + 1, y}, {kRight + 10 + 4 * ((spark + frame) % 2), y + 2 * (spark - 1)}, 2.2, spark + frame);
  }
  heat.paint(cell, kGold);
}

void RailLauncher(Canvas& cell, int fired) {
  const double w = cell.width(), h = cell.height();
  // `fired` counts the steps of the push, 8 pixels each; 0 is the launcher at rest.
  const double reach = 8.0 * fired;
  constexpr std::uint32_t kHousing = 0x5C6470;
  // The ram and its plate, pushed out to the left as it fires.
  cell.rect(w * 0.3 - reach, h * 0.42, w * 0.1 + reach, h * 0.16, 0xA0A8B0);
  cell.rect(w * 0.2 - reach, h * 0.28, w * 0.1, h * 0.44, 0x8890A0);
  // The housing, bolted, with its lamp.
  cell.rect(w * 0.36, h * 0.18, w * 0.56, h * 0.64, kHousing);
  cell.rect(w * 0.36, h * 0.18, w * 0.56, 3, Shade(kHousing, 1.4));
  for (const Point bolt : {Point{w * 0.42, h * 0.26}, Point{w * 0.86, h * 0.26}, Point{w * 0.42, h * 0.74},
                           Point{w * 0.86, h * 0.74}})
    cell.disc(bolt, 1.6, Shade(kHousing, 1.6));
  cell.rect(w * 0.5, h * 0.46, w * 0.3, h * 0.08, Shade(kHousing, 0.6));
  cell.shadeDrawn(0.35, 21);
  cell.outline(0x181C24);
  const Point lamp{w * 0.72, h * 0.32};
  // At rest the lamp is a dull solid ball; once fired it becomes a glow of radius 8, then 10, and
  // so on. It comes after the outline, which would otherwise ring it.
  if (fired == 0) {
    LitBall(cell, lamp, 4, 4, 0x783030);
  } else {
    Heat heat(cell);
    heat.glow(lamp, 6.0 + 2 * fired, 6.0 + 2 * fired, 1.0);
    heat.paint(cell, kRedEnergy);
    // The blast of air that drives the block out.
    Heat blast(cell);
    for (int puff = 0; puff < fired + 1; ++puff)
      blast.flame({w * 0.2 - reach, h * (0.36 + 0.14 * puff)}, {w * 0.02, h * (0.3 + 0.2 * puff)}, 2.5, puff);
    blast.paint(cell, kWind);
  }
}

void Gust(Canvas& cell, int frame) {
  const double w = cell.width(), h = cell.height();
  Heat heat(cell);
  // Wavy streaks of air, brightest at their fronts on the left, their waves
  // moving on from frame to frame.
  for (int streak = 0; streak < 3; ++streak) {
    const double middle = h * (0.3 + 0.2 * streak);
    const double front = w * (0.08 + 0.1 * streak);
    const double back = w * (0.96 - 0.08 * ((streak + frame) % 2));
    for (int x = static_cast<int>(front); x < static_cast<int>(back); ++x) {
      const double u = (x + 0.5 - front) / (back - front);
      // A wave is about 16 pixels long and moves a quarter of that per frame, so it is back in
      // place after four frames. The `streak` term keeps the three from waving in step.
      const double wave = middle + h * 0.06 * std::sin(x * 0.4 + streak * 2.0 - frame * kPi / 2);
      for (int y = 0; y < cell.height(); ++y) {
        const double off = std::abs(y + 0.5 - wave) / 1.6;
        // Heat falls off across the 1.6 pixel half thickness, down to a quarter of itself towards
        // the back, and by another 15 percent for each lower streak.
        if (off < 1.0) heat.raise(x, y, (1.0 - off * off) * (1.0 - 0.75 * u) * (1.0 - 0.15 * streak));
      }
    }
  }
  heat.paint(cell, kWind);
}

void Pebble(Canvas& cell, int frame) {
  const double w = cell.width(), h = cell.height();
  LitBall(cell, {w / 2, h * 0.6}, w * 0.4, h * 0.3, 0x9A9080);
  // The ball is the same in both frames. Only the crack's ends shift, one pixel up at one end and
  // one down at the other, which is enough to suggest rolling.
  const double tilt = frame == 0 ? 1.0 : -1.0;
  cell.line({w * 0.35, h * 0.5 - tilt}, {w * 0.6, h * 0.62 + tilt}, 0x605848);
  cell.outline(0x302C26);
}

}  // namespace sample
