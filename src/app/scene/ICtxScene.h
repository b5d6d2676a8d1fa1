#pragma once

namespace YMB {

// What a scene offers its contents: progress, one frame of a blocking loop for
// modal effects, the way back to the logo, stage reload and the replay scene.
class ICtxScene {
 public:
  virtual ~ICtxScene() = default;
  virtual void progressHook() = 0;
  virtual int getProgress() = 0;
  virtual void setProgress(int mask) = 0;
  // One frame of a modal loop; 1 asks the caller to stop at once.
  virtual int runModalFrame() = 0;
  virtual void updateFrameMode() = 0;
  virtual void resetToLogo() = 0;
  virtual void reloadStage() = 0;
  virtual bool isEndingSequence() = 0;
  virtual bool openReplayScene() = 0;
  virtual void goToNextScene() = 0;
  virtual void resetRoom() = 0;
};

}  // namespace YMB
