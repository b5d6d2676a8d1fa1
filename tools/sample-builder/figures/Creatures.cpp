/*
 * Draws animated creature cells, where the column picks the moment of the movement and the row's
 * parity the pose. DrawCreature and DrawBoss cut an inner cell, let Draw choose the family's
 * painter, then shade and outline the whole cell. The painters here lay flat shapes from back to
 * front, so the order of their calls decides what hides what. Bosses get an aura before the body,
 * and horns and a crown after it, placed by HeadOf. The sheet functions repeat this over a grid.
 * The grain seed comes from family, column and row alone, so the same arguments give the same
 * grain.
 */
#include "figures/Creatures.h"

#include "figures/CreatureCell.h"
#include "figures/GreatCreatures.h"

#include <algorithm>
#include <cmath>

namespace sample {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr std::uint32_t kOutline = kCreatureOutline;
constexpr std::uint32_t kEyeWhite = kCreatureEyeWhite;
constexpr std::uint32_t kGlow = kCreatureGlow;
constexpr std::uint32_t kGold = kCreatureGold;

using Cell = CreatureCell;

// Runs 1, 0, -1, 0 over four columns, so a movement built on it passes through its middle twice
// and loops cleanly when the number of columns is a multiple of four. The column must not be
// negative, as its remainder indexes a table.
double Phase(int column) { return CreaturePhase(column); }

// The tail and legs come first so that the body covers their upper ends. Odd rows open the mouth.
void Beast(const Cell& c, std::uint32_t colour, int column, int row) {
  const double p = Phase(column);
  const std::uint32_t dark = Shade(colour, 0.7);
  c.limb(0.78, 0.55, 0.95, 0.38 - 0.05 * p, 0.08, colour);  // tail
  // The two legs of a pair swing against each other: at p = 1 the dark foot moves 0.08 to the left
  // and the light one 0.08 to the right, while at p = 0 both hang straight. The dark leg is drawn
  // first and so lies behind.
  for (double leg : {0.35, 0.68}) {
    c.limb(leg + 0.03, 0.62, leg + 0.03 - 0.08 * p, 0.9, 0.09, dark);
    c.limb(leg - 0.03, 0.62, leg - 0.03 + 0.08 * p, 0.9, 0.09, colour);
  }
  c.blob(0.52, 0.58, 0.3, 0.17, colour);
  c.blob(0.55, 0.64, 0.22, 0.08, Shade(colour, 1.3));  // belly
  c.round(0.22, 0.45, 0.15, colour);
  c.canvas.polygon({c.at(0.2, 0.34), c.at(0.26, 0.18), c.at(0.32, 0.36)}, dark);  // ear
  c.blob(0.1, 0.5, 0.08, 0.06, Shade(colour, 1.2));  // snout
  c.eye(0.18, 0.42, 0.045, true);
  // Comes after the snout, which would otherwise cover the upper edge of the open mouth.
  if (row % 2 == 1) {
    c.canvas.polygon({c.at(0.04, 0.54), c.at(0.16, 0.54), c.at(0.1, 0.64)}, 0x801818);
    c.limb(0.05, 0.55, 0.15, 0.55, 0.02, kEyeWhite);
  }
}

void Hopper(const Cell& c, std::uint32_t colour, int column, int row) {
  // This family steps in threes, not through Phase: columns 0 and 3 sit, 1 and 2 leap. A column
  // count that is a multiple of three keeps the loop even.
  const bool leaping = column % 3 != 0;
  const std::uint32_t dark = Shade(colour, 0.7);
  // Subtracted from every height of the body, head, eyes, mouth and tongue, so they rise as one. A
  // new part of the upper body has to subtract it too, or it stays behind in the leap.
  const double lift = leaping ? 0.12 : 0.0;
  if (leaping) {
    // Only the hip end rises with the body; the foot keeps its place, so the legs stretch during
    // the leap.
    c.limb(0.62, 0.7 - lift, 0.85, 0.95, 0.1, dark);
    c.limb(0.35, 0.7 - lift, 0.25, 0.9, 0.08, dark);
  } else {
    c.blob(0.72, 0.84, 0.16, 0.1, dark);
    c.blob(0.3, 0.88, 0.1, 0.06, dark);
  }
  c.blob(0.5, 0.68 - lift, 0.34, 0.22, colour);
  c.blob(0.46, 0.76 - lift, 0.24, 0.1, Shade(colour, 1.35));
  c.round(0.32, 0.46 - lift, 0.13, colour);
  c.round(0.55, 0.48 - lift, 0.11, colour);
  c.eye(0.3, 0.45 - lift, 0.08, false);
  c.eye(0.55, 0.47 - lift, 0.07, false);
  c.limb(0.14, 0.66 - lift, 0.4, 0.7 - lift, 0.03, kOutline);  // mouth
  if (row % 2 == 1) c.limb(0.16, 0.67 - lift, 0.02, 0.6 - lift, 0.04, 0xE06070);  // tongue
}

void Knight(const Cell& c, std::uint32_t colour, int column, int row) {
  const double p = Phase(column);
  const std::uint32_t steel = Mix(colour, 0xC0C8D0, 0.5);
  const std::uint32_t dark = Shade(colour, 0.65);
  c.limb(0.55, 0.62, 0.55 + 0.1 * p, 0.94, 0.12, dark);
  c.limb(0.48, 0.62, 0.48 - 0.1 * p, 0.94, 0.13, steel);
  c.canvas.polygon({c.at(0.3, 0.3), c.at(0.7, 0.3), c.at(0.66, 0.66), c.at(0.34, 0.66)}, colour);
  c.limb(0.36, 0.45, 0.64, 0.45, 0.05, steel);
  c.round(0.5, 0.2, 0.15, steel);
  c.canvas.polygon({c.at(0.5, 0.06), c.at(0.72, 0.0), c.at(0.62, 0.12)}, 0xC03030);  // plume
  // The slit is at least two pixels high so that it survives small cells: in a 32-pixel cell the
  // inner height is 30, and 3 in 100 of that would be less than one pixel.
  c.canvas.rect(c.w * 0.34, c.h * 0.18, c.w * 0.2, std::max(2.0, c.h * 0.03), kOutline);  // visor slit
  if (row % 2 == 1) {
    c.limb(0.4, 0.35, 0.08, 0.2, 0.06, steel);
    c.limb(0.08, 0.05, 0.08, 0.5, 0.04, 0xE0E0F0);  // a raised blade
  }
  // The shield is drawn last, in front of the torso and the raised arm.
  c.blob(0.26, 0.5, 0.12, 0.2, Mix(colour, kGold, 0.4));  // shield
  c.round(0.26, 0.5, 0.04, kGold);
}

void Ghost(const Cell& c, std::uint32_t colour, int column, int row) {
  // Only the hem takes the sway. The polygon's upper corners stay put at the head, so the sheet
  // leans from side to side without coming apart from it.
  const double sway = 0.06 * Phase(column);
  const std::uint32_t pale = Mix(colour, 0xF0F0FF, 0.55);
  c.blob(0.5, 0.4, 0.3, 0.3, pale);
  c.canvas.polygon({c.at(0.2, 0.4), c.at(0.8, 0.4), c.at(0.85 + sway, 0.92), c.at(0.68 + sway, 0.8),
                    c.at(0.52 + sway, 0.95), c.at(0.36 + sway, 0.8), c.at(0.2 + sway, 0.92)},
                   pale);
  c.blob(0.36, 0.36, 0.07, 0.1, kOutline);
  c.blob(0.58, 0.36, 0.07, 0.1, kOutline);
  if (row % 2 == 1) c.blob(0.47, 0.58, 0.08, 0.09, kOutline);
  else c.limb(0.4, 0.56, 0.54, 0.56, 0.03, kOutline);
}

void Turret(const Cell& c, std::uint32_t colour, int column, int row) {
  // In radians. Only the muzzle's height follows it: sin(0.3) is about 0.3, so the muzzle rises or
  // sinks by about 0.13 of the cell's height while its distance to the left stays the same.
  const double aim = 0.3 * Phase(column);
  const std::uint32_t metal = Mix(colour, 0xB0B8C0, 0.45);
  const Point pivot = c.at(0.5, 0.5);
  // Drawn before the dome, which hides the barrel's inner end at the pivot.
  c.canvas.limb(pivot, {pivot.x - c.w * 0.45, pivot.y - c.h * 0.45 * std::sin(aim)}, std::max(2.0, c.size(0.13)),
                Shade(metal, 0.8));
  c.round(0.5, 0.52, 0.25, colour);
  c.canvas.polygon({c.at(0.12, 0.98), c.at(0.88, 0.98), c.at(0.78, 0.62), c.at(0.22, 0.62)}, metal);
  for (double bolt : {0.25, 0.5, 0.75}) c.round(bolt, 0.85, 0.035, Shade(metal, 1.3));
  c.round(0.44, 0.45, 0.07, row % 2 == 1 ? 0xFF4030 : 0x40E0FF);
}

void Soldier(const Cell& c, std::uint32_t colour, int column, int row) {
  const double p = Phase(column);
  const std::uint32_t dark = Shade(colour, 0.65);
  c.limb(0.55, 0.62, 0.55 + 0.12 * p, 0.95, 0.1, dark);
  c.limb(0.5, 0.62, 0.5 - 0.12 * p, 0.95, 0.11, colour);
  c.blob(0.52, 0.5, 0.15, 0.17, colour);
  c.round(0.47, 0.25, 0.13, 0xE8C0A0);
  c.canvas.polygon({c.at(0.3, 0.22), c.at(0.66, 0.22), c.at(0.62, 0.08), c.at(0.36, 0.08)}, Shade(colour, 0.8));
  c.eye(0.4, 0.27, 0.035, true);
  // Only the arm and what it holds depend on the row; the walk below runs on in both poses.
  if (row % 2 == 1) {  // throwing
    c.limb(0.55, 0.42, 0.6, 0.1, 0.07, colour);
    c.round(0.62, 0.08, 0.08, 0x505058);
  } else {
    c.limb(0.55, 0.45, 0.28, 0.48, 0.07, colour);
    c.limb(0.36, 0.46, 0.06, 0.46, 0.08, 0x505058);  // the gun
  }
}

void Bug(const Cell& c, std::uint32_t colour, int column, int row) {
  const double p = Phase(column);
  const std::uint32_t dark = Shade(colour, 0.6);
  for (int leg = 0; leg < 3; ++leg) {
    const double x = 0.32 + leg * 0.18;
    // The middle leg steps against the outer two. Knee and foot take the same shift, so the lower
    // leg moves without changing its slant.
    const double step = (leg % 2 == 0 ? p : -p) * 0.06;
    c.limb(x, 0.62, x - 0.1 + step, 0.78, 0.05, dark);
    c.limb(x - 0.1 + step, 0.78, x - 0.14 + step, 0.95, 0.04, dark);
  }
  c.blob(0.58, 0.55, 0.3, 0.2, colour);
  c.blob(0.62, 0.48, 0.2, 0.08, Shade(colour, 1.35));  // shell shine
  c.round(0.24, 0.58, 0.12, dark);
  c.limb(0.18, 0.5, 0.04, 0.32 + 0.04 * p, 0.025, dark);  // feeler
  c.eye(0.18, 0.56, 0.05, row % 2 == 1);
}

void Rock(const Cell& c, std::uint32_t colour, int column, int row) {
  // A bomb is drawn on odd rows, and on every row for exactly this grey. A caller who wants a rock
  // of that colour has to pick a slightly different one.
  if (row % 2 == 1 || colour == 0x404040) {  // a bomb
    c.round(0.5, 0.58, 0.34, Mix(colour, 0x303038, 0.6));
    c.round(0.4, 0.48, 0.08, 0x9098A8);
    c.limb(0.62, 0.28, 0.74, 0.12, 0.06, 0xA07040);
    // The spark flickers between 0.07 and 0.09 on alternate columns.
    c.round(0.76, 0.1, 0.07 + 0.02 * (column % 2), kGlow);
    return;
  }
  // Each column turns the outline by 0.6 radians, so a full turn takes about ten and a half
  // columns. The six corners have uneven angles and radii; with a regular shape the turning would
  // hardly show.
  const double turn = column * 0.6;
  c.canvas.polygon({c.at(0.5 + 0.4 * std::cos(turn), 0.55 + 0.35 * std::sin(turn)),
                    c.at(0.5 + 0.38 * std::cos(turn + 1.3), 0.55 + 0.38 * std::sin(turn + 1.3)),
                    c.at(0.5 + 0.42 * std::cos(turn + 2.4), 0.55 + 0.36 * std::sin(turn + 2.4)),
                    c.at(0.5 + 0.36 * std::cos(turn + 3.5), 0.55 + 0.4 * std::sin(turn + 3.5)),
                    c.at(0.5 + 0.4 * std::cos(turn + 4.6), 0.55 + 0.35 * std::sin(turn + 4.6)),
                    c.at(0.5 + 0.37 * std::cos(turn + 5.5), 0.55 + 0.39 * std::sin(turn + 5.5))},
                   colour);
  c.limb(0.38, 0.42, 0.52, 0.58, 0.03, Shade(colour, 0.55));
  c.limb(0.52, 0.58, 0.6, 0.7, 0.03, Shade(colour, 0.55));
}

void Fish(const Cell& c, std::uint32_t colour, int column, int row) {
  const double flick = 0.1 * Phase(column);
  // Measured on the inner cell, after the margin is taken off. A 32 x 48 cell is 30 x 46 inside,
  // and 46 > 45 makes it tall, though 48 > 48 would not. The tall fish is drawn upright and
  // returns early.
  const bool tall = c.h > c.w * 1.5;  // a leaper's cell: the fish stands on its tail
  if (tall) {
    c.canvas.polygon({c.at(0.5, 0.75), c.at(0.2 + flick, 0.98), c.at(0.8 + flick, 0.98)}, Shade(colour, 0.8));
    c.blob(0.5, 0.45, 0.3, 0.32, colour);
    c.blob(0.55, 0.5, 0.15, 0.22, Shade(colour, 1.35));
    c.eye(0.4, 0.22, 0.07, true);
    c.canvas.polygon({c.at(0.8, 0.4), c.at(0.98, 0.3), c.at(0.8, 0.55)}, Shade(colour, 0.8));
    if (row % 2 == 1) c.blob(0.5, 0.1, 0.1, 0.03, 0x801818);
    return;
  }
  c.canvas.polygon({c.at(0.72, 0.5), c.at(0.98, 0.25 + flick), c.at(0.98, 0.75 + flick)}, Shade(colour, 0.8));
  c.blob(0.46, 0.5, 0.34, 0.24, colour);
  c.blob(0.46, 0.6, 0.26, 0.1, Shade(colour, 1.4));
  c.canvas.polygon({c.at(0.4, 0.3), c.at(0.62, 0.12), c.at(0.62, 0.32)}, Shade(colour, 0.75));  // fin
  c.eye(0.24, 0.44, 0.07, true);
  c.limb(0.14, 0.58, 0.26, 0.6, 0.03, row % 2 == 1 ? 0x801818 : kOutline);
}

void Bird(const Cell& c, std::uint32_t colour, int column, int row) {
  const double flap = Phase(column);
  const std::uint32_t wing = Shade(colour, 0.75);
  // The far wing goes before the body and the near one after it, which puts the body between them.
  // Its tip is at height 0.10, 0.45 or 0.80 as flap goes 1, 0, -1.
  c.canvas.polygon({c.at(0.55, 0.45), c.at(0.95, 0.45 - 0.35 * flap), c.at(0.75, 0.6)}, wing);
  c.canvas.polygon({c.at(0.8, 0.55), c.at(0.98, 0.48), c.at(0.98, 0.66)}, wing);  // tail
  c.blob(0.52, 0.55, 0.26, 0.16, colour);
  c.round(0.28, 0.45, 0.13, colour);
  c.canvas.polygon({c.at(0.17, 0.42), c.at(0.02, 0.5), c.at(0.17, 0.52)}, kGold);  // beak
  c.eye(0.26, 0.42, 0.045, true);
  c.canvas.polygon({c.at(0.45, 0.5), c.at(0.65, 0.5 - 0.42 * flap), c.at(0.7, 0.55)}, Shade(colour, 1.2));
  if (row % 2 == 1) c.round(0.5, 0.8, 0.1, 0x404048);  // carried bomb or stone
}

void Wheel(const Cell& c, std::uint32_t colour, int column, int) {
  c.round(0.5, 0.5, 0.45, Shade(colour, 0.7));
  c.round(0.5, 0.5, 0.36, colour);
  for (int spoke = 0; spoke < 4; ++spoke) {
    // Each spoke is a whole diameter, so four of them repeat every 45 degrees. A column turns them
    // by 22.5 degrees, which means that columns 0 and 2 show the same spokes and two frames
    // already make a loop. The eye does not turn.
    const double angle = spoke * kPi / 4 + column * kPi / 8;
    c.canvas.limb({c.w * (0.5 - 0.36 * std::cos(angle)), c.h * (0.5 - 0.36 * std::sin(angle))},
                  {c.w * (0.5 + 0.36 * std::cos(angle)), c.h * (0.5 + 0.36 * std::sin(angle))}, std::max(1.5, c.size(0.06)),
                  Shade(colour, 0.6));
  }
  c.round(0.5, 0.5, 0.1, kGold);
  c.eye(0.35, 0.4, 0.07, true);
}

void Plant(const Cell& c, std::uint32_t colour, int column, int row) {
  // Moves the top of the stem, the flower's centre and the base of the leaves together, so the
  // bloom stays on its stem.
  const double sway = 0.05 * Phase(column);
  c.limb(0.5, 0.95, 0.5 + sway, 0.45, 0.08, 0x508030);
  for (int leaf = 0; leaf < 5; ++leaf) {
    // Minus a quarter turn points straight up on screen, where y grows downwards. The five leaves
    // fan out from -1 to 1 radian around it in steps of 0.5, and the sway tilts the whole fan by
    // up to 0.15.
    const double angle = -kPi / 2 + (leaf - 2) * 0.5 + sway * 3;
    const Point base = c.at(0.5 + sway, 0.42);
    const Point tip = {base.x + std::cos(angle) * c.w * 0.38, base.y + std::sin(angle) * c.h * 0.36};
    c.canvas.limb(base, tip, std::max(2.0, c.size(0.12)), leaf % 2 == 0 ? colour : Shade(colour, 0.75));
  }
  c.round(0.5 + sway, 0.42, 0.12, row % 2 == 1 ? 0xF06040 : kGold);
  // Drawn last to hide the foot of the stem.
  c.canvas.polygon({c.at(0.25, 0.98), c.at(0.75, 0.98), c.at(0.7, 0.78), c.at(0.3, 0.78)}, 0x905030);  // pot
}

void Lantern(const Cell& c, std::uint32_t colour, int column, int) {
  c.round(0.5, 0.55, 0.42, Mix(colour, 0x302010, 0.7));
  // The glow pulses between radius 0.30 and 0.33 on alternate columns; the frame drawn over it
  // stays still.
  c.round(0.5, 0.55, 0.3 + 0.03 * (column % 2), Mix(kGlow, colour, 0.3));
  c.canvas.polygon({c.at(0.3, 0.35), c.at(0.7, 0.35), c.at(0.74, 0.8), c.at(0.26, 0.8)}, Mix(kGlow, 0xFFFFFF, 0.4));
  c.limb(0.28, 0.33, 0.72, 0.33, 0.07, 0x403020);
  c.limb(0.28, 0.82, 0.72, 0.82, 0.07, 0x403020);
  c.limb(0.5, 0.05, 0.5, 0.32, 0.04, 0x403020);
}

// The column is not used, so frames of one row differ in nothing but the grain that is added
// later. Odd rows open the mouth from 0.04 to 0.1 thick.
void Block(const Cell& c, std::uint32_t colour, int, int row) {
  c.canvas.rect(c.w * 0.06, c.h * 0.06, c.w * 0.88, c.h * 0.88, colour);
  c.canvas.rect(c.w * 0.06, c.h * 0.06, c.w * 0.88, std::max(2.0, c.h * 0.06), Shade(colour, 1.3));
  for (double x : {0.16, 0.84}) {
    for (double y : {0.16, 0.84}) c.round(x, y, 0.05, Shade(colour, 0.6));
  }
  c.eye(0.33, 0.45, 0.09, true);
  c.eye(0.67, 0.45, 0.09, true);
  c.limb(0.3, 0.72, 0.7, 0.72, row % 2 == 1 ? 0.1 : 0.04, kOutline);
}

void Platform(const Cell& c, std::uint32_t colour, int column, int) {
  c.canvas.rect(0, c.h * 0.2, c.w, c.h * 0.45, colour);
  c.canvas.rect(0, c.h * 0.2, c.w, std::max(1.0, c.h * 0.12), Shade(colour, 1.35));
  // Gives three jets, at 0.15, 0.5 and 0.85. Their flames end at 0.98 or 0.94 on alternate
  // columns.
  for (double x = 0.15; x < 1.0; x += 0.35) {
    c.round(x, 0.72, 0.14, 0x707880);
    c.canvas.polygon({c.at(x - 0.05, 0.8), c.at(x + 0.05, 0.8), c.at(x, 0.98 - 0.04 * (column % 2))}, kGlow);
  }
}

void Caster(const Cell& c, std::uint32_t colour, int column, int row) {
  const double sway = 0.03 * Phase(column);
  // The robe's peak stays under the head while the hem sways. The gold band repeats the same sway,
  // and has to, or it would slide off the robe.
  c.canvas.polygon({c.at(0.5, 0.22), c.at(0.76 + sway, 0.96), c.at(0.24 + sway, 0.96)}, colour);
  c.canvas.polygon({c.at(0.3 + sway, 0.9), c.at(0.7 + sway, 0.9), c.at(0.74 + sway, 0.96), c.at(0.26 + sway, 0.96)},
                   kGold);
  c.round(0.5, 0.22, 0.12, Shade(colour, 0.6));
  c.eye(0.44, 0.22, 0.035, true);
  c.limb(0.22, 0.1, 0.22, 0.9, 0.03, 0x8A5A30);
  c.round(0.22, 0.1, 0.06, row % 2 == 1 ? 0xFF5050 : 0x80F0FF);
  // Drawn after the staff, so the arm lies over it; the staff does not sway, which keeps the hand
  // on it in every frame.
  c.limb(0.45, 0.45, 0.24, 0.5, 0.06, colour);
}

void Swordsman(const Cell& c, std::uint32_t colour, int column, int row) {
  const double p = Phase(column);
  const std::uint32_t dark = Shade(colour, 0.65);
  c.limb(0.55, 0.6, 0.56 + 0.1 * p, 0.96, 0.09, dark);
  c.limb(0.5, 0.6, 0.48 - 0.1 * p, 0.96, 0.1, colour);
  // Placed between the legs and the torso, so the cape covers the legs but hangs behind the body.
  c.canvas.polygon({c.at(0.58, 0.28), c.at(0.9, 0.7 + 0.04 * p), c.at(0.6, 0.66)}, Shade(colour, 0.5));  // cape
  c.blob(0.52, 0.44, 0.12, 0.18, colour);
  c.round(0.5, 0.2, 0.09, 0xE8C8A8);
  c.blob(0.54, 0.15, 0.1, 0.06, Shade(colour, 0.45));
  c.eye(0.45, 0.2, 0.03, true);
  if (row % 2 == 1) {
    c.limb(0.46, 0.36, 0.3, 0.2, 0.05, colour);
    c.limb(0.3, 0.2, 0.04, 0.04, 0.03, 0xE8F0F8);
  } else {
    c.limb(0.46, 0.4, 0.32, 0.52, 0.05, colour);
    c.limb(0.32, 0.52, 0.06, 0.62, 0.03, 0xE8F0F8);
  }
}

void Machine(const Cell& c, std::uint32_t colour, int column, int row) {
  const double p = Phase(column);
  const std::uint32_t dark = Shade(colour, 0.6);
  // Both feet move inwards together and then outwards: 0.32 and 0.68 at p = 1, 0.20 and 0.80 at p
  // = -1.
  c.limb(0.32, 0.66, 0.26 + 0.06 * p, 0.96, 0.08, dark);
  c.limb(0.68, 0.66, 0.74 - 0.06 * p, 0.96, 0.08, dark);
  c.canvas.rect(c.w * 0.18, c.h * 0.28, c.w * 0.64, c.h * 0.4, colour);
  c.canvas.rect(c.w * 0.18, c.h * 0.28, c.w * 0.64, c.h * 0.05, Shade(colour, 1.3));
  c.canvas.rect(c.w * 0.26, c.h * 0.38, c.w * 0.3, c.h * 0.12, 0x203040);
  c.round(0.34, 0.44, 0.04, row % 2 == 1 ? 0xFF4040 : 0x60FF80);
  c.limb(0.5, 0.28, 0.5, 0.1, 0.03, dark);
  c.round(0.5, 0.08, 0.05, kGlow);
}

// Paints the flat body and nothing more; shading and outline are left to the callers, because a
// boss still adds parts after this. A new family needs a case here, and one in HeadOf if the
// default place does not suit its crown.
void Draw(const Cell& c, Family family, std::uint32_t colour, int column, int row) {
  switch (family) {
    case Family::Beast: Beast(c, colour, column, row); break;
    case Family::Hopper: Hopper(c, colour, column, row); break;
    case Family::Knight: Knight(c, colour, column, row); break;
    case Family::Ghost: Ghost(c, colour, column, row); break;
    case Family::Turret: Turret(c, colour, column, row); break;
    case Family::Soldier: Soldier(c, colour, column, row); break;
    case Family::Bug: Bug(c, colour, column, row); break;
    case Family::Rock: Rock(c, colour, column, row); break;
    case Family::Fish: Fish(c, colour, column, row); break;
    case Family::Bird: Bird(c, colour, column, row); break;
    case Family::Wheel: Wheel(c, colour, column, row); break;
    case Family::Plant: Plant(c, colour, column, row); break;
    case Family::Lantern: Lantern(c, colour, column, row); break;
    case Family::Block: Block(c, colour, column, row); break;
    case Family::Platform: Platform(c, colour, column, row); break;
    case Family::Caster: Caster(c, colour, column, row); break;
    case Family::Swordsman: Swordsman(c, colour, column, row); break;
    case Family::Machine: Machine(c, colour, column, row); break;
    case Family::Yeti: DrawYeti(c, colour, column, row); break;
    case Family::Spider: DrawSpider(c, colour, column, row); break;
    case Family::Serpent: DrawSerpent(c, colour, column, row); break;
    case Family::Dragon: DrawDragon(c, colour, column, row); break;
    case Family::Demon: DrawDemon(c, colour, column, row); break;
  }
}

// Where each family's head is, in the cell's fractions: the crown sits on it.
Point HeadOf(Family family) {
  // Kept by hand beside the painters: when a painter moves its head, its entry has to follow.
  // Rock, Wheel, Plant, Lantern, Block and Platform have no entry and take the default near the
  // top middle.
  switch (family) {
    case Family::Beast: return {0.22, 0.45};
    case Family::Hopper: return {0.4, 0.46};
    case Family::Knight: return {0.5, 0.2};
    case Family::Ghost: return {0.5, 0.32};
    case Family::Turret: return {0.5, 0.4};
    case Family::Soldier: return {0.47, 0.2};
    case Family::Bug: return {0.5, 0.42};
    case Family::Fish: return {0.4, 0.35};
    case Family::Bird: return {0.28, 0.42};
    case Family::Caster: return {0.5, 0.2};
    case Family::Swordsman: return {0.5, 0.18};
    case Family::Machine: return {0.5, 0.3};
    case Family::Yeti: return {0.4, 0.24};
    case Family::Spider: return {0.33, 0.56};
    case Family::Serpent: return {0.3, 0.2};
    case Family::Dragon: return {0.22, 0.26};
    case Family::Demon: return {0.5, 0.2};
    default: return {0.5, 0.3};
  }
}

// Gives neighbouring frames different grain. Two cells can share a seed, such as row 13 of column
// 0 and row 0 of column 1, which merely repeats the texture.
int Seed(Family family, int column, int row) { return static_cast<int>(family) * 97 + column * 13 + row; }

}  // namespace

void DrawCreature(Canvas& canvas, Family family, std::uint32_t colour, int column, int row) {
  // A one-pixel margin keeps the outline inside the cell.
  Canvas inner = canvas.part(1, 1, canvas.width() - 2, canvas.height() - 2);
  const double w = inner.width();
  const double h = inner.height();
  // The body goes to the inner cell, but shading and outline run on the full one. Both draw on the
  // same picture, so the outline sees the body and can use the margin around it. It comes last to
  // keep its flat colour.
  Draw({inner, w, h, std::min(w, h)}, family, colour, column, row);
  canvas.shadeDrawn(0.6, Seed(family, column, row));
  canvas.outline(kOutline);
}

void DrawBoss(Canvas& canvas, Family family, std::uint32_t colour, int column, int row) {
  Canvas inner = canvas.part(1, 1, canvas.width() - 2, canvas.height() - 2);
  const double w = inner.width();
  const double h = inner.height();
  const Cell cell{inner, w, h, std::min(w, h)};
  // An aura behind, then the body, then horns and a crown on its head.
  cell.blob(0.5, 0.55, 0.48, 0.44, Mix(colour, 0x100818, 0.75));
  // The body covers the aura's middle. As the outline is drawn only beside transparent pixels, it
  // follows the aura's edge and whatever sticks out of it, not the body inside.
  Draw(cell, family, colour, column, row);
  const Point head = HeadOf(family);
  const double x = head.x;
  // The lower limit keeps the crown in the cell: its points rise 0.1 above this line. A head at
  // 0.2 would give 0.08, is held at 0.1, and the middle point ends exactly at the top.
  const double top = std::max(0.1, head.y - 0.12);
  cell.canvas.polygon({cell.at(x - 0.12, top + 0.02), cell.at(x - 0.16, top - 0.14), cell.at(x - 0.07, top - 0.02)}, 0xE8E0D0);
  cell.canvas.polygon({cell.at(x + 0.12, top + 0.02), cell.at(x + 0.16, top - 0.14), cell.at(x + 0.07, top - 0.02)}, 0xE8E0D0);
  // Drawn after the horns to cover their roots.
  cell.canvas.polygon({cell.at(x - 0.09, top + 0.02), cell.at(x - 0.09, top - 0.08), cell.at(x - 0.045, top - 0.03),
                       cell.at(x, top - 0.1), cell.at(x + 0.045, top - 0.03), cell.at(x + 0.09, top - 0.08),
                       cell.at(x + 0.09, top + 0.02)},
                      kGold);
  // A little stronger than for common creatures, and the offset gives a boss other grain than the
  // plain creature in the same cell.
  canvas.shadeDrawn(0.7, Seed(family, column, row) + 7);
  canvas.outline(kOutline);
}

// Takes rows before columns, while SheetOf takes columns first; swapping two ints goes unnoticed
// by the compiler.
Picture CreatureSheet(Family family, std::uint32_t colour, int cellWidth, int cellHeight, int rows, int columns) {
  return SheetOf(cellWidth, cellHeight, columns, rows,
                 [&](Canvas& cell, int column, int row) { DrawCreature(cell, family, colour, column, row); });
}

// Has the same argument order as CreatureSheet, with the horns, crown and aura added in each cell.
Picture BossSheet(Family family, std::uint32_t colour, int cellWidth, int cellHeight, int rows, int columns) {
  return SheetOf(cellWidth, cellHeight, columns, rows,
                 [&](Canvas& cell, int column, int row) { DrawBoss(cell, family, colour, column, row); });
}

}  // namespace sample
