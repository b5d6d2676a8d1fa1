#pragma once
// The options (scene 23): screen mode, colour depth, vertical sync, frame
// rate display, the three volumes, background running, window scale, draw
// frequency, defaults; and the key screen that assigns the twelve buttons
// to keys and the eight to pad buttons. Every change is saved at once; the
// screen mode changes when the scene is left.

#include <array>
#include <string>

#include "app/Settings.h"
#include "app/resources/OwnedResources.h"
#include "app/scene/SceneBase.h"
#include "app/scene/SceneBaseImpl.h"

namespace YMB {

class ConfigScene : public SceneBase {
 public:
  class Impl;
  ConfigScene();
};

class ConfigScene::Impl : public SceneBase::Impl {
 public:
  enum Row : int {
    kScreenMode, kColourDepth, kVerticalSync, kKeyConfig, kFpsDisplay, kMusic, kSound, kVoice,
    kBackground, kWindowScale, kDrawFrequency, kDefaults, kBackToTitle, kRowCount
  };
  enum Screen : int { kOptions = 0, kEnteringKeys = 1, kKeys = 2, kReturning = -1, kLeaving = 10 };
  static constexpr int kExitRow = 12;
  static constexpr int kPadExitRow = 8;
  static constexpr int kSaveWarningFrames = 100;

  // The scale after a step left (-1) or right (+1): 100, 125, 160, 200 in a ring.
  static int SteppedWindowScale(int percent, int step);

  void load() override;
  void leave() override;
  void update(int& result) override;
  void draw() override;
  void postDraw(int& result) override;

  int keyIndex = 0;
  int padIndex = 0;
  std::array<int, System::kButtonCount> keyCodes{};
  std::array<int, System::kPadMaskCount> padMasks{};
  int state = kOptions;
  int cursor = 0;
  int windowChoice = 1;  // 1 window, 0 full screen
  int repeatCounter = 0;
  int helpScroll = -640;
  bool captureFlag = false;
  int previousState = kOptions;

 private:
  void updateOptions();
  void optionsAction();
  void stepRow(int direction);
  void stepVolume(int direction);
  void playTestSound();
  void playTestVoice();
  void setDefaults();
  void updateKeys();
  void assignKey(int code);
  void assignPad(int mask);
  void save();

  void drawOptions();
  void drawKeys();
  void drawValue(const char* text, int x, int y, bool current);
  void drawHelp(const std::string& shiftJis);
  void fadeIn();

  OwnedPicture screen_;  // the options or the key picture
  OwnedPicture guide_;
  OwnedSound error_{OwnedSound::Kind::Effect};
};

}  // namespace YMB
