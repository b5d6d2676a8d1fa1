// Spawned cells, scene requests and the room's background.
#include "world/faces/StageFlowFace.h"

#include "world/TaskSystemImpl.h"
#include "world/background/Background.h"

namespace YMB {

// The mark and release calls pass on the container's bool. Enemy and item cells go through
// separate calls, so marking a cell for one does not use the other's call.
bool StageFlowFace::markEnemySlotSpawned(int cellId) { return world_.container().markEnemyCell(cellId); }
bool StageFlowFace::releaseEnemySlot(int cellId) { return world_.container().releaseEnemyCell(cellId); }
bool StageFlowFace::markItemSlotSpawned(int cellId) { return world_.container().markItemCell(cellId); }
bool StageFlowFace::releaseItemSlot(int cellId) { return world_.container().releaseItemCell(cellId); }

void StageFlowFace::requestBossDefeatClear() { world_.requests().bossDefeatClear = true; }

// Always returns 1; the scene itself is only requested here, not entered.
int StageFlowFace::requestNextScene() {
  world_.sceneRequest() = SceneRequest::ToStorySuccessor();
  return 1;
}

// There is one request slot, so a later request in the same frame replaces an earlier one,
// including that of requestNextScene.
void StageFlowFace::raiseScene(SceneId id) { world_.sceneRequest() = SceneRequest::To(id); }

void StageFlowFace::refreshBackground(int direction, bool reload) {
  Background::SelectForRoom(world_, direction, reload);
}

}  // namespace YMB
