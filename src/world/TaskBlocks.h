#pragma once
// The two plain data blocks every moving, sprite-drawn task carries besides
// its drawing fields (ITaskDrawable::sprite): the exact position and speed
// (Movable) and the one appearance flag the sprite fields lack
// (Draw3DUsable). NPCs, particles and background objects all embed them, so
// scripts see the same names everywhere. Facing and turn status live in the
// sprite fields (c_way, c_turn_status), as do the other appearance fields.
// Each block's only virtual operation is its destructor.

namespace YMB {

struct Movable {
  virtual ~Movable() = default;

  double c_move_x = 0.0;  // exact world position; c_x is its truncation
  double c_move_y = 0.0;
  double c_vx = 0.0;      // pixels per frame
  double c_vy = 0.0;
  bool c_flyF = false;    // not subject to gravity
  bool c_NotMoveF = false;
};

struct Draw3DUsable {
  virtual ~Draw3DUsable() = default;

  // Drawn in screen coordinates; keeps shots alive across a section scroll.
  bool c_ScrollDrawF = false;
};

}  // namespace YMB
