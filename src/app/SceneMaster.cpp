/*
 * Runs the game's scenes as a stack on which only the top one is updated and drawn. When a scene
 * reports itself finished, it may pop itself or the whole stack and name a successor; update
 * returns -1 once no scene is left.
 */
#include "app/SceneMaster.h"

#include "app/ExecShortCut.h"
#include "app/InterceptException.h"
#include "app/Log.h"

namespace YMB {

SceneMaster::SceneMaster(SceneCreator creator) : impl_(std::make_shared<Impl>(std::move(creator))) {}

SceneMaster::Impl::Impl(SceneCreator creator)
    : game_(std::make_shared<GameMaster::Impl>()), creator_(std::move(creator)) {}

SceneMaster::Impl::~Impl() { popAll(); }

void SceneMaster::Impl::start() {
  auto& shortcut = Debug::ExecShortCut::instance();
  // Set before the first push, because entering a scene hands it the game state.
  game_->playerKind = shortcut.playerKind;
  if (shortcut.startScene != 0) {
    shortcut.execute();
    pushScene(shortcut.startScene);
  } else {
    pushScene(kLogoSceneId);
  }
}

int SceneMaster::Impl::update() {
  if (stack_.empty()) return -1;
  // Held by value: the scene may be popped while its frame is being finished.
  const std::shared_ptr<IScene> scene = stack_.back();
  try {
    int result = 0;
    scene->update(result);
    // A nonzero result from the scene's update skips drawing for this frame.
    if (result == 0) {
      scene->draw();
      scene->postDraw(result);
    }
  } catch (const Exception::InterceptException&) {
    // The rest of the frame is abandoned; the flags already set still count.
  }
  if (!scene->takeFinished()) return 0;
  const int next = scene->nextSceneId();
  if (scene->popSelfRequested()) {
    const bool all = scene->popAllRequested();
    leaveAndPop();
    if (all) popAll();
  }
  // Pushed after the pops, so a scene that did not pop itself stays beneath its successor and is
  // resumed when that one goes.
  if (next != 0) {
    pushScene(next);
    return 0;
  }
  if (stack_.empty()) return -1;
  stack_.back()->resume();
  return 0;
}

void SceneMaster::Impl::pushScene(int id) {
  std::shared_ptr<IScene> scene = createScene(id);
  if (!scene) {
    Log::Info("SceneMaster::Impl::pushScene", "no scene has the id %d\n", id);
    return;
  }
  try {
    // Entered before it is pushed, so a scene whose entry is interrupted never reaches the stack
    // and gets no leave call.
    scene->enter(*game_);
  } catch (const Exception::InterceptException&) {
    return;  // the half-entered scene is released here
  }
  stack_.push_back(std::move(scene));
}

void SceneMaster::Impl::popAll() {
  while (!stack_.empty()) leaveAndPop();
}

std::shared_ptr<IScene> SceneMaster::Impl::createScene(int id) { return creator_ ? creator_(id) : nullptr; }

void SceneMaster::Impl::leaveAndPop() {
  // The scene leaves while still on the stack; the pop then drops the stack's reference.
  stack_.back()->leave();
  stack_.pop_back();
}

}  // namespace YMB
