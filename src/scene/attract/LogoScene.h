#pragma once
// The logo (scene 10), the first screen of the program and the way back from
// everywhere: about four seconds of the logo, then the attract demo; START or
// PAUSE after the first frame goes to the title. The hidden four-button
// sequence may switch the chosen player kind here.

#include "app/resources/OwnedResources.h"
#include "app/scene/SceneBase.h"
#include "app/scene/SceneBaseImpl.h"

namespace YMB {

class LogoScene : public SceneBase {
 public:
  class Impl;
  LogoScene();
};

class LogoScene::Impl : public SceneBase::Impl {
 public:
  static constexpr int kShownFrames = 250;

  void load() override;
  void leave() override { leaveReleasingResources(); }
  void update(int& result) override;
  void draw() override;

  int counter = -1;
  int cautionX = 0;
  float cautionAngle = 0.0f;
  float cautionAlpha = 0.0f;

 private:
  void moveCaution();

  OwnedPicture logo_;
  OwnedPicture caution_;
  OwnedPicture fade_;
  OwnedSound logoVoice_{OwnedSound::Kind::Voice};
};

}  // namespace YMB
