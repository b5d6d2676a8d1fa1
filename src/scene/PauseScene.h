#pragma once
// The pause screen (scene 4), pushed by the scene base over a scene that may
// be paused: the captured screen under a zoom blur, and a menu to continue or
// to quit the stage (after a confirmation) for the replay scene.

#include "app/scene/SceneBase.h"
#include "app/scene/SceneBaseImpl.h"
#include "app/resources/OwnedResources.h"

namespace YMB {

class PauseScene : public SceneBase {
 public:
  class Impl;
  PauseScene();
};

class PauseScene::Impl : public SceneBase::Impl {
 public:
  enum class State { Menu = 0, Confirm = 1, Closing = 2 };
  enum class Action { None = 0, Close = 1, OpenConfirm = 2, Quit = 3 };

  void load() override;
  void leave() override {}
  void update(int& result) override;
  void draw() override;
  void postDraw(int& result) override;
  bool canPause() override { return false; }

 private:
  void updateMenu();
  void updateConfirm();
  void updateClosing();
  void drawBlur(double factor);
  void drawMenuTexts(int blendParameter, int blendMode);

  State state_ = State::Menu;
  int cursor_ = 0;  // 0 continue, 1 quit
  int blurLevel_ = 0;
  int levelStep_ = 0;
  int textFade_ = 0;       // 0..8
  int confirmCursor_ = 0;  // 0 yes, 1 no
  Action action_ = Action::None;
  OwnedPicture text_;
};

}  // namespace YMB
