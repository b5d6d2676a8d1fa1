/*
 * Brings the kit up in a fixed sequence: window and settings, then KitInit, then archives, drawing
 * state and common resources. Findings from the settings file are collected early and logged after
 * KitInit, whether it succeeded or not. A failed KitInit returns -1 before any resource is loaded.
 */
#include "app/StartUp.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/DamagedArchive.h"
#include "app/FrameTiming.h"
#include "app/GameServices.h"
#include "app/Log.h"
#include "app/Settings.h"
#include "app/Version.h"
#include "app/input/InputButtons.h"
#include "app/replay/ReplayState.h"
#include "app/resources/CommonResources.h"
#include "app/resources/ResourceRegistries.h"
#include "app/state/GameState.h"
#include "archive/DataFile.h"
#include "archive/ScrambleKey.h"
#include "platform/Kit.h"

namespace YMB::Start {
namespace {

constexpr int kWindowIconResource = 101;

void ApplySettingsToKit() {
  const auto& settings = State().shell.settings;
  // A setting that asks for no change makes no call, which leaves the kit's own default in force.
  if (settings.directInput == 0) KitUseDirectInput(0);
  if (settings.fullScreen == 0) KitChangeWindowMode(1);
  if (settings.backgroundRun == 1) KitSetRunInBackground(1);
  if (settings.resizableWindow == 1) KitSetWindowResizable(1, 1);
  // A percentage becomes a factor, so 150 gives 1.5; 100, zero and negative values skip the call.
  if (settings.windowScale > 0 && settings.windowScale != 100) KitSetWindowScale(settings.windowScale / 100.0, -1.0);
}

}  // namespace


const char* WindowTitle() {
  // Static, so the returned pointer stays valid; each call rewrites the same buffer.
  static char title[256];
  std::snprintf(title, sizeof title, "MorgenfalkstreiterTQ[wolkentau] ver%d.%02d%c", kVersionMajor, kVersionMinor,
                kVersionLetter);
  return title;
}

int YMB_Init() {
  KitSetModeToggleCallback(1, App::onScreenModeChanged);
  const char* title = WindowTitle();
  KitSetWindowTitle(title);
  KitSetWindowIcon(kWindowIconResource);
  // What the settings file held wrong is told in the kit's log, where the
  // player reads what happened, once the kit is up.
  std::vector<std::string> settingsFindings;
  if (State().shell.settingsLoaded == 0) {
    // Set so that a later call keeps the settings already in memory instead of reading the file
    // again.
    State().shell.settingsLoaded = 1;
    System::LoadConfig(&settingsFindings);
  }
  ApplySettingsToKit();
  System::SetDrawFrequency();
  System::SetBlinkPeriod();
  KitSetScreenMode(640, 480, State().shell.settings.colour16 == 1 ? 16 : 32, 60);
  State().shell.frameTiming.pacingMode = State().shell.settings.pacingMode;
  State().shell.frameTiming.vsyncPacing = State().shell.settings.pacingMode != System::kTimerPacing ? 1 : 0;
  // Timer pacing turns off the kit's wait for vertical sync, which would otherwise hold frames
  // back as well.
  if (State().shell.settings.pacingMode == System::kTimerPacing) KitSetVSyncWait(0);
  System::SetTimer(System::kFrameDeadlineSlot, State().shell.frameTiming.framePeriod);

  if (KitInit() == -1) {
    for (const std::string& line : settingsFindings) Log::Output(line);
    return -1;
  }
  Log::Info("Start::YMB_Init", "%s\n", title);
  for (const std::string& line : settingsFindings) Log::Output(line);
  KitSetRestoreCallback(App::onGraphicsRestored);
  // The archive extension and key are set before the talk table and resources are loaded, so they
  // are in force for those reads.
  KitEnableArchive(1);
  KitSetArchiveExtension("dat");
  KitSetArchiveKey(Archive::BuiltInKeyString());
  System::InstallDamagedArchiveReport();
  GameServices::Current().loadTalkIni();
  KitSetDrawTarget(KIT_BACK_BUFFER);
  KitSetDrawArea(0, 0, 640, 480);
  // Must come before the three loads below, or clearing would drop what they register.
  System::ClearResourceRegistries();

  LoadSystemGraphics();
  LoadPlayerGraphics();
  LoadSounds();
  GameServices::Current().resetPlayerState();

  // The frame clock starts after loading, so the loading time is not counted as part of the first
  // frame.
  State().shell.frameTiming.secondsSincePreviousFrame = 0.0f;
  State().shell.frameTiming.previousFrameTime = System::GetTime();
  std::remove(Replay::kCacheFile);
  std::remove(Replay::kTemporaryFile);
  Input::ClearButtons(1);
  // A size of -1 means the file was not found; this one file stands for the whole voice set.
  State().shell.voiceDataInstalled = DataFile::Size("data/voice/welmira/logo.wav") != -1 ? 1 : 0;
  return 0;
}

}  // namespace YMB::Start
