#pragma once
// How the actions hand the value types to scripts and read them back: every
// value handed out is a new script object; a value of another class reads as
// nothing (false), so the caller changes nothing.

#include "app/state/Square.h"
#include "script/runtime/values/Any.h"

namespace YMB::Script {

struct Pair {
  double x = 0.0;
  double y = 0.0;
};

struct Triple {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

struct Rgba {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
};

moss::AnyRef NewVector2(double x, double y);
moss::AnyRef NewSquare(const Square& square);

bool ReadVector2(const moss::Any& value, Pair& out);
bool ReadVector3(const moss::Any& value, Triple& out);
bool ReadColor(const moss::Any& value, Rgba& out);

}  // namespace YMB::Script
