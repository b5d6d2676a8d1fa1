#pragma once
// The clear screen (scene 8), after a stage's weapon get: the password of
// the progress and a menu: on to the stage select, or end the game through
// the replay scene after a yes/no question.

#include "app/resources/OwnedResources.h"
#include "app/scene/SceneBase.h"
#include "app/scene/SceneBaseImpl.h"
#include "app/state/Password.h"

namespace YMB {

class ClearScene : public SceneBase {
 public:
  class Impl;
  ClearScene();
};

class ClearScene::Impl : public SceneBase::Impl {
 public:
  enum Action : int { kNone = 0, kGoOn = 1, kEnd = 2, kEndConfirmed = 3 };

  void load() override;
  void leave() override {}
  void update(int& result) override;
  void draw() override;
  void postDraw(int& result) override;

  int state = 0;  // 0 menu, 1 the question
  int cursor = 0;
  int choice = 0;  // 0 yes, 1 no
  Progress::PasswordGrid grid{};
  int action = kNone;

 private:
  OwnedPicture background_;
  OwnedPicture text_;
};

}  // namespace YMB
