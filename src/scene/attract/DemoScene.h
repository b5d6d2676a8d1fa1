#pragma once
// The attract demo (scene 11): two slowly panning pictures with captions
// fading in and out, then the title at its frame 3350; START or PAUSE after
// the first frame fades out to the title.

#include <array>

#include "app/resources/OwnedResources.h"
#include "app/scene/SceneBase.h"
#include "app/scene/SceneBaseImpl.h"

namespace YMB {

class DemoScene : public SceneBase {
 public:
  class Impl;
  DemoScene();
};

class DemoScene::Impl : public SceneBase::Impl {
 public:
  static constexpr int kLastFrame = 3350;

  enum class CaptionStep : int { Start = 0, Holding = 1, FadingIn = 2, FadingOut = 9 };
  struct CaptionSlot {
    bool active = false;
    int x = 0, y = 0, sourceX = 0, sourceY = 0, width = 0, height = 0;
    float alpha = 0.0f;
    int counter = 0;
    CaptionStep step = CaptionStep::Start;
    int duration = 0;
    int firstLine = 0;
    int lineCount = 0;
  };

  void load() override;
  void leave() override { leaveReleasingResources(); }
  void update(int& result) override;
  void draw() override;

  // A caption of lineCount lines from firstLine: the first free slot takes
  // it; with both busy it is dropped (false).
  bool showCaption(int firstLine, int lineCount, int duration);

  int counter = 0;
  int fadeState = 0;  // 0 none, 1 fading out, 2 done
  std::array<CaptionSlot, 2> captions{};
  int firstPan = 0;
  int secondPan = 0;
  float firstAlpha = 0.0f;
  float secondAlpha = 0.0f;
  float fadeLevel = 0.0f;

 private:
  void startDueCaption();
  void stepCaption(CaptionSlot& slot);
  void movePictures();

  OwnedPicture text_;
  OwnedPicture first_;
  OwnedPicture second_;
  OwnedPicture fade_;
};

}  // namespace YMB
