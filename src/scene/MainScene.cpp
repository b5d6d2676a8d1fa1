/*
 * Connects the stage world to the scene cycle. load() fills the world or records why it could not,
 * update() steps it and turns its scene requests into finish() calls, and draw() paints it. The
 * stage's loadState is the thread between them: load() leaves it at EntryPending and draw()
 * completes the entry by moving it to Running. Interrupted entry and stage transitions leave
 * through an exception, while the return from the menu reports an interruption through result.
 */
#include "scene/MainScene.h"

#include <cstdint>

#include "app/resources/CommonResources.h"
#include "app/FrameTiming.h"
#include "app/MessageBox.h"
#include "app/ShellMessages.h"
#include "app/state/GameState.h"
#include "app/input/InputButtons.h"
#include "app/scene/InterceptException.h"
#include "app/Random.h"
#include "app/draw/ScreenTransition.h"
#include "app/sound/Sound.h"
#include "platform/Kit.h"
#include "enemy/EnemyScriptFields.h"
#include "player/ITaskNPC.h"
#include "world/ICtxPlayer.h"
#include "world/ITask.h"
#include "world/Scroll.h"

namespace YMB {
namespace {

constexpr int kLaunchStart = 2;
constexpr int kLaunchRising = 1;
constexpr double kLaunchSpeed = 24.0;
constexpr int kQuakeProperty = 45;

// Throwing keeps the caller from going on: load() does not reach startStage(), and draw() does not
// advance loadState.
void Transition(int type, ICtxScene& scene, int speed, Exception::InterceptReason onInterrupt) {
  if (Draw::ScreenTransition(type, scene, speed) == 1) throw Exception::InterceptException(onInterrupt);
}

// An enemy's second hit box in world pixels, mirrored and flipped as its first.
Square SecondHitBox(const Enemy::ScriptFields& fields, const ITaskNPC& npc) {
  const auto& box = npc.sprite;
  Square result{box.x + fields.hit2L, box.y + fields.hit2U, box.x + fields.hit2R, box.y + fields.hit2D};
  if (box.way != 0 && !npc.c_NoWayF) {
    result.x1 = box.x + box.sizeX - fields.hit2R;
    result.x2 = box.x + box.sizeX - fields.hit2L;
  }
  if (box.turnStatus == 2) {
    result.y1 = box.y + box.sizeY - fields.hit2D;
    result.y2 = box.y + box.sizeY - fields.hit2U;
  }
  return result;
}

}  // namespace

MainScene::MainScene() : SceneBase(std::make_shared<Impl>()) {}

MainScene::Impl::Impl() = default;

void MainScene::Impl::load() {
  StageState& stage = State().stage;
  // Only a stage marked NotLoaded is read from its file; with any other state the data already in
  // the world is kept and just startStage() runs.
  if (stage.loadState == StageLoadState::NotLoaded) {
    stage.loadState = StageLoadState::EntryPending;
    StageData& data = world_->stageData();
    StageLoadInputs inputs = CurrentStageLoadInputs(&world_->stagePictures().chipSheet);
    // The chip groups and pictures the scan finds are the ones this world
    // draws: left to the preload's own store, water and the other animated
    // chips would never show.
    inputs.drawTargets = {&world_->stageFields(), &world_->stagePictures(), &world_->backgroundLayers()};
    stageLoadResult_ = world_->stageMap().loadStage(data.header, inputs);
    if (stageLoadResult_ == StageLoadResult::Rejected || stageLoadResult_ == StageLoadResult::NoMemory) {
      // A damaged stage would run as a black screen: the player is told
      // why, and the first frame leaves for the title.
      System::MessageWarn(ShellMessages::kStageNotLoaded, world_->stageMap().loadError().c_str());
      // Puts the mark back so that the next entry tries the file again. Returning here also skips
      // startStage(), and update() sees the stored result.
      stage.loadState = StageLoadState::NotLoaded;
      return;
    }
    stage.drawValues.backgroundOrigin.x = data.header.startX;
    stage.drawValues.backgroundOrigin.y = data.header.startY;
    const bool later = stage.number >= 2;
    // An interruption here ends the entry: the stage does not start.
    Transition(later ? 2 : 0, *this, later ? 40 : 5, Exception::InterceptReason::StageEntryInterrupted);
  }
  world_->startStage();
}

void MainScene::Impl::leave() { world_->killAllTasks(); }

int MainScene::Impl::QuakeOffset(int amplitude) {
  // Amplitude 3 gives a span of 7, so a remainder of 0 to 6 becomes -3 to 3. The 64-bit type keeps
  // 2 * a + 1 from overflowing for large amplitudes, and a negative amplitude gives no offset.
  const std::int64_t a = amplitude == 0 ? 2 : amplitude;
  const std::int64_t span = 2 * a + 1;
  if (span <= 0) return 0;
  return static_cast<int>(System::Rand() % span - a);
}

void MainScene::Impl::shake() {
  StageData& data = world_->stageData();
  // A counter of 0 has run out and becomes -1, since the test below treats only negative values as
  // still. The stage property keeps the shaking on whatever the counter says.
  if (data.quakeCounter == 0) data.quakeCounter = -1;
  if (!data.property(kQuakeProperty) && data.quakeCounter < 0) {
    world_->setQuakeOffsets(0, 0);
    return;
  }
  const int x = QuakeOffset(data.quakeAmplitude);
  const int y = QuakeOffset(data.quakeAmplitude);
  world_->setQuakeOffsets(x, y);
}

void MainScene::Impl::update(int& result) {
  result = 0;
  // Must come before anything that touches the world, which was never started after a failed load.
  if (stageLoadResult_ == StageLoadResult::Rejected || stageLoadResult_ == StageLoadResult::NoMemory) {
    finish(SceneId::TitleScene, true, true);
    result = 1;
    return;
  }
  GameState& state = State();
  shake();

  if (state.stage.loadState == StageLoadState::BackFromMenu) {
    State().shell.frameSkipFlag = 0;
    world_->onWeaponChanged();
    // Set before draw(), which acts on loadState itself. The world is drawn once here so that the
    // transition has a picture to bring in.
    state.stage.loadState = StageLoadState::Running;
    draw();
    if (Draw::ScreenTransition(1, *this, 10) == 1) {
      result = 1;
      return;
    }
    if (state.stage.gameMode != GameMode::FrozenAfterGameOver) Draw::EndFrame();
  }

  PlayerRecord& record = state.player.record;
  if (record.launchState == kLaunchStart) {
    // The launch speed is given once: moving on to kLaunchRising keeps later frames from setting
    // it again. Up is negative, so reversed gravity takes the positive sign.
    record.vy = record.reversedGravityF ? kLaunchSpeed : -kLaunchSpeed;
    record.launchState = kLaunchRising;
  }

  world_->runWorldStep();

  SceneRequest& request = world_->sceneRequest();
  if (request.raised) {
    // Lowered before it is handled, so one request leads to one scene change.
    request.raised = false;
    if (request.storySuccessor) {
      goToNextScene();
    } else {
      finish(request.sceneId, request.sceneId != SceneId::BattleDrawScene, false);
    }
  }

  // Worked out anew each frame after the world step, so a mode change made by that step already
  // counts. The frameCounter test ignores START on the scene's first frame; postDraw() opens the
  // menu.
  menuRequest_ = false;
  if (State().input.buttons[Input::kStart] == Input::KEY_PUSH && !state.stage.menuBlock &&
      state.stage.gameMode == GameMode::Play && frameCounter > 0) {
    menuRequest_ = true;
    State().shell.frameSkipFlag = 0;
  }
}

void MainScene::Impl::draw() {
  GameState& state = State();
  // This also holds back the transitions below, so a pending entry waits for the first frame that
  // is really drawn.
  if (state.stage.gameMode == GameMode::Ready && state.player.record.modeCount == 0) return;
  world_->drawWorld();

  StageState& stage = state.stage;
  const bool later = stage.number >= 2;
  constexpr auto kInterrupted = Exception::InterceptReason::StageTransitionInterrupted;
  if (stage.loadState == StageLoadState::EntryPending) {
    Transition(later ? 3 : 1, *this, later ? 40 : 5, kInterrupted);
    stage.loadState = StageLoadState::Running;
  } else if (stage.loadState == StageLoadState::LeaveRequested) {
    Transition(0, *this, 5, kInterrupted);
    stage.loadState = StageLoadState::Left;
  } else if (stage.loadState == StageLoadState::ReturnRequested) {
    Transition(1, *this, 5, kInterrupted);
    stage.loadState = StageLoadState::Running;
  }

  if (stage.debugView) drawDebugOverlay();
}

void MainScene::Impl::drawDebugOverlay() {
  if (!System::IsFrameDrawn()) return;
  KitSetBlendMode(0, 255);
  const int scrollX = Scroll::XInt();
  const int scrollY = Scroll::Y();
  const KitColor red = KitMakeColor(255, 0, 0);
  const KitColor blue = KitMakeColor(0, 0, 255);
  world_->forEachTask(
      [&](ITask& task) {
        if (!task.isCharacter()) return;
        // The cast is unchecked and relies on isCharacter() having answered true.
        auto& character = static_cast<ITaskCharacter&>(task);
        KitDrawBox(character.hitLeft() + scrollX, character.hitTop() + scrollY, character.hitRight() + scrollX,
                   character.hitBottom() + scrollY, red, 0);
        // Only enemies carry a second hit box.
        if (!task.isEnemy()) return;
        const auto* holder = dynamic_cast<Enemy::IScriptFieldsHolder*>(&task);
        const auto* npc = dynamic_cast<const ITaskNPC*>(&task);
        if (holder == nullptr || npc == nullptr) return;
        const auto& fields = const_cast<Enemy::IScriptFieldsHolder*>(holder)->enemyFields();
        // Four zeros mean that the enemy has no second box.
        if (fields.hit2L == 0 && fields.hit2R == 0 && fields.hit2U == 0 && fields.hit2D == 0) return;
        const Square box = SecondHitBox(fields, *npc);
        KitDrawBox(box.x1 + scrollX, box.y1 + scrollY, box.x2 + scrollX, box.y2 + scrollY, blue, 0);
      },
      nullptr);
}

void MainScene::Impl::postDraw(int& result) {
  result = 0;
  // The mode is tested again because draw() runs between the request and this point.
  if (!menuRequest_ || State().stage.gameMode == GameMode::FrozenAfterGameOver) return;
  Sound::PlayEffect(-1, &State().sound.menuSound, -1.0f);
  finish(SceneId::MenuScene, false, false);
  Draw::ScreenTransition(0, *this, 10);
}

void MainScene::Impl::goToNextScene() { finish(SceneId::EpilogueScene, true, false); }

void MainScene::Impl::resetRoom() { world_->resetRoom(); }

}  // namespace YMB
