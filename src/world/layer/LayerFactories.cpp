// The layer tasks enter the world through these, in the stage set-up's order.
#include <memory>

#include "world/TaskSystemImpl.h"
#include "world/layer/LayerTasks.h"

namespace YMB {

ITask* TaskSystem::Impl::addMapEffectLongLong() { return add(std::make_shared<MapEffectLongLong>()); }
ITask* TaskSystem::Impl::addMapLong() { return add(std::make_shared<MapLong>()); }
ITask* TaskSystem::Impl::addMapEffectLong() { return add(std::make_shared<MapEffectLong>()); }
ITask* TaskSystem::Impl::addMapMiddleLong() { return add(std::make_shared<MapMiddleLong>()); }
ITask* TaskSystem::Impl::addMapMiddle() { return add(std::make_shared<MapMiddle>()); }
ITask* TaskSystem::Impl::addMapEffectMiddle() { return add(std::make_shared<MapEffectMiddle>()); }
ITask* TaskSystem::Impl::addStageChip() { return add(std::make_shared<StageChip>()); }
ITask* TaskSystem::Impl::addMapEffectChip() { return add(std::make_shared<MapEffectChip>()); }
ITask* TaskSystem::Impl::addSimpleEffect() { return add(std::make_shared<SimpleEffect>()); }
ITask* TaskSystem::Impl::addStageChipOver() { return add(std::make_shared<StageChipOver>()); }
ITask* TaskSystem::Impl::addShotEffect() { return add(std::make_shared<ShotEffect>()); }
ITask* TaskSystem::Impl::addPlayerEffect() { return add(std::make_shared<PlayerEffect>()); }
ITask* TaskSystem::Impl::addChipAnime() { return add(std::make_shared<ChipAnime>()); }
ITask* TaskSystem::Impl::addMapShort() { return add(std::make_shared<MapShort>()); }
ITask* TaskSystem::Impl::addMapEffectShort() { return add(std::make_shared<MapEffectShort>()); }
ITask* TaskSystem::Impl::addTalkTask() { return add(std::make_shared<TalkTask>()); }
ITask* TaskSystem::Impl::addAllDark() { return add(std::make_shared<AllDark>()); }
ITask* TaskSystem::Impl::addGauge() { return add(std::make_shared<Gauge>()); }
ITask* TaskSystem::Impl::addSubTitle() { return add(std::make_shared<SubTitle>()); }
ITask* TaskSystem::Impl::addFlash() { return add(std::make_shared<Flash>()); }
ITask* TaskSystem::Impl::addDemoMapChip() { return add(std::make_shared<DemoMapChip>()); }
ITask* TaskSystem::Impl::addDemoPlayerEventDefault() { return add(std::make_shared<DemoPlayerEventDefault>()); }

}  // namespace YMB
