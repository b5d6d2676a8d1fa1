/*
 * Connects the scene stack's calls to the implementation object that holds a scene's state. Most
 * calls pass straight through; the work added here is storing the game state on entry, opening and
 * closing a drawn frame, and bringing images and settings back in line after a graphics change.
 */
#include "app/scene/SceneBase.h"

#include "app/FrameTiming.h"
#include "app/Settings.h"
#include "app/draw/GraphicRestore.h"
#include "app/scene/SceneBaseImpl.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"

namespace YMB {

void SceneBase::resume() { impl_->resume(); }

void SceneBase::enter(GameMaster::Impl& game) {
  // Set before load, so that a scene's loading can already use it.
  impl_->game = &game;
  impl_->load();
  impl_->resume();
}

void SceneBase::leave() { impl_->leave(); }

void SceneBase::update(int& result) { impl_->updateFrame(result); }

void SceneBase::draw() {
  // During fast-forward the frames between two flips draw over each other.
  if (State().shell.frameSkipFlag <= 0 && State().shell.frameTiming.flipCounter == 0) KitClearScreen();
  impl_->draw();
  Draw::EndFrame();
}

void SceneBase::postDraw(int& result) { impl_->postDraw(result); }

// One finish is reported once; the next scene and pop requests stay readable afterwards.
bool SceneBase::takeFinished() {
  const bool finished = impl_->finished;
  impl_->finished = false;
  return finished;
}

SceneId SceneBase::nextSceneId() const { return impl_->nextScene; }

bool SceneBase::popSelfRequested() const { return impl_->popSelf; }

bool SceneBase::popAllRequested() const { return impl_->popAll; }

void SceneBase::onGraphicsRestored() {
  State().shell.frameSkipFlag = 0;
  KitReloadAllImages();
  Draw::RefreshPlayerSheet();
  impl_->onGraphicsRestored();
}

void SceneBase::onScreenModeChanged() {
  KitSetScreenMode(640, 480, State().shell.settings.colour16 == 1 ? 16 : 32, 60);
  impl_->onScreenModeChanged();
  // A window mode of 1 is stored as fullScreen 0, and 0 as 1.
  State().shell.settings.fullScreen = 1 - KitIsWindowMode();
  System::SaveConfig();
}

}  // namespace YMB
