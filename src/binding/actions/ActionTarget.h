#pragma once
// What a script action acts on: the task of one script object, seen through
// the few things whose storage differs by kind (the exact position and the
// speeds of the Movable block, the flags, the resource lists). The script
// object of each kind answers it; the action bodies of this folder are plain
// functions over it, so they are tested without a script.
//
// An unbound or disposed object answers no task: every action then gives its
// neutral result and touches nothing.

#include <cstdint>

#include "binding/ScriptKind.h"
#include "world/ITask.h"
#include "world/Int32.h"
#include "world/resources/HandleList.h"

namespace YMB {

class ICtx;

namespace Enemy {
struct ScriptFields;
}

class ActionTarget {
 public:
  virtual ScriptKind kind() const = 0;
  // Null when the script object is unbound or disposed, or its task is gone.
  virtual ITaskDrawable* task() = 0;
  virtual ICtx* context() = 0;
  // The script object has been disposed.
  virtual bool detached() const = 0;

  // The Movable block: the exact position (c_move_x, c_move_y) and the speeds.
  virtual double& exactX() = 0;
  virtual double& exactY() = 0;
  virtual double& speedX() = 0;
  virtual double& speedY() = 0;
  virtual void setFly(bool on) = 0;
  // Drawable kinds have no c_wallF: nothing.
  virtual void setWall(bool on) = 0;
  // c_NoWayF: the hit box is not mirrored by the facing (false for drawable kinds).
  virtual bool noWay() const = 0;
  // NPC kinds: the four hit-box offsets, a negative one counting from the far
  // edge (size + value + 1). Drawable kinds: nothing.
  virtual void setHitRect(int left, int right, int top, int bottom) = 0;
  // The unmirrored offsets {c_hit_l, c_hit_u, c_hit_r, c_hit_d}; zeros for drawable kinds.
  virtual Square rawHitOffsets() const = 0;

  // The script object's lists; the voice list is empty but for enemies.
  virtual const HandleList& images() const = 0;
  virtual const HandleList& sounds() const = 0;
  virtual const HandleList& voices() const = 0;
  virtual void appendImage(HandleRef handle) = 0;

  // The enemy's own fields; null for the other kinds.
  virtual Enemy::ScriptFields* enemy() = 0;
  // The enemy's lose event (a script-driven enemy sends c_on_lose).
  virtual void onLose() = 0;

  bool isNpcKind() const { return kind() != ScriptKind::Particle && kind() != ScriptKind::Bg; }
  // The task as a character (NPC kinds), or null.
  ITaskCharacter* character() {
    ITaskDrawable* t = task();
    return t != nullptr && t->isCharacter() ? static_cast<ITaskCharacter*>(t) : nullptr;
  }

 protected:
  // A target lives on the stack for one native call and is never deleted
  // through this interface.
  ~ActionTarget() = default;
};

namespace Action {

// Int arithmetic of a script: in 64 bits, wrapped to 32 like the script's Int.
inline std::int32_t Wrap(std::int64_t v) { return Int32::Wrap(v); }
// A double truncated toward zero, saturating at the Int range; NaN gives 0.
std::int32_t Truncate(double v);
// A script's double for a field: non-finite gives 0, so later truncations stay defined.
double Finite(double v);

// Writes c_move_x and c_x (c_move_y and c_y) together.
void SetX(ActionTarget& target, double x);
void SetY(ActionTarget& target, double y);

}  // namespace Action

}  // namespace YMB
