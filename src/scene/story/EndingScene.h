#pragma once
// The ending (scene 14): the staff roll played by its director in a world;
// holding CANCEL runs it sixteen times as fast. Once the director raised the
// event lock, START goes on to the end screen.

#include <deque>

#include "app/resources/OwnedResources.h"
#include "scene/WorldSceneImpl.h"

namespace YMB {

class EndingScene : public SceneBase {
 public:
  class Impl;
  EndingScene();
};

class EndingScene::Impl : public WorldSceneImpl {
 public:
  void load() override;
  void leave() override { leaveWorldScene(); }
  void update(int& result) override;
  void draw() override;
  bool isEndingSequence() override { return true; }

  int stepsLastFrame = 0;

 private:
  // False when the window is closing.
  bool loadPictures();
  void createSparkles();

  std::deque<OwnedPicture> pictures_;
};

}  // namespace YMB
