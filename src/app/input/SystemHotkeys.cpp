/*
 * Turns keyboard state into single key actions and repeating volume steps, and applies them to the
 * stored settings. HandleSystemHotkeys polls the volume keys first, then Esc, then the function
 * keys, and a handled Esc ends the call early. Key latches, repeat counters, settings and message
 * counters all live in the shared State(), so a press is recognised by comparing this call with
 * earlier ones. A changed setting is stored and saved, and passed on to the sound, window or
 * drawing code where that code needs telling.
 */
#include "app/input/SystemHotkeys.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/FrameTiming.h"
#include "app/Settings.h"
#include "app/ShellMessages.h"
#include "app/draw/OnScreenMessages.h"
#include "app/input/InputButtons.h"
#include "app/scene/ICtxScene.h"
#include "app/sound/Sound.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"
#include "platform/ScanCodes.h"

namespace YMB::Input {
namespace {

constexpr int kMessageFrames = 60;
constexpr int kScaleMessageFrames = 100;
constexpr float kVolumeStep = 0.01f;

void StepVolume(float& volume, int direction, int& messageCounter) {
  // Clamping keeps the sum in range: 0.995 with direction 1 gives 1.0. The message counter below
  // restarts even when the volume was already at its end.
  volume = std::clamp(volume + static_cast<float>(direction) * kVolumeStep, 0.0f, 1.0f);
  messageCounter = kMessageFrames;
}

void SetAllVolumes(float volume) {
  auto& settings = State().shell.settings;
  // All three settings are stored before the sound calls, and one save covers them.
  settings.musicVolume = settings.soundVolume = settings.voiceVolume = volume;
  Sound::SetBgmVolume(State().sound.bgmFadeFactor);
  Sound::ApplyAllVolumes();
  System::SaveConfig();
  auto& messages = State().shell.hotkeyMessages;
  messages.musicVolume = messages.soundVolume = messages.voiceVolume = kMessageFrames;
}

// The "OFF" text for a positive count, the "ON" text for a negative one.
int OnOffMessage(int flag) { return flag != 0 ? -kMessageFrames : kMessageFrames; }

void HandleVolumeKeys() {
  auto& settings = State().shell.settings;
  auto& messages = State().shell.hotkeyMessages;
  if (const int direction = State().input.hotkeys.music.step(); direction != 0) {
    StepVolume(settings.musicVolume, direction, messages.musicVolume);
    Sound::SetBgmVolume(State().sound.bgmFadeFactor);
    System::SaveConfig();
  }
  if (const int direction = State().input.hotkeys.sound.step(); direction != 0) {
    StepVolume(settings.soundVolume, direction, messages.soundVolume);
    Sound::ApplyAllVolumes();
    System::SaveConfig();
  }
  if (const int direction = State().input.hotkeys.voice.step(); direction != 0) {
    StepVolume(settings.voiceVolume, direction, messages.voiceVolume);
    Sound::ApplyAllVolumes();
    System::SaveConfig();
  }
}

void StepWindowScale() {
  // The factor is the percentage as a ratio: 125 gives 1.25 and a notice of 800 x 600.
  auto& settings = State().shell.settings;
  settings.windowScale = NextWindowScale(settings.windowScale);
  const double factor = settings.windowScale / 100.0;
  System::SetMessage(kScaleMessageFrames, ShellMessages::kScaleNotice, factor, static_cast<int>(factor * 640),
                     static_cast<int>(factor * 480));
  System::SaveConfig();
  KitSetWindowScale(factor, -1.0);
}

}  // namespace

// The first call that sees the key down sets the latch and answers true; later calls answer false
// until one sees the key up. A release and new press between two calls go unnoticed.
bool HotkeyLatch::pressedOnce() {
  if (State().input.keyboard[static_cast<std::size_t>(key)] == 0) {
    latched = 0;
    return false;
  }
  if (latched != 0) return false;
  latched = 1;
  return true;
}

// Steps at once on a press, pauses, then steps on every call while the key stays down. With a
// kRepeatDelay of 3, say, the first call steps, the next two only count down to 1, and from the
// fourth on each call steps.
int VolumeKeys::step() {
  // The raising key wins when both are held.
  const int direction = State().input.keyboard[static_cast<std::size_t>(raise)] != 0   ? 1
                        : State().input.keyboard[static_cast<std::size_t>(lower)] != 0 ? -1
                                                                                       : 0;
  if (direction == 0) {
    counter = 0;
    return 0;
  }
  if (counter == 0) {
    counter = kRepeatDelay;
    return direction;
  }
  if (counter > 1) {
    --counter;
    return 0;
  }
  // -1 is neither 0 nor above 1, so later calls come straight here until a release resets the
  // counter.
  counter = -1;
  return direction;
}

// Picks the first listed scale above the current one, so a value between two entries moves up to
// the next: 130 gives 160. From 500 on it wraps to 50.
int NextWindowScale(int percent) {
  if (percent < 50) return 50;
  if (percent < 100) return 100;
  if (percent < 125) return 125;
  if (percent < 160) return 160;
  if (percent < 200) return 200;
  if (percent < 250) return 250;
  if (percent < 320) return 320;
  if (percent < 500) return 500;
  return 50;
}

int HandleSystemHotkeys(ICtxScene& scene) {
  // Nothing is polled while the window is inactive, so latches and repeat counters keep their
  // values until it is active again.
  if (KitIsWindowActive() == 0) return 0;
  auto& settings = State().shell.settings;
  auto& messages = State().shell.hotkeyMessages;

  HandleVolumeKeys();

  if (State().input.hotkeys.escape.pressedOnce()) {
    scene.resetToLogo();
    return 1;
  }
  if (State().input.hotkeys.f1.pressedOnce()) {
    settings.fpsDisplay = settings.fpsDisplay != 0 ? 0 : 1;
    System::SaveConfig();
  }
  State().input.hotkeys.f2.pressedOnce();
  if (State().input.hotkeys.f3.pressedOnce()) {
    settings.backgroundRun = settings.backgroundRun != 0 ? 0 : 1;
    System::SaveConfig();
    KitSetRunInBackground(settings.backgroundRun);
    messages.backgroundRun = OnOffMessage(settings.backgroundRun);
  }
  if (State().input.hotkeys.f4.pressedOnce()) {
    settings.resizableWindow = settings.resizableWindow != 0 ? 0 : 1;
    System::SaveConfig();
    KitSetWindowResizable(settings.resizableWindow, 1);
    messages.windowResize = OnOffMessage(settings.resizableWindow);
  }
  // The latch is polled before the window mode is checked, so it follows the key in full-screen
  // mode too. In the other order, a key held while switching to a window would count as a new
  // press.
  if (State().input.hotkeys.f5.pressedOnce() && KitIsWindowMode() != 0) StepWindowScale();
  if (State().input.hotkeys.f9.pressedOnce()) SetAllVolumes(1.0f);
  if (State().input.hotkeys.f10.pressedOnce()) SetAllVolumes(0.0f);
  if (State().input.hotkeys.f11.pressedOnce()) {
    // Cycles through 0, 1 and 2; the value is stored first because SetDrawFrequency takes no
    // argument.
    settings.drawFrequency = (settings.drawFrequency + 1) % 3;
    System::SaveConfig();
    System::SetDrawFrequency();
    messages.drawFrequency = kMessageFrames;
  }
  if (State().input.hotkeys.f12.pressedOnce()) System::SaveScreenshot();
  return 0;
}

}  // namespace YMB::Input

namespace YMB::System {

void SaveScreenshot() {
  std::error_code error;
  std::filesystem::create_directory("shot", error);
  char path[32];
  // Tries 0000, 0001 and so on until a name is unused. A failed existence check also answers false
  // and ends the search with that name.
  for (int number = 0;; ++number) {
    std::snprintf(path, sizeof path, "shot/ymb%04d.bmp", number);
    if (!std::filesystem::exists(path, error)) break;
  }
  KitSaveDrawScreen(0, 0, 640, 480, path);
}

}  // namespace YMB::System
