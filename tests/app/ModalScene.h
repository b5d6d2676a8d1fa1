#pragma once
// A scene context for tests: its modal frames only count (and log a marker
// call into the recording kit), and abort on request.

#include "app/scene/ICtxScene.h"
#include "platform/RecordingKit.h"

namespace YMB::Testing {

class ModalScene : public ICtxScene {
 public:
  explicit ModalScene(RecordingKit& kit) : kit_(kit) {}
  void progressHook() override {}
  int getProgress() override { return progress; }
  void setProgress(int mask) override { progress = mask; }
  int runModalFrame() override {
    ++modalFrames;
    kit_.DebugOutput("modal frame");
    return modalFrames == abortAtFrame ? 1 : 0;
  }
  void updateFrameMode() override {}
  void resetToLogo() override {}
  void reloadStage() override {}
  bool isEndingSequence() override { return ending; }
  bool openReplayScene() override {
    ++replayScenesOpened;
    return true;
  }
  void goToNextScene() override {}
  void resetRoom() override {}

  int modalFrames = 0;
  int abortAtFrame = -1;
  bool ending = false;
  int progress = 0;
  int replayScenesOpened = 0;

 private:
  RecordingKit& kit_;
};

}  // namespace YMB::Testing
