#pragma once

#include "app/scene/GameMaster.h"
#include "app/scene/ICtxScene.h"
#include "app/scene/SceneBase.h"
#include "app/scene/SceneId.h"

namespace YMB {

// The base of every scene implementation: the transition flags, the frame
// counter, the common per-frame work, and the default context operations.
class SceneBase::Impl : public virtual ICtxScene {
 public:
  // --- per-scene hooks with their defaults
  // Advances the sound fades once per frame.
  virtual void updateSound();
  // After the kit re-created its graphics: the talk window's text again.
  virtual void onGraphicsRestored();
  // After a window/full-screen toggle: every picture anew, then as above.
  virtual void onScreenModeChanged();
  // Pushes the pause scene when PAUSE was pressed.
  virtual void openPause();
  // Becoming the top scene: buttons FREE, drawing on, cursor shimmer reset.
  virtual void resume();
  virtual void load() = 0;
  virtual void leave() = 0;
  virtual void update(int& result) = 0;
  virtual void draw() = 0;
  virtual void postDraw(int& result);
  virtual bool canPause();

  // --- the common update: timing, input, hot keys, the scene's own update, pause
  void updateFrame(int& result);

  // --- context defaults
  void progressHook() override {}
  int getProgress() override;
  void setProgress(int mask) override;
  int runModalFrame() override;
  void updateFrameMode() override;
  void resetToLogo() override;
  void reloadStage() override;
  bool isEndingSequence() override { return false; }
  bool openReplayScene() override;
  void goToNextScene() override {}
  void resetRoom() override {}

  // The leave of the scenes that own only pictures and sounds: every graph,
  // sound and voice of the scene registries goes.
  void leaveReleasingResources();

  // Finishes the scene, naming the next one.
  void finish(SceneId next, bool popSelfFlag, bool popAllFlag);

  bool finished = false;
  SceneId nextScene = SceneId::None;
  bool popSelf = false;
  bool popAll = false;
  int frameCounter = -1;  // the first frame counts 0
  GameMaster::Impl* game = nullptr;

 private:
  void checkInput();
  void checkHotkeys();
};

}  // namespace YMB
