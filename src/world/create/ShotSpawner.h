#pragma once
// The shots' creations: enemy shots and player shots, built-in and scripted,
// the weapon's shot and the demo scenes' placement. The scripts' fire natives
// are the world's faces'.

#include "script/runtime/values/Any.h"
#include "world/CreationRequests.h"
#include "world/TaskSystem.h"

namespace YMB {

class ITask;

class ShotSpawner {
 public:
  explicit ShotSpawner(TaskSystem::Impl& world) : world_(world) {}

  // ---- enemy shots ----------------------------------------------------
  ITask* createEnemyShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent);
  ITask* createEnemyShotScript(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument);
  ITask* fireEnemyShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent);
  ITask* addEnemyShotScript(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument);
  ITask* addEnemyShotStatic(int kind, Point at, Facing facing, int priority, const TaskParent& parent);

  // ---- player shots ---------------------------------------------------
  ITask* createPlayerShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent);
  ITask* createPlayerShotScript(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument);
  ITask* firePlayerWeapon(int kind, const TaskParent& parent);
  ITask* firePlayerShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent);
  ITask* fireWeaponForDemo(int kind, Point at, Facing facing);
  ITask* addPlayerShotScript(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument);
  ITask* addPlayerShotStatic(int kind, Point at, Facing facing, int priority, const TaskParent& parent);

 private:
  TaskSystem::Impl& world_;
};

}  // namespace YMB
