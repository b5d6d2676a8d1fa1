/*
 * Uses two updates: the first does nothing, so that draw() can fade the picture in, and the second
 * readies the stage and goes to the main scene. The stage number is set at load, the wait and the
 * ready mode only on leaving.
 */
#include "scene/story/PrologueScene.h"

#include <memory>

#include "app/draw/DrawPrimitives.h"
#include "app/draw/ScreenTransition.h"
#include "app/resources/ResourceRegistries.h"
#include "app/state/GameState.h"
#include "scene/StageStartWait.h"
#include "world/events/StageEvents.h"

namespace YMB {

PrologueScene::PrologueScene() : SceneBase(std::make_shared<Impl>()) {}

void PrologueScene::Impl::load() {
  if (Draw::ScreenTransition(Draw::kFadeToBlack, *this, 5) == 1) return;
  State().stage.number = 1;
  Stage::ResetPlayerState();
  System::ReleaseStageResources();
  picture_.load("data/common/graphic/op/prologue.bmp");
}

void PrologueScene::Impl::update(int& result) {
  result = 0;
  if (frameCounter == 0) return;
  Scene::SetStageStartWait(Scene::kPrologueWaitMs);
  State().stage.gameMode = GameMode::Ready;
  State().stage.loadState = StageLoadState::NotLoaded;
  // The stage is marked as not loaded just above, so no state claims resources that are released
  // here.
  System::ReleaseStageResources();
  finish(SceneId::MainScene, true, false);
  // The picture was shown once; the stage's first frame follows.
  result = 1;
}

void PrologueScene::Impl::draw() {
  Draw::RectGraph(0, 0, 640, 480, 0, 0, picture_.handle(), 0, 0, 0);
  if (frameCounter == 0) Draw::ScreenTransition(Draw::kFadeFromBlack, *this, 5);
}

}  // namespace YMB
