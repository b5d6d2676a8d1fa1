#pragma once
// The battle-draw screen (scene 24), pushed over the stage when a fight ends
// in a draw: a picture with its music for 400 frames, then the stage below
// resumes as it was.

#include "app/resources/OwnedResources.h"
#include "app/scene/SceneBase.h"
#include "app/scene/SceneBaseImpl.h"

namespace YMB {

class BattleDrawScene : public SceneBase {
 public:
  class Impl;
  BattleDrawScene();
};

class BattleDrawScene::Impl : public SceneBase::Impl {
 public:
  static constexpr int kLastFrame = 401;

  void load() override;
  void leave() override {}
  void update(int& result) override;
  void draw() override;

  int counter = 0;

 private:
  OwnedPicture picture_;
};

}  // namespace YMB
