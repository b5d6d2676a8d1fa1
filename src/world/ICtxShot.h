#pragma once
// The faces of shots: enemy shots and player shots share the empty ICtxShot.

#include "world/ICtx.h"

namespace YMB {

class ICtxShot : public virtual ICtx {};

class ICtxEnemyShot : public virtual ICtxShot {
 public:
  virtual ITask* createEnemyShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent) = 0;
  virtual ITask* createEnemyShotScript(int kind, Point at, Facing facing, const TaskParent& parent,
                                       const moss::Any& argument) = 0;
  virtual ITask* fireEffects(int kind, Point at, int count, int parameter, const TaskParent& parent) = 0;
  virtual void spawnAmbientEffects(int a) = 0;
  virtual void fireEffectFan(const FanRequest& request) = 0;
  virtual void pushPlayer(double dx, int a, int b, int c) = 0;
};

class ICtxPlayerShot : public virtual ICtxShot {
 public:
  virtual ITask* createPlayerShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent) = 0;
  virtual ITask* createPlayerShotScript(int kind, Point at, Facing facing, const TaskParent& parent,
                                        const moss::Any& argument) = 0;
  // A shot may be registered under several keys; the registry does not own it.
  virtual void registerShot(int key, ITask* shot) = 0;
  virtual void unregisterShot(int key, ITask* shot) = 0;
  virtual void addExclusiveShot() = 0;
  virtual void removeExclusiveShot() = 0;
  virtual void addNoChangeShot() = 0;
  virtual void removeNoChangeShot() = 0;
  // Kills every task a shot clear removes and sweeps (after the walk that runs, if any).
  virtual void clearShotClearTasks() = 0;
  virtual ITask* createEnemy(const EnemyRequest& request, int priority) = 0;
  virtual ITask* fireEffects(int kind, Point at, int count, int parameter, const TaskParent& parent) = 0;
};

}  // namespace YMB
