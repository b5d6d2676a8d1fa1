// The common context's answers, each handed to the part that owns the work.
#include "world/faces/ContextFace.h"

#include "app/state/GameState.h"
#include "world/ITask.h"
#include "world/TaskSystemImpl.h"
#include "world/effects/StageEffects.h"
#include "world/events/StageEvents.h"
#include "world/map/WorldMapView.h"

namespace YMB {

// The stage map exists from construction on, so stageMap() can dereference it without a check. The
// world is held by reference and must outlive this object.
ContextFace::ContextFace(TaskSystem::Impl& world)
    : stageMap_(std::make_shared<StageMap::Impl>()), world_(world) {}

void ContextFace::restartStage() {
  // The order matters: the tasks chosen by the restart filter are killed and swept out before
  // startStage fills the world, so old and new tasks do not mix.
  world_.container().killAll(world_, KillFilter::OnRestart);
  world_.container().sweep();
  world_.startStage();
}

// The three requests only raise a flag and return, so a task can ask in the middle of its own
// update, whereas restartStage acts at once.
void ContextFace::requestStageRestart() { world_.requests().stageRestart = true; }
void ContextFace::requestWarpClear() { world_.requests().warpClear = true; }
void ContextFace::requestScrollClear() { world_.requests().scrollClear = true; }

int ContextFace::quakeOffsetX() const { return world_.camera().quakeOffsetX(); }
int ContextFace::quakeOffsetY() const { return world_.camera().quakeOffsetY(); }
bool ContextFace::isScrolling() const { return Camera::isScrolling(); }
bool ContextFace::isScrollStarting() const { return Camera::isScrollStarting(); }
bool ContextFace::isScrollEnding() const { return Camera::isScrollEnding(); }
bool ContextFace::isScrollFinished() const { return world_.camera().isScrollFinished(); }

bool ContextFace::isBossAlive() const {
  // Locking keeps the boss's task alive during the test. With no boss, or one already destroyed,
  // the lock is empty and the answer is false.
  auto boss = State().enemy.bossTask.lock();
  return boss && !boss->isDead();
}

ITask* ContextFace::player() { return world_.playerController().player(); }
// Returns a copy the caller may keep, while playerWeakRef below refers to the controller's own
// pointer and so follows a later change of player.
std::weak_ptr<ITask> ContextFace::playerWeak() { return world_.playerController().playerWeak(); }
const std::weak_ptr<ITask>& ContextFace::playerWeakRef() { return world_.playerController().playerWeak(); }
ITask* ContextFace::demoPlayer() { return world_.playerController().demoFigure(); }

int ContextFace::checkMapRect(ITask* task, int x, int y, int left, int right, int top, int bottom, int callerMark,
                              int flags) {
  return MapCheck::CheckRect(world_, task, x, y, left, right, top, bottom, callerMark, flags);
}

void ContextFace::updateBossCruelTransition() { world_.bossSequence().updateCruelTransition(); }
void ContextFace::updateStageEffects() { Stage::UpdateEffects(world_); }

// The third argument is dropped; the event depends on the code and the cell alone.
void ContextFace::handleMapEventCell(int code, int /*ignored*/, int column, int row) {
  Stage::HandleEventCell(world_, code, column, row);
}

const int* ContextFace::loadStageGraphic(const std::string& path) {
  StageResources* resources = stageMap_->resources();
  // Null means the stage has no resources yet, so callers must check before reading the handle.
  return resources == nullptr ? nullptr : resources->loadStageGraphic(nullptr, path);
}

void ContextFace::spawnMapItemsAround(double x, double y) { world_.spawner().spawnRoomObjects(x, y); }

}  // namespace YMB
