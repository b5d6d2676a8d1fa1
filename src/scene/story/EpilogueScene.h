#pragma once
// The first epilogue (scene 15), after the last stage: the sinking castle
// played by its director; holding CANCEL runs it sixteen times as fast. Once
// the director raises the event lock the second epilogue follows. A replay
// playing into it ends there instead.

#include "app/resources/OwnedResources.h"
#include "app/resources/SceneResources.h"
#include "scene/WorldSceneImpl.h"

namespace YMB {

class EpilogueScene : public SceneBase {
 public:
  class Impl;
  EpilogueScene();
};

// World updates of one frame of the ending sequences: sixteen while CANCEL
// is held, else one.
int EndingStepsThisFrame();

class EpilogueScene::Impl : public WorldSceneImpl {
 public:
  static constexpr int kDirector = 15000;

  void load() override;
  void leave() override { leaveWorldScene(); }
  void update(int& result) override;
  void draw() override;
  void goToNextScene() override;
  bool isEndingSequence() override { return true; }

  // The world updates the last frame ran.
  int stepsLastFrame = 0;

 private:
  OwnedPicture castleBackdrop_;
  // The figures' pictures: the castle strips, the ruin and the flyer.
  SceneResources figurePictures_;
  OwnedSound blockFall_{OwnedSound::Kind::Effect};
  // A playback ended on entry: the scene loaded nothing and only leaves.
  bool playbackStopped_ = false;
};

}  // namespace YMB
