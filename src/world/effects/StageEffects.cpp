// The stage-wide effects' frame, in order: quake, effect scroll counters,
// rain, storm, closing spiral, ramp, time limit, sequence, lightning, flash
// floats, glow, sparks, player counters, boss gauge fill. The time limit, the
// sequence and the lightning with its flashes keep their state and their
// step in files of their own.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <span>

#include "app/state/BossPhase.h"
#include "app/state/GameState.h"
#include "app/sound/Sound.h"
#include "enemy/BossState.h"
#include "platform/Kit.h"
#include "world/Scroll.h"
#include "player/ITaskNPC.h"
#include "world/ITask.h"
#include "world/TaskSystemImpl.h"
#include "world/background/ScreenPosition.h"
#include "world/effects/EffectSteps.h"
#include "world/effects/LightningEffect.h"
#include "world/effects/SequenceEffect.h"
#include "world/effects/StageEffects.h"
#include "world/effects/StageSounds.h"
#include "world/effects/TimeLimitEffect.h"
#include "world/WrappingInt.h"

namespace YMB::Stage {
namespace {

constexpr int kCounterWrap = 640;
constexpr float kCounterBModeStep = 12.8f;
constexpr int kWarningEvery = 70;
constexpr int kWarningUntil = 210;
constexpr int kSpiralStart = 300;
constexpr int kGaugeFull = 29;
constexpr int kGaugeFullExtended = 57;
constexpr int kWalkAnimeLimit = 80000;
constexpr int kShotMotionLast = 17;
constexpr int kSlashMotionLast = 19;
constexpr int kLongSlashMotionLast = 23;
constexpr int kLongSlash = 40;
constexpr int kLandingCountLast = 3;
constexpr int kSparkKind = 102;
constexpr char kWarningSound[] = "data/common/sound/warning.wav";
constexpr char kTickSound[] = "data/common/sound/tick.wav";
// Stage 2's boss greets the first character while its gauge fills: the line
// after the two pairs of defeat lines in its voice group.
constexpr int kGreetingStage = 2;
constexpr int kGreetingTick = 10;
constexpr int kGreetingGroup = 2;
constexpr std::size_t kGreetingVoice = 4;

void Wrap640(int& counter, int delta) {
  counter += delta;
  if (counter > kCounterWrap) counter = 0;
  if (counter < 0) counter += kCounterWrap;
}

bool BossAliveWithLife(TaskSystem::Impl& world) {
  // The boss's own life, not the shell's copy of it.
  return world.isBossAlive() && Enemy::OldBossLife() > 0;
}

void ScrollCounters(StageGimmicks& g, StageEffectState& state, bool runs, const StageDrawFields& fields) {
  if (runs && g.scrolls.cloudBand && !g.scrolls.cloudBandStopped) Wrap640(state.counterA, 1);
  if (g.fire.blazeRising.any()) {
    if (runs) state.counterB += 1.0f;
    if (State().stage.gameMode == GameMode::TransitionLeft) state.counterB -= kCounterBModeStep;
    if (State().stage.gameMode == GameMode::TransitionRight) state.counterB += kCounterBModeStep;
  }
  if (runs && g.scrolls.mirrorMoving.any()) state.counterC = state.counterC == INT_MAX ? 0 : state.counterC + 1;
  if (runs && fields.fog != 0) Wrap640(state.counterD, 1);
  if (runs && g.scrolls.fogReversed) {
    state.counterD -= 2;
    if (state.counterD < 0) state.counterD += kCounterWrap;
  }
  Stage::EffectCounters& shown = State().stage.drawValues.effectCounters;
  shown.cloudBand = state.counterA;
  shown.cliffPosition = state.counterB;
  shown.mirror = state.counterC;
  shown.fog = state.counterD;
}

void Spiral(TaskSystem::Impl& world, SpiralState& spiral, StageEffectState& state) {
  int& t = spiral.timeline;
  const bool bothAlive = BossAliveWithLife(world) && State().player.record.life > 0;
  if (t < 0) {
    if (bothAlive) ++t;
  } else if (t < kSpiralStart) {
    if (t < kWarningUntil && t % kWarningEvery == 0) PlayOnce(kWarningSound);
    ++t;
  } else {
    // A step is taken only as the counter counts on: held (a beaten boss, a
    // dead player), it must not close its cell again frame after frame.
    if (bothAlive) {
      SpiralStep(world, t - kSpiralStart);
      ++t;
    }
    if (state.spiralFill >= kSpiralCells) {
      t = -1;
      if (auto* boss = dynamic_cast<ITaskNPC*>(Enemy::CurrentBoss())) boss->c_life = 0;
      State().enemy.currentBoss.life = 0;
      SetBossPhase(BossPhase::Defeated);
      PlayerRecord& record = State().player.record;
      record.life = 0;
      record.hazardImmuneF = false;
      if (record.damageCount > 0) {
        record.damageCount = 0;
        record.knockbackCount = 0;
      }
      spiral.closed = true;
    }
  }
  AdvanceSpiralCells(state);
}

void Ramp(float& ramp) {
  if (State().stage.number == 15) return;
  if (ramp < 0.0f) {
    ramp = 0.02f;
  } else if (ramp > 0.0f) {
    ramp += 0.02f;
    if (ramp >= 1.0f) ramp = 0.0f;
  }
}

void Glow(FireState& fire) {
  if (fire.lit || fire.burning.any())
    for (float& glow : fire.glow) glow = std::min(glow + 0.005f, 1.0f);
}

void Sparks(TaskSystem::Impl& world, const SparkState& sparks, bool runs) {
  const int value = sparks.level;
  if (value == 0 || !runs) return;
  const int frame = world.stageData().worldFrame;
  const int x = Background::StageX(0);
  const int y = Background::StageY(0);
  const auto fire = [&](int parameter) { world.fireEffects(kSparkKind, {x, y}, 1, parameter, {}); };
  if (frame % 2 == 0 && value == 1) fire(100);
  if (frame % 2 == 0 && value == 4) fire(404);
  // A script sets the level to any int: the parameter wraps as its ints do.
  const auto parameter = [&](int n) { return WrapToInt32(std::int64_t{value} * 100 + n); };
  if (frame % 20 == 0) fire(parameter(1));
  if (frame % 30 == 0) fire(parameter(2));
  if (frame % 100 == 0) fire(parameter(3));
}

// The last frame of the shot motion a shot starts; character 1's third ground
// slash holds its pose longest.
int ShotMotionLast(const PlayerRecord& record) {
  if (State().player.kind != PlayerKind::Second) return kShotMotionLast;
  return record.lastSlash == kLongSlash ? kLongSlashMotionLast : kSlashMotionLast;
}

void PlayerCounters() {
  if (State().stage.timeStopped != 0) return;
  PlayerRecord& record = State().player.record;
  if (record.walkAnime > kWalkAnimeLimit) record.walkAnime = 10;
  if (record.shotMotion > 0 && ++record.shotMotion > ShotMotionLast(record)) record.shotMotion = 0;
  // A landing throws ice for its first three frames, not for as long as the player stands.
  if (record.landingCount > 0 && ++record.landingCount > kLandingCountLast) record.landingCount = 0;
}

void Tick() {
  if (State().replay.seekFlag != 0) return;
  int& variable = Loaded(kTickSound);
  if (variable == -1) return;
  KitSetSoundPan(0, variable);
  KitPlaySound(variable, KIT_PLAY_BACK, 1);
}

void BossGaugeFill(StageEffectState& state) {
  EnemyState& enemy = State().enemy;
  if (CurrentBossPhase() != BossPhase::GaugeFill) return;
  if (enemy.bossFillCount == 0) {
    enemy.bossFillCount = 1;
    state.gaugeFillFrames = 0;
    Tick();
    return;
  }
  if (++state.gaugeFillFrames % 3 != 0) return;
  Tick();
  ++enemy.bossFillCount;
  if (enemy.bossFillCount == kGreetingTick && State().stage.number == kGreetingStage &&
      State().player.kind == PlayerKind::First) {
    std::span<int> voices = Sound::VoiceGroup(kGreetingGroup);
    if (kGreetingVoice < voices.size()) Sound::PlayVoice(&voices[kGreetingVoice], kGreetingGroup, -1.0f);
  }
  const int full = State().player.gaugeFlags.extended != 0 ? kGaugeFullExtended : kGaugeFull;
  if (enemy.bossFillCount < full) return;
  Tick();
  enemy.bossFillCount = 0;
  State().stage.gameMode = GameMode::Play;
  SetBossPhase(BossPhase::Battle);
  PlayerRecord& record = State().player.record;
  record.bossEntryF = false;
  record.shotHoldSaveF = false;
  record.hazardImmuneF = false;
  record.shotHeldDuringHitF = false;
}

// The map effects draw the drops from the world's effect tables.
void ShowRain(TaskSystem::Impl& world, const DropField& rain) {
  StageEffectTables& tables = world.effectTables();
  const auto copy = [&](auto& shown, const auto& drops) {
    for (std::size_t n = 0; n < shown.size() && n < drops.size(); ++n) shown[n] = {drops[n].x, drops[n].y};
  };
  copy(tables.drops0, rain.groups[0]);
  copy(tables.drops1, rain.groups[1]);
  copy(tables.drops2, rain.groups[2]);
}

// The strip rows take the storm's first two groups, at whole pixels (a drop
// a huge scroll jump left far off the screen stays far off).
void ShowStorm(TaskSystem::Impl& world, const DropField& storm) {
  StageEffectTables& tables = world.effectTables();
  const auto pixel = [](float value) {
    constexpr float kFar = 1 << 24;
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, -kFar, kFar));
  };
  const auto copy = [&](auto& shown, const auto& drops) {
    for (std::size_t n = 0; n < shown.size() && n < drops.size(); ++n)
      shown[n] = {pixel(drops[n].x), pixel(drops[n].y)};
  };
  copy(tables.stripsSmall, storm.groups[0]);
  copy(tables.stripsLarge, storm.groups[1]);
}

}  // namespace

bool TimeRuns() { return State().stage.timeStopped == 0 || CurrentBossPhase() > BossPhase::None; }

void UpdateEffects(TaskSystem::Impl& world) {
  StageGimmicks& g = world.stageData().gimmicks;
  StageEffectState& state = world.stageData().effectState;
  const bool runs = TimeRuns();
  StageData& data = world.stageData();
  if (data.quakeCounter > 0) {
    --data.quakeCounter;
    data.quake = data.quakeCounter >= 1;
  }
  ScrollCounters(g, state, runs, world.stageData().drawFields);
  // The map effects draw the drops while the rain is here, and the storm's
  // strips (in front of the tasks with the storm-rain picture) while it blows.
  StageDrawFields& fields = world.stageData().drawFields;
  fields.rainDrops = g.rain.here ? 1 : 0;
  fields.rainStrip = g.storm.on ? 1 : 0;
  fields.rainInFront = g.storm.asRain ? 1 : 0;
  if (g.rain.here) {
    StepRain(g.rain, state.rain, runs);
    ShowRain(world, state.rain);
  }
  if (g.storm.on) {
    StepStorm(g.storm, state.storm, runs);
    ShowStorm(world, state.storm);
  }
  if (g.spiral.on) Spiral(world, g.spiral, state);
  Ramp(g.defeat.ramp);
  StepTimeLimit(g.timeLimit, state.timeLimitFrames);
  StepSequence(world, g.sequence, data.quakeCounter);
  StepLightning(world, g.lightning, state.lightningClock, runs);
  StepFlashes(g.lightning, data.drawFields.whiteFlash, runs);
  Glow(g.fire);
  Sparks(world, g.sparks, runs);
  PlayerCounters();
  BossGaugeFill(state);
  if (CurrentBossPhase() == BossPhase::Landing) SetBossPhase(BossPhase::Landed);
}

}  // namespace YMB::Stage
