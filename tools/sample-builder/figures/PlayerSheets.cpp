// The player kinds' sheets, 96 x 96 cells in three columns: ten colour
// variants of kind 0's and kind 2's sheet (seven rows and fifteen), kind 0's
// second sheet (its rows 7 and up) and kind 1's own sheet (ten rows). Each
// row holds the poses the player drawing picks for it: standing (and its
// blink), walking, jumping, firing, sliding, climbing, hurt and appearing.
#include <array>
#include <cstdio>
#include <string>

#include "SampleStep.h"
#include "figures/PlayerFigure.h"

namespace sample {
namespace {

constexpr int kCell = 96;
constexpr int kColumns = 3;
constexpr double kPi = 3.141592653589793;

FigurePose Stand(bool blink = false) {
  FigurePose pose;
  pose.blink = blink;
  return pose;
}

// Frames 0 and 2 are the stride's two ends, 1 the legs passing.
FigurePose Walk(int frame) {
  FigurePose pose;
  pose.lean = 0.12;
  if (frame == 1) {
    pose.frontThigh = 0.15, pose.frontShin = -0.35, pose.backThigh = -0.05, pose.backShin = 0.0;
    pose.frontUpper = 0.05, pose.backUpper = 0.0;
    pose.lift = 1.0;
  } else {
    const double side = frame == 0 ? 1.0 : -1.0;
    pose.frontThigh = 0.5 * side, pose.frontShin = side > 0 ? 0.15 : -0.6;
    pose.backThigh = -0.45 * side, pose.backShin = side > 0 ? -0.6 : 0.15;
    pose.frontUpper = -0.45 * side, pose.frontFore = -0.1 * side + 0.3;
    pose.backUpper = 0.45 * side, pose.backFore = 0.6 * side;
    pose.crouch = 1.5;
  }
  return pose;
}

// Rising, at the top, falling.
FigurePose Jump(int frame) {
  FigurePose pose;
  pose.lift = 10.0;
  if (frame == 0) {
    pose.frontThigh = 1.2, pose.frontShin = 0.1, pose.backThigh = -0.1, pose.backShin = -0.5;
    pose.frontUpper = 2.6, pose.frontFore = 2.9, pose.backUpper = -0.8, pose.backFore = -0.5;
  } else if (frame == 1) {
    pose.frontThigh = 1.4, pose.frontShin = -0.4, pose.backThigh = 0.9, pose.backShin = -0.7;
    pose.frontUpper = 1.2, pose.frontFore = 1.8, pose.backUpper = -1.2, pose.backFore = -0.6;
    pose.lift = 14.0;
  } else {
    pose.frontThigh = 0.35, pose.frontShin = 0.1, pose.backThigh = -0.3, pose.backShin = -0.2;
    pose.frontUpper = 1.9, pose.frontFore = 2.1, pose.backUpper = -1.9, pose.backFore = -2.1;
    pose.lift = 6.0;
  }
  return pose;
}

FigurePose Fire(bool inAir) {
  FigurePose pose = inAir ? Jump(1) : Stand();
  pose.grip = Grip::Aim;
  pose.frontUpper = kPi / 2, pose.frontFore = kPi / 2;
  pose.backUpper = -0.4, pose.backFore = 0.2;
  pose.muzzle = true;
  if (!inAir) pose.frontThigh = 0.3, pose.backThigh = -0.3, pose.crouch = 1.0;
  return pose;
}

FigurePose Slide() {
  FigurePose pose;
  pose.crouch = 9.0;
  pose.lean = 0.7;
  pose.frontThigh = 1.35, pose.frontShin = 1.45, pose.backThigh = -0.2, pose.backShin = -1.7;
  pose.frontUpper = -0.6, pose.frontFore = -0.3, pose.backUpper = -1.0, pose.backFore = -0.8;
  return pose;
}

// Seen from behind, hand over hand; frame 2 pulls up over the top.
FigurePose Climb(int frame) {
  FigurePose pose;
  pose.fromBehind = true;
  const double side = frame == 0 ? 1.0 : -1.0;
  if (frame == 2) {
    pose.crouch = 8.0;
    pose.frontThigh = 0.9, pose.frontShin = -0.4, pose.backThigh = -0.9, pose.backShin = 0.4;
    pose.frontUpper = 2.0, pose.frontFore = 2.6, pose.backUpper = -2.0, pose.backFore = -2.6;
    return pose;
  }
  pose.frontThigh = 0.5 * side, pose.frontShin = -0.2 * side, pose.backThigh = -0.15 * side, pose.backShin = 0.0;
  pose.frontUpper = side > 0 ? 2.7 : 1.0, pose.frontFore = side > 0 ? 3.0 : 2.6;
  pose.backUpper = side > 0 ? -1.0 : -2.7, pose.backFore = side > 0 ? -2.6 : -3.0;
  return pose;
}

FigurePose LadderFire() {
  FigurePose pose = Fire(false);
  pose.frontThigh = 0.4, pose.frontShin = -0.3, pose.backThigh = -0.1, pose.backShin = 0.0;
  pose.backUpper = 2.8, pose.backFore = 3.0;  // holding on
  return pose;
}

FigurePose JumpStraight() {
  FigurePose pose;
  pose.lift = 12.0;
  pose.frontThigh = 0.2, pose.frontShin = -0.3, pose.backThigh = -0.1, pose.backShin = -0.4;
  pose.frontUpper = 2.9, pose.frontFore = 3.1, pose.backUpper = -2.7, pose.backFore = -3.0;
  return pose;
}

FigurePose Hurt() {
  FigurePose pose;
  pose.hurt = true;
  pose.lean = -0.45;
  pose.lift = 3.0;
  pose.frontThigh = 0.6, pose.frontShin = 0.2, pose.backThigh = -0.5, pose.backShin = -0.3;
  pose.frontUpper = 2.4, pose.frontFore = 2.9, pose.backUpper = -2.3, pose.backFore = -2.8;
  return pose;
}

FigurePose Appearing(int frame) {
  FigurePose pose;
  pose.appear = 0.15 + 0.4 * frame;
  return pose;
}

FigurePose Slash(int arc, double lean) {
  FigurePose pose = Stand();
  pose.grip = Grip::Swing;
  pose.lean = lean;
  pose.slashArc = arc;
  pose.frontThigh = 0.45, pose.frontShin = 0.05, pose.backThigh = -0.4, pose.backShin = -0.1;
  pose.crouch = 2.0;
  pose.frontUpper = arc == 2 ? 2.5 : 1.7, pose.frontFore = arc == 2 ? 2.7 : 1.6;
  pose.backUpper = -0.6, pose.backFore = -0.3;
  return pose;
}

FigurePose WindUp() {
  FigurePose pose = Stand();
  pose.grip = Grip::Raised;
  pose.lean = -0.1;
  pose.crouch = 3.0;
  pose.frontThigh = 0.4, pose.frontShin = 0.0, pose.backThigh = -0.4, pose.backShin = -0.3;
  pose.frontUpper = -2.6, pose.frontFore = -2.9;
  return pose;
}

FigurePose Dash() {
  FigurePose pose = Walk(0);
  pose.lean = 0.55;
  pose.crouch = 4.0;
  pose.frontThigh = 0.9, pose.frontShin = 0.3, pose.backThigh = -0.8, pose.backShin = -1.1;
  return pose;
}

FigurePose Carry(FigurePose pose) {
  pose.carrying = true;
  pose.backUpper = 3.0, pose.backFore = 3.1;
  return pose;
}

FigurePose Glow(FigurePose pose) {
  pose.glowing = true;
  return pose;
}

// Startled: a step back, the weapon arm raised to ward off.
FigurePose BackAway() {
  FigurePose pose;
  pose.lean = -0.3;
  pose.frontThigh = 0.35, pose.frontShin = 0.1, pose.backThigh = -0.55, pose.backShin = -0.2;
  pose.frontUpper = 1.3, pose.frontFore = 2.1, pose.backUpper = -0.5, pose.backFore = -0.2;
  return pose;
}

// Standing ready, the weapon levelled, nothing fired.
FigurePose Brace() {
  FigurePose pose = Fire(false);
  pose.muzzle = false;
  return pose;
}

using Row = std::array<FigurePose, kColumns>;

// Kinds 0 and 2's rows 12 to 14: the poses the story scenes give the hero
// (standing, walking, and startled: backing away, then braced). Plain
// poses, not the special form: the hero is not powered up there.
Row StoryRow(int row) {
  switch (row) {
    case 12: return {Stand(), Stand(true), Walk(1)};
    case 13: return {Walk(0), Walk(1), Walk(2)};
    default: return {BackAway(), Brace(), Stand()};
  }
}

// Kinds 0 and 2: the shared rows 0 to 6.
Row CommonRow(int row) {
  switch (row) {
    case 0: return {Stand(), Stand(true), Walk(1)};
    case 1: return {Walk(0), Walk(1), Walk(2)};
    case 2: return {Jump(0), Jump(1), Jump(2)};
    case 3: return {Fire(false), Fire(true), Slide()};
    case 4: return {Climb(0), Climb(1), Climb(2)};
    case 5: return {LadderFire(), JumpStraight(), Hurt()};
    default: return {Appearing(0), Appearing(1), Appearing(2)};
  }
}

// Kind 0's rows 7 and up: the second weapon's pose (something carried over
// the head), the special form, and the story scenes' poses.
Row KindZeroLaterRow(int row) {
  switch (row) {
    case 7: return {Carry(Stand()), Carry(Stand(true)), Carry(Walk(1))};
    case 8: return {Carry(Walk(0)), Carry(Walk(1)), Carry(Walk(2))};
    case 9: return {Carry(Fire(false)), Glow(Stand()), Glow(Stand(true))};
    case 10: return {Glow(Fire(false)), Glow(Walk(0)), Glow(Walk(2))};
    case 11: return {Glow(Stand()), Glow(Walk(1)), Glow(Jump(1))};
    default: return StoryRow(row);
  }
}

// Kind 2's rows 7 and up: firing under changed gravity, the special form,
// and the story scenes' poses.
Row KindTwoLaterRow(int row) {
  switch (row) {
    case 7: return {Fire(false), Fire(false), Fire(true)};
    case 8: return {Fire(true), Fire(true), Fire(true)};
    case 9: return {Glow(Stand()), Glow(Stand(true)), Glow(Walk(1))};
    case 10: return {Glow(Fire(false)), Glow(Walk(0)), Glow(Walk(2))};
    case 11: return {Glow(Stand()), Glow(Walk(1)), Glow(Jump(1))};
    default: return StoryRow(row);
  }
}

// Kind 1: slashes in rows 2, 3, 4, 6 and 8 (which cell serves which move
// is the player drawing's business; each cell reads as its move).
Row KindOneRow(int row) {
  switch (row) {
    case 0: return {Stand(), Stand(true), Walk(1)};
    case 1: return {Walk(0), Walk(1), Walk(2)};
    case 2: return {Slash(1, 0.3), Slash(1, 0.5), WindUp()};
    case 3: return {Slide(), Slash(2, 0.0), Slash(1, 0.2)};
    case 4: return {Jump(0), Jump(2), Dash()};
    case 5: return {Climb(0), Climb(1), Climb(2)};
    case 6: {
      FigurePose spin = Jump(1);
      spin.grip = Grip::Swing;
      spin.slashArc = 3;
      FigurePose landing = Slash(1, 0.6);
      landing.crouch = 8.0;
      return {spin, landing, Hurt()};
    }
    case 7: return {Appearing(0), Appearing(1), Appearing(2)};
    case 8: {
      FigurePose rising = Slash(2, -0.1);
      rising.lift = 6.0;
      return {Slash(1, 0.45), Slash(2, 0.1), rising};
    }
    default: {
      Row guard = {Walk(0), Walk(1), Walk(2)};
      for (FigurePose& pose : guard) pose.grip = Grip::Raised, pose.frontUpper = 2.2, pose.frontFore = 2.8;
      return guard;
    }
  }
}

template <typename RowOf>
Picture Sheet(int rows, int firstRow, const FigureStyle& style, RowOf rowOf) {
  Picture sheet(kCell * kColumns, kCell * rows, kTransparent);
  for (int row = 0; row < rows; ++row) {
    const Row poses = rowOf(firstRow + row);
    for (int column = 0; column < kColumns; ++column) {
      Canvas cell(sheet, column * kCell, row * kCell, kCell, kCell);
      DrawPlayerFigure(cell, style, poses[static_cast<std::size_t>(column)]);
    }
  }
  return sheet;
}

Row KindZeroRow(int row) { return row < 7 ? CommonRow(row) : KindZeroLaterRow(row); }
Row KindTwoRow(int row) { return row < 7 ? CommonRow(row) : KindTwoLaterRow(row); }

// The variants' suit colours: the first is the kind's own.
constexpr std::array<std::uint32_t, 10> kGunnerSuits = {0x2F62D8, 0xC83838, 0x38A048, 0xD0A020, 0x8040C0,
                                                        0x20A0B0, 0xD06090, 0x707880, 0xE07020, 0x303890};
constexpr std::array<std::uint32_t, 10> kCasterSuits = {0xD8ECF8, 0xF0C0D0, 0xC0E8C0, 0xF0E0A0, 0xD0C0F0,
                                                        0xA0E0E8, 0xF0D0B0, 0xC8C8C8, 0xF0B080, 0xB0B8F0};

FigureStyle Gunner(std::uint32_t suit) {
  return {FigureWeapon::ArmCannon, suit, 0xF0E060, 0xF0C8A0, 0x603818, 0x90A0B8};
}

FigureStyle Caster(std::uint32_t suit) {
  return {FigureWeapon::Staff, suit, 0x3890D0, 0xF8D8C0, 0xE0D080, 0xC0E8FF};
}

FigureStyle Swordsman() { return {FigureWeapon::Sword, 0x4A2A6A, 0xC03040, 0xE8C0A0, 0x202028, 0xD8E0E8}; }

void WritePlayerSheets(const Context& context) {
  char name[96];
  for (int variant = 0; variant < 10; ++variant) {
    std::snprintf(name, sizeof name, "data/common/graphic/player/player%02d.bmp", variant);
    WriteFile(context, name, EncodeBmp(Sheet(7, 0, Gunner(kGunnerSuits[static_cast<std::size_t>(variant)]), KindZeroRow)));
    std::snprintf(name, sizeof name, "data/graphic/player/player%02d.bmp", variant);
    WriteFile(context, name, EncodeBmp(Sheet(15, 0, Caster(kCasterSuits[static_cast<std::size_t>(variant)]), KindTwoRow)));
  }
  // Kind 0's rows 7 to 14, down to the story scenes' last pose.
  WriteFile(context, "data/common/graphic/player/player_bomb.bmp", EncodeBmp(Sheet(8, 7, Gunner(kGunnerSuits[0]), KindZeroRow)));
  // The opening stage's double stands in for the hero, so it is the hero:
  // the kind's own sheet at the player's size. The second and third kinds
  // share the edition folder, which holds the third kind's.
  WriteFile(context, "data/common/graphic/op/e990.bmp", EncodeBmp(Sheet(7, 0, Gunner(kGunnerSuits[0]), KindZeroRow)));
  WriteFile(context, "data/graphic/op/e990.bmp", EncodeBmp(Sheet(15, 0, Caster(kCasterSuits[0]), KindTwoRow)));
  WriteFile(context, "data/common/graphic/player/ombrea.bmp", EncodeBmp(Sheet(10, 0, Swordsman(), KindOneRow)));
}

}  // namespace

FigureStyle KindStyle(int kind) {
  if (kind == 1) return Swordsman();
  return kind == 2 ? Caster(kCasterSuits[0]) : Gunner(kGunnerSuits[0]);
}

}  // namespace sample

YMB_SAMPLE_STEP("41-player-figures", sample::WritePlayerSheets);
