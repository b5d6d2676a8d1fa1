#pragma once
// The faces of shots: enemy shots and player shots share the empty ICtxShot.

#include "world/ICtx.h"

namespace YMB {

class ICtxShot : public virtual ICtx {};

class ICtxEnemyShot : public virtual ICtxShot {
 public:
  virtual ITask* createEnemyShot(int kind, int way, int x, int y, int priority, const TaskParent& parent) = 0;
  virtual ITask* createEnemyShotScript(int kind, int x, int y, int way, const TaskParent& parent,
                                       const moss::Any& argument) = 0;
  virtual ITask* fireEffects(int kind, const TaskParent& parent, int count, int x, int y, int parameter) = 0;
  virtual void spawnAmbientEffects(int a) = 0;
  virtual void fireEffectFan(int kind, int index, int arcType, int a, int b, int c) = 0;
  virtual void pushPlayer(double dx, int a, int b, int c) = 0;
};

class ICtxPlayerShot : public virtual ICtxShot {
 public:
  virtual ITask* createPlayerShot(int kind, int way, int x, int y, int priority, const TaskParent& parent) = 0;
  virtual ITask* createPlayerShotScript(int kind, int x, int y, int way, const TaskParent& parent,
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
  virtual ITask* createEnemy(int kind, int way, int cellId, int x, int y, bool roomFlag, int priority,
                             const TaskParent& parent) = 0;
  virtual ITask* fireEffects(int kind, const TaskParent& parent, int count, int x, int y, int parameter) = 0;
};

}  // namespace YMB
