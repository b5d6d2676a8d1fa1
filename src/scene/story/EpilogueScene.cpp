/*
 * Runs the sinking castle as a demo world, stepped once or sixteen times a frame, until
 * controlStop reaches 1. A playback that reaches this scene is stopped in load() instead, and
 * playbackStopped_ makes update() leave before it touches the world. The backdrop is drawn first
 * and the world's tasks over it.
 */
#include "scene/story/EpilogueScene.h"

#include <cmath>
#include <memory>

#include "app/draw/DrawTiles.h"
#include "app/draw/ScreenTransition.h"
#include "app/input/InputButtons.h"
#include "app/replay/ReplayRecorder.h"
#include "app/replay/ReplayState.h"
#include "app/resources/ResourceRegistries.h"
#include "app/state/GameState.h"
#include "world/events/StageEvents.h"

namespace YMB {
namespace {

constexpr int kDirectorPriority = 22;
constexpr int kFastSteps = 16;
constexpr int kBackdropWidth = 688;
constexpr int kBackdropRate = 8;

}  // namespace

// Compares with the free state, so the frame of the press counts as held too.
int EndingStepsThisFrame() { return State().input.buttons[Input::kCancel] != Input::KEY_FREE ? kFastSteps : 1; }

EpilogueScene::EpilogueScene() : SceneBase(std::make_shared<Impl>()) {}

void EpilogueScene::Impl::load() {
  GameState& state = State();
  // Noted before StopPlayback() runs, because update() must still know the answer later.
  playbackStopped_ = state.replay.mode == Replay::kPlayback;
  if (playbackStopped_) {
    Replay::StopPlayback(*this);
    return;
  }
  // Nothing after the last stage is recorded.
  state.replay.activeFlag = 0;
  Stage::ResetPlayerState();
  System::ReleaseStageResources();
  castleBackdrop_.load("data/common/graphic/ed/castle_bg.bmp");
  for (const char* path : {"data/common/graphic/ed/castle.bmp", "data/common/graphic/ed/ruin.bmp",
                           "data/common/graphic/enemy/e12500.bmp"})
    figurePictures_.loadPicture(path);
  blockFall_.load("data/common/sound/block_fall.wav");
  state.stage.drawValues.scrollX = 0.0;
  state.stage.drawValues.scrollY = 0;
  state.stage.number = 18;
  state.stage.gameMode = GameMode::Play;
  state.stage.drawValues.backgroundOrigin = {};
  world_->startDemoWorld();
  // The world draws its chips from the castle picture, so the picture must be loaded and the world
  // started before this line.
  world_->stagePictures().chipSheet = castleBackdrop_.handle();
  state.player.record.controlStop = 0;
  world_->createEnemy({.kind = kDirector}, kDirectorPriority);
}

void EpilogueScene::Impl::update(int& result) {
  // The replay scene is already asked for; an event lock the last stage left
  // raised must not send the playback on into the second epilogue.
  if (playbackStopped_) {
    result = 1;
    return;
  }
  result = 0;
  stepsLastFrame = EndingStepsThisFrame();
  for (int k = 0; k < stepsLastFrame; ++k) stepWorld();
  if (State().player.record.controlStop >= 1) {
    goToNextScene();
    State().shell.frameSkipFlag = 0;
    result = 1;
  }
}

void EpilogueScene::Impl::draw() {
  const Stage::DrawValues& values = State().stage.drawValues;
  // The scroll is cut toward zero before it is subtracted: origin 100 and scroll 30.7 give 70,
  // which keeps the backdrop on whole pixels.
  const int scroll = values.backgroundOrigin.x - static_cast<int>(std::trunc(values.scrollX));
  Draw::DrawWrapScrollX(castleBackdrop_.handle(), kBackdropWidth, values.scrollY, scroll, kBackdropRate, 0, 0, 0);
  drawWorldTasks();
  if (frameCounter == 0) Draw::ScreenTransition(Draw::kFadeFromWhite, *this, 1);
}

void EpilogueScene::Impl::goToNextScene() { finish(SceneId::Epilogue2Scene, true, false); }

}  // namespace YMB
