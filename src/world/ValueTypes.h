#pragma once
// The small value types the game and its scripts share: a 2D and a 3D vector
// of doubles and a colour of four floats (the integer rectangle is Square).
// Plain structs, so the world and the player use them without the binding;
// scripts see them as the classes "Vector2", "Vector3" and "Color".

#include "app/state/Square.h"

namespace YMB {

struct Vector2 {
  double x = 0.0;
  double y = 0.0;

  friend bool operator==(const Vector2&, const Vector2&) = default;
};

struct Vector3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  friend bool operator==(const Vector3&, const Vector3&) = default;
};

// Components 0.0 to 1.0 by use; a is the opacity.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace YMB
