/*
 * Converts between the plain structs the actions calculate with and the value objects scripts
 * hold, using ScriptValues in both directions. Readers copy the fields, so the result keeps no tie
 * to the script object.
 */
#include "binding/actions/ValueBridge.h"

#include "binding/values/ValueClasses.h"

// The bridge over the value classes: new objects out, held values in.

namespace YMB::Script {

moss::AnyRef NewVector2(double x, double y) { return ScriptValues::MakeVector2({x, y}); }
moss::AnyRef NewSquare(const Square& square) { return ScriptValues::MakeSquare(square); }

bool ReadVector2(const moss::Any& value, Pair& out) {
  const Vector2* held = ScriptValues::AsVector2(value);
  // Tested before out is touched, so a failed read leaves the caller's earlier contents intact.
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

}  // namespace YMB::Script
