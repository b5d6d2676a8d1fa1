/*
 * Draws the shots, bombs and hazards that enemies send out, one picture per call, into a cell the
 * caller supplies. Glowing shapes are first gathered in a local Heat and then painted through four
 * colours running from dark to bright, while solid ones are built directly from polygons, discs
 * and lines. Order matters: later strokes cover earlier ones, and details added after the outline,
 * such as sparks and wakes, get no dark rim. Motion comes from the frame number alone, since
 * nothing is kept between calls. Some figures scale with the cell, others use fixed pixel
 * coordinates and need a cell large enough to hold them.
 */
#include "figures/EnemyShotFigures.h"

#include <algorithm>
#include <cmath>

#include "figures/Heat.h"

namespace sample {
namespace {

// Angles are in radians. As y grows downward, a growing angle turns clockwise on screen: -kPi / 2
// is straight up, 0 is right, kPi is left.
constexpr double kPi = 3.14159265358979323846;

// A spark: a white point with short rays, the straight ones longer.
void Spark(Canvas& cell, Point at, double reach) {
  for (int ray = 0; ray < 8; ++ray) {
    const double angle = ray * kPi / 4;
    // Even rays fall on the horizontal and vertical, odd ones on the diagonals at 0.55 of the
    // reach.
    const double length = ray % 2 == 0 ? reach : reach * 0.55;
    cell.line(at, {at.x + length * std::cos(angle), at.y + length * std::sin(angle)}, ray % 2 == 0 ? 0xFFE060 : 0xF09030);
  }
  // Set last, because all eight rays start here and would cover it.
  cell.pixel(static_cast<int>(at.x), static_cast<int>(at.y), 0xFFFFF0);
}

// Half of a flat ring round `centre` (the part behind a ball, or in front
// of it), `thickness` pixels deep.
void RingHalf(Canvas& cell, Point centre, double rx, double ry, double thickness, std::uint32_t colour, bool front) {
  for (int y = 0; y < cell.height(); ++y) {
    for (int x = 0; x < cell.width(); ++x) {
      // The half pixel measures from the middle of each pixel, so the ring comes out even on both
      // sides.
      const double dx = x + 0.5 - centre.x, dy = y + 0.5 - centre.y;
      // The lower half is the front one. A row with dy of exactly 0 counts as front only, so the
      // two halves neither overlap nor leave a gap.
      if ((dy >= 0.0) != front) continue;
      const double reach = std::hypot(dx / rx, dy / ry);
      // A pixel belongs to the ring when it is inside the outer ellipse and outside one smaller by
      // the thickness. The floor of 1 matters for very flat rings: an ry of 2.56 less 2.5 would
      // leave 0.06, and a thicker ring would go negative. The width has no such floor, so rx must
      // exceed the thickness.
      const double inner = std::hypot(dx / (rx - thickness), dy / std::max(1.0, ry - thickness));
      // The front runs from 1.45 at the left end to 0.85 at the right, as if lit from the left;
      // the back stays at a flat, dim 0.7.
      if (reach <= 1.0 && inner >= 1.0) cell.pixel(x, y, Shade(colour, front ? 1.15 - 0.3 * (dx / rx) : 0.7));
    }
  }
}

}  // namespace

void Pellet(Canvas& cell, int frame, std::uint32_t tint) {
  const double w = cell.width(), h = cell.height();
  // Odd frames swell by 7 percent to make it pulse: in a 16-pixel cell the radius goes from 5.76
  // to about 6.16.
  const double radius = std::min(w, h) * 0.36 * (1.0 + 0.07 * (frame % 2));
  Heat heat(cell);
  heat.glow({w / 2, h / 2}, radius, radius, 1.0);
  // All the colours derive from the tint, so a new shot colour needs no palette of its own.
  heat.paint(cell, {Shade(tint, 0.45), tint, Mix(tint, 0xFFFFFF, 0.5), 0xFFFFF0});
  cell.outline(Shade(tint, 0.25));
}

void VenomGlob(Canvas& cell, int frame) {
  const double w = cell.width(), h = cell.height();
  // On odd frames the glob widens and flattens by the same amount. In a 20-pixel square cell the
  // squash is 1: the radii go from 7.2 by 7.2 to 8.2 by 6.2, and with the centre half a pixel
  // lower the top sinks by 1.5 while the bottom rises by only 0.5.
  const double squash = frame % 2 == 0 ? 0.0 : w * 0.05;
  LitBall(cell, {w / 2, h / 2 + squash / 2}, w * 0.36 + squash, h * 0.36 - squash, 0x30B0E0);
  // The highlight keeps a radius of at least 1, which takes effect in cells narrower than 12.5
  // pixels.
  cell.disc({w * 0.62, h * 0.62}, std::max(1.0, w * 0.08), 0x90E8FF);
  cell.outline(0x104060);
}

// Fixed coordinates, with the point at x 2 on the left and the feathers ending at x 61, so the
// cell must be more than 62 pixels wide.
void Arrow(Canvas& cell) {
  constexpr std::uint32_t kFeather = 0xF06040;
  cell.polygon({{44, 15}, {50, 6}, {61, 6}, {58, 15}}, kFeather);
  cell.polygon({{44, 17}, {50, 26}, {61, 26}, {58, 17}}, Shade(kFeather, 0.8));
  for (int barb = 0; barb < 4; ++barb) {
    const double x = 48 + 3 * barb;
    cell.line({x, 14}, {x + 3, 7}, Shade(kFeather, 0.6));
    cell.line({x, 18}, {x + 3, 25}, Shade(kFeather, 0.5));
  }
  // Laid after the feathers, so the shaft closes the gap between their inner edges at y 15 and 17.
  cell.rect(14, 15, 47, 3, 0x9A6A38);
  cell.line({14, 15}, {60, 15}, 0xC89A60);
  cell.polygon({{2, 16.5}, {17, 9}, {13, 16.5}, {17, 24}}, 0x98A0A8);
  // Repaints just the upper half of the head in a lighter tone, which leaves a ridge along y 16.5.
  cell.polygon({{2, 16.5}, {17, 9}, {13, 16.5}}, 0xE0E8F0);
  // The binding hides the joint where the shaft runs into the head.
  cell.rect(15, 14, 3, 5, 0x503020);
  cell.rect(60, 15, 2, 3, 0x503020);
  cell.shadeDrawn(0.25, 4);
  cell.outline(0x281810);
}

void EnergyBolt(Canvas& cell, int frame) {
  const double w = cell.width(), h = cell.height();
  const Point centre{w / 2, h / 2};
  Heat heat(cell);
  heat.glow(centre, w * 0.26, h * 0.26, 1.0);
  // Four sparks turning round it, a twelfth of a turn a frame.
  for (int ray = 0; ray < 4; ++ray) {
    // The sparks stand a quarter turn apart, so after three frames their tips fall on the same
    // places again; only the last argument of the flame still differs.
    const double angle = ray * kPi / 2 + frame * kPi / 6;
    heat.flame(centre, {centre.x + w * 0.44 * std::cos(angle), centre.y + h * 0.44 * std::sin(angle)}, w * 0.08,
               ray + frame);
  }
  heat.paint(cell, {0x803010, 0xF07820, 0xFFC050, 0xFFFFE0});
  cell.outline(0x401808);
}

void SoundWave(Canvas& cell) {
  const double h = cell.height();
  Heat heat(cell);
  for (int ring = 2; ring >= 0; --ring) {
    constexpr double kRadius = 22.0;
    // Ring 0 has its centre at x 26 and its left edge at 4; each further ring lies 12 pixels to
    // the right and is weaker, at 1.0, 0.75 and 0.5.
    heat.arc({4 + kRadius + 12 * ring, h / 2}, kRadius, 2.6, kPi, 0.64, 1.0 - 0.25 * ring);
  }
  heat.paint(cell, {0x501878, 0xA040E0, 0xD890F8, 0xFFF0FF});
  cell.outline(0x301048);
}

void ShellSpine(Canvas& cell) {
  constexpr std::uint32_t kBone = 0xE8E4C8, kShell = 0x58C898;
  constexpr double kTip = 3, kBase = 70, kMiddle = 16, kHalf = 8;
  cell.polygon({{kTip, kMiddle}, {kBase, kMiddle - kHalf}, {kBase, kMiddle + kHalf}}, Shade(kBone, 0.8));
  // The upper half goes over the darker full triangle, giving the spine a lit and a shaded side.
  cell.polygon({{kTip, kMiddle}, {kBase, kMiddle - kHalf}, {kBase, kMiddle}}, kBone);
  // Ribs round the spine, as grown in rings.
  for (double x = 14; x < kBase; x += 8) {
    // Half the spine's thickness at x, by similar triangles: about 1.3 at x 14 and 7 at x 62. The
    // ribs stop a pixel short of it at either end to stay inside the edges.
    const double half = kHalf * (x - kTip) / (kBase - kTip);
    cell.line({x, kMiddle - half + 1}, {x + 2, kMiddle + half - 1}, Shade(kBone, 0.6));
  }
  // The shell it grew out of, coiled.
  cell.disc({75, kMiddle}, 9, kShell);
  // The shell's disc covers x 66 to 84 and so hides the flat base of the spine at 70. The two
  // arcs, the second smaller and a pixel off centre, make the coil.
  cell.arc({75, kMiddle}, 5, 7, -kPi, kPi * 0.6, Shade(kShell, 0.6));
  cell.arc({76, kMiddle + 1}, 2, 3.5, 0, kPi * 1.4, Shade(kShell, 0.6));
  cell.shadeDrawn(0.45, 8);
  cell.outline(0x1E4A38);
  // Its wake.
  for (int streak = 0; streak < 3; ++streak) {
    const double y = kMiddle - 6 + 6 * streak;
    // The streaks begin clear of the shell's edge at 84, the middle one 2 pixels later, and darken
    // as they run right.
    const double from = 87 + 2 * (streak % 2);
    for (double x = from; x < 95; x += 1) cell.pixel(static_cast<int>(x), static_cast<int>(y), Mix(0xB8F0D8, 0x2A6A50, (x - from) / 8));
  }
}

void Fireball(Canvas& cell, int frame) {
  const double w = cell.width(), h = cell.height();
  const Point head{w * 0.32, h / 2};
  Heat heat(cell);
  // The head sits left of centre and the flames trail to the right, so the shot reads as flying
  // left.
  heat.flame(head, {w - 2, h / 2 + 2 * std::sin(frame * 2.1)}, w * 0.25, frame * 2.1);
  // The two side tails each close in on the middle by a pixel a frame.
  heat.flame({head.x + 2, h * 0.4}, {w * 0.88, h * 0.25 + frame}, w * 0.13, frame * 1.3 + 1);
  heat.flame({head.x + 2, h * 0.6}, {w * 0.85, h * 0.75 - frame}, w * 0.13, frame * 1.7 + 2);
  heat.glow(head, w * 0.19, h * 0.19, 1.0);
  heat.paint(cell, kFire);
  cell.outline(0x501008);
}

void FireSheet(Canvas& cell, int frame) {
  const double w = cell.width(), h = cell.height();
  const double bed = h * 0.7;
  Heat heat(cell);
  heat.glow({w / 2, bed - 2}, w * 0.46, h * 0.14, 1.0);
  for (int tongue = 0; tongue < 9; ++tongue) {
    // Grain takes a different last number for place, height and lean, so the three vary
    // separately; with the frame among its arguments, the tongues flicker instead of sliding.
    const double x = w * 0.1 + tongue * w * 0.1 + 3 * Grain(tongue, frame, 10);
    const double height = h * (0.35 + 0.22 * Grain(tongue, frame, 11));
    heat.flame({x, bed}, {x + 8 * (Grain(tongue, frame, 12) - 0.5), bed - height}, w * 0.065, tongue * 1.3 + frame * 2.0);
  }
  heat.paint(cell, kFire);
}

void FireJet(Canvas& cell, int size, int direction) {
  const double w = cell.width(), h = cell.height();
  // Size 0 gives 10 pixels and size 3 gives 34. The cap keeps a sideways jet in the cell: from a
  // base at w - 0.5 the tip gets no further than 0.5.
  const double length = std::min(w - 1, 10.0 + 8.0 * size);
  const double half = 3.0 + 3.5 * size;
  Point base{w / 2, h / 2};
  Point tip = base;
  // The jet starts at one edge and points across the cell: 0 left, 1 right, 2 up, any other value
  // down. The base must be set before the tip, which is measured from it.
  switch (direction) {
    case 0: base.x = w - 0.5, tip.x = base.x - length; break;
    case 1: base.x = 0.5, tip.x = base.x + length; break;
    case 2: base.y = h - 0.5, tip.y = base.y - length; break;
    default: base.y = 0.5, tip.y = base.y + length; break;
  }
  Heat heat(cell);
  heat.flame(base, tip, half, size * 1.7 + direction);
  heat.glow(base, half, half, 1.0);
  heat.paint(cell, {0x802008, 0xF06010, 0xF8B838, 0xFFF8D8});
  cell.outline(0x501008);
}

// The pattern repeats every 24 pixels down the cell. The final pass multiplies the drawn pixels by
// about 1.15 at the left edge, 1.0 in the middle and 0.85 at the right, before the grain is added.
void Chain(Canvas& cell) {
  constexpr std::uint32_t kIron = 0x9098A0;
  const double middle = cell.width() / 2.0;
  // Links seen edge-on between the ones seen face-on.
  for (int top = 12; top < cell.height(); top += 24) {
    // Spans y 9 to 27 for the first link, reaching about 3 pixels into the rings above and below;
    // those are drawn afterwards and pass over its ends.
    cell.limb({middle, top - 3.0}, {middle, top + 15.0}, 4, Shade(kIron, 0.8));
    cell.line({middle - 1, top - 2.0}, {middle - 1, top + 14.0}, Shade(kIron, 1.3));
  }
  for (int top = 0; top < cell.height(); top += 24) {
    const Point centre{middle, top + 6.0};
    cell.arc(centre, 3.2, 6.2, 0, 2 * kPi, kIron);
    cell.arc(centre, 3.8, 5.6, kPi, 1.5 * kPi, Shade(kIron, 1.4));
    cell.arc(centre, 3.8, 5.6, 0, 0.5 * kPi, Shade(kIron, 0.6));
  }
  // Lit from the left, with the grain of worn iron (no darkening down its
  // length: the game shows any part of it).
  for (int y = 0; y < cell.height(); ++y)
    for (int x = 0; x < cell.width(); ++x)
      if (cell.drawn(x, y))
        cell.pixel(x, y, Shade(cell.at(x, y), 1.0 + 0.3 * (0.5 - x / middle / 2) + 0.2 * (Grain(x, y, 61) - 0.5)));
  // Comes after the shading pass, which changes every drawn pixel and would otherwise grain the
  // rim too.
  cell.outline(0x303438);
}

void MossyStone(Canvas& cell) {
  cell.polygon({{4, 14}, {10, 5}, {24, 3}, {40, 4}, {54, 6}, {61, 13}, {58, 21}, {44, 24}, {22, 24}, {8, 21}}, 0x8A8478);
  // The two larger patches reach slightly above the stone's top edge and break up its straight
  // outline.
  cell.ellipse(22, 6, 12, 3.5, 0x60A048);
  cell.ellipse(44, 7, 10, 3, 0x58983F);
  cell.ellipse(12, 11, 5, 3, 0x6AB050);
  cell.line({30, 10}, {36, 18}, 0x5A564C);
  cell.line({46, 12}, {50, 20}, 0x5A564C);
  cell.shadeDrawn(0.6, 12);
  cell.outline(0x2A2820);
}

void RollingBomb(Canvas& cell, int frame) {
  const Point centre{15, 18};
  constexpr double kRadius = 10;
  LitBall(cell, centre, kRadius, kRadius, 0x505868);
  // A band round it and its cap, a quarter turn on each frame.
  const double turn = -kPi / 2 + frame * kPi / 2;
  // Points from the centre to the cap: up on frame 0, right on 1, down on 2, left on 3.
  const Point along{std::cos(turn), std::sin(turn)};
  // At right angles to the cap's direction, so the band turns with it. On frame 0 it lies level,
  // from x 6 to 24.
  const Point across{-along.y, along.x};
  cell.limb({centre.x - across.x * (kRadius - 1), centre.y - across.y * (kRadius - 1)},
            {centre.x + across.x * (kRadius - 1), centre.y + across.y * (kRadius - 1)}, 3, 0xC8A040);
  const Point cap{centre.x + along.x * (kRadius + 1), centre.y + along.y * (kRadius + 1)};
  cell.disc(cap, 2.5, 0x8A8A90);
  const Point fuse{centre.x + along.x * (kRadius + 4), centre.y + along.y * (kRadius + 4)};
  cell.limb(cap, fuse, 1.5, 0xB09060);
  cell.outline(0x181820);
  // Grows with the frame, from a reach of 2 on frame 0 to 5 on frame 3.
  Spark(cell, fuse, 2.0 + frame);
}

void FireBeam(Canvas& cell) {
  const double w = cell.width(), h = cell.height();
  Heat heat(cell);
  for (int tongue = 0; tongue < 4; ++tongue) {
    const double x = w * (0.15 + 0.23 * tongue);
    // Tongues above and below start on the middle line, where the body drawn next joins them into
    // one jet; the lower ones are thinner and set 4 pixels to the right.
    heat.flame({x, h / 2}, {x + 3, h * 0.08}, w * 0.1, tongue * 1.9);
    heat.flame({x + 4, h / 2}, {x + 6, h * 0.88}, w * 0.07, tongue * 2.3 + 1);
  }
  // The jet's body, even from end to end, rounded off at both.
  for (double x = 1; x < w - 1; x += 1) heat.glow({x + 0.5, h / 2 + 1.2 * std::sin(x * 0.7)}, 3.5, h * 0.3, 1.0);
  heat.paint(cell, {0x803008, 0xF07018, 0xFFD040, 0xFFFFE8});
}

// Here `heat` is a number of steps, not a Heat buffer, and `sparkY` is the row the spark has
// reached, which the fuse is bent to meet.
void FuseBomb(Canvas& cell, int heat, int sparkY, std::uint32_t body) {
  const Point centre{14, 20};
  constexpr double kRadius = 10;
  LitBall(cell, centre, kRadius, kRadius, body);
  // It grows hotter as the fuse burns down.
  Warm(cell, {centre.x + 2, centre.y + 2}, kRadius, 0xF04020, 0.12 * heat);
  // 0.72 is close to the cosine of 45 degrees, which seats the cap on the ball's upper right rim,
  // at about 21.2, 12.8.
  const Point cap{centre.x + kRadius * 0.72, centre.y - kRadius * 0.72};
  cell.disc(cap, 3, 0x909098);
  const Point tip{27, sparkY + 1.0};
  // Halfway between cap and tip, a pixel lower. With sparkY 4 the tip is at 5 and the bend at 9.9.
  const Point bend{25, (cap.y + tip.y) / 2 + 1};
  cell.limb({cap.x + 1, cap.y - 1}, bend, 1.6, 0xC0A070);
  cell.limb(bend, tip, 1.6, 0xC0A070);
  cell.outline(0x201818);
  Spark(cell, {27.5, static_cast<double>(sparkY)}, 3.0);
}

void Cannonball(Canvas& cell, int frame) {
  const double w = cell.width(), h = cell.height();
  const Point centre{w / 2, h * 0.6};
  // Burning as it flies: flames rise off it, flickering with the frame.
  Heat heat(cell);
  for (int tongue = 0; tongue < 3; ++tongue) {
    const double x = centre.x + w * 0.14 * (tongue - 1);
    // Neighbouring tongues swap between 0.42 and 0.54 of the height on each frame. Even the long
    // ones end 0.06 of the height below the top.
    const double reach = h * (0.42 + 0.12 * ((tongue + frame) % 2));
    heat.flame({x, centre.y - h * 0.05}, {x + 2 * (tongue - 1), centre.y - reach}, w * 0.12, tongue * 1.9 + frame * 2.5);
  }
  heat.paint(cell, kFire);
  // Drawn over the painted flames, so their roots vanish behind the ball.
  LitBall(cell, centre, w * 0.25, h * 0.25, 0x5A4A48);
  Warm(cell, {centre.x + 2, centre.y + 2}, w * 0.25, 0xFF5020, 0.45 + 0.15 * frame);
  cell.outline(0x301008);
  for (int ember = 0; ember < 3; ++ember) {
    // The embers fan out 0.9 radians apart around straight up, and the whole fan turns 0.4
    // clockwise per frame.
    const double angle = -kPi / 2 + (ember - 1) * 0.9 + frame * 0.4;
    cell.disc({centre.x + w * 0.42 * std::cos(angle), centre.y + h * 0.5 * std::sin(angle)}, 1.0, 0xFFD070);
  }
}

// Look 0 is a ringed ball, 1 a spiked one, and any other value a five-pointed star.
void Satellite(Canvas& cell, int look) {
  const double w = cell.width(), h = cell.height();
  const Point centre{w / 2, h / 2};
  if (look == 0) {
    // Back half, ball, front half: this order is what makes the ring pass round the ball.
    RingHalf(cell, centre, w * 0.45, h * 0.16, 2.5, 0xA0F0F8, false);
    LitBall(cell, centre, w * 0.25, h * 0.25, 0x40D0E0);
    RingHalf(cell, centre, w * 0.45, h * 0.16, 2.5, 0xA0F0F8, true);
    cell.outline(0x105060);
  } else if (look == 1) {
    for (int spike = 0; spike < 6; ++spike) {
      const double angle = spike * kPi / 3;
      const Point tip{centre.x + w * 0.45 * std::cos(angle), centre.y + h * 0.45 * std::sin(angle)};
      // The spike's base corners lie at 0.2 of the cell, inside the ball's 0.25, so the ball drawn
      // later hides them.
      const Point left{centre.x + w * 0.2 * std::cos(angle - 0.4), centre.y + h * 0.2 * std::sin(angle - 0.4)};
      const Point right{centre.x + w * 0.2 * std::cos(angle + 0.4), centre.y + h * 0.2 * std::sin(angle + 0.4)};
      cell.polygon({left, tip, right}, spike % 2 == 0 ? 0xB8C0B0 : 0x8A9280);
    }
    LitBall(cell, centre, w * 0.25, h * 0.25, 0x60C050);
    for (int stud = 0; stud < 3; ++stud) {
      const double angle = stud * 2 * kPi / 3 + 0.5;
      cell.disc({centre.x + w * 0.12 * std::cos(angle), centre.y + h * 0.12 * std::sin(angle)}, 1.2, 0xE8F0A0);
    }
    cell.outline(0x203818);
  } else {
    for (int point = 0; point < 5; ++point) {
      const double angle = point * 2 * kPi / 5 - kPi / 2;
      const Point tip{centre.x + w * 0.42 * std::cos(angle), centre.y + h * 0.42 * std::sin(angle)};
      // The inner corners sit 36 degrees either side of a point. With points 72 degrees apart, one
      // point's `after` is the next one's `before`, so the star closes without gaps.
      const Point before{centre.x + w * 0.17 * std::cos(angle - kPi / 5), centre.y + h * 0.17 * std::sin(angle - kPi / 5)};
      const Point after{centre.x + w * 0.17 * std::cos(angle + kPi / 5), centre.y + h * 0.17 * std::sin(angle + kPi / 5)};
      // Each point's two facets, one catching the light.
      cell.polygon({centre, before, tip}, 0xFFE070);
      cell.polygon({centre, tip, after}, 0xD8A030);
    }
    cell.disc(centre, 2, 0xFFFFF0);
    cell.shadeDrawn(0.4, 29);
    cell.outline(0x604010);
  }
}

void CometBall(Canvas& cell) {
  const double w = cell.width(), h = cell.height();
  const Point head{w * 0.66, h / 2};
  Heat heat(cell);
  // The tail runs left from a head on the right, the reverse of Fireball.
  heat.flame(head, {1, h / 2}, w * 0.25, 0.7);
  heat.glow(head, w * 0.22, h * 0.22, 1.0);
  heat.paint(cell, {0x701048, 0xE040A0, 0xF8A0D8, 0xFFF4FF});
  cell.outline(0x400828);
}

void WindBlade(Canvas& cell, int frame) {
  const double w = cell.width(), h = cell.height();
  // The blade is what remains of the outer circle once the inner one, shifted right, is cut away.
  // In a 64-pixel cell their left edges are at about 19.8 and 30.1, so it is some 10 pixels thick
  // at the middle and tapers to its ends.
  const Point outer{w * 0.75, h / 2}, inner{w * 0.88, h / 2};
  const double outerRadius = w * 0.44, innerRadius = w * 0.41;
  for (int y = 0; y < cell.height(); ++y) {
    for (int x = 0; x < cell.width(); ++x) {
      const double reach = std::hypot(x + 0.5 - outer.x, y + 0.5 - outer.y);
      const double hollow = std::hypot(x + 0.5 - inner.x, y + 0.5 - inner.y);
      if (reach > outerRadius || hollow < innerRadius) continue;
      // Brightest along the leading edge.
      const double edge = std::clamp((outerRadius - reach) / 5.0, 0.0, 1.0);
      cell.pixel(x, y, Mix(0xF8FFF8, 0x70C890, edge));
    }
  }
  cell.outline(0x286040);
  for (int streak = 0; streak < 3; ++streak) {
    const double y = h * (0.3 + 0.2 * streak);
    // Alternate streaks start 3 pixels further right and swap on each frame, which makes the wake
    // flutter.
    const double from = w * 0.5 + 3 * ((frame + streak) % 2);
    for (double x = from; x < w - 1; x += 1)
      cell.pixel(static_cast<int>(x), static_cast<int>(y), Mix(0xD8FFE0, 0x387050, (x - from) / (w - 1 - from)));
  }
}

void CrawlingSpark(Canvas& cell, int frame) {
  const double w = cell.width(), h = cell.height();
  const Point centre{w / 2, h / 2};
  Heat heat(cell);
  heat.glow(centre, w * 0.3, h * 0.3, 1.0);
  heat.paint(cell, {0x206010, 0x60C020, 0xB8F070, 0xF8FFE8});
  // Jagged arcs, jumping to new places each frame.
  for (int bolt = 0; bolt < 4; ++bolt) {
    // An eighth of a turn a frame on arcs a quarter turn apart gives just two sets of places:
    // frame 2 falls back on those of frame 0.
    const double angle = bolt * kPi / 2 + frame * kPi / 4 + 0.3;
    const Point way{std::cos(angle), std::sin(angle)};
    // A quarter of the way out, pushed 1.5 pixels sideways, so that the two strokes meet at an
    // angle.
    const Point kink{centre.x + way.x * w * 0.25 - way.y * 1.5, centre.y + way.y * h * 0.25 + way.x * 1.5};
    cell.line(centre, kink, 0xE8FFC0);
    cell.line(kink, {centre.x + way.x * w * 0.45, centre.y + way.y * h * 0.45}, 0xB8F070);
  }
}

}  // namespace sample
