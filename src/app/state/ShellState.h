#pragma once
// The shell's own values: settings, frame pacing, on-screen messages, the
// quit request, start-up flags, the debug console, the progress flags and
// the files that could not be loaded.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/DebugConsole.h"
#include "app/ExecShortCut.h"
#include "app/FrameTiming.h"
#include "app/QuitRequest.h"
#include "app/Settings.h"
#include "app/StartUp.h"
#include "app/draw/OnScreenMessages.h"
#include "app/state/Progress.h"

namespace YMB {

struct ShellState {
  System::Settings settings;
  // Above 0: this frame's drawing is skipped.
  int frameSkipFlag = 0;
  System::FrameTiming frameTiming;
  // 0 at start; once 1 it stays 1.
  std::uint8_t quitFlag = 0;
  System::OnScreenText warning;
  System::OnScreenText notice;
  System::HotkeyMessageCounters hotkeyMessages;
  // "config.dat" is read only by the first start-up.
  std::uint8_t settingsLoaded = 0;
  // 1 when the optional voice data is installed; the logo scene reads it.
  int voiceDataInstalled = 0;
  std::shared_ptr<Debug::IConsole> console;
  Progress::Flags progressFlags;
  // Damaged archives the player has been told of (one box each).
  std::set<std::string> damagedArchivesTold;
  // Every file the game could not load, each once (System::LoadError).
  std::vector<std::string> loadFailures;
  // What the command line chose, carried to the scene master.
  Debug::ExecShortCut::Impl startShortcut;
  // The state of System::Rand, the generator the replay seeds beside the
  // kit's: seed 1 until the first SeedRand.
  std::uint32_t randState = 1;
};

}  // namespace YMB
