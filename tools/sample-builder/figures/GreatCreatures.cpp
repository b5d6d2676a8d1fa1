/*
 * Draws five large creatures out of limbs, blobs and polygons, placed in coordinates that run from
 * about 0 to 1 over the cell, with y growing downwards. The column gives a phase that moves legs,
 * wings or body, while an odd row selects the attacking pose and an even one the resting pose.
 * Parts are painted from back to front, so the order of the calls decides what hides what. Joints
 * hold together because the parts that meet there repeat the same offsets, which therefore have to
 * be changed together.
 */
#include "figures/GreatCreatures.h"

#include <cmath>

namespace sample {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr std::uint32_t kFang = 0xF0ECE0;
constexpr std::uint32_t kEmber = 0xF07020;

// A tuft of fur or a spike: a thin triangle from a base point outwards.
void Spike(const CreatureCell& c, double x, double y, double angle, double length, double width, std::uint32_t colour) {
  // `width` is half the base, which is centred on the point. An angle of -kPi / 2 points up, and a
  // negative length puts the tip on the opposite side.
  const double dx = std::cos(angle), dy = std::sin(angle);
  c.canvas.polygon({c.at(x - dy * width, y + dx * width), c.at(x + dx * length, y + dy * length),
                    c.at(x + dy * width, y - dx * width)},
                   colour);
}

}  // namespace

void DrawYeti(const CreatureCell& c, std::uint32_t colour, int column, int row) {
  const double p = CreaturePhase(column);
  const std::uint32_t dark = Shade(colour, 0.72);
  const std::uint32_t face = Mix(colour, 0x6878A0, 0.55);
  const bool roaring = row % 2 == 1;
  // The feet move apart as the phase grows, and the blobs below repeat the 0.06 so that each foot
  // stays under its leg.
  c.limb(0.42, 0.68, 0.38 - 0.06 * p, 0.93, 0.15, dark);
  c.limb(0.62, 0.68, 0.66 + 0.06 * p, 0.93, 0.16, colour);
  c.blob(0.36 - 0.06 * p, 0.95, 0.1, 0.04, dark);
  c.blob(0.68 + 0.06 * p, 0.95, 0.1, 0.04, colour);
  // The tufts stand just inside the body's edge, so the body painted next covers their bases. At
  // angle 0 a tuft runs from 0.79 to 0.86 and the body ends at 0.81, which leaves 0.05 showing.
  for (int tuft = 0; tuft < 14; ++tuft) {
    const double angle = -kPi + tuft * 2.0 * kPi / 14.0;
    Spike(c, 0.53 + 0.26 * std::cos(angle), 0.54 + 0.25 * std::sin(angle), angle, 0.07, 0.03, colour);
  }
  c.blob(0.53, 0.54, 0.28, 0.26, colour);
  c.blob(0.5, 0.6, 0.15, 0.16, Shade(colour, 1.18));  // the paler chest
  // Raised arms hold still while the legs go on moving. Hanging arms swing against each other, and
  // each hand repeats its arm's offset.
  if (roaring) {
    c.limb(0.32, 0.38, 0.14, 0.1, 0.13, dark);
    c.limb(0.72, 0.38, 0.86, 0.1, 0.13, colour);
    c.round(0.13, 0.08, 0.07, dark);
    c.round(0.87, 0.08, 0.07, colour);
  } else {
    c.limb(0.3, 0.42, 0.16, 0.78 + 0.03 * p, 0.13, dark);
    c.limb(0.74, 0.42, 0.86, 0.76 - 0.03 * p, 0.13, colour);
    c.round(0.15, 0.8 + 0.03 * p, 0.075, dark);
    c.round(0.87, 0.78 - 0.03 * p, 0.075, colour);
  }
  c.round(0.4, 0.26, 0.15, colour);
  Spike(c, 0.3, 0.16, -2.4, 0.12, 0.035, Shade(colour, 1.25));  // horns of ice
  Spike(c, 0.5, 0.15, -0.7, 0.12, 0.035, Shade(colour, 1.25));
  c.blob(0.36, 0.3, 0.1, 0.08, face);
  c.eye(0.32, 0.27, 0.032, true);
  c.eye(0.42, 0.27, 0.032, true);
  // Only the mouth's height changes with the pose. The fangs are painted over it either way, and
  // with the mouth shut their tips at 0.38 hang just below its edge at 0.365.
  c.blob(0.35, 0.35, 0.06, roaring ? 0.045 : 0.015, 0x501828);
  c.canvas.polygon({c.at(0.3, 0.33), c.at(0.32, 0.38), c.at(0.34, 0.33)}, kFang);
  c.canvas.polygon({c.at(0.37, 0.33), c.at(0.39, 0.38), c.at(0.41, 0.33)}, kFang);
}

void DrawSpider(const CreatureCell& c, std::uint32_t colour, int column, int row) {
  const double p = CreaturePhase(column);
  const std::uint32_t dark = Shade(colour, 0.55);
  const bool striking = row % 2 == 1;
  // Painted first, so that the abdomen covers the thread's lower end.
  c.limb(0.64, 0.3, 0.64, 0.0, 0.015, 0xD8D8E0);  // its thread up into the tower
  // Four legs a side, each a knee high above the body and a foot on the floor.
  for (int leg = 0; leg < 4; ++leg) {
    // Neighbouring legs step in opposite directions, and the back leg of a pair mirrors the front
    // one through the minus sign below. Only the feet move; the knees stay put, and both halves of
    // a leg must name the same knee point.
    const double step = (leg % 2 == 0 ? p : -p) * 0.04;
    const double front = 0.3 - leg * 0.07, back = 0.48 + leg * 0.08;
    c.limb(0.38, 0.58, front - 0.06, 0.3 + leg * 0.04, 0.045, dark);
    c.limb(front - 0.06, 0.3 + leg * 0.04, front - 0.14 + step, 0.95, 0.035, dark);
    c.limb(0.44, 0.58, back + 0.06, 0.28 + leg * 0.04, 0.045, colour);
    c.limb(back + 0.06, 0.28 + leg * 0.04, back + 0.16 - step, 0.95, 0.035, colour);
  }
  c.blob(0.66, 0.5, 0.25, 0.21, colour);
  // The outline passes through (0.66, 0.5) twice, which pinches it into two triangles meeting at
  // the waist.
  c.canvas.polygon({c.at(0.6, 0.4), c.at(0.72, 0.4), c.at(0.66, 0.5), c.at(0.72, 0.6), c.at(0.6, 0.6), c.at(0.66, 0.5)},
                   striking ? 0xF04030 : 0xC02828);  // the hourglass
  c.blob(0.7, 0.38, 0.12, 0.05, Shade(colour, 1.3));
  c.round(0.36, 0.58, 0.14, dark);
  for (int eye = 0; eye < 4; ++eye) c.round(0.26 + eye * 0.035, 0.5 - (eye % 2) * 0.03, 0.018, 0xF04040);
  c.eye(0.28, 0.56, 0.04, true);
  c.eye(0.38, 0.55, 0.04, true);
  // Striking spreads the fangs at their tips only: the left one goes from 0.22 to 0.14, the right
  // one from 0.36 to 0.44.
  const double open = striking ? 0.08 : 0.0;
  c.limb(0.28, 0.66, 0.22 - open, 0.78, 0.04, kFang);
  c.limb(0.36, 0.67, 0.36 + open, 0.79, 0.04, kFang);
}

void DrawSerpent(const CreatureCell& c, std::uint32_t colour, int column, int row) {
  const double p = CreaturePhase(column);
  const std::uint32_t belly = Mix(colour, 0xF0E0A0, 0.5);
  const std::uint32_t fin = Shade(colour, 0.65);
  const bool biting = row % 2 == 1;
  // The body rises in an S from the water at the bottom right to the head.
  constexpr int kSegments = 36;
  // Both ends are included, which makes 37 circles. Each is about 0.02 higher than the last and at
  // least 0.08 in radius, so they merge into one body that tapers from 0.13 to 0.08.
  for (int segment = 0; segment <= kSegments; ++segment) {
    const double t = static_cast<double>(segment) / kSegments;
    // One full sine wave over the length makes the S, and the phase slides that wave to sway the
    // body. The head further down has fixed coordinates and does not follow.
    const double x = 0.74 - 0.42 * t + 0.14 * std::sin(t * 2.0 * kPi + p * 0.5);
    const double y = 0.95 - 0.7 * t;
    const double radius = 0.13 - 0.05 * t;
    // Every fourth segment carries a fin on the right, the side away from the belly. It goes on
    // before its own circle, which covers its base.
    if (segment % 4 == 0) Spike(c, x + 0.02, y - radius * 0.6, -0.3, radius * 1.3, 0.025, fin);
    c.round(x, y, radius, colour);
    c.round(x - radius * 0.35, y + radius * 0.2, radius * 0.55, belly);
  }
  for (double x : {0.22, 0.5, 0.82}) c.blob(x, 0.97, 0.12, 0.03, 0xC0E8F0);  // the splash
  c.canvas.polygon({c.at(0.36, 0.14), c.at(0.52, 0.04), c.at(0.5, 0.2), c.at(0.58, 0.16), c.at(0.46, 0.3)}, fin);
  c.blob(0.3, 0.22, 0.14, 0.09, colour);
  c.canvas.polygon({c.at(0.22, 0.16), c.at(0.04, 0.2), c.at(0.04, 0.25), c.at(0.22, 0.27)}, colour);
  // Only the jaw's two front points drop, so it swings about its fixed rear end: the tip's upper
  // corner lies at 0.29 when shut and 0.37 when biting.
  const double jaw = biting ? 0.1 : 0.02;
  c.canvas.polygon({c.at(0.24, 0.26), c.at(0.06, 0.27 + jaw), c.at(0.1, 0.3 + jaw), c.at(0.28, 0.31)}, belly);
  for (int tooth = 0; tooth < 4; ++tooth) {
    const double x = 0.07 + tooth * 0.04;
    c.canvas.polygon({c.at(x, 0.25), c.at(x + 0.015, 0.29), c.at(x + 0.03, 0.25)}, kFang);
  }
  c.eye(0.24, 0.19, 0.04, true);
}

void DrawDragon(const CreatureCell& c, std::uint32_t colour, int column, int row) {
  // The flap shifts the outer points of both wings and leaves their roots on the body; a larger
  // value lowers the tips.
  const double flap = CreaturePhase(column);
  const std::uint32_t dark = Shade(colour, 0.6);
  const std::uint32_t membrane = Mix(colour, 0x802018, 0.45);
  const bool breathing = row % 2 == 1;
  // The far wing, then the tail and legs behind the body.
  c.canvas.polygon({c.at(0.55, 0.45), c.at(0.7, 0.06 + 0.12 * flap), c.at(0.98, 0.14 + 0.1 * flap), c.at(0.9, 0.32),
                    c.at(0.74, 0.46)},
                   Shade(membrane, 0.75));
  c.limb(0.7, 0.62, 0.86, 0.72, 0.1, colour);
  c.limb(0.86, 0.72, 0.96, 0.56, 0.06, colour);
  c.canvas.polygon({c.at(0.93, 0.5), c.at(0.99, 0.44), c.at(0.99, 0.58)}, dark);
  c.limb(0.46, 0.64, 0.42, 0.92, 0.09, dark);
  c.limb(0.66, 0.64, 0.7, 0.92, 0.09, dark);
  c.blob(0.41, 0.94, 0.07, 0.03, dark);
  c.blob(0.71, 0.94, 0.07, 0.03, dark);
  // Painted after the legs and the tail, so that it hides where they join.
  c.blob(0.57, 0.58, 0.23, 0.14, colour);
  c.blob(0.55, 0.65, 0.17, 0.06, Mix(colour, kCreatureGold, 0.5));
  for (double x : {0.46, 0.56, 0.66}) Spike(c, x, 0.46, -kPi / 2 - 0.3, 0.07, 0.025, dark);
  c.limb(0.42, 0.55, 0.28, 0.32, 0.12, colour);
  c.blob(0.22, 0.27, 0.12, 0.08, colour);
  c.canvas.polygon({c.at(0.14, 0.23), c.at(0.02, 0.28), c.at(0.04, 0.32), c.at(0.16, 0.33)}, colour);
  // With the negative length the horn sweeps back over the neck: its tip lands near (0.40, 0.29).
  Spike(c, 0.28, 0.22, -kPi + 0.5, -0.14, 0.025, 0xE8E0D0);
  Spike(c, 0.3, 0.24, -kPi + 0.3, -0.12, 0.02, 0xE8E0D0);
  c.eye(0.2, 0.25, 0.035, true);
  // The flame starts at the snout's tip and widens to the left, slightly past the cell's edge. The
  // bright core goes on second, or the wider ember would cover it.
  if (breathing) {
    c.canvas.polygon({c.at(0.03, 0.3), c.at(-0.02, 0.18), c.at(-0.02, 0.44)}, kEmber);
    c.canvas.polygon({c.at(0.03, 0.3), c.at(0.0, 0.24), c.at(0.0, 0.36)}, kCreatureGlow);
  }
  // The near wing with its spars over the body.
  c.canvas.polygon({c.at(0.5, 0.48), c.at(0.48, 0.1 + 0.16 * flap), c.at(0.72, 0.02 + 0.16 * flap),
                    c.at(0.78, 0.24 + 0.08 * flap), c.at(0.66, 0.5)},
                   membrane);
  // The spars use the near wing's own factor of 0.16, so they beat along with the membrane. The
  // last term lowers each further tip: 0.06, 0.108 and 0.156 at a phase of 0.
  for (double tip : {0.56, 0.64, 0.72})
    c.limb(0.52, 0.46, tip, 0.06 + 0.16 * flap + (tip - 0.56) * 0.6, 0.025, dark);
}

void DrawDemon(const CreatureCell& c, std::uint32_t colour, int column, int row) {
  const double sway = 0.03 * CreaturePhase(column);
  const std::uint32_t dark = Shade(colour, 0.45);
  const std::uint32_t skin = Mix(colour, 0x402040, 0.4);
  const bool casting = row % 2 == 1;
  // Bat wings spread behind, then the cape.
  for (double side : {-1.0, 1.0}) {
    // `side` mirrors each point about the middle at 0.5. The sway is not mirrored, so both wing
    // tips rise and sink together.
    c.canvas.polygon({c.at(0.5 + side * 0.1, 0.34), c.at(0.5 + side * 0.46, 0.06 - sway), c.at(0.5 + side * 0.42, 0.3),
                      c.at(0.5 + side * 0.48, 0.42), c.at(0.5 + side * 0.36, 0.4), c.at(0.5 + side * 0.3, 0.5)},
                     Shade(dark, 0.8));
  }
  // Both lower corners shift the same way while the shoulders stay, so the hem swings without
  // changing its width.
  c.canvas.polygon({c.at(0.3, 0.32), c.at(0.7, 0.32), c.at(0.84 + sway, 0.96), c.at(0.16 + sway, 0.96)}, dark);
  c.limb(0.44, 0.66, 0.42, 0.95, 0.09, skin);
  c.limb(0.56, 0.66, 0.58, 0.95, 0.09, skin);
  c.canvas.polygon({c.at(0.28, 0.3), c.at(0.72, 0.3), c.at(0.62, 0.68), c.at(0.38, 0.68)}, colour);
  c.canvas.polygon({c.at(0.4, 0.34), c.at(0.6, 0.34), c.at(0.5, 0.52)}, kCreatureGold);  // the breastplate's gem
  c.round(0.5, 0.43, 0.035, 0xF04040);
  c.round(0.28, 0.32, 0.07, kCreatureGold);
  c.round(0.72, 0.32, 0.07, kCreatureGold);
  if (casting) {
    c.limb(0.28, 0.34, 0.12, 0.14, 0.07, skin);
    c.limb(0.72, 0.34, 0.88, 0.14, 0.07, skin);
    c.round(0.1, 0.1, 0.08, kEmber);
    c.round(0.9, 0.1, 0.08, kEmber);
    c.round(0.1, 0.1, 0.045, kCreatureGlow);
    c.round(0.9, 0.1, 0.045, kCreatureGlow);
  } else {
    c.limb(0.28, 0.34, 0.2, 0.6, 0.07, skin);
    // Painted after the arm so that it crosses the hand: at a height of 0.6 the shaft is at about
    // 0.18, and the arm ends at 0.2.
    c.limb(0.12, 0.02, 0.22, 0.96, 0.03, 0x909098);  // a scythe's shaft
    c.canvas.polygon({c.at(0.12, 0.02), c.at(0.0, 0.08), c.at(0.02, 0.2), c.at(0.08, 0.08)}, 0xD8E0E8);
    c.limb(0.72, 0.34, 0.8, 0.6, 0.07, skin);
  }
  c.round(0.5, 0.21, 0.1, skin);
  for (double side : {-1.0, 1.0}) {
    // The horns' roots lie within the head's circle, so they have to be painted after it to show
    // whole.
    c.canvas.polygon({c.at(0.5 + side * 0.06, 0.15), c.at(0.5 + side * 0.2, 0.12), c.at(0.5 + side * 0.24, 0.0),
                      c.at(0.5 + side * 0.14, 0.1), c.at(0.5 + side * 0.08, 0.2)},
                     0xE8E0D0);
  }
  c.blob(0.45, 0.21, 0.025, 0.014, kCreatureGlow);
  c.blob(0.55, 0.21, 0.025, 0.014, kCreatureGlow);
  c.limb(0.45, 0.27, 0.55, 0.27, 0.015, kCreatureOutline);
}

}  // namespace sample
