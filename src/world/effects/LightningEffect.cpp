/*
 * Runs the storm clock that times thunder and bolts, and moves the flash levels that follow them.
 * StepLightning advances the clock and compares it with the frame table TimingOf picks for the
 * current stage and mode. A match places a bolt through Bolt, which also sets the flash to full;
 * other frames fade it, and the result goes to the draw fields as the light.
 */
#include "world/effects/LightningEffect.h"

#include <algorithm>
#include <iterator>

#include "app/sound/Sound.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"
#include "world/TaskSystemImpl.h"
#include "world/effects/StageSounds.h"

namespace YMB::Stage {

namespace {

constexpr char kThunderSound[] = "data/common/sound/thunder.wav";
constexpr int kStageWithTwoClocks = 13;

struct Timing {
  int period;
  int thunder[2];
  int bolts[3];
  int baseLength;
  float volume;
};

Timing TimingOf(const LightningState& lightning) {
  if (State().stage.number != kStageWithTwoClocks) return {1000, {160, 680}, {200, 690, 700}, 96, 1.0f};
  // Outside stage 13 the mode changes just the fade speed, since the return above has already
  // picked the table.
  const float volume = lightning.mode >= 0 ? 0.5f : 1.0f;
  return lightning.mode != 0 ? Timing{400, {160, 350}, {200, 350, 380}, 380, volume}
                             : Timing{800, {160, 570}, {200, 570, 600}, 380, volume};
}

void Bolt(StageDrawFields& fields, LightningState& lightning, int baseLength) {
  LightningBolt& bolt = fields.bolt;
  bolt.column = KitRandom(1);
  bolt.width = KitRandom(15) + 32;
  bolt.height = KitRandom(95) + baseLength;
  bolt.x = KitRandom(639 - bolt.width);
  bolt.y = KitRandom(63);  // the shade
  lightning.flash = 1.0f;
}

}  // namespace

void StepLightning(TaskSystem::Impl& world, LightningState& lightning, int& clock, bool timeRuns) {
  StageDrawFields& fields = world.stageData().drawFields;
  fields.lightning = lightning.on ? 1 : 0;
  if (!lightning.on || !timeRuns) {
    // The flash is held here, not faded, and the clock keeps its place for when the lightning
    // resumes.
    fields.light = lightning.flash;
    return;
  }
  const Timing timing = TimingOf(lightning);
  // The remainder also pulls the clock into range when the period shrinks: 650 under 800 becomes
  // 651 % 400 = 251.
  clock = (clock + 1) % timing.period;
  if (clock == timing.thunder[0] || clock == timing.thunder[1])
    Sound::PlayEffect(-1, &Loaded(kThunderSound), timing.volume);
  if (std::find(std::begin(timing.bolts), std::end(timing.bolts), clock) != std::end(timing.bolts)) {
    Bolt(fields, lightning, timing.baseLength);
  } else {
    lightning.flash = std::max(lightning.flash - (lightning.mode < 0 ? 0.05f : 0.04f), 0.0f);
  }
  fields.light = lightning.flash;
}

void StepFlashes(LightningState& lightning, float& whiteFlash, bool timeRuns) {
  if (lightning.secondFlashOn && lightning.mode >= 0) lightning.secondFlash = std::min(lightning.secondFlash + 0.04f, 1.0f);
  else lightning.secondFlash = std::max(lightning.secondFlash - 0.04f, 0.0f);
  if (timeRuns) whiteFlash = std::max(whiteFlash - 0.05f, 0.0f);
}

}  // namespace YMB::Stage
