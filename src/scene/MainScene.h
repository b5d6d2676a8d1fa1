#pragma once
// The stage-play scene (scene 2): it owns one stage world, loads the stage
// when entered, runs the world step and draws the world every frame, shakes
// the screen, runs the entry and return transitions, opens the weapon menu
// on START and carries out the scene changes the world asks for.

#include "app/scene/SceneBase.h"
#include "app/scene/SceneBaseImpl.h"
#include "world/TaskSystemImpl.h"

namespace YMB {

class MainScene : public SceneBase {
 public:
  class Impl;
  MainScene();
};

class MainScene::Impl : public SceneBase::Impl {
 public:
  Impl();

  void load() override;
  void leave() override;
  void update(int& result) override;
  void draw() override;
  void postDraw(int& result) override;
  bool canPause() override { return true; }
  void goToNextScene() override;
  void resetRoom() override;

  TaskSystem::Impl& world() { return world_.impl(); }
  // How the stage file loaded when the scene was entered (the stage starts
  // with what was loaded either way).
  StageLoadResult stageLoadResult() const { return stageLoadResult_; }

  // One quake offset in -a..a for amplitude a (0 counts as 2).
  static int QuakeOffset(int amplitude);

 private:
  void shake();
  void drawDebugOverlay();

  TaskSystem world_;
  bool menuRequest_ = false;
  StageLoadResult stageLoadResult_ = StageLoadResult::Loaded;
};

}  // namespace YMB
