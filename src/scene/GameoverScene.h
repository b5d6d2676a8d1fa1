#pragma once
// The game-over screen (scene 7): the game-over picture for five seconds,
// then the password panel fades in beside it and a menu offers the stage
// select (stages 2 to 13 only), a retry of the stage, or the end of the
// game through the replay scene after a yes/no question.

#include "app/resources/OwnedResources.h"
#include "app/scene/SceneBase.h"
#include "app/scene/SceneBaseImpl.h"
#include "app/state/Password.h"

namespace YMB {

class GameoverScene : public SceneBase {
 public:
  class Impl;
  GameoverScene();
};

class GameoverScene::Impl : public SceneBase::Impl {
 public:
  enum State : int { kPicture = 0, kReveal = 1, kMenu = 2, kQuestion = 3 };
  enum Action : int { kNone = 0, kSelect = 1, kRetry = 2, kEnd = 3, kEndConfirmed = 4 };
  static constexpr int kPictureFrames = 300;

  void load() override;
  void leave() override {}
  void update(int& result) override;
  void draw() override;
  void postDraw(int& result) override;

  // Stages 2 to 13 offer the stage select.
  static bool OffersSelect(int stage);

  int state = kPicture;
  int counter = 0;
  int cursor = 0;
  int choice = 1;  // 0 yes, 1 no
  Progress::PasswordGrid grid{};
  int action = kNone;
  int previousState = kPicture;

 private:
  void updateMenu();
  void updateQuestion();
  void drawPanel();

  OwnedPicture picture_;
  OwnedPicture panel_;
  OwnedPicture text_;
};

}  // namespace YMB
