/*
 * Writes each frame's buttons and timing to the cache file while recording, and feeds such records
 * back into the button state while playing. StartRecording opens the file, BeginStage stores and
 * applies a random seed per stage, and RecordFrame appends one record per call. For playback,
 * PreparePlayback resets the counters, then HandleReplayKeys and ReadFrame work until
 * StopPlayback. All of them share State().replay, whose mode tells which side is running.
 */
#include "app/replay/ReplayRecorder.h"

#include <cstdio>

#include "app/FrameTiming.h"
#include "app/Random.h"
#include "app/Settings.h"
#include "app/Version.h"
#include "app/draw/OnScreenMessages.h"
#include "app/draw/ScreenTransition.h"
#include "app/input/InputButtons.h"
#include "app/replay/ReplayMessages.h"
#include "app/replay/ReplayPlayback.h"
#include "app/replay/ReplayState.h"
#include "app/scene/ICtxScene.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"

namespace YMB::Replay {


namespace {

constexpr int kTimerPacing = 1;

// Both generators must start from the same stored seed, or playback would draw other numbers than
// the recording did.
void SeedGenerators(std::uint32_t seed) {
  KitSeedRandom(seed);
  System::SeedRand(seed);
}

bool Pushed(int button) { return State().input.buttons[static_cast<std::size_t>(button)] == Input::KEY_PUSH; }

bool PushedOrReleased(int button) {
  const int state = State().input.buttons[static_cast<std::size_t>(button)];
  return state == Input::KEY_PUSH || state == Input::KEY_PULL;
}

// Fast-forward and seek run the frames without pacing, keeping the pacing
// mode to restore.
void RunUnpaced() {
  // The mode is saved before it is overwritten; a saved value other than -1 also tells
  // HandleReplayKeys that frames run unpaced.
  State().shell.frameTiming.pendingPacingMode = State().shell.frameTiming.pacingMode;
  State().shell.frameTiming.pacingMode = kTimerPacing;
  State().shell.frameTiming.framePeriod = 0;
}

void RunPaced() {
  State().shell.frameTiming.pacingMode = State().shell.frameTiming.pendingPacingMode;
  State().shell.frameTiming.pendingPacingMode = -1;
  State().shell.frameTiming.framePeriod = System::kNormalFramePeriod;
}

}  // namespace

void StartRecording() {
  State().replay.header.versionCode = Start::kVersionCode;
  CloseFile();
  // Opening with "wb" empties an old cache; the append handle opened next then adds every record
  // at the end.
  std::FILE* emptied = std::fopen(kCacheFile, "wb");
  if (emptied != nullptr) std::fclose(emptied);
  State().replay.file.reset(emptied != nullptr ? std::fopen(kCacheFile, "ab") : nullptr);
  if (State().replay.file == nullptr) {
    State().replay.mode = kRecordingImpossible;
    State().replay.activeFlag = 0;
    System::DrawWarning(50, "%s", Messages::kCannotCreate);
    return;
  }
  // The header's real values are written when the replay is saved.
  const HeaderBytes zeros{};
  std::fwrite(zeros.data(), 1, zeros.size(), State().replay.file.get());
  State().replay.frameCounter = 0;
  State().replay.header.stages[0].seed = KitGetTimeMs();
  SeedGenerators(State().replay.header.stages[0].seed);
  State().replay.activeFlag = 1;
  State().replay.mode = kRecording;
}

void SetStartProgress(int mask) { State().replay.header.stages[0].progress = mask; }

void BeginStage(ICtxScene& scene) {
  // Outside the record range nothing happens at all: the generators are not re-seeded and the mark
  // stays set.
  if (State().replay.stageCount < 0 || State().replay.stageCount >= kStageRecordCount) return;
  StageRecord& record = State().replay.header.stages[static_cast<std::size_t>(State().replay.stageCount)];
  if (State().replay.mode == kRecording) {
    record.frameIndex = State().replay.frameCounter;
    record.seed = KitGetTimeMs();
    record.progress = scene.getProgress();
    // Weapon 1 goes to energies[0] and weapon 11 to energies[10]; weapon 0 is not stored.
    for (int weapon = 1; weapon <= 11; ++weapon)
      record.energies[static_cast<std::size_t>(weapon - 1)] = State().player.weaponRecords[static_cast<std::size_t>(weapon)].energy;
    record.lives = State().player.lives;
    record.lifeTanks = State().player.lifeTanks;
  }
  SeedGenerators(record.seed);
  State().player.stageStartMark = false;
}

int RecordFrame() {
  FrameRecord frame;
  frame.elapsedMs = KitGetTimeMs() - State().replay.header.stages[0].seed;
  frame.buttons = ButtonWord(State().input.buttons.data());
  frame.fps = State().shell.frameTiming.measuredFps;
  State().replay.elapsedMs = static_cast<int>(frame.elapsedMs);
  const auto bytes = EncodeFrame(frame);
  // A short write counts as a failure and leaves frameCounter alone, so the counter gives
  // BeginStage the index of the next whole record.
  if (State().replay.file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), State().replay.file.get()) != bytes.size()) return StopRecordingOnError();
  ++State().replay.frameCounter;
  return 0;
}

void PreparePlayback() {
  // Closed first because some systems refuse to delete an open file. The file is null afterwards,
  // and ReadFrame ends playback at once unless one has been opened.
  CloseFile();
  std::remove(kCacheFile);
  State().replay.recordedFps = 0.0f;
  State().replay.frameCounter = 0;
  State().replay.mode = kPlayback;
  State().replay.activeFlag = 1;
  State().replay.elapsedMs = 0;
}

int ReadFrame(ICtxScene& scene) {
  std::uint8_t bytes[kFrameRecordSize];
  if (State().replay.file == nullptr || std::fread(bytes, 1, sizeof bytes, State().replay.file.get()) != sizeof bytes) return StopPlayback(scene);
  const FrameRecord frame = DecodeFrame(bytes);
  ButtonStates(frame.buttons, State().input.buttons.data());
  State().replay.elapsedMs = static_cast<int>(frame.elapsedMs);
  State().replay.recordedFps = frame.fps;
  ++State().replay.frameCounter;
  return 0;
}

int HandleReplayKeys(ICtxScene& scene) {
  if (Pushed(Input::kPause)) State().replay.timeDisplay = !State().replay.timeDisplay;
  if (Pushed(Input::kStart)) return StopPlayback(scene);
  // The right button acts on push and again on release, so seeking lasts while it is held; the
  // left one toggles per push.
  if (Pushed(Input::kWeaponChangeL) || PushedOrReleased(Input::kWeaponChangeR)) {
    if (State().replay.seekFlag) {
      State().replay.seekFlag = 0;
      RunPaced();
    } else {
      State().replay.seekFlag = 1;
      RunUnpaced();
    }
  }
  // Ignored while seeking, which controls the pacing itself. Shot fast-forwards while held, jump
  // until its next push.
  if (!State().replay.seekFlag && (Pushed(Input::kJump) || PushedOrReleased(Input::kShot))) {
    if (State().shell.frameTiming.pendingPacingMode == -1) RunUnpaced();
    else RunPaced();
  }
  return 0;
}

int StopPlayback(ICtxScene& scene) {
  State().replay.mode = kPlaybackEnded;
  State().replay.seekFlag = 0;
  State().replay.activeFlag = 0;
  CloseFile();
  scene.openReplayScene();
  Draw::ScreenTransition(Draw::kFadeToBlackWithMusic, scene, 5);
  return -1;
}

// Returning 0 through RecordFrame lets the game carry on; the new mode also keeps BeginStage from
// filling further stage records.
int StopRecordingOnError() {
  State().replay.mode = kRecordingStopped;
  State().replay.activeFlag = 0;
  CloseFile();
  System::DrawWarning(300, "%s", Messages::kRecordingStopped);
  return 0;
}

}  // namespace YMB::Replay
