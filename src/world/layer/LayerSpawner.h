#pragma once
// The layer tasks enter the world through these, in the stage set-up's
// order, each drawing with the routines set here.

#include <memory>

#include "world/TaskSystem.h"
#include "world/layer/LayerRoutines.h"

namespace YMB {

class ITask;

class LayerSpawner {
 public:
  explicit LayerSpawner(TaskSystem::Impl& world) : world_(world) {}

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

 private:
  TaskSystem::Impl& world_;
  std::shared_ptr<ILayerRoutines> layerRoutines_ = MakeLayerRoutines();
};

}  // namespace YMB
