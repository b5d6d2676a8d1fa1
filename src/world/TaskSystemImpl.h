#pragma once
// The world object: one object that is the common context ICtx and all seven
// faces, so that every task and script native reaches the same world whatever
// face it holds. The faces' operations are answered by classes of their own
// (src/world/faces/), one per concern, from which the world derives; each
// hands the work to the parts the world owns: the task container (shared),
// the spawner (every creation), the shot registry, the camera (scroll and
// quake), the player controller, the boss sequence and the per-frame
// requests. The stage data and the stage map are the context face's, the
// drawing records the drawing face's.

#include <array>
#include <functional>
#include <map>
#include <memory>

#include "app/draw/WaveRect.h"
#include "app/scene/SceneId.h"
#include "world/StageData.h"
#include "world/map/StageMap.h"
#include "world/TaskContainer.h"
#include "world/TaskSystem.h"
#include "world/boss/BossSequence.h"
#include "world/camera/Camera.h"
#include "world/create/ShotRegistry.h"
#include "world/create/Spawner.h"
#include "world/faces/ContextFace.h"
#include "world/faces/CreationFace.h"
#include "world/faces/DrawFace.h"
#include "world/faces/EffectFace.h"
#include "world/faces/PlayerMoveFace.h"
#include "world/faces/ResourceFace.h"
#include "world/faces/ShotGateFace.h"
#include "world/faces/StageFlowFace.h"
#include "world/faces/TaskQueryFace.h"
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

class TaskSystem::Impl final : public ContextFace,
                               public TaskQueryFace,
                               public CreationFace,
                               public EffectFace,
                               public DrawFace,
                               public PlayerMoveFace,
                               public ShotGateFace,
                               public StageFlowFace,
                               public ResourceFace {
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
  void killAllTasks();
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

  // ---- the parts -------------------------------------------------------
  // The drawing routines the layer tasks made from now on call.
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
  ShotRegistry& shotRegistry() { return shotRegistry_; }

 private:
  void setUpWeaponParameters();

  // Destroyed in reverse: the spawner, the boss sequence, the registry, the
  // player controller's references, then the container with the tasks it
  // alone holds; the faces' own records (the drawing records, the stage data
  // and the stage map) outlive them all.
  std::shared_ptr<TaskContainer> container_;
  PlayerController playerController_{*this};
  ShotRegistry shotRegistry_;
  WorldRequests requests_;
  SceneRequest sceneRequest_;
  Stage::BossSequence bossSequence_{*this};
  Camera camera_;
  Spawner spawner_{*this};
};

}  // namespace YMB
