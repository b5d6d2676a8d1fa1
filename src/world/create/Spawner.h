#pragma once
// The world's spawner: every create, fire and add operation the faces offer,
// the demo scenes' placements and the entry of the map's objects into the
// world. It builds the tasks; the world attaches and indexes them.

#include <memory>

#include "script/runtime/values/Any.h"
#include "world/CreationRequests.h"
#include "world/TaskSystem.h"
#include "world/layer/LayerRoutines.h"

namespace YMB {

class ITask;

class Spawner {
 public:
  explicit Spawner(TaskSystem::Impl& world) : world_(world) {}
  Spawner(const Spawner&) = delete;
  Spawner& operator=(const Spawner&) = delete;

  // ---- the faces' creations ------------------------------------------------
  ITask* createEnemy(const EnemyRequest& request, int priority);
  // parameter kNoParameter means none.
  ITask* createEnemyScript(const EnemyRequest& request, const moss::Any& argument, int parameter);
  ITask* createEnemyShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent);
  ITask* createEnemyShotScript(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument);
  ITask* createPlayerShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent);
  ITask* createPlayerShotScript(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument);
  ITask* createEffect(const EffectRequest& request);
  ITask* createEffectScript(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument);
  ITask* createItem(int kind, Point at, int cellId, bool roomFlag, const TaskParent& parent);
  ITask* createBgScript(int kind, Point at, int cellId, const TaskParent& parent, const moss::Any& argument);
  ITask* createBgScriptAtCell(int kind, MapCell cell);
  ITask* createPlayer(int character);

  // ---- the fire operations -------------------------------------------------
  ITask* fireEnemyOld(int kind, Point at, Facing facing, const TaskParent& parent);
  ITask* fireEnemy(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument);
  ITask* fireShotOld(int kind, Point at, Facing facing, const TaskParent& parent);
  ITask* fireShot(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument);
  ITask* fireWeaponOld(int kind, Point at, Facing facing, const TaskParent& parent);
  ITask* fireWeapon(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument);
  ITask* fireEffectOld(int kind, Point at, Facing facing, const TaskParent& parent, int parameter);
  ITask* fireEffect(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument);
  ITask* fireBg(int kind, Point at, const TaskParent& parent, const moss::Any& argument);
  ITask* fireEnemyWithPriority(int kind, Point at, Facing facing, int priority, const TaskParent& parent);
  ITask* fireEffects(int kind, Point at, int count, int parameter, const TaskParent& parent);
  ITask* fireEnemyShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent);
  ITask* firePlayerWeapon(int kind, const TaskParent& parent);
  ITask* firePlayerShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent);

  // ---- the script and built-in factories -----------------------------------
  ITask* addParticleScript(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument);
  ITask* addEnemyShotScript(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument);
  ITask* addPlayerShotScript(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument);
  ITask* addEnemyShotStatic(int kind, Point at, Facing facing, int priority, const TaskParent& parent);
  ITask* addPlayerShotStatic(int kind, Point at, Facing facing, int priority, const TaskParent& parent);
  // The weapon-get scene's player: drawn by the second pass only, never
  // attached or updated; it becomes the world's player.
  ITask* addPlayerForDisplay(int character);
  // The player figure of the scenes outside stage play.
  ITask* addDemoPlayerEvent();

  // ---- the layer tasks' factories --------------------------------------
  ITask* addMapEffectLongLong();
  ITask* addMapLong();
  ITask* addMapEffectLong();
  ITask* addMapMiddleLong();
  ITask* addMapMiddle();
  ITask* addMapEffectMiddle();
  ITask* addStageChip();
  ITask* addMapEffectChip();
  ITask* addSimpleEffect();
  ITask* addStageChipOver();
  ITask* addShotEffect();
  ITask* addPlayerEffect();
  ITask* addChipAnime();
  ITask* addMapShort();
  ITask* addMapEffectShort();
  ITask* addTalkTask();
  ITask* addAllDark();
  ITask* addGauge();
  ITask* addSubTitle();
  ITask* addFlash();
  ITask* addDemoMapChip();
  ITask* addDemoPlayerEventDefault();

  // The drawing routines the layer tasks made from now on call.
  void setLayerRoutines(std::shared_ptr<ILayerRoutines> routines) { layerRoutines_ = std::move(routines); }

  // ---- the demo scenes' placements -----------------------------------------
  ITask* fireEnemyForDemo(int kind);
  ITask* fireEffectForDemo(int kind, int y, int parameter, int half);
  ITask* fireWeaponForDemo(int kind, Point at, Facing facing);

  // ---- the map's objects ---------------------------------------------------
  // The object layer's cells around the view, then (outside the ready mode,
  // with no transition running) the room's own objects.
  void spawnMapObjects();
  // One object-layer cell's value in either form.
  void spawnEnemyAtCell(int value, MapCell cell);
  void spawnItemAtCell(int value, MapCell cell);
  // The room's own objects around the view's top-left corner, within the
  // room's scroll-stop (and, in a vertical section, fall-cell) bounds.
  void spawnRoomObjects(double viewX, double viewY);

 private:
  template <typename Task, typename... Args>
  ITask* make(const char* what, Args&&... args);

  TaskSystem::Impl& world_;
  std::shared_ptr<ILayerRoutines> layerRoutines_ = MakeLayerRoutines();
};

}  // namespace YMB
