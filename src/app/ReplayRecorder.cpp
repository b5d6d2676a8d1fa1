/*
 * Records the buttons, time and frame rate of each frame into the working file, and plays them
 * back by putting the stored buttons in place of the live input. Both directions reseed the
 * generators at each stage start, so the same buttons meet the same random draws. Mode, file and
 * frame counter are shared through the replay state, and any read or write failure closes the file
 * and changes the mode.
 */
#include "app/ReplayRecorder.h"

#include <cstdio>

#include "app/FrameTiming.h"
#include "app/GameState.h"
#include "app/ICtxScene.h"
#include "app/InputButtons.h"
#include "app/OnScreenMessages.h"
#include "app/Random.h"
#include "app/ReplayMessages.h"
#include "app/ReplayPlayback.h"
#include "app/ReplayState.h"
#include "app/ScreenTransition.h"
#include "app/Settings.h"
#include "app/Version.h"
#include "platform/Kit.h"

namespace YMB::Replay {

Header header;
int stageCount = 0;

namespace {

constexpr int kTimerPacing = 1;

void SeedGenerators(std::uint32_t seed) {
  KitSeedRandom(seed);
  System::SeedRand(seed);
}

bool Pushed(int button) { return Input::buttons[static_cast<std::size_t>(button)] == Input::KEY_PUSH; }

bool PushedOrReleased(int button) {
  const int state = Input::buttons[static_cast<std::size_t>(button)];
  return state == Input::KEY_PUSH || state == Input::KEY_PULL;
}

// Fast-forward and seek run the frames without pacing, keeping the pacing
// mode to restore.
void RunUnpaced() {
  // A pending mode of -1 means normal pacing; any other value is the mode RunPaced puts back.
  System::frameTiming.pendingPacingMode = System::settings.pacingMode;
  System::settings.pacingMode = kTimerPacing;
  System::frameTiming.framePeriod = 0;
}

void RunPaced() {
  System::settings.pacingMode = System::frameTiming.pendingPacingMode;
  System::frameTiming.pendingPacingMode = -1;
  System::frameTiming.framePeriod = System::kNormalFramePeriod;
}

}  // namespace

void StartRecording() {
  header.versionCode = Start::kVersionCode;
  CloseFile();
  // The first open empties the file; the second appends, so every record lands at the end.
  std::FILE* emptied = std::fopen(kCacheFile, "wb");
  if (emptied != nullptr) std::fclose(emptied);
  file = emptied != nullptr ? std::fopen(kCacheFile, "ab") : nullptr;
  if (file == nullptr) {
    mode = kRecordingImpossible;
    activeFlag = 0;
    System::DrawWarning(50, "%s", Messages::kCannotCreate);
    return;
  }
  // The header's real values are written when the replay is saved.
  const HeaderBytes zeros{};
  // Reserves the header's space, so that the frame records start right after it.
  std::fwrite(zeros.data(), 1, zeros.size(), file);
  frameCounter = 0;
  // The seed of stage 0 doubles as the zero point of the elapsed times in RecordFrame.
  header.stages[0].seed = KitGetTimeMs();
  SeedGenerators(header.stages[0].seed);
  activeFlag = 1;
  mode = kRecording;
}

void SetStartProgress(int mask) { header.stages[0].progress = mask; }

void BeginStage(ICtxScene& scene) {
  if (stageCount < 0 || stageCount >= kStageRecordCount) return;
  StageRecord& record = header.stages[static_cast<std::size_t>(stageCount)];
  if (mode == kRecording) {
    // The number of frames written so far is the index of the stage's first frame.
    record.frameIndex = frameCounter;
    record.seed = KitGetTimeMs();
    record.progress = scene.getProgress();
    for (int weapon = 1; weapon <= 11; ++weapon)
      record.energies[static_cast<std::size_t>(weapon - 1)] = State().player.weapons[static_cast<std::size_t>(weapon)].energy;
    record.lives = State().player.lives;
    record.lifeTanks = State().player.lifeTanks;
  }
  // While recording this is the seed just taken; otherwise it is the one already in the header,
  // which repeats the recorded draws.
  SeedGenerators(record.seed);
  State().player.stageStartMark = false;
}

int RecordFrame() {
  FrameRecord frame;
  frame.elapsedMs = KitGetTimeMs() - header.stages[0].seed;
  frame.buttons = ButtonWord(Input::buttons.data());
  frame.fps = System::frameTiming.measuredFps;
  elapsedMs = static_cast<int>(frame.elapsedMs);
  const auto bytes = EncodeFrame(frame);
  // A null file or a short write ends the recording. The result is 0 even then, so only the mode
  // tells the failure.
  if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) return StopRecordingOnError();
  ++frameCounter;
  return 0;
}

// Leaves the file closed: the replay must be opened into it before the first ReadFrame, which
// otherwise stops playback at once.
void PreparePlayback() {
  CloseFile();
  std::remove(kCacheFile);
  recordedFps = 0.0f;
  frameCounter = 0;
  mode = kPlayback;
  activeFlag = 1;
  elapsedMs = 0;
}

int ReadFrame(ICtxScene& scene) {
  std::uint8_t bytes[kFrameRecordSize];
  // The end of the file shows up as a short read, so this is also how a replay normally ends.
  if (file == nullptr || std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) return StopPlayback(scene);
  const FrameRecord frame = DecodeFrame(bytes);
  // Overwrites the array HandleReplayKeys reads, so the viewer's own keys have to be handled
  // before this.
  ButtonStates(frame.buttons, Input::buttons.data());
  elapsedMs = static_cast<int>(frame.elapsedMs);
  recordedFps = frame.fps;
  ++frameCounter;
  return 0;
}

int HandleReplayKeys(ICtxScene& scene) {
  if (Pushed(Input::kPause)) timeDisplay = !timeDisplay;
  if (Pushed(Input::kStart)) return StopPlayback(scene);
  // The left button toggles seeking on each press. The right one toggles on press and again on
  // release, so it seeks only while held.
  if (Pushed(Input::kWeaponChangeL) || PushedOrReleased(Input::kWeaponChangeR)) {
    if (seekFlag) {
      seekFlag = 0;
      RunPaced();
    } else {
      seekFlag = 1;
      RunUnpaced();
    }
  }
  // Ignored during a seek, which already holds the pending pacing mode. JUMP latches fast-forward,
  // SHOT works while held.
  if (!seekFlag && (Pushed(Input::kJump) || PushedOrReleased(Input::kShot))) {
    if (System::frameTiming.pendingPacingMode == -1) RunUnpaced();
    else RunPaced();
  }
  return 0;
}

int StopPlayback(ICtxScene& scene) {
  // The mode and flags change before the transition runs, so it no longer counts as playback. The
  // -1 is passed on by ReadFrame and HandleReplayKeys.
  mode = kPlaybackEnded;
  seekFlag = 0;
  activeFlag = 0;
  CloseFile();
  scene.openReplayScene();
  Draw::ScreenTransition(Draw::kFadeToBlackWithMusic, scene, 5);
  return -1;
}

int StopRecordingOnError() {
  mode = kRecordingStopped;
  activeFlag = 0;
  CloseFile();
  System::DrawWarning(300, "%s", Messages::kRecordingStopped);
  return 0;
}

}  // namespace YMB::Replay
