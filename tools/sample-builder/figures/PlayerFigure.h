#pragma once
// The player kinds' figure: a small jointed body drawn into a 96 x 96 cell,
// feet on the cell's bottom row inside the hit box the player code reads
// (x 34 to 62, y 50 to 95), facing left as the sheets do (the game mirrors
// it for the other way). A pose gives the joints' angles; the style gives
// the kind its colours and what it fights with.

#include <cstdint>

#include "figures/Canvas.h"

namespace sample {

enum class FigureWeapon { ArmCannon, Sword, Staff };

struct FigureStyle {
  FigureWeapon weapon = FigureWeapon::ArmCannon;
  std::uint32_t suit = 0x3060C0;
  std::uint32_t trim = 0xE0E0F0;
  std::uint32_t skin = 0xF0C8A0;
  std::uint32_t hair = 0x604030;
  std::uint32_t metal = 0xC0C8D0;
};

// What the weapon hand does.
enum class Grip { Rest, Aim, Raised, Swing };

// Angles in radians from straight down, positive towards the facing side.
struct FigurePose {
  double lift = 0.0;    // the body raised off the floor (a jump)
  double crouch = 0.0;  // the hips lowered
  double lean = 0.0;    // the torso tipped forward
  double frontThigh = 0.05, frontShin = 0.0, backThigh = -0.05, backShin = 0.0;
  double frontUpper = 0.15, frontFore = 0.4, backUpper = -0.1, backFore = 0.1;
  Grip grip = Grip::Rest;
  bool blink = false;
  bool hurt = false;
  bool fromBehind = false;  // on a ladder
  bool muzzle = false;      // a shot leaves the weapon
  int slashArc = 0;         // 0 none, 1 a forward sweep, 2 a rising one, 3 a full turn
  double appear = 1.0;      // below 1 the figure still forms out of a column of light
  bool glowing = false;     // the special form
  bool carrying = false;    // something held over the head
};

void DrawPlayerFigure(Canvas& canvas, const FigureStyle& style, const FigurePose& pose);

// Player kind `kind`'s own look (0 the gunner, 1 the swordsman, 2 the
// caster), as its sheets wear it.
FigureStyle KindStyle(int kind);

}  // namespace sample
