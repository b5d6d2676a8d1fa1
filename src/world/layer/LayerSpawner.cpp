// The layer tasks by their classes.
#include "world/layer/LayerSpawner.h"

#include <memory>

#include "world/ITask.h"
#include "world/TaskSystemImpl.h"
#include "world/layer/LayerTasks.h"

namespace YMB {

// Like every method here, this builds its task around the spawner's one shared set of routines and
// hands the shared pointer to the world. The caller gets what add returns, a plain pointer that
// owns nothing.
ITask* LayerSpawner::addMapEffectLongLong() { return world_.add(std::make_shared<MapEffectLongLong>(layerRoutines_)); }
ITask* LayerSpawner::addMapLong() { return world_.add(std::make_shared<MapLong>(layerRoutines_)); }
ITask* LayerSpawner::addMapEffectLong() { return world_.add(std::make_shared<MapEffectLong>(layerRoutines_)); }
ITask* LayerSpawner::addMapMiddleLong() { return world_.add(std::make_shared<MapMiddleLong>(layerRoutines_)); }
ITask* LayerSpawner::addMapMiddle() { return world_.add(std::make_shared<MapMiddle>(layerRoutines_)); }
ITask* LayerSpawner::addMapEffectMiddle() { return world_.add(std::make_shared<MapEffectMiddle>(layerRoutines_)); }
// Shares the stageChips routine with addStageChipOver; the two tasks differ in their draw layer
// and in the pass number they send, 0 here and 1 there.
ITask* LayerSpawner::addStageChip() { return world_.add(std::make_shared<StageChip>(layerRoutines_)); }
ITask* LayerSpawner::addMapEffectChip() { return world_.add(std::make_shared<MapEffectChip>(layerRoutines_)); }
ITask* LayerSpawner::addSimpleEffect() { return world_.add(std::make_shared<SimpleEffect>(layerRoutines_)); }
ITask* LayerSpawner::addStageChipOver() { return world_.add(std::make_shared<StageChipOver>(layerRoutines_)); }
ITask* LayerSpawner::addShotEffect() { return world_.add(std::make_shared<ShotEffect>(layerRoutines_)); }
ITask* LayerSpawner::addPlayerEffect() { return world_.add(std::make_shared<PlayerEffect>(layerRoutines_)); }
ITask* LayerSpawner::addChipAnime() { return world_.add(std::make_shared<ChipAnime>(layerRoutines_)); }
ITask* LayerSpawner::addMapShort() { return world_.add(std::make_shared<MapShort>(layerRoutines_)); }
ITask* LayerSpawner::addMapEffectShort() { return world_.add(std::make_shared<MapEffectShort>(layerRoutines_)); }
// The returned ITask pointer does not show advanceFaces, which TalkTask declares itself, so
// whoever steps the faces needs the task by its own type.
ITask* LayerSpawner::addTalkTask() { return world_.add(std::make_shared<TalkTask>(layerRoutines_)); }
ITask* LayerSpawner::addAllDark() { return world_.add(std::make_shared<AllDark>(layerRoutines_)); }
// The one layer task built with the overlap flag set, because it draws in two passes: draw for
// covered gauges, drawOverlap for the rest.
ITask* LayerSpawner::addGauge() { return world_.add(std::make_shared<Gauge>(layerRoutines_)); }
// This task only draws. Its counter and dissolve move through AdvanceSubTitle, which has to be
// called separately.
ITask* LayerSpawner::addSubTitle() { return world_.add(std::make_shared<SubTitle>(layerRoutines_)); }
ITask* LayerSpawner::addFlash() { return world_.add(std::make_shared<Flash>(layerRoutines_)); }
// This task and the next one derive from DrawEventBase; the others above are BgTask layers.
ITask* LayerSpawner::addDemoMapChip() { return world_.add(std::make_shared<DemoMapChip>(layerRoutines_)); }
ITask* LayerSpawner::addDemoPlayerEventDefault() {
  return world_.add(std::make_shared<DemoPlayerEventDefault>(layerRoutines_));
}

}  // namespace YMB
