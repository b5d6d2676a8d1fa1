#pragma once
// The common context's own answers: the faces by kind, the stage data and the
// stage map it keeps, the player's task, restarts and the frame's requests,
// scrolling and quake, the boss's life, the map check and the stage-wide
// effects and events.

#include <memory>
#include <string>

#include "world/StageData.h"
#include "world/faces/WorldFaces.h"
#include "world/map/StageMap.h"

namespace YMB {

class ContextFace : public virtual WorldFaces {
 public:
  explicit ContextFace(TaskSystem::Impl& world);

  ICtxParticle& particleContext() override { return *this; }
  ICtxItem& itemContext() override { return *this; }
  ICtxEnemyShot& enemyShotContext() override { return *this; }
  ICtxEnemy& enemyContext() override { return *this; }
  ICtxPlayerShot& playerShotContext() override { return *this; }
  ICtxPlayer& playerContext() override { return *this; }
  ICtxDraw& drawContext() override { return *this; }

  void restartStage() override;
  void requestStageRestart() override;
  void requestWarpClear() override;
  void requestScrollClear() override;
  int quakeOffsetX() const override;
  int quakeOffsetY() const override;
  bool isScrolling() const override;
  bool isScrollStarting() const override;
  bool isScrollEnding() const override;
  bool isScrollFinished() const override;
  bool isBossAlive() const override;
  StageData& stageData() override { return stageData_; }
  const StageData& stageData() const override { return stageData_; }
  StageMap::Impl& stageMap() override { return *stageMap_; }

  ITask* player() override;
  std::weak_ptr<ITask> playerWeak() override;
  const std::weak_ptr<ITask>& playerWeakRef() override;
  ITask* demoPlayer() override;

  int checkMapRect(ITask* task, int x, int y, int left, int right, int top, int bottom, int callerMark,
                   int flags) override;
  void updateBossCruelTransition() override;
  void updateStageEffects() override;
  void handleMapEventCell(int code, int ignored, int column, int row) override;
  const int* loadStageGraphic(const std::string& path) override;
  void spawnMapItemsAround(double x, double y) override;

 protected:
  // The world's stage frame reads and resets these directly.
  std::shared_ptr<StageMap::Impl> stageMap_;
  StageData stageData_;

 private:
  TaskSystem::Impl& world_;
};

}  // namespace YMB
