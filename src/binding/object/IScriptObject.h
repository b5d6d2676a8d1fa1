#pragma once
// The script object of a scripted task, as every kind shares it: the Moss
// object a task's script instance is built around and the only way a script
// reaches its task. ScriptObject<Task, Impl, Face> adds the typed task,
// implementation and context; this base keeps what is alike for all five
// kinds: the fifteen callback slots, the resource handle lists, the bound and
// disposed states.
//
// Adding a native to every kind: write `R Fn(Object& self, P... args)` in
// src/binding/actions/ and add one Binding::DefineAction(klass, "c_name", &Fn)
// line to that group's define function (see binding/object/ObjectNatives.h);
// the adapter refuses unbound or disposed objects with the neutral value of R.
// Adding a property row: one line in the kind's table (see
// binding/properties/PropertyTable.h), e.g.
//   Int<Object>("c_life", +[](Task& t) -> int& { return t.c_life; })

#include <array>

#include "script/runtime/objects/Base.h"
#include "script/runtime/values/Any.h"
#include "world/resources/HandleList.h"

namespace YMB {

class ITask;

// The callback slots in their order: the order the binder defines them in.
enum class CallbackSlot : int {
  State = 0,
  Dispose,
  SetUp,
  TearDown,
  OnCruel,
  OnWin,
  OnLose,
  OnWeak,
  OnDead,
  OnDeadEffectEnd,
  OnStartScroll,
  OnEndScroll,
  DrawState,
  OnHitted,
  OnWeaponParamInitialized,
};
inline constexpr int kCallbackSlotCount = 15;

namespace ScriptObjects {
// "c_state", "c_dispose", ... in slot order.
const char* CallbackName(CallbackSlot slot);
// A slot counts as set when it holds a String of one character or more.
bool IsCallbackSet(const moss::Any& value);
}  // namespace ScriptObjects

class IScriptObject : public moss::Base {
 public:
  IScriptObject();
  ~IScriptObject() override;

  // The bound task; throws Exception::InvalidStateException once disposed.
  virtual ITask* task();

  // Bound to a task that has not been disposed: what a native needs before
  // it reaches the task, the context or the lists.
  bool usable() const { return bound_ && !disposed; }
  bool bound() const { return bound_; }

  const moss::AnyRef& callback(CallbackSlot slot) const { return callbacks_[static_cast<int>(slot)]; }
  void setCallback(CallbackSlot slot, const moss::Any& value) { callbacks_[static_cast<int>(slot)] = value; }

  void visit_members(int delta) override;

  HandleList imageHandles;
  HandleList soundHandles;
  HandleList voiceHandles;  // enemies only
  bool disposed = false;

 protected:
  virtual ITask* boundTask() const = 0;
  bool bound_ = false;

 private:
  std::array<moss::AnyRef, kCallbackSlotCount> callbacks_;
};

namespace ScriptObjects {
// Names the common class of the five kinds; called before any kind's class is made.
void RegisterBaseClass();
}  // namespace ScriptObjects

}  // namespace YMB
