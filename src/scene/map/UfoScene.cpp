/*
 * Plays a flight interlude in a demo world. load() resets the player, releases the stage
 * resources, then starts the world and creates the director enemy in it. The stage data's
 * worldFrame is the end signal: update() steps the world, compares worldFrame with kEndCount and
 * finishes to the map scene. The shared flightWrapOffset places the sky in draw().
 */
#include "scene/map/UfoScene.h"

#include <memory>

#include "app/draw/DrawPrimitives.h"
#include "app/draw/ScreenTransition.h"
#include "app/resources/ResourceRegistries.h"
#include "app/sound/Sound.h"
#include "app/state/GameState.h"
#include "world/events/StageEvents.h"

namespace YMB {
namespace {

constexpr int kDirectorPriority = 22;
constexpr int kSkyWidth = 640;

}  // namespace

UfoScene::UfoScene() : SceneBase(std::make_shared<Impl>()) {}

void UfoScene::Impl::load() {
  Sound::StartFade(Sound::kMusicFadeKey, 0.0f, 0.05f);
  // An answer of 1 leaves load() here, before the player is reset or the director created.
  if (Draw::ScreenTransition(Draw::kNoiseOut, *this, 40) == 1) return;
  Stage::ResetPlayerState();
  System::ReleaseStageResources();
  sky_.load("data/common/graphic/map/ufo_bg.bmp");
  shipUp_.load("data/common/graphic/map/ufo_up.bmp");
  shipDown_.load("data/common/graphic/map/ufo_down.bmp");
  ship_.load("data/common/graphic/map/zerla_ufo.bmp");
  engine_.load("data/common/sound/ufo.wav");
  GameState& state = State();
  state.stage.drawValues.scrollX = 0.0;
  state.stage.drawValues.scrollY = 0;
  state.stage.number = 14;
  world_->backgroundLayers().flightWrapOffset = 0;
  state.stage.gameMode = GameMode::Play;
  world_->startDemoWorld();
  world_->createEnemy({.kind = kDirector}, kDirectorPriority);
  world_->stageData().worldFrame = 0;
}

void UfoScene::Impl::update(int& result) {
  result = 0;
  stepWorld();
  StageData& data = world_->stageData();
  // Tested for equality after the step, so a value that jumps past 9 does not end the scene.
  if (data.worldFrame != kEndCount) return;
  State().shell.frameSkipFlag = 0;
  finish(SceneId::MapScene, true, false);
  System::ReleaseStageResources();
  data.worldFrame = 0;
  world_->backgroundLayers().flightWrapOffset = 0;
  result = 1;
}

// The sky wraps: its part from the offset, then its start behind it.
void UfoScene::Impl::draw() {
  int a = world_->backgroundLayers().flightWrapOffset % kSkyWidth;
  // The remainder keeps the sign of the offset: -10 gives -10, which becomes 630.
  if (a < 0) a += kSkyWidth;
  Draw::RectGraph(a, 0, kSkyWidth, 480, 0, 0, sky_.handle(), 0, 0, 0);
  if (a > 0) Draw::RectGraph(0, 0, a, 480, kSkyWidth - a, 0, sky_.handle(), 0, 0, 0);
  drawWorldTasks();
  if (frameCounter == 0) Draw::ScreenTransition(Draw::kNoiseIn, *this, 40);
}

}  // namespace YMB
