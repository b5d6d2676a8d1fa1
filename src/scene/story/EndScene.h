#pragma once
// The end screen (scene 13): the final picture with the total play time;
// START after the first frame fades out to the replay scene, which offers to
// save the recording.

#include <string>

#include "app/resources/OwnedResources.h"
#include "app/scene/SceneBase.h"
#include "app/scene/SceneBaseImpl.h"

namespace YMB {

class EndScene : public SceneBase {
 public:
  class Impl;
  EndScene();
};

// "mm'ss'hh" of a play time in ms; a negative time reads as none.
std::string FormatTotalTime(int ms);

class EndScene::Impl : public SceneBase::Impl {
 public:
  void load() override;
  void leave() override {}
  void update(int& result) override;
  void draw() override;
  void postDraw(int& result) override;

  int exitFlag = 0;

 private:
  OwnedPicture picture_;
};

}  // namespace YMB
