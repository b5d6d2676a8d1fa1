#pragma once
// The stage's flow through the faces: the map cells that placed an enemy or
// an item, the scenes the stage asks for after the frame, the boss defeat's
// clear and the background of a room.

#include "app/scene/SceneId.h"
#include "world/faces/WorldFaces.h"

namespace YMB {

class StageFlowFace : public virtual WorldFaces {
 public:
  explicit StageFlowFace(TaskSystem::Impl& world) : world_(world) {}

  bool markEnemySlotSpawned(int cellId) override;
  bool releaseEnemySlot(int cellId) override;
  bool markItemSlotSpawned(int cellId) override;
  bool releaseItemSlot(int cellId) override;

  void requestBossDefeatClear() override;
  int requestNextScene() override;
  void requestGetScene() override { raiseScene(SceneId::GetScene); }
  void requestMapScene() override { raiseScene(SceneId::MapScene); }
  void requestZerlaStartScene() override { raiseScene(SceneId::ZerlaStartScene); }
  void requestClearScene() override { raiseScene(SceneId::ClearScene); }
  void requestEpilogueScene() override { raiseScene(SceneId::EpilogueScene); }
  void requestGameoverScene() override { raiseScene(SceneId::GameoverScene); }
  void requestBattleDrawScene() override { raiseScene(SceneId::BattleDrawScene); }
  void requestSelectScene() override { raiseScene(SceneId::SelectScene); }

  void refreshBackground(int direction, bool reload) override;

 private:
  void raiseScene(SceneId id);

  TaskSystem::Impl& world_;
};

}  // namespace YMB
