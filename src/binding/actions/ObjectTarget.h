/*
 * Adapts a bound script object to the ActionTarget interface, so one set of actions can serve
 * tasks of different types. Calls go straight to the object's task, context and handle lists, and
 * writes change the task itself. Members that a task type may lack are tested at compile time, and
 * a missing one turns the call into a no-op or an empty answer.
 */
#pragma once
// The action target of one kind's script object: the task, context and lists
// the script object holds, and the Movable block and hit box of its task.
// Made on the stack for one native call.

#include <type_traits>

#include "binding/actions/ActionTarget.h"
#include "enemy/EnemyScriptFields.h"

namespace YMB {

template <class Object>
class ObjectTarget final : public ActionTarget {
 public:
  using Task = typename Object::TaskType;

  // Holds a reference without owning it, so the object must outlive this target.
  explicit ObjectTarget(Object& object) : object_(object) {}

  ScriptKind kind() const override { return Object::Traits::kind; }
  // Null here tells an action to stop: the accessors below reach the task without testing usable()
  // again.
  ITaskDrawable* task() override { return object_.usable() ? &object_.boundTaskRef() : nullptr; }
  ICtx* context() override { return object_.usable() ? static_cast<ICtx*>(&object_.context()) : nullptr; }
  bool detached() const override { return object_.disposed; }

  double& exactX() override { return taskRef().c_move_x; }
  double& exactY() override { return taskRef().c_move_y; }
  double& speedX() override { return taskRef().c_vx; }
  double& speedY() override { return taskRef().c_vy; }
  void setFly(bool on) override { taskRef().c_flyF = on; }
  void setWall(bool on) override {
    // For a task type without c_wallF this branch is discarded at compile time, so the call does
    // nothing.
    if constexpr (requires(Task& t) { t.c_wallF = true; }) taskRef().c_wallF = on;
  }
  bool noWay() const override {
    if constexpr (requires(Task& t) { static_cast<bool>(t.c_NoWayF); })
      return static_cast<bool>(object_.boundTaskRef().c_NoWayF);
    return false;
  }
  void setHitRect(int left, int right, int top, int bottom) override {
    if constexpr (requires(Task& t) { t.setHitRect(0, 0, 0, 0); }) taskRef().setHitRect(left, right, top, bottom);
  }
  Square rawHitOffsets() const override {
    if constexpr (requires(Task& t) { t.c_hit_l; t.c_hit_u; t.c_hit_r; t.c_hit_d; }) {
      const Task& t = object_.boundTaskRef();
      // The order is left, top, right, bottom, unlike setHitRect, which takes left, right, top,
      // bottom.
      return {t.c_hit_l, t.c_hit_u, t.c_hit_r, t.c_hit_d};
    }
    return {};
  }

  const HandleList& images() const override { return object_.imageHandles; }
  const HandleList& sounds() const override { return object_.soundHandles; }
  const HandleList& voices() const override { return object_.voiceHandles; }
  void appendImage(HandleRef handle) override { object_.imageHandles.push_back(handle); }

  Enemy::ScriptFields* enemy() override {
    // Null has two causes: a task type with no enemy fields, or an object that is not usable now.
    if constexpr (std::is_base_of_v<Enemy::IScriptFieldsHolder, Task>)
      return object_.usable() ? &static_cast<Enemy::IScriptFieldsHolder&>(object_.boundTaskRef()).enemyFields()
                              : nullptr;
    return nullptr;
  }
  void onLose() override {
    if (object_.usable() && object_.implementation() != nullptr) object_.implementation()->onLose();
  }

 private:
  // Only called by the actions after task() answered a task.
  Task& taskRef() { return object_.boundTaskRef(); }

  Object& object_;
};

}  // namespace YMB
