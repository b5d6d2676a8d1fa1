#pragma once
// The face of enemies: creations, the spawned-enemy cells, pushing and
// steering the player, and the particle helpers enemies fire.

#include "world/ICtx.h"

namespace YMB {

class ICtxEnemy : public virtual ICtx {
 public:
  virtual ITask* createEnemy(const EnemyRequest& request, int priority) = 0;
  // parameter -1 means none.
  virtual ITask* createEnemyScript(const EnemyRequest& request, const moss::Any& argument, int parameter) = 0;
  virtual void requestBossDefeatClear() = 0;
  // True when the cell had not produced an enemy yet.
  virtual bool markEnemySlotSpawned(int cellId) = 0;
  // True when the cell was marked.
  virtual bool releaseEnemySlot(int cellId) = 0;
  // The scene's story successor; answers 1.
  virtual int requestNextScene() = 0;
  // The first registered live shot with c_num >= 0 that the predicate accepts,
  // in ascending key order.
  virtual ITask* findRegisteredShot(TaskPredicate predicate) = 0;
  virtual void movePlayer(double dx, double extraX, bool force) = 0;
  virtual void pushPlayer(double dx, int a, int b, int c) = 0;
  virtual void pushPlayerY(double dy, double second) = 0;
  virtual void cancelPlayerSlide() = 0;
  virtual ITask* createPlayerShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent) = 0;
  virtual ITask* createEffect(const EffectRequest& request) = 0;
  // The two rings of the boss's death burst; 1 when the last particle was made.
  virtual int fireDefeatBurst(ITask& task, int a) = 0;
  virtual void spawnAmbientEffects(int a) = 0;
  virtual void fireHitSpark(ITask& task) = 0;
  virtual void fireDust(ITask& task, bool atFoot, int parameter, int count, const TaskParent& parent) = 0;
  virtual void fireEffectFan(const FanRequest& request) = 0;
  virtual void fireKindDefeatEffect(ITask& task) = 0;
  virtual void fireLandingDust(ITask& task) = 0;
  virtual void spawnFloorDustSweep(int x, int width, Facing side, const TaskParent& parent) = 0;
  virtual void spawnFloorSparkles(int parameter, const TaskParent& parent) = 0;
  virtual void spawnFloorDustSweepWithWalls(int x, int width, Facing side, const TaskParent& parent) = 0;
  virtual ITask* createItem(int kind, Point at, int cellId, bool roomFlag, const TaskParent& parent) = 0;
  virtual void pushPlayerWithSparkles(double speed, int way, const TaskParent& parent) = 0;
  virtual ITask* fireEnemyShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent) = 0;
  // 0 the room under the view; 1..4 the room left, right, above, below.
  virtual void refreshBackground(int direction, bool reload) = 0;
  virtual void recordShotTrail(ITask& source, int layer, int value1, int value2) = 0;
  virtual ITask* firePlayerWeapon(int kind, const TaskParent& parent) = 0;
  virtual ITask* firePlayerShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent) = 0;
  virtual ITask* fireEffects(int kind, Point at, int count, int parameter, const TaskParent& parent) = 0;
  virtual const HandleList& enemyVoiceHandles(const ITask& task) = 0;
};

}  // namespace YMB
