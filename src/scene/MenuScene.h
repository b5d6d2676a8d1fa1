#pragma once
// The weapon menu (scene 3), pushed over the stage by START: the owned
// weapons with their energy, life, lives and energy tanks, and a picture of
// the selected weapon. The cursor is the current weapon, so moving it changes
// the weapon; the tank entry refills life one point per frame. Closing sets
// the stage presentation state to 6, and the stage applies the change.

#include "app/scene/SceneBase.h"
#include "app/scene/SceneBaseImpl.h"
#include "app/resources/OwnedResources.h"

namespace YMB {

class MenuScene : public SceneBase {
 public:
  class Impl;
  MenuScene();
};

class MenuScene::Impl : public SceneBase::Impl {
 public:
  void load() override;
  void leave() override {}
  void update(int& result) override;
  void draw() override;
  void postDraw(int& result) override;
  bool canPause() override { return true; }

 private:
  void refillStep();
  void moveCursor();
  void drawWeapons();
  void drawCounter(int value, int y);

  // 20 after a direction push, then counting down; a held direction moves
  // again when it reaches 0, and every second frame after that.
  int repeatCounter_ = 0;
  bool closeRequest_ = false;
  OwnedPicture background_;
  OwnedPicture gauges_;
};

}  // namespace YMB
