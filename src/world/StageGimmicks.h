#pragma once
// The room gimmicks of the stage data record: what the background commands
// switch when the view enters a room, the map events and boss sequences set,
// and the stage-wide effects advance, one record per effect, each declared
// beside the code that advances it. The fog flag lives in the drawing fields
// (StageDrawFields::fog), which the map effects read.

#include "world/background/ParticleFieldStates.h"
#include "world/effects/EffectLayerSwitches.h"
#include "world/effects/FireEffect.h"
#include "world/effects/LightningEffect.h"
#include "world/effects/RoomFlag.h"
#include "world/effects/SequenceEffect.h"
#include "world/effects/SpiralEffect.h"
#include "world/effects/TimeLimitEffect.h"
#include "world/effects/WeatherEffect.h"
#include "world/events/BossDefeatGimmicks.h"
#include "world/events/MapEventSwitches.h"
#include "world/layer/LayerGimmicks.h"

namespace YMB {

// Values codes set and the stage reset restores that nothing else reads.
struct RoomLevels {
  float code199 = 0.0f;
  float code760 = 2.0f;
};

struct StageGimmicks {
  Stage::FixedSetMarks fixedSets;
  Stage::ParticleFieldStates fields;
  Stage::LayerSwitches layers;
  Stage::SubtitleState subtitle;
  Stage::FireState fire;
  Stage::SparkState sparks;
  Stage::RainState rain;
  Stage::StormState storm;
  Stage::SkyState sky;
  Stage::EffectLayerSwitches scrolls;
  Stage::SlideAnchor slide;
  Stage::SpiralState spiral;
  Stage::TimeLimitState timeLimit;  // code 901
  Stage::SequenceState sequence;
  Stage::LightningState lightning;  // with the second and the ignition flash
  Stage::MapEventSwitches mapSwitches;
  Stage::BossDefeatGimmicks defeat;
  Stage::BossRoomFall bossRoomFall;
  RoomLevels levels;
};

// The map events' and boss sequences' own state.
struct StageEventState {
  bool eventSoundOn = false;  // events 210/211
  // Boss 10600 has flown off the top of the screen after its story defeat.
  bool bossFlownOutF = false;
  int touchFrame = -1;  // the world frame whose touch particles were fired
  // Player flags the events raise, read by the player's movement and modes.
  bool eventControlF = false;
  bool flag400 = false;
  bool flag401 = false;
  int slideHold = 0;
};

}  // namespace YMB
