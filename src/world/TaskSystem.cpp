#include "world/TaskSystem.h"

#include "app/draw/Graphic.h"

#include <cstdio>

#include "app/state/GameState.h"
#include "world/Scroll.h"
#include "world/ITask.h"
#include "world/background/Background.h"
#include "world/TaskSystemImpl.h"

namespace YMB {

TaskSystem::TaskSystem() : impl_(std::make_shared<Impl>()) {}
TaskSystem::~TaskSystem() = default;

TaskSystem::Impl::Impl()
    : ContextFace(*this),
      TaskQueryFace(*this),
      CreationFace(*this),
      EffectFace(*this),
      DrawFace(*this),
      PlayerMoveFace(*this),
      ShotGateFace(*this),
      StageFlowFace(*this),
      ResourceFace(*this),
      container_(std::make_shared<TaskContainer>()) {
  char name[16];
  std::snprintf(name, sizeof name, "stage%03d", State().stage.number);
  // The stage's music is named after the stage ("stage009.ogg"); READY
  // plays it on its first frame, before any script of the stage has run, so
  // a script's set_c_sd_bgm_basename only changes it for a restart.
  stageData_.bgmBaseName = name;
}

// The stage load registers pictures into this object's own records (the
// chip sheet, the stage pictures); they go with it.
TaskSystem::Impl::~Impl() {
  Background::ReleaseGraphics(backgroundLayers_);
  Graphic::ReleaseWithin(this, sizeof(*this));
}

ITask* TaskSystem::Impl::add(const std::shared_ptr<ITask>& task) {
  if (!task) return nullptr;
  if (creationWatch) creationWatch(*task);
  task->attach(*this, task);
  // The keys are read now: the first update may have set them.
  container_->insert(task);
  return task.get();
}

void TaskSystem::Impl::updateTasks() { container_->update(*this, State().stage.drawValues.stopWord != 0); }

DrawRule TaskSystem::Impl::drawRule() const {
  DrawRule rule;
  rule.drawAllLayers = State().player.record.overlayFade < 1.0f || stageData_.drawAllLayers;
  rule.frontLayersShown = State().stage.gameMode != GameMode::Ready || State().player.record.modeCount != 0;
  return rule;
}

void TaskSystem::Impl::drawTasks() {
  container_->draw(*this, drawRule());
  container_->drawOverlap(*this);
}

void TaskSystem::Impl::killAllTasks() {
  container_->killAll(*this, KillFilter::All);
  container_->sweep();
}

void TaskSystem::Impl::updateGaugeObstacles() {
  for (float suppress : stageData_.gaugeScanSuppress) {
    if (suppress > 0.0f) {
      gaugeCover_ = GaugeCover{};
      return;
    }
  }
  gaugeCover_ = container_->scanGaugeObstacles(isBossGaugePhase(), Scroll::XInt(),
                                               Scroll::Y());
}

}  // namespace YMB
