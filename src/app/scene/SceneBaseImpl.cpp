/*
 * Runs the common part of a scene's frame and the ways out of a scene. updateFrame does the
 * timing, sound fades, input and hot keys, then calls the scene's own update and may open the
 * pause. Stops from input or hot keys leave a normal frame as exceptions, while a modal loop gets
 * a return value of 1. The exits go through finish, which only records the request for the scene
 * stack to read.
 */
#include "app/scene/SceneBaseImpl.h"

#include <cstdio>

#include "app/resources/CommonResources.h"
#include "app/draw/Cursor.h"
#include "app/FrameTiming.h"
#include "app/GameServices.h"
#include "app/draw/GraphicRestore.h"
#include "app/input/InputButtons.h"
#include "app/scene/InterceptException.h"
#include "app/state/Progress.h"
#include "app/QuitRequest.h"
#include "app/replay/ReplayState.h"
#include "app/resources/ResourceRegistries.h"
#include "app/draw/ScreenTransition.h"
#include "app/state/GameState.h"
#include "app/ShellMessages.h"
#include "app/sound/Sound.h"
#include "app/input/SystemHotkeys.h"
#include "app/draw/WorkScreens.h"
#include "platform/Kit.h"

namespace YMB {
void SceneBase::Impl::updateSound() { Sound::UpdateFades(); }

void SceneBase::Impl::onGraphicsRestored() { GameServices::Current().restoreTalkText(); }

void SceneBase::Impl::onScreenModeChanged() {
  Draw::RecreateGraphics();
  onGraphicsRestored();
}

void SceneBase::Impl::openPause() {
  // A frameCounter started at -30 would hold off the pause until the 31st frame, when updateFrame
  // has raised it to 1.
  if (frameCounter <= 0 || State().input.buttons[Input::kPause] != Input::KEY_PUSH) return;
  if (State().replay.mode < 0 || State().replay.mode == Replay::kPlayback) return;
  // No frames are recorded while the pause scene is up; its resume puts the
  // flag back as it was.
  State().menu.replayActiveAtPause = State().replay.activeFlag;
  State().replay.activeFlag = 0;
  KitCaptureScreen(0, 0, Graphic::kScreenWidth, Graphic::kScreenHeight, State().graphics.capturedScreen);
  // Neither pop flag is set, so this scene stays on the stack under the pause and can be resumed.
  finish(SceneId::PauseScene, false, false);
  Sound::PauseAll();
  Sound::StopAll(0);
  // Played after StopAll, which could otherwise cut it off.
  Sound::PlayEffect(-1, &State().sound.pauseSound, -1.0f);
  Sound::TogglePauseBgm();
}

void SceneBase::Impl::resume() {
  Input::ClearButtons(0);
  State().shell.frameSkipFlag = 0;
  Draw::ResetShimmer();
}

void SceneBase::Impl::postDraw(int& result) { result = 0; }

bool SceneBase::Impl::canPause() { return false; }

void SceneBase::Impl::updateFrame(int& result) {
  ++frameCounter;
  System::UpdateFrameTiming();
  updateFrameMode();
  checkInput();
  checkHotkeys();
  update(result);
  // Skipped once the scene has finished, because the finish call in openPause would overwrite the
  // next scene already chosen.
  if (result == 0 && !finished && canPause()) openPause();
}

void SceneBase::Impl::checkInput() {
  if (Input::Update(*this) == -1) throw Exception::InterceptException(Exception::InterceptReason::InputInterrupted);
}

void SceneBase::Impl::checkHotkeys() {
  if (Input::HandleSystemHotkeys(*this) == 1) throw Exception::InterceptException(Exception::InterceptReason::EscapePressed);
}

int SceneBase::Impl::getProgress() { return Progress::GetBits(); }

void SceneBase::Impl::setProgress(int mask) { Progress::SetBits(mask); }

// The scene's own update is not called, so its logic stands still while the loop runs. Stops are
// returned, not thrown, which lets the looping code choose its own reaction, as resetToLogo does
// after its transition.
int SceneBase::Impl::runModalFrame() {
  if (KitProcessMessage() != 0) {
    System::RequestQuit();
    return 1;
  }
  updateFrameMode();
  if (Input::Update(*this) == -1) return 1;
  // The caller's drawing may have left a blend mode or brightness set; both go back to neutral so
  // that they do not carry over into EndFrame or the next frame.
  if (System::IsFrameDrawn()) {
    KitSetBlendMode(ALPHA_NONE, 255);
    KitSetBright(255, 255, 255);
  }
  Draw::EndFrame();
  if (Input::HandleSystemHotkeys(*this) == 1) return 1;
  System::UpdateFrameTiming();
  return 0;
}

void SceneBase::Impl::updateFrameMode() {
  System::ApplyPendingPacingMode();
  updateSound();
}

void SceneBase::Impl::resetToLogo() {
  Sound::StartFade(-1, 0.0f, 0.04f);
  Sound::StopAll(1);

  State().replay.frameCounter = 0;
  State().replay.mode = Replay::kNone;
  State().replay.seekFlag = 0;
  State().replay.activeFlag = 0;
  // Closed before the cache file is removed, since Windows can refuse to delete an open file.
  Replay::CloseFile();
  std::remove(Replay::kCacheFile);

  // After a replay of another kind, the user's own kind's assets come back.
  if (State().replay.keptPlayerKind) Start::ChangePlayerKind(*State().replay.keptPlayerKind);

  // When the transition is cut short, the throw skips everything below: the replay state is
  // already reset, but the stage resources stay loaded and no scene change is recorded here.
  if (Draw::ScreenTransition(0, *this, 5) == 1) throw Exception::InterceptException(Exception::InterceptReason::EffectInterrupted);

  KitStopSound(State().sound.bgmHandle);
  State().sound.bgmPaused = 0;
  Input::ClearButtons(0);

  IGameServices& services = GameServices::Current();
  services.resetPlayerState();
  services.resetWeapons();
  services.resetGameState();
  System::ReleaseStageResources();

  finish(SceneId::LogoScene, true, true);
}

void SceneBase::Impl::reloadStage() {
  KitDrawBox(200, 230, 440, 250, KitMakeColor(0, 0, 0), 1);
  KitSetDefaultFont(ShellMessages::kReloadFont, 16, 6, 2);
  KitDrawText(245, 232, "stage file reloading...", KitMakeColor(255, 255, 255));
  // Flipped at once, so that the notice is on screen while the resources are released.
  KitFlip();
  GameServices::Current().resetPlayerState();
  System::ReleaseStageResources();
  finish(SceneId::MainScene, true, true);
  // The finish call above only records the change, so this is in place before the main scene is
  // entered.
  State().stage.loadState = StageLoadState::NotLoaded;
}

bool SceneBase::Impl::openReplayScene() {
  // Passing popAll back in keeps an earlier request to clear the whole stack.
  finish(SceneId::ReplayScene, true, popAll);
  return true;
}

void SceneBase::Impl::leaveReleasingResources() { System::ReleaseStageResources(); }

void SceneBase::Impl::finish(SceneId next, bool popSelfFlag, bool popAllFlag) {
  finished = true;
  nextScene = next;
  popSelf = popSelfFlag;
  popAll = popAllFlag;
}

}  // namespace YMB
