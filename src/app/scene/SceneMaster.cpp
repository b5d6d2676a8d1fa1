// One frame, in order (App::run's loop calls SceneMaster::Impl::update once per
// frame; the steps below run inside the top scene's update, draw and postDraw):
//  1. messages: the kit's window messages; a quit request ends the loop;
//  2. timing and pacing: the frame counter, the time since the previous frame,
//     whether this frame is drawn (draw frequency), a pending pacing mode;
//  3. sound: the per-frame fade step;
//  4. input: the buttons (recorded to or played from the replay); a replay that
//     ends here abandons the frame;
//  5. hot keys: the system keys (screen mode, pacing, screenshot, ESC); ESC
//     abandons the frame;
//  6. scene update: the scene's own step; a result other than 0 skips 7-9;
//  7. pause: the PAUSE button pushes the pause scene where the scene allows it;
//  8. draw: clear the screen, the scene's drawing;
//  9. end of frame: status overlay, waiting for the frame's deadline, the flip;
//     then the scene's post step;
// 10. scene changes: the finished scene's pop, push or return to the one below.
// An Exception::InterceptException thrown in 4-9 abandons the rest of the frame
// only; step 10 still honours the flags the scene already set.
#include "app/scene/SceneMaster.h"

#include "app/ExecShortCut.h"
#include "app/Log.h"
#include "app/scene/InterceptException.h"

namespace YMB {

SceneMaster::SceneMaster(SceneCreator creator) : impl_(std::make_shared<Impl>(std::move(creator))) {}

SceneMaster::Impl::Impl(SceneCreator creator)
    : game_(std::make_shared<GameMaster::Impl>()), creator_(std::move(creator)) {}

SceneMaster::Impl::~Impl() { popAll(); }

void SceneMaster::Impl::start() {
  auto& shortcut = Debug::ExecShortCut::instance();
  game_->chosenKind = shortcut.startKind;
  if (shortcut.startScene != SceneId::None) {
    shortcut.execute();
    pushScene(shortcut.startScene);
  } else {
    pushScene(SceneId::LogoScene);
  }
}

int SceneMaster::Impl::update() {
  if (stack_.empty()) return -1;
  // Held by value: the scene may be popped while its frame is being finished.
  const std::shared_ptr<IScene> scene = stack_.back();
  try {
    int result = 0;
    scene->update(result);
    if (result == 0) {
      scene->draw();
      scene->postDraw(result);
    }
  } catch (const Exception::InterceptException&) {
    // The rest of the frame is abandoned; the flags already set still count.
  }
  if (!scene->takeFinished()) return 0;
  const SceneId next = scene->nextSceneId();
  if (scene->popSelfRequested()) {
    const bool all = scene->popAllRequested();
    leaveAndPop();
    if (all) popAll();
  }
  if (next != SceneId::None) {
    pushScene(next);
    return 0;
  }
  if (stack_.empty()) return -1;
  stack_.back()->resume();
  return 0;
}

void SceneMaster::Impl::pushScene(SceneId id) {
  std::shared_ptr<IScene> scene = createScene(id);
  if (!scene) {
    Log::Info("SceneMaster::Impl::pushScene", "no scene has the id %d\n", ToInt(id));
    return;
  }
  try {
    scene->enter(*game_);
  } catch (const Exception::InterceptException&) {
    return;  // the half-entered scene is released here
  }
  stack_.push_back(std::move(scene));
}

void SceneMaster::Impl::popAll() {
  while (!stack_.empty()) leaveAndPop();
}

std::shared_ptr<IScene> SceneMaster::Impl::createScene(SceneId id) { return creator_ ? creator_(id) : nullptr; }

void SceneMaster::Impl::leaveAndPop() {
  stack_.back()->leave();
  stack_.pop_back();
}

}  // namespace YMB
