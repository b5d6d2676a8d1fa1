#include "binding/actions/ValueBridge.h"

#include "binding/values/ValueClasses.h"

namespace YMB::Script {

moss::AnyRef NewVector2(double x, double y) { return ScriptValues::MakeVector2({x, y}); }
moss::AnyRef NewVector3(double x, double y, double z) { return ScriptValues::MakeVector3({x, y, z}); }
moss::AnyRef NewSquare(const Square& square) { return ScriptValues::MakeSquare(square); }

bool ReadVector2(const moss::Any& value, Pair& out) {
  const Vector2* held = ScriptValues::AsVector2(value);
  if (held == nullptr) return false;
  out = {held->x, held->y};
  return true;
}

bool ReadVector3(const moss::Any& value, Triple& out) {
  const Vector3* held = ScriptValues::AsVector3(value);
  if (held == nullptr) return false;
  out = {held->x, held->y, held->z};
  return true;
}

bool ReadColor(const moss::Any& value, Rgba& out) {
  const Color* held = ScriptValues::AsColor(value);
  if (held == nullptr) return false;
  out = {held->r, held->g, held->b, held->a};
  return true;
}

bool ReadSquare(const moss::Any& value, Square& out) {
  const Square* held = ScriptValues::AsSquare(value);
  if (held == nullptr) return false;
  out = *held;
  return true;
}

}  // namespace YMB::Script
