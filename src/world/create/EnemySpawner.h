#pragma once
// The enemies' creations: built-in and scripted, at a priority, and the demo
// scenes' placement. The scripts' fire natives are the world's faces'.

#include "script/runtime/values/Any.h"
#include "world/CreationRequests.h"
#include "world/TaskSystem.h"

namespace YMB {

class ITask;

class EnemySpawner {
 public:
  explicit EnemySpawner(TaskSystem::Impl& world) : world_(world) {}

  ITask* createEnemy(const EnemyRequest& request, int priority);
  // parameter kNoParameter means none.
  ITask* createEnemyScript(const EnemyRequest& request, const moss::Any& argument, int parameter);
  ITask* fireEnemyWithPriority(int kind, Point at, Facing facing, int priority, const TaskParent& parent);
  ITask* fireEnemyForDemo(int kind);

 private:
  TaskSystem::Impl& world_;
};

}  // namespace YMB
