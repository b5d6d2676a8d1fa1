#pragma once
// The world object: one object that is the common context ICtx and all seven
// faces, so that every task and script native reaches the same world whatever
// face it holds. It owns its parts and answers the faces by handing each
// operation to the part that does it: the task container (shared), the stage
// map (shared), the spawner (every creation), the shot registry, the camera
// (scroll and quake), the player controller, the boss sequence, the stage
// data record and the per-frame requests.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/draw/WaveRect.h"
#include "app/scene/SceneId.h"
#include "world/ICtxDraw.h"
#include "world/ICtxEnemy.h"
#include "world/ICtxItem.h"
#include "world/ICtxParticle.h"
#include "world/ICtxPlayer.h"
#include "world/ICtxShot.h"
#include "world/StageData.h"
#include "world/map/StageMap.h"
#include "world/TaskContainer.h"
#include "world/TaskSystem.h"
#include "world/boss/BossSequence.h"
#include "world/camera/Camera.h"
#include "world/create/ShotRegistry.h"
#include "world/create/Spawner.h"
#include "world/player/PlayerController.h"

namespace YMB {

// The scene the world asks the stage-play scene to go to after this frame:
// a scene by its id, or the owning scene's story successor (the scene itself
// knows which one that is).
struct SceneRequest {
  bool raised = false;
  bool storySuccessor = false;
  SceneId sceneId = SceneId::None;

  static SceneRequest To(SceneId id) { return {true, false, id}; }
  static SceneRequest ToStorySuccessor() { return {true, true, SceneId::None}; }
};

// Requests served once a frame after the update pass.
struct WorldRequests {
  bool stageRestart = false;
  bool warpClear = false;
  bool scrollClear = false;
  bool bossDefeatClear = false;
};

class TaskSystem::Impl final : public ICtxDraw,
                               public ICtxEnemy,
                               public ICtxEnemyShot,
                               public ICtxPlayerShot,
                               public ICtxItem,
                               public ICtxParticle,
                               public ICtxPlayer {
 public:
  Impl();
  ~Impl() override;

  // ---- the world's own operations --------------------------------------

  // Attaches the task (its onAttach runs) and puts it into the indexes under
  // the keys it has afterwards. Returns the task.
  ITask* add(const std::shared_ptr<ITask>& task);
  // Tests and fuzz targets watch what is made: each new task as it enters,
  // before its first update has moved it.
  std::function<void(const ITask&)> creationWatch;
  // The update pass; only items while the stop word is set.
  void updateTasks();
  // Both draw passes, with the draw rule of the stage's fade and mode.
  void drawTasks();
  void sweep();
  void killAllTasks();
  void killTasks(KillFilter filter);
  // The gauge-covered flags for this frame's positions.
  void updateGaugeObstacles();

  // ---- stage start and the world frame -------------------------------
  // Resets, 3D light and fog, the seventeen layer tasks and, for character 2,
  // its weapon records from its weapon scripts.
  void setUpStage();
  // Entering the stage-play scene and every restart.
  void startStage();
  // The world of a scene outside stage play: an empty 32 x 16 map.
  void startDemoWorld();
  // Walls the attribute row 8 of the first twenty columns.
  void makeDemoFloor();
  // Steps 1-7 of a frame, in order.
  void runWorldStep();
  void beginFrame();
  void handleEventCells();
  // Each event code (a layer 5-7 value of 1000 and more, / 1000) in the
  // cells around the screen, with its cell.
  void forEachEventCell(FunctionRef<void(int code, int column, int row)> action) const;
  void postUpdate();
  // What the drawing shows but the frame decides, advanced at the step's end
  // for every layer the draw passes would show, whether the frame is drawn or
  // not: the drawing only reads it.
  void advanceDisplayState();
  DrawRule drawRule() const;
  void resetRoom();
  void setUpLayerDrawStates();
  // Gauge obstacles, layer draw states and both draw passes.
  void drawWorld();

  // The drawing routines the layer tasks made from now on call.
  void setLayerRoutines(std::shared_ptr<ILayerRoutines> routines) { spawner_.setLayerRoutines(std::move(routines)); }
  TaskContainer& container() { return *container_; }
  Spawner& spawner() { return spawner_; }
  WorldRequests& requests() { return requests_; }
  SceneRequest& sceneRequest() { return sceneRequest_; }
  void setPlayer(const std::shared_ptr<ITask>& player) { playerController_.setPlayer(player); }
  void setDemoPlayer(const std::shared_ptr<ITask>& figure) { playerController_.setDemoFigure(figure); }
  PlayerController& playerController() { return playerController_; }
  Stage::BossSequence& bossSequence() { return bossSequence_; }
  void setQuakeOffsets(int x, int y) { camera_.setQuakeOffsets(x, y); }
  void setMapScrolled(bool scrolled) { camera_.setMapScrolled(scrolled); }
  Camera& camera() { return camera_; }
  const std::string& stageName() const { return stageName_; }
  Draw::WaveRecord& layerDrawState(int which) { return layerDrawStates_.at(which); }
  // long 0, long 1, middle 0, middle 1, short 0, short 1.
  std::array<bool, 6>& layerDrawFlags() { return layerDrawFlags_; }
  ShotRegistry& shotRegistry() { return shotRegistry_; }

  // ---- ICtx ------------------------------------------------------------
  ICtxParticle& particleContext() override { return *this; }
  ICtxItem& itemContext() override { return *this; }
  ICtxEnemyShot& enemyShotContext() override { return *this; }
  ICtxEnemy& enemyContext() override { return *this; }
  ICtxPlayerShot& playerShotContext() override { return *this; }
  ICtxPlayer& playerContext() override { return *this; }
  ICtx& baseContext() override { return *this; }
  ICtxDraw& drawContext() override { return *this; }
  void restartStage() override;
  int quakeOffsetX() const override { return camera_.quakeOffsetX(); }
  int quakeOffsetY() const override { return camera_.quakeOffsetY(); }
  bool isScrolling() const override { return Camera::isScrolling(); }
  bool isScrollStarting() const override { return Camera::isScrollStarting(); }
  bool isScrollEnding() const override { return Camera::isScrollEnding(); }
  bool isScrollFinished() const override { return camera_.isScrollFinished(); }
  void requestStageRestart() override { requests_.stageRestart = true; }
  void requestWarpClear() override { requests_.warpClear = true; }
  void requestScrollClear() override { requests_.scrollClear = true; }
  bool isBossAlive() const override;
  std::optional<Draw::TaskBox> currentBossBox() const override;
  StageData& stageData() override { return stageData_; }
  const StageData& stageData() const override { return stageData_; }
  ITask* player() override { return playerController_.player(); }
  std::weak_ptr<ITask> playerWeak() override { return playerController_.playerWeak(); }
  const std::weak_ptr<ITask>& playerWeakRef() override { return playerController_.playerWeak(); }
  ITask* demoPlayer() override { return playerController_.demoFigure(); }
  ITask* firstTaskByPriority(int priority) override;
  ITask* firstTaskByLayer(int layer) override;
  int countTasksByPriority(int priority) override;
  int countTasksByLayer(int layer) override;
  ITask* findTask(TaskPredicate predicate, const ITask* self) override;
  ITask* findTaskByPriority(int priority, TaskPredicate predicate, const ITask* self) override;
  ITask* findTaskByLayer(int layer, TaskPredicate predicate, const ITask* self) override;
  ITask* findHitByLayer(int layer, const Square& rect, TaskPredicate predicate, const ITask* self) override;
  void forEachTask(TaskAction action, const ITask* self) override;
  void forEachNonMoveWallTask(TaskAction action, const ITask* self) override;
  void forEachTaskByPriority(int priority, TaskAction action, const ITask* self) override;
  void forEachTaskByLayer(int layer, TaskAction action, const ITask* self) override;
  ITask* fireEnemyOld(int kind, Point at, Facing facing, const TaskParent& parent) override {
    return spawner_.fireEnemyOld(kind, at, facing, parent);
  }
  ITask* fireEnemy(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument) override {
    return spawner_.fireEnemy(kind, at, facing, parent, argument);
  }
  ITask* fireShotOld(int kind, Point at, Facing facing, const TaskParent& parent) override {
    return spawner_.fireShotOld(kind, at, facing, parent);
  }
  ITask* fireShot(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument) override {
    return spawner_.fireShot(kind, at, facing, parent, argument);
  }
  ITask* fireWeaponOld(int kind, Point at, Facing facing, const TaskParent& parent) override {
    return spawner_.fireWeaponOld(kind, at, facing, parent);
  }
  ITask* fireWeapon(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument) override {
    return spawner_.fireWeapon(kind, at, facing, parent, argument);
  }
  ITask* fireEffectOld(int kind, Point at, Facing facing, const TaskParent& parent, int parameter) override {
    return spawner_.fireEffectOld(kind, at, facing, parent, parameter);
  }
  ITask* fireEffect(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument) override {
    return spawner_.fireEffect(kind, at, facing, parent, argument);
  }
  ITask* fireBg(int kind, Point at, const TaskParent& parent, const moss::Any& argument) override {
    return spawner_.fireBg(kind, at, parent, argument);
  }
  bool isInMoveWallWater(const ITask* self, int x, int y, int left, int right, int top, int bottom) override;
  int checkMapRect(ITask* task, int x, int y, int left, int right, int top, int bottom, int callerMark,
                   int flags) override;
  void startBossDefeatEffect() override;
  void updateStageEffects() override;
  void handleMapEventCell(int code, int ignored, int column, int row) override;
  void loadStageGraphic(const std::string& path, int& graph) override;
  void spawnMapItemsAround(double x, double y) override;
  const HandleList& bgImageHandles(const ITask& task) override;
  const HandleList& effectImageHandles(const ITask& task) override;
  const HandleList& weaponImageHandles(const ITask& task) override;
  const HandleList& shotImageHandles(const ITask& task) override;
  const HandleList& enemyImageHandles(const ITask& task) override;
  const HandleList& bgSoundHandles(const ITask& task) override;
  const HandleList& effectSoundHandles(const ITask& task) override;
  const HandleList& weaponSoundHandles(const ITask& task) override;
  const HandleList& shotSoundHandles(const ITask& task) override;
  const HandleList& enemySoundHandles(const ITask& task) override;
  StageMap::Impl& stageMap() override { return *stageMap_; }

  // ---- ICtxDraw --------------------------------------------------------
  ITask* createBgScriptAtCell(int kind, MapCell cell) override { return spawner_.createBgScriptAtCell(kind, cell); }
  ITask* createBgScript(int kind, Point at, int cellId, const TaskParent& parent, const moss::Any& argument) override {
    return spawner_.createBgScript(kind, at, cellId, parent, argument);
  }
  void selectLongLayerState() override { selectLayerState(0); }
  void selectMiddleLayerState() override { selectLayerState(2); }
  void selectShortLayerState() override { selectLayerState(4); }
  void restoreDrawStateFloat() override;
  Draw::WaveRecord& subtitleState() override { return subtitle_; }
  void backgroundScroll(int* x, int* y) override { camera_.backgroundScroll(x, y); }
  bool isLifeGaugeCovered() const override { return gaugeCover_.life; }
  bool isWeaponGaugeCovered() const override { return gaugeCover_.weapon; }
  bool isBossGaugeCovered() const override { return gaugeCover_.boss; }
  bool isBossGaugePhase() const override;
  void recordShotTrail(ITask& source, int layer, int value1, int value2) override;
  ITask* fireEnemyWithPriority(int kind, Point at, Facing facing, int priority, const TaskParent& parent) override {
    return spawner_.fireEnemyWithPriority(kind, at, facing, priority, parent);
  }
  ITask* fireEffects(int kind, Point at, int count, int parameter, const TaskParent& parent) override {
    return spawner_.fireEffects(kind, at, count, parameter, parent);
  }
  void drawMapEffectSurface(int a, int b, int c) override;

  // ---- what the stage drawing routines read ----------------------------
  StageDrawFields& stageFields() override { return stageData_.drawFields; }
  BackgroundLayerRecord& backgroundLayers() override { return backgroundLayers_; }
  StageEffectTables& effectTables() override { return effectTables_; }
  StagePictures& stagePictures() override { return stagePictures_; }
  bool mapLoaded() const override { return stageMap_->memory().valid(); }
  int mapWidth() const override { return stageData_.header.width; }
  int mapHeight() const override { return stageData_.header.height; }
  int chip(Draw::ChipLayer layer, int column, int row) const override;
  bool isOpaqueFrontChip(int column, int row) const override;
  int attribute(int column, int row) const override;
  void setAttribute(int column, int row, int code) override;
  int waterChip(int column, int row) const override;
  Draw::ScrollOffset backgroundScroll() const override { return Camera::backgroundOffset(); }
  // One particle of the kind at a map position, with no parent.
  void fireEffects(int kind, Point at, int parameter) override;
  // The player joins the trails of the tasks on the after-image layer.
  void recordShotTrail(int shiftX, int shiftY) override;

  // ---- ICtxEnemy -------------------------------------------------------
  ITask* createEnemy(const EnemyRequest& request, int priority) override {
    return spawner_.createEnemy(request, priority);
  }
  ITask* createEnemyScript(const EnemyRequest& request, const moss::Any& argument, int parameter) override {
    return spawner_.createEnemyScript(request, argument, parameter);
  }
  void requestBossDefeatClear() override { requests_.bossDefeatClear = true; }
  bool markEnemySlotSpawned(int cellId) override { return container_->markEnemyCell(cellId); }
  bool releaseEnemySlot(int cellId) override { return container_->releaseEnemyCell(cellId); }
  int requestNextScene() override;
  ITask* findRegisteredShot(TaskPredicate predicate) override { return shotRegistry_.findLive(predicate); }
  void spawnEdgeShotField(int direction, int mode, int particleKind) override;
  void movePlayer(double dx, double extraX, bool force) override { playerController_.move(dx, extraX, force); }
  void pushPlayer(double dx, int a, int b, int c) override { playerController_.push(dx, a, b, c); }
  void pushPlayerY(double dy, double second) override { playerController_.pushVertical(dy, second); }
  void cancelPlayerSlide() override { playerController_.cancelSlide(); }
  bool isPlayerNear(const ITask& task, int left, int right, int top, int bottom) override {
    return playerController_.isNear(task, left, right, top, bottom);
  }
  void turnToPlayer(ITask& task) override { playerController_.turnToward(task); }
  ITask* createPlayerShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent) override {
    return spawner_.createPlayerShot(kind, at, facing, priority, parent);
  }
  ITask* createEffect(const EffectRequest& request) override { return spawner_.createEffect(request); }
  int fireDefeatBurst(ITask& task, int a) override;
  void spawnAmbientEffects(int a) override;
  void fireHitSpark(ITask& task) override;
  void fireDust(ITask& task, bool atFoot, int parameter, int count, const TaskParent& parent) override;
  void fireEffectFan(const FanRequest& request) override;
  void fireKindDefeatEffect(ITask& task) override;
  void fireLandingDust(ITask& task) override;
  void spawnFloorDustSweep(int x, int width, Facing side, const TaskParent& parent) override;
  void spawnFloorSparkles(int parameter, const TaskParent& parent) override;
  void spawnFloorDustSweepWithWalls(int x, int width, Facing side, const TaskParent& parent) override;
  ITask* createItem(int kind, Point at, int cellId, bool roomFlag, const TaskParent& parent) override {
    return spawner_.createItem(kind, at, cellId, roomFlag, parent);
  }
  void returnPlayerToStanding() override { playerController_.returnToStanding(); }
  void pushPlayerWithSparkles(double speed, int way, const TaskParent& parent) override {
    playerController_.pushWithSparkles(speed, way, parent);
  }
  ITask* fireEnemyShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent) override {
    return spawner_.fireEnemyShot(kind, at, facing, priority, parent);
  }
  void refreshBackground(int direction, bool reload) override;
  ITask* firePlayerWeapon(int kind, const TaskParent& parent) override {
    return spawner_.firePlayerWeapon(kind, parent);
  }
  ITask* firePlayerShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent) override {
    return spawner_.firePlayerShot(kind, at, facing, priority, parent);
  }
  const HandleList& enemyVoiceHandles(const ITask& task) override;

  // ---- ICtxEnemyShot ---------------------------------------------------
  ITask* createEnemyShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent) override {
    return spawner_.createEnemyShot(kind, at, facing, priority, parent);
  }
  ITask* createEnemyShotScript(int kind, Point at, Facing facing, const TaskParent& parent,
                               const moss::Any& argument) override {
    return spawner_.createEnemyShotScript(kind, at, facing, parent, argument);
  }

  // ---- ICtxPlayerShot --------------------------------------------------
  ITask* createPlayerShotScript(int kind, Point at, Facing facing, const TaskParent& parent,
                                const moss::Any& argument) override {
    return spawner_.createPlayerShotScript(kind, at, facing, parent, argument);
  }
  void registerShot(int key, ITask* shot) override { shotRegistry_.registerShot(key, shot); }
  void unregisterShot(int key, ITask* shot) override { shotRegistry_.unregisterShot(key, shot); }
  void addExclusiveShot() override { shotRegistry_.addExclusiveShot(); }
  void removeExclusiveShot() override { shotRegistry_.removeExclusiveShot(); }
  void addNoChangeShot() override { shotRegistry_.addNoChangeShot(); }
  void removeNoChangeShot() override { shotRegistry_.removeNoChangeShot(); }
  void clearShotClearTasks() override;

  // ---- ICtxItem --------------------------------------------------------
  bool markItemSlotSpawned(int cellId) override { return container_->markItemCell(cellId); }
  bool releaseItemSlot(int cellId) override { return container_->releaseItemCell(cellId); }

  // ---- ICtxParticle ----------------------------------------------------
  ITask* createEffectScript(int kind, Point at, Facing facing, const TaskParent& parent,
                            const moss::Any& argument) override {
    return spawner_.createEffectScript(kind, at, facing, parent, argument);
  }

  // ---- ICtxPlayer ------------------------------------------------------
  ITask* createPlayer(int character) override { return spawner_.createPlayer(character); }
  bool noExclusiveShotAlive() override;
  void onWeaponChanged() override;
  bool noSpecialShotAlive() const override { return shotRegistry_.noSpecialShotAlive(); }
  bool noChargedShotAlive() const override { return shotRegistry_.noChargedShotAlive(); }
  bool canFireWeaponShot() const override { return shotRegistry_.canFireWeaponShot(); }
  void stepScreenScroll() override { playerController_.stepRoomTransition(); }
  void requestGetScene() override { raiseScene(SceneId::GetScene); }
  void requestMapScene() override { raiseScene(SceneId::MapScene); }
  void requestZerlaStartScene() override { raiseScene(SceneId::ZerlaStartScene); }
  void requestClearScene() override { raiseScene(SceneId::ClearScene); }
  void requestEpilogueScene() override { raiseScene(SceneId::EpilogueScene); }
  void requestGameoverScene() override { raiseScene(SceneId::GameoverScene); }
  void requestBattleDrawScene() override { raiseScene(SceneId::BattleDrawScene); }
  void requestSelectScene() override { raiseScene(SceneId::SelectScene); }
  void updateBossEntry(int turnOnly) override { bossSequence_.updateEntry(turnOnly); }
  int findSolidMoveWallAt(int x, int y, int left, int right, int top, int bottom) override;
  void firePlayerBurst(int a) override { playerController_.fireBurst(a); }

 private:
  void raiseScene(SceneId id) { sceneRequest_ = SceneRequest::To(id); }
  void selectLayerState(int firstFlag);
  void setUpWeaponParameters();
  const HandleList& handles(HandleTable table, const ITask& task);

  // Destroyed in reverse: the spawner, the drawing records, the boss
  // sequence, the registry, the stage data, the stage map, the player
  // controller's references, then the container with the tasks it alone holds.
  std::shared_ptr<TaskContainer> container_;
  PlayerController playerController_{*this};
  std::shared_ptr<StageMap::Impl> stageMap_;
  StageData stageData_;
  std::string stageName_;
  ShotRegistry shotRegistry_;
  WorldRequests requests_;
  SceneRequest sceneRequest_;
  Stage::BossSequence bossSequence_{*this};
  Camera camera_;
  GaugeCover gaugeCover_;
  std::array<Draw::WaveRecord, 2> layerDrawStates_;
  std::array<bool, 6> layerDrawFlags_{};
  Draw::WaveRecord subtitle_;
  BackgroundLayerRecord backgroundLayers_;
  StageEffectTables effectTables_;
  StagePictures stagePictures_;
  Spawner spawner_{*this};
};

}  // namespace YMB
