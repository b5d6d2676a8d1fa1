// The stage world's life: set-up, stage start and demo world, the per-frame
// world step with its requests, room reset and the world's part of drawing.
#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "app/state/BossPhase.h"
#include "app/state/GameState.h"
#include "app/input/InputButtons.h"
#include "app/stagedraw/ShutterCells.h"
#include "enemy/BossState.h"
#include "platform/Kit.h"
#include "player/PlayerRoutines.h"
#include "player/shot/ShotServices.h"
#include "world/Scroll.h"
#include "world/background/Background.h"
#include "world/events/StageEvents.h"
#include "world/ITask.h"
#include "world/TaskSystemImpl.h"
#include "world/frame/LayerDrawStates.h"
#include "world/frame/WeaponParameters.h"

namespace YMB {
namespace {

constexpr PlayerKind kCharacterWithWeaponScripts = PlayerKind::Third;
constexpr int kDemoMapWidth = 32;
constexpr int kDemoMapHeight = 16;
constexpr int kDemoFloorRow = 8;
constexpr int kDemoFloorColumns = 20;
constexpr int kWallAttribute = 1;
constexpr int kGiantBossKind = 10400;
// Buttons 0 to 9 are forced free while the stop word is set; those from 10 on still reach the
// game.
constexpr int kButtonsStoppedByStopWord = 10;  // all but OK and CANCEL

// Counts up and starts again at 0 where an int would overflow.
void CountUp(int& counter) { counter = counter == INT_MAX ? 0 : counter + 1; }

}  // namespace

// Shared by startStage and startDemoWorld. It adds the layer tasks both need; the gauge, subtitle
// and flash are added by startStage alone.
void TaskSystem::Impl::setUpStage() {
  Stage::ScrollTransition& transition = State().stage.transition;
  transition.frame = 0;
  transition.step = 0.0;
  transition.startScrollX = 0.0;
  transition.startScrollY = 0;

  KitSetLightDirection(0.0f, 0.0f, 10.0f);
  KitSetFogEnable(1);
  KitSetFogColor(255, 255, 255);
  KitSetFogRange(15000.0f, 30000.0f);

  // The layers show nothing until the start room's commands are read. What
  // else they hold stays: the long layer's extra frames the stage load
  // read, and the numbers of the pictures last met entering by each edge,
  // which a restart evens out once the start room is read again.
  Background::ReleaseGraphics(backgroundLayers_);
  for (BackgroundLayer* layer : {&backgroundLayers_.longLayer, &backgroundLayers_.middleLayer, &backgroundLayers_.shortLayer})
    layer->id = 0;
  layerDrawFlags_.fill(false);

  spawner_.addMapEffectLongLong();
  spawner_.addMapLong();
  spawner_.addMapEffectLong();
  spawner_.addMapMiddleLong();
  spawner_.addMapMiddle();
  spawner_.addMapEffectMiddle();
  spawner_.addStageChip();
  spawner_.addMapEffectChip();
  spawner_.addSimpleEffect();
  spawner_.addStageChipOver();
  spawner_.addShotEffect();
  spawner_.addPlayerEffect();
  spawner_.addChipAnime();
  spawner_.addMapShort();
  spawner_.addMapEffectShort();
  spawner_.addTalkTask();
  spawner_.addAllDark();

  if (State().player.kind == kCharacterWithWeaponScripts) setUpWeaponParameters();
}

void TaskSystem::Impl::setUpWeaponParameters() {
  for (int weapon = 0; weapon < Player::kWeaponCount; ++weapon) {
    ITask* shot = fireWeapon(weapon, {0, 0}, Facing::Left, playerWeakRef(), World::WeaponParameterRequest(weapon));
    // A weapon that yields no shot is skipped, so its record keeps what it held.
    if (shot == nullptr) continue;
    World::FillWeaponRecord(weapon, Shot::WeaponParameters(*this, *shot),
                            State().player.weaponRecords[static_cast<std::size_t>(weapon)]);
  }
}

// The stage tasks are made first, then the state left by an earlier stage is cleared, and the
// player is created only after Player::ResetForStage has run. The mode is set to Ready last.
void TaskSystem::Impl::startStage() {
  setUpStage();
  spawner_.addGauge();
  spawner_.addSubTitle();
  spawner_.addFlash();

  GameState& state = State();
  stageData_.gaugeScanSuppress[0] = 0.0f;
  stageData_.gaugeScanSuppress[1] = 0.0f;
  stageData_.properties[12] = 1;
  stageData_.properties[54] = 0;
  stageData_.properties[55] = 0;
  stageData_.properties[64] = 0;
  stageData_.setVerticalSection(false);
  state.player.record.overlayFade = 0.0f;
  state.talk.id = -1;
  state.talk.active = false;
  state.stage.timeStopped = 0;
  state.enemy.bossBattleStep = 0;
  // The boss is held by a weak reference that beginFrame and setUpLayerDrawStates lock; after this
  // reset both find no boss.
  state.enemy.bossTask.reset();
  state.enemy.currentBoss = Enemy::BossView{};
  state.enemy.shotRemovalRangeFactor = 0;

  // The command decoder's reset: an empty command of the room in view.
  Background::ApplyCommand(*this, -1, Background::kHere, Background::Layer::Long, false);
  Player::ResetForStage(*this);
  Stage::ResetStageEffects(*this);
  createPlayer(ToInt(state.player.kind));
  state.stage.gameMode = GameMode::Ready;
}

void TaskSystem::Impl::startDemoWorld() {
  GameState& state = State();
  Player::ResetForStage(*this);
  Stage::ResetStageEffects(*this);
  state.player.record.vx = 0.0;
  state.player.record.vx = 0.0;
  state.player.record.vy = 0.0;
  state.stage.gameMode = GameMode::EntryFall;
  stageData_.worldFrame = 0;
  state.stage.drawValues.scrollX = 0.0;
  state.stage.drawValues.scrollY = 0;
  Background::ComputeLayerRates(backgroundLayers_, 0);
  stageData_.header.width = kDemoMapWidth;
  stageData_.header.height = kDemoMapHeight;
  // Rows come before columns in this call: 16 rows of 32. The header above takes the same size,
  // since forEachEventCell and makeDemoFloor bound their loops by it.
  stageMap_->memory().allocateMapMemory(kDemoMapHeight, kDemoMapWidth);
  stageMap_->memory().clear();
  setUpStage();
  // A world that shows no stage starts its layers afresh: each scene sets up
  // the pictures and rates it shows.
  Background::ReleaseGraphics(backgroundLayers_);
  backgroundLayers_ = BackgroundLayerRecord{};
}

// Lays wall cells along row 8 from column 0 to 19, or to the map's right edge if that comes first.
// The map must already be allocated and its header sized, as startDemoWorld does; a map of eight
// rows or fewer gets no floor.
void TaskSystem::Impl::makeDemoFloor() {
  if (stageData_.header.height <= kDemoFloorRow) return;
  for (int column = 0; column < kDemoFloorColumns && column < stageData_.header.width; ++column)
    stageMap_->setAttribute(stageData_.header, column, kDemoFloorRow, kWallAttribute);
}

// Advances the world by one frame. Input is masked before the player controller runs, new objects
// and event cells come before the task update, and the requests are carried out after it. The
// display state goes last, so it works on the tasks that remain. A set stop word holds back
// spawning and event cells, but the tasks still update.
void TaskSystem::Impl::runWorldStep() {
  beginFrame();
  GameState& state = State();
  state.stage.menuBlock = false;
  if (state.stage.drawValues.stopWord != 0)
    for (int button = 0; button < kButtonsStoppedByStopWord; ++button) State().input.buttons[static_cast<std::size_t>(button)] = Input::KEY_FREE;
  playerController_.run();
  if (state.stage.drawValues.stopWord == 0) {
    // Both shutter modes hold back new map objects, yet the event cells are still handled.
    if (state.stage.gameMode != GameMode::ShutterPassage && state.stage.gameMode != GameMode::ShutterUp)
      spawner_.spawnMapObjects();
    handleEventCells();
  }
  updateTasks();
  // Runs after the tasks so that the view follows this frame's boss; setUpLayerDrawStates reads
  // its life values when drawing.
  Enemy::RefreshBossView();
  // Copied once the tasks have run, so the next step can compare its own value with the one they
  // left here.
  state.player.record.previousStopControlF = state.player.record.stopControlF;
  camera_.setMapScrolled(false);
  postUpdate();
  // The doors in view and the hatch passage belong to the frame, drawn or not.
  Stage::UpdateShutterCells(*this);
  advanceDisplayState();
}

void TaskSystem::Impl::beginFrame() {
  GameState& state = State();
  Stage::DrawValues& draw = state.stage.drawValues;
  // Saved before anything in this step can move the scroll.
  draw.previousScrollX = draw.scrollX;
  CountUp(stageData_.worldFrame);

  // The world frame above counts even while time is stopped; the animation counters do not. The
  // exception is a boss phase above None with a living boss that ignores the time stop. A boss
  // that no longer exists locks to null and leaves them halted.
  bool advance = state.stage.timeStopped == 0;
  if (!advance && CurrentBossPhase() > BossPhase::None) {
    auto boss = state.enemy.bossTask.lock();
    advance = boss && !boss->isDead() && boss->ignoresTimeStop();
  }
  if (!advance) return;
  CountUp(draw.animationCounter);
  if (stageData_.property(67)) ++draw.slowAnimationCounter;
}

// Carries out the clears requested during the step, after the task update rather than in the
// middle of it. Each flag is dropped before its work starts, so the same request raised again by
// that work is kept for the next step instead of being lost.
void TaskSystem::Impl::postUpdate() {
  if (requests_.scrollClear) {
    requests_.scrollClear = false;
    container_->killAll(*this, KillFilter::OnScroll);
  }
  if (requests_.warpClear) {
    requests_.warpClear = false;
    container_->killAll(*this, KillFilter::OnWarp);
  }
  if (requests_.bossDefeatClear) {
    requests_.bossDefeatClear = false;
    container_->killAll(*this, KillFilter::OnBossDefeat);
  }
  if (requests_.stageRestart) {
    requests_.stageRestart = false;
    Stage::ResetForRestart(*this);
    // A restart ends the step here, without the sweep below.
    return;
  }
  container_->sweep();
}

// Calls the action for each event value in a window of 20 by 15 cells around the view. The scroll
// is negative as the view moves right or down: at scrollX -320 the columns run from 8 to 27, and
// at scrollY -64 the rows run from 1 to 15. A cell can fire once for each of the three command
// layers.
void TaskSystem::Impl::forEachEventCell(FunctionRef<void(int code, int column, int row)> action) const {
  constexpr MapLayer kEventLayers[] = {MapLayer::LongCommand, MapLayer::MiddleCommand, MapLayer::ShortCommand};
  const double scrollX = Scroll::X();
  const int scrollY = Scroll::Y();
  // Every frame visits these 300 cells: the bounds (as contains() has them)
  // and the layers' blocks are read once, not through calls for each cell,
  // and again after an action, which might change the map.
  const StageMapMemory& memory = stageMap_->memory();
  int columns = 0;
  int rows = 0;
  std::array<const std::int32_t*, std::size(kEventLayers)> layers{};
  const auto readMap = [&] {
    // The smaller of the header's and the memory's size keeps every index inside the block.
    // Without valid memory both bounds are 0, so no layer pointer is read.
    columns = memory.valid() ? std::min(stageData_.header.width, memory.columns()) : 0;
    rows = memory.valid() ? std::min(stageData_.header.height, memory.rows()) : 0;
    for (std::size_t k = 0; k < layers.size(); ++k) layers[k] = memory.layerData(static_cast<int>(kEventLayers[k]));
  };
  readMap();
  for (int i = 0; i < 20; ++i) {
    const int column = static_cast<int>(-scrollX / 32 + i - 2);
    for (int j = 0; j < 15; ++j) {
      const int row = j - scrollY / 32 - 1;
      // The bounds are tested again for each layer, because an action on the previous one may have
      // replaced or shrunk the map.
      for (std::size_t k = 0; k < layers.size() && column >= 0 && row >= 0 && column < columns && row < rows; ++k) {
        // The row stride is the memory's own width, which can be larger than the clipped column
        // count.
        const int value = layers[k][static_cast<std::size_t>(row) * static_cast<std::size_t>(memory.columns()) +
                                    static_cast<std::size_t>(column)];
        // The thousands are the event code: 12345 calls the action with 12. Smaller and negative
        // values are no events.
        if (value < 1000) continue;
        action(value / 1000, column, row);
        readMap();
      }
    }
  }
}

void TaskSystem::Impl::handleEventCells() {
  forEachEventCell([this](int code, int column, int row) { Stage::HandleEventCell(*this, code, column, row); });
}

void TaskSystem::Impl::resetRoom() {
  requestWarpClear();
  // The clear is done right here, so the request must not stay set: postUpdate would otherwise
  // repeat it on the objects spawned below.
  requests_.warpClear = false;
  container_->killAll(*this, KillFilter::OnWarp);
  container_->sweep();
  stageData_.setVerticalSection(false);
  // Spawning waits until the old room's tasks are killed and swept, or the warp clear would reach
  // the new ones too.
  spawner_.spawnMapObjects();
  handleEventCells();
  refreshBackground(0, true);
  refreshBackground(0, false);
}

void TaskSystem::Impl::setUpLayerDrawStates() {
  bool bossWave = false;
  if (auto boss = State().enemy.bossTask.lock(); boss && !boss->isDead() && boss->c_num == kGiantBossKind) {
    const Enemy::BossView& view = State().enemy.currentBoss;
    // With a cruelLife of 100, a life of 100 or 1 ripples the layer, while 101 or 0 does not.
    bossWave = view.life > 0 && view.life <= view.cruelLife;
  }
  // Starts from the stored records, because words that no property names must carry over from the
  // last drawn frame.
  World::LayerDrawStates states{layerDrawStates_, layerDrawFlags_};
  World::SetUpLayerDrawStates(stageData_.properties, stageData_.longLayerWaves, bossWave, states);
  layerDrawStates_ = states.records;
  layerDrawFlags_ = states.flags;
}

// The wave records and flags must be ready before drawTasks, since the layer tasks draw with them.
void TaskSystem::Impl::drawWorld() {
  updateGaugeObstacles();
  setUpLayerDrawStates();
  drawTasks();
}

}  // namespace YMB
