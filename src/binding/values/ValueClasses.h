#pragma once
// The script classes of the value types "Vector2", "Vector3", "Color" and
// "Square": a holder object keeps its value by copy, and every value handed
// to a script is a new holder, so a script never aliases game state.

#include "script/runtime/objects/Base.h"
#include "script/runtime/values/Any.h"
#include "world/ValueTypes.h"

namespace YMB {

template <class Value>
class ValueHolder final : public moss::Base {
 public:
  explicit ValueHolder(const Value& held) : value(held) {}
  Value value;
};

namespace ScriptValues {

moss::AnyRef MakeVector2(const Vector2& value);
moss::AnyRef MakeSquare(const Square& value);

// The held value of an object of that class; null for anything else.
const Vector2* AsVector2(const moss::Any& value);
const Vector3* AsVector3(const moss::Any& value);
const Color* AsColor(const moss::Any& value);
const Square* AsSquare(const moss::Any& value);

// Sets the binders of the four classes (once) and defines them in lib.
void RegisterValueClasses();

}  // namespace ScriptValues

}  // namespace YMB
