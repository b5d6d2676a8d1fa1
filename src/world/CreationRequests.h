#pragma once
// What the world's creation calls take. Every call names its values in one
// order: the kind first, then where, then the facing, then the rest; a call
// that needs more than five values takes one of these requests, filled by
// field name.

#include <memory>
#include <optional>

#include "app/draw/Placement.h"

namespace YMB {

class ITask;

// The task a new one belongs to; empty for none.
using TaskParent = std::weak_ptr<ITask>;

// A creation that did not come from a map cell.
inline constexpr int kNoCell = -1;
// A particle or scripted enemy made without a parameter.
inline constexpr int kNoParameter = -1;

// An enemy placed by the map, a script or another task.
struct EnemyRequest {
  int kind = 0;
  Point at{};
  Facing facing = Facing::Left;
  int cellId = kNoCell;   // the map cell it came from
  bool roomFlag = false;  // placed by the room, not by the object layer's scan
  TaskParent parent{};
};

// A built-in particle.
struct EffectRequest {
  int kind = 0;
  Point at{};
  int parameter = kNoParameter;
  int half = 0;  // which half of a batch it belongs to
  int priority = 0;
  TaskParent parent{};
};

// One step of a fan of particles on an arc around a task.
struct FanRequest {
  int kind = 0;
  ITask* around = nullptr;
  std::optional<Facing> facing{};  // none: the facing of the task it surrounds
  int step = 0;
  int arcType = 0;  // 0 to 3
  TaskParent parent{};
};

}  // namespace YMB
