#pragma once
// The flight interlude (scene 21) before stage 14: a wrapping sky that the
// flying ship's director scrolls; when the director sets the stage counter
// to 9 the map follows.

#include "app/resources/OwnedResources.h"
#include "scene/WorldSceneImpl.h"

namespace YMB {

class UfoScene : public SceneBase {
 public:
  class Impl;
  UfoScene();
};

class UfoScene::Impl : public WorldSceneImpl {
 public:
  static constexpr int kDirector = 12060;
  static constexpr int kEndCount = 9;

  void load() override;
  void leave() override { leaveWorldScene(); }
  void update(int& result) override;
  void draw() override;

 private:
  OwnedPicture sky_;
  OwnedPicture shipUp_;
  OwnedPicture shipDown_;
  OwnedPicture ship_;
  OwnedSound engine_{OwnedSound::Kind::Effect};
};

}  // namespace YMB
