#pragma once
// The player's values the drawing layer shares with the player record (the
// move states, the normal gravity, the charge glow) and the effects drawn
// around the player, which the player code keeps.

#include <cstdint>

namespace YMB::Player {

enum class MoveState : int { Ground = 0, Rising = 1, Airborne = 2, Slide = 3, Ladder = 4 };

// The charge glow as the frame left it for the drawing.
struct ChargeGlow {
  int level = -1;   // the glow's cell; -1 none
  int counter = 0;  // the charge count the level was taken at
};

inline constexpr double kNormalGravity = 0.65;

struct SlideDust {
  int x = 0;
  int y = 0;
  int frame = 0;
  int facing = 0;
  float alpha = 1.0f;
  bool hidden = true;
  int counter = 0;  // frames since the start
};

struct Sweat {
  int x = 0;
  int y = 0;
  int frame = 0;
  int facing = 0;
  bool hidden = true;
  int counter = 0;
};

struct Bubble {
  int x = 0;
  int y = 0;
  bool hidden = true;
  int counter = 0;
};

// The slide-dust, sweat and bubble state, kept by the player code.
struct EffectState {
  SlideDust dust;
  Sweat sweat;
  Bubble bubble;
  int blinkCounter = 0;
};

}  // namespace YMB::Player
