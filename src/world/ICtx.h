#pragma once
// The context operations through which tasks and script natives act on the
// stage world. ICtx is the common base; every kind of task fetches the face of
// its kind from it. One world object (TaskSystem::Impl) implements them all,
// so an operation that several faces declare is one operation.

#include <memory>
#include <string>
#include <vector>

#include "app/state/Square.h"
#include "script/runtime/values/Any.h"
#include "world/CreationRequests.h"
#include "world/FunctionRef.h"
#include "world/map/StageMap.h"
#include "world/resources/HandleList.h"

namespace YMB {

class ITask;
class ICtxDraw;
class ICtxEnemy;
class ICtxEnemyShot;
class ICtxItem;
class ICtxParticle;
class ICtxPlayer;
class ICtxPlayerShot;
struct StageData;

// A predicate over candidate tasks; it captures whatever else it needs.
using TaskPredicate = FunctionRef<bool(ITask&)>;
using TaskAction = FunctionRef<void(ITask&)>;

class ICtx {
 public:
  virtual ~ICtx() = default;

  virtual ICtxParticle& particleContext() = 0;
  virtual ICtxItem& itemContext() = 0;
  virtual ICtxEnemyShot& enemyShotContext() = 0;
  virtual ICtxEnemy& enemyContext() = 0;
  virtual ICtxPlayerShot& playerShotContext() = 0;
  virtual ICtxPlayer& playerContext() = 0;
  virtual ICtxDraw& drawContext() = 0;

  // Kills what a restart removes, sweeps, and starts the stage again.
  virtual void restartStage() = 0;
  virtual int quakeOffsetX() const = 0;
  virtual int quakeOffsetY() const = 0;
  // A room transition runs (game modes 7 to 10).
  virtual bool isScrolling() const = 0;
  virtual bool isScrollStarting() const = 0;
  virtual bool isScrollEnding() const = 0;
  // The background moved the map in this frame.
  virtual bool isScrollFinished() const = 0;
  virtual void requestStageRestart() = 0;
  virtual void requestWarpClear() = 0;
  virtual void requestScrollClear() = 0;
  virtual bool isBossAlive() const = 0;
  virtual StageData& stageData() = 0;
  virtual const StageData& stageData() const = 0;

  virtual ITask* player() = 0;
  virtual std::weak_ptr<ITask> playerWeak() = 0;
  // The reference creations take as their parent argument.
  virtual const std::weak_ptr<ITask>& playerWeakRef() = 0;
  virtual ITask* demoPlayer() = 0;

  // Queries skip dead tasks; the find and for-each forms also skip self.
  // The update and wall-free indexes are walked from the highest priority
  // down, the draw index from the lowest layer up.
  virtual ITask* firstTaskByPriority(int priority) = 0;
  virtual ITask* firstTaskByLayer(int layer) = 0;
  virtual int countTasksByPriority(int priority) = 0;
  virtual int countTasksByLayer(int layer) = 0;
  virtual ITask* findTaskByPriority(int priority, TaskPredicate predicate, const ITask* self) = 0;
  virtual ITask* findTaskByLayer(int layer, TaskPredicate predicate, const ITask* self) = 0;
  // As findTaskByLayer, but only a drawable task whose hit rectangle
  // overlaps `rect` is put to the predicate. Shots search whole layers for
  // hits every frame and most candidates lie far off: the walk tests the
  // rectangle itself, without a call through the predicate.
  virtual ITask* findHitByLayer(int layer, const Square& rect, TaskPredicate predicate, const ITask* self) = 0;
  virtual void forEachTask(TaskAction action, const ITask* self) = 0;
  virtual void forEachNonMoveWallTask(TaskAction action, const ITask* self) = 0;
  virtual void forEachTaskByPriority(int priority, TaskAction action, const ITask* self) = 0;
  virtual void forEachTaskByLayer(int layer, TaskAction action, const ITask* self) = 0;

  // What the scripts' fire natives call; each answers the new task or null.
  virtual ITask* fireEnemyOld(int kind, Point at, Facing facing, const TaskParent& parent) = 0;
  virtual ITask* fireEnemy(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument) = 0;
  virtual ITask* fireShotOld(int kind, Point at, Facing facing, const TaskParent& parent) = 0;
  virtual ITask* fireShot(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument) = 0;
  virtual ITask* fireWeaponOld(int kind, Point at, Facing facing, const TaskParent& parent) = 0;
  virtual ITask* fireWeapon(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument) = 0;
  virtual ITask* fireEffectOld(int kind, Point at, Facing facing, const TaskParent& parent, int parameter) = 0;
  virtual ITask* fireEffect(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument) = 0;
  virtual ITask* fireBg(int kind, Point at, const TaskParent& parent, const moss::Any& argument) = 0;

  // Whether a moving water wall covers {x + left, y + top, x + right, y + bottom}.
  virtual bool isInMoveWallWater(const ITask* self, int x, int y, int left, int right, int top, int bottom) = 0;
  // The map's answer for the rectangle {x + left .. x + right, y + top .. y + bottom}
  // (moving walls included); the caller mark is not used.
  virtual int checkMapRect(ITask* task, int x, int y, int left, int right, int top, int bottom, int callerMark,
                           int flags) = 0;
  virtual void updateBossCruelTransition() = 0;
  virtual void updateStageEffects() = 0;
  virtual void handleMapEventCell(int code, int ignored, int column, int row) = 0;
  // c_load_image: the stage graphic of a path, loaded once a stage into a
  // variable the stage map keeps (the stage's variant first); null before a
  // stage is loaded.
  virtual const int* loadStageGraphic(const std::string& path) = 0;
  virtual void spawnMapItemsAround(double x, double y) = 0;

  // The handles the stage's resource scripts registered for the task's kind.
  virtual const HandleList& bgImageHandles(const ITask& task) = 0;
  virtual const HandleList& effectImageHandles(const ITask& task) = 0;
  virtual const HandleList& weaponImageHandles(const ITask& task) = 0;
  virtual const HandleList& shotImageHandles(const ITask& task) = 0;
  virtual const HandleList& enemyImageHandles(const ITask& task) = 0;
  virtual const HandleList& bgSoundHandles(const ITask& task) = 0;
  virtual const HandleList& effectSoundHandles(const ITask& task) = 0;
  virtual const HandleList& weaponSoundHandles(const ITask& task) = 0;
  virtual const HandleList& shotSoundHandles(const ITask& task) = 0;
  virtual const HandleList& enemySoundHandles(const ITask& task) = 0;

  virtual StageMap::Impl& stageMap() = 0;
};

}  // namespace YMB
