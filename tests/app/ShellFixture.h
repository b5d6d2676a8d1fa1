#pragma once
// A recording kit installed for one test, every module-level value of the
// application shell back at its start-up state, and a fresh empty working
// folder (the game reads and writes its files relative to it).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ExecShortCut.h"
#include "app/FrameTiming.h"
#include "app/GameServices.h"
#include "app/QuitRequest.h"
#include "app/Settings.h"
#include "app/StartUp.h"
#include "app/draw/Graphic.h"
#include "app/draw/OnScreenMessages.h"
#include "app/input/InputButtons.h"
#include "app/input/SystemHotkeys.h"
#include "app/replay/ReplayState.h"
#include "app/resources/CommonResources.h"
#include "app/scene/ICtxScene.h"
#include "app/sound/SoundControl.h"
#include "app/state/GameState.h"
#include "platform/RecordingKit.h"
#include "support/TestFiles.h"
#include "support/TestWorkingFolder.h"

namespace YMB::Testing {

// The recording kit with a clock that moves while the game spins on it: a
// zero sleep (the yield inside a busy wait) lets one millisecond pass.
class ClockKit : public RecordingKit {
 public:
  int SleepMs(int ms) override {
    if (ms == 0) advanceTimeMs(1);
    return RecordingKit::SleepMs(ms);
  }
};

// A scene context that does nothing, for calls that need one.
class NullContext : public ICtxScene {
 public:
  void progressHook() override {}
  int getProgress() override { return 0; }
  void setProgress(int) override {}
  int runModalFrame() override { return 0; }
  void updateFrameMode() override {}
  void resetToLogo() override { ++resets; }
  void reloadStage() override {}
  bool isEndingSequence() override { return false; }
  bool openReplayScene() override { return false; }
  void goToNextScene() override {}
  void resetRoom() override {}

  int resets = 0;
};

class ShellFixture : public ::testing::Test {
 protected:
  ShellFixture() {
    ResetShellState();
    // Every key seen up once: the hot keys' latches and repeat counters rest.
    NullContext context;
    Input::HandleSystemHotkeys(context);
    kit.clearCalls();
  }

  static void ResetShellState() {
    // A fresh game state is the start-up state of every shared value.
    Replay::CloseFile();
    State() = GameState{};
  }

  static void WriteFile(const std::string& path, const std::string& bytes) { WriteTestFile(path, bytes); }
  static std::string ReadFile(const std::string& path) { return ReadTestFile(path); }

  // Log lines written before and after the kit was up, in order.
  std::vector<std::string> logText() const {
    std::vector<std::string> lines;
    for (const auto& call : kit.callsStartingWith({"KitLogAdd(", "KitDebugOutput("})) lines.push_back(call);
    return lines;
  }

  bool logged(const std::string& fragment) const {
    for (const auto& line : logText())
      if (line.find(fragment) != std::string::npos) return true;
    return false;
  }

  ScopedGameState gameState;
  ClockKit kit;
  ScopedKit installed{kit};

 private:
  TestWorkingFolder folder_{"ymb_shell"};
};

}  // namespace YMB::Testing
