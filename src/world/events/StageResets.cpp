// The resets of a new stage, a new game, a restart and the stage effects.
#include "app/state/GameState.h"
#include "player/weapon/WeaponRecords.h"
#include "world/ITask.h"
#include "world/TaskSystemImpl.h"
#include "world/effects/StageEffects.h"
#include "world/events/StageEvents.h"

namespace YMB::Stage {
namespace {

constexpr double kFullEnergy = 28.0;
constexpr int kStageRefillingOnlyWeapon0 = 14;
constexpr int kNewGameStageState = 2;

}  // namespace

void ResetPlayerState() {
  GameState& state = State();
  PlayerRecord& record = state.player.record;
  // The group reset comes first, so the start values below stand over whatever it writes to the
  // same record.
  ResetGroup<Player::StageState>(record);
  record.y = 32.0;
  record.vy = 18.0;
  record.way = 1;
  record.moveState = Player::MoveState::Airborne;
  record.width = 96;
  record.height = 96;
  record.inJumpF = false;
  record.overlayFade = 0.0f;
  record.overlayFadeActiveF = false;
  record.overlayFadeInF = false;
  state.player.currentWeapon = 0;
  state.player.effectState.blinkCounter = 0;
  state.player.roomTransitionLock = 0;
  state.stage.shutterLock = false;

  Stage::DrawValues& draw = state.stage.drawValues;
  draw.scrollX = -32.0;
  draw.scrollY = -192;
  // Copied from the value just set, so the first frame sees no scroll movement.
  draw.previousScrollX = draw.scrollX;
  draw.backgroundOrigin = {};
  draw.transitionPosition = 0;
  draw.stopWord = 0;
  // A hatch passage of the last stage must not keep this stage's hatches open.
  draw.shutter = Stage::ShutterState{};
  state.stage.transition = Stage::ScrollTransition{};

  state.enemy.bossBattleStep = 0;
  // A restart ends any talk; the next one opens its window afresh.
  state.talk.id = -1;
  state.talk.active = false;
  state.talk.pageRendered = false;
  state.talk.windowVisible = false;
  state.talk.windowState = Talk::WindowState::Idle;
  state.stage.timeStopped = 0;
  state.player.effectState.dust.hidden = true;
  state.player.effectState.sweat.hidden = true;
  state.player.effectState.bubble.hidden = true;

  for (int weapon = 0; weapon < Player::kWeaponCount; ++weapon) {
    // Up to stage 13 every weapon is refilled. From 14 on, the others carry their remaining energy
    // from stage to stage, so the stage number must already be the new one when this runs.
    if (state.stage.number >= kStageRefillingOnlyWeapon0 && weapon != 0) continue;
    state.player.weaponRecords[static_cast<std::size_t>(weapon)].energy = kFullEnergy;
  }
}

// The table depends on the player kind, which has to be chosen before this call.
void ResetWeapons() { Weapons::ResetForNewGame(State().player.kind); }

// Leaves the player record and the weapon records alone; a new game needs ResetWeapons and
// ResetPlayerState as well.
void ResetGameState() {
  GameState& state = State();
  Stage::GameProgress& progress = state.stage.progress;
  // Each stage's saved energies start full, so reading them back before anything was saved cannot
  // empty a weapon.
  for (auto& stage : progress.savedEnergy) stage.fill(kFullEnergy);
  progress.stageStates.fill(kNewGameStageState);
  for (auto& table : progress.stageTables) table.fill(0);
  progress.values.fill(0);
  state.player.lives = 2;
  state.player.lifeTanks = 0;
  state.player.stageStartMark = false;
  state.shell.progressFlags = Progress::Flags{};
  state.player.currentWeapon = 0;
  state.stage.number = 0;
  // Set together with number 0, so a stage still loaded from the last game does not pass for the
  // current one.
  state.stage.loadState = StageLoadState::NotLoaded;
  state.replay.seekFlag = 0;
  // A replay being played keeps the stage records it was loaded with.
  if (state.replay.mode != Replay::kPlayback) {
    state.replay.stageCount = 0;
    state.replay.header.stageCount = 0;
    state.replay.header.stages = {};
  }
}

void ResetForRestart(TaskSystem::Impl& world) {
  GameState& state = State();
  PlayerRecord& record = state.player.record;
  record.x = 0.0;
  record.y = 0.0;
  record.way = 1;
  record.vx = 0.0;
  record.vy = 18.0;
  record.walkAnime = 0;
  record.modeCount = 0;
  // Must be above 0: the gravity flip of the map events, for one, ignores a player without life.
  record.life = 1;
  record.moveState = Player::MoveState::Airborne;
  state.stage.gameMode = GameMode::Ready;
  state.stage.drawValues.scrollX = 0.0;
  state.stage.drawValues.scrollY = 0;
  world.stageData().events.slideHold = 0;
  // The third kind gets weapon 0 refilled even on a restart; this function leaves the other
  // energies as they were.
  if (state.player.kind == PlayerKind::Third) state.player.weaponRecords[0].energy = kFullEnergy;
  // Comes last because it starts the stage at once, and the stage must find the record, mode and
  // scroll already reset.
  world.restartStage();
}

void ResetStageEffects(TaskSystem::Impl& world) {
  StageData& data = world.stageData();
  // Whole records are replaced, so a member added later is reset through its own default. The rain
  // and storm switches live here and their drop fields in effectState; both go together, or a
  // switch could stay on over an empty field.
  data.gimmicks = StageGimmicks{};
  data.events = StageEventState{};
  world.bossSequence().reset();
  data.effectState = StageEffectState{};
  data.quakeCounter = 0;
  data.quake = false;
  // The draw fields are cleared one by one, so a new field that must not outlast a stage needs its
  // own line here.
  data.drawFields.fog = 0;
  data.drawFields.whiteAlpha = 0.0f;
  data.drawFields.whiteFlash = 0.0f;
  data.drawFields.allWhiteAlpha = 0.0f;
  data.drawFields.darkAlpha = 0.0f;
  data.drawFields.light = 0.0f;
  data.drawFields.lightning = 0;
  data.drawFields.stageCount = 0;
  // The touch particles compare events.touchFrame with this counter to fire once per frame, so
  // both restart in this function.
  data.worldFrame = 0;
  world.backgroundLayers().longOffset = LongLayerOffset{};
  State().stage.drawValues.effectCounters = Stage::EffectCounters{};
  State().enemy.bossFillCount = 0;
  State().sound.voiceBlocked = 0;
}

}  // namespace YMB::Stage
