// The layer tasks enter the world through these, in the stage set-up's order.
#include <memory>

#include "world/ITask.h"
#include "world/TaskSystemImpl.h"
#include "world/create/Spawner.h"
#include "world/layer/LayerTasks.h"

namespace YMB {

// Each of these functions makes one task, hands its shared pointer to the world and returns what
// add gives back. The raw pointer does not keep the task alive, so a caller must not hold it
// beyond the task's life in the world. All the tasks share the spawner's one routines object.
// TaskSystem::Impl::setUpStage calls the functions from here to addAllDark in this order.
ITask* Spawner::addMapEffectLongLong() { return world_.add(std::make_shared<MapEffectLongLong>(layerRoutines_)); }
ITask* Spawner::addMapLong() { return world_.add(std::make_shared<MapLong>(layerRoutines_)); }
ITask* Spawner::addMapEffectLong() { return world_.add(std::make_shared<MapEffectLong>(layerRoutines_)); }
ITask* Spawner::addMapMiddleLong() { return world_.add(std::make_shared<MapMiddleLong>(layerRoutines_)); }
ITask* Spawner::addMapMiddle() { return world_.add(std::make_shared<MapMiddle>(layerRoutines_)); }
ITask* Spawner::addMapEffectMiddle() { return world_.add(std::make_shared<MapEffectMiddle>(layerRoutines_)); }
ITask* Spawner::addStageChip() { return world_.add(std::make_shared<StageChip>(layerRoutines_)); }
ITask* Spawner::addMapEffectChip() { return world_.add(std::make_shared<MapEffectChip>(layerRoutines_)); }
ITask* Spawner::addSimpleEffect() { return world_.add(std::make_shared<SimpleEffect>(layerRoutines_)); }
ITask* Spawner::addStageChipOver() { return world_.add(std::make_shared<StageChipOver>(layerRoutines_)); }
// ShotEffect is the task class here, not the drawing function of that name in LayerDraw.
ITask* Spawner::addShotEffect() { return world_.add(std::make_shared<ShotEffect>(layerRoutines_)); }
ITask* Spawner::addPlayerEffect() { return world_.add(std::make_shared<PlayerEffect>(layerRoutines_)); }
ITask* Spawner::addChipAnime() { return world_.add(std::make_shared<ChipAnime>(layerRoutines_)); }
ITask* Spawner::addMapShort() { return world_.add(std::make_shared<MapShort>(layerRoutines_)); }
ITask* Spawner::addMapEffectShort() { return world_.add(std::make_shared<MapEffectShort>(layerRoutines_)); }
// advanceDisplayState looks this task up by its type on the talk layer to advance the faces.
ITask* Spawner::addTalkTask() { return world_.add(std::make_shared<TalkTask>(layerRoutines_)); }
ITask* Spawner::addAllDark() { return world_.add(std::make_shared<AllDark>(layerRoutines_)); }
// The gauge, subtitle and flash are added by startStage after the shared set-up, so a demo world
// starts without them.
ITask* Spawner::addGauge() { return world_.add(std::make_shared<Gauge>(layerRoutines_)); }
ITask* Spawner::addSubTitle() { return world_.add(std::make_shared<SubTitle>(layerRoutines_)); }
ITask* Spawner::addFlash() { return world_.add(std::make_shared<Flash>(layerRoutines_)); }
// Neither stage set-up nor the demo world's start adds this task or the next; a scene that wants
// them must ask for them.
ITask* Spawner::addDemoMapChip() { return world_.add(std::make_shared<DemoMapChip>(layerRoutines_)); }
ITask* Spawner::addDemoPlayerEventDefault() {
  return world_.add(std::make_shared<DemoPlayerEventDefault>(layerRoutines_));
}

}  // namespace YMB
