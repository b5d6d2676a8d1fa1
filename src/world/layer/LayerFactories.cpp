// The layer tasks enter the world through these, in the stage set-up's order.
#include <memory>

#include "world/ITask.h"
#include "world/TaskSystemImpl.h"
#include "world/layer/LayerTasks.h"

namespace YMB {

ITask* TaskSystem::Impl::addMapEffectLongLong() { return add(std::make_shared<MapEffectLongLong>(layerRoutines_)); }
ITask* TaskSystem::Impl::addMapLong() { return add(std::make_shared<MapLong>(layerRoutines_)); }
ITask* TaskSystem::Impl::addMapEffectLong() { return add(std::make_shared<MapEffectLong>(layerRoutines_)); }
ITask* TaskSystem::Impl::addMapMiddleLong() { return add(std::make_shared<MapMiddleLong>(layerRoutines_)); }
ITask* TaskSystem::Impl::addMapMiddle() { return add(std::make_shared<MapMiddle>(layerRoutines_)); }
ITask* TaskSystem::Impl::addMapEffectMiddle() { return add(std::make_shared<MapEffectMiddle>(layerRoutines_)); }
ITask* TaskSystem::Impl::addStageChip() { return add(std::make_shared<StageChip>(layerRoutines_)); }
ITask* TaskSystem::Impl::addMapEffectChip() { return add(std::make_shared<MapEffectChip>(layerRoutines_)); }
ITask* TaskSystem::Impl::addSimpleEffect() { return add(std::make_shared<SimpleEffect>(layerRoutines_)); }
ITask* TaskSystem::Impl::addStageChipOver() { return add(std::make_shared<StageChipOver>(layerRoutines_)); }
ITask* TaskSystem::Impl::addShotEffect() { return add(std::make_shared<ShotEffect>(layerRoutines_)); }
ITask* TaskSystem::Impl::addPlayerEffect() { return add(std::make_shared<PlayerEffect>(layerRoutines_)); }
ITask* TaskSystem::Impl::addChipAnime() { return add(std::make_shared<ChipAnime>(layerRoutines_)); }
ITask* TaskSystem::Impl::addMapShort() { return add(std::make_shared<MapShort>(layerRoutines_)); }
ITask* TaskSystem::Impl::addMapEffectShort() { return add(std::make_shared<MapEffectShort>(layerRoutines_)); }
ITask* TaskSystem::Impl::addTalkTask() { return add(std::make_shared<TalkTask>(layerRoutines_)); }
ITask* TaskSystem::Impl::addAllDark() { return add(std::make_shared<AllDark>(layerRoutines_)); }
ITask* TaskSystem::Impl::addGauge() { return add(std::make_shared<Gauge>(layerRoutines_)); }
ITask* TaskSystem::Impl::addSubTitle() { return add(std::make_shared<SubTitle>(layerRoutines_)); }
ITask* TaskSystem::Impl::addFlash() { return add(std::make_shared<Flash>(layerRoutines_)); }
ITask* TaskSystem::Impl::addDemoMapChip() { return add(std::make_shared<DemoMapChip>(layerRoutines_)); }
ITask* TaskSystem::Impl::addDemoPlayerEventDefault() { return add(std::make_shared<DemoPlayerEventDefault>(layerRoutines_)); }

}  // namespace YMB
