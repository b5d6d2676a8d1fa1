#pragma once
// The particles' and background objects' creations: built-in and scripted
// particles, the demo scenes' placement, and the background objects by
// position or by map cell. The scripts' fire natives are the world's faces'.

#include "script/runtime/values/Any.h"
#include "world/CreationRequests.h"
#include "world/TaskSystem.h"

namespace YMB {

class ITask;

class EffectSpawner {
 public:
  explicit EffectSpawner(TaskSystem::Impl& world) : world_(world) {}

  // ---- particles ------------------------------------------------------
  ITask* createEffect(const EffectRequest& request);
  ITask* createEffectScript(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument);
  ITask* fireEffects(int kind, Point at, int count, int parameter, const TaskParent& parent);
  ITask* fireEffectForDemo(int kind, int y, int parameter, int half);
  ITask* addParticleScript(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument);

  // ---- background objects ----------------------------------------------
  ITask* createBgScript(int kind, Point at, int cellId, const TaskParent& parent, const moss::Any& argument);
  ITask* createBgScriptAtCell(int kind, MapCell cell);

 private:
  TaskSystem::Impl& world_;
};

}  // namespace YMB
