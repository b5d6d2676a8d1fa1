#include "scene/WorldSceneImpl.h"

#include "app/Random.h"

namespace YMB {
namespace {

// Quake offsets fall in -4..4.
constexpr int kQuakeSpan = 9;
constexpr int kQuakeHalf = 4;

int QuakeDraw() { return System::Rand() % kQuakeSpan - kQuakeHalf; }

}  // namespace

WorldSceneImpl::WorldSceneImpl() = default;

void WorldSceneImpl::updateWorldScene(int& result) {
  result = 0;
  StageData& data = world_->stageData();
  // The world's stage effects count the same counter down once more in the
  // update pass: a story scene's quake lasts half its count.
  if (data.quakeCounter > 0) {
    --data.quakeCounter;
    // x takes the first draw, y the second.
    const int x = QuakeDraw();
    const int y = QuakeDraw();
    world_->setQuakeOffsets(x, y);
  } else {
    world_->setQuakeOffsets(0, 0);
  }
  stepWorld();
  SceneRequest& request = world_->sceneRequest();
  if (request.raised) {
    const bool storySuccessor = request.storySuccessor;
    request = SceneRequest{};
    if (storySuccessor) goToNextScene();
  }
}

void WorldSceneImpl::stepWorld() {
  world_->updateTasks();
  world_->postUpdate();
  world_->advanceDisplayState();
}

void WorldSceneImpl::drawWorldTasks() { world_->drawTasks(); }

void WorldSceneImpl::leaveWorldScene() { world_->killAllTasks(); }

}  // namespace YMB
