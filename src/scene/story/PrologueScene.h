#pragma once
// The prologue (scene 5): one picture faded in for a single frame, then
// stage 1 in its ready mode after a 1.5-second wait.

#include "app/resources/OwnedResources.h"
#include "app/scene/SceneBase.h"
#include "app/scene/SceneBaseImpl.h"

namespace YMB {

class PrologueScene : public SceneBase {
 public:
  class Impl;
  PrologueScene();
};

class PrologueScene::Impl : public SceneBase::Impl {
 public:
  void load() override;
  void leave() override {}
  void update(int& result) override;
  void draw() override;

 private:
  OwnedPicture picture_;
};

}  // namespace YMB
