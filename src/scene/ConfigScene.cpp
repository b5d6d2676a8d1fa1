/*
 * Runs the options screen and the key and pad assignment screen as one state machine. update()
 * dispatches on state: the options rows change the shared settings directly and save them, while
 * the assignment screen edits copies that reach the settings only when one list is finished.
 * Leaving is split in two: the options code sets kLeaving and names the next scene, then
 * postDraw() fades out and only after that switches between window and full screen. One
 * repeatCounter times the held buttons for both the cursor and the volumes.
 */
#include "scene/ConfigScene.h"

#include <algorithm>
#include <memory>

#include "app/App.h"
#include "app/FrameTiming.h"
#include "app/draw/Graphic.h"
#include "app/draw/OnScreenMessages.h"
#include "app/draw/ScreenTransition.h"
#include "app/draw/WorkScreens.h"
#include "app/input/InputButtons.h"
#include "app/resources/CommonResources.h"
#include "app/ShellMessages.h"
#include "app/sound/Music.h"
#include "app/sound/Sound.h"
#include "app/sound/SoundControl.h"
#include "app/sound/SoundVoice.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"
#include "platform/ShiftJis.h"
#include "scene/ConfigKeys.h"

namespace YMB {
namespace {

constexpr int kTransitionSpeed = 5;
constexpr int kRepeatDelay = 20;
constexpr int kRepeatInterval = 2;
constexpr float kVolumeStep = 0.01f;
constexpr int kScaleNoticeFrames = 100;
constexpr int kPlayerVoices = 1;

bool Pushed(int button) { return State().input.buttons[button] == Input::KEY_PUSH; }
// Also true in the frame of the push itself, since it accepts every value but KEY_FREE.
bool Held(int button) { return State().input.buttons[button] != Input::KEY_FREE; }
void Play(int* sound) { Sound::PlayEffect(-1, sound, -1.0f); }

constexpr Start::CommonSound kTestSounds[] = {
    Start::CommonSound::Shot, Start::CommonSound::Jump,  Start::CommonSound::JumpEnd, Start::CommonSound::Dead,
    Start::CommonSound::Menu, Start::CommonSound::Warp,  Start::CommonSound::Break,   Start::CommonSound::Charge,
    Start::CommonSound::Damage, Start::CommonSound::NoDamage,
};

// The first character leaves the switch by break and shares the last return with a value outside
// the enum.
const char* OptionsPicture(PlayerKind kind) {
  switch (kind) {
    case PlayerKind::Second:
      return "data/graphic/system/option_g.bmp";
    case PlayerKind::Third:
      return "data/graphic/system/option.bmp";
    case PlayerKind::First:
      break;
  }
  return "data/common/graphic/system/option.bmp";
}

const char* KeysPicture(PlayerKind kind) {
  switch (kind) {
    case PlayerKind::Second:
      return "data/graphic/system/config_g.bmp";
    case PlayerKind::Third:
      return "data/graphic/system/config.bmp";
    case PlayerKind::First:
      break;
  }
  return "data/common/graphic/system/config.bmp";
}

// Classes 1 to 4 are the steps the player can choose; 5 to 7 cover larger scales up to 500, and 0
// stands for 50 or less and for anything above 500.
int ScaleClass(int percent) {
  if (percent > 50 && percent <= 100) return 1;
  if (percent > 100 && percent <= 125) return 2;
  if (percent > 125 && percent <= 160) return 3;
  if (percent > 160 && percent <= 200) return 4;
  if (percent > 200 && percent <= 500) return percent <= 250 ? 5 : percent <= 300 ? 6 : 7;
  return 0;
}

}  // namespace

ConfigScene::ConfigScene() : SceneBase(std::make_shared<Impl>()) {}

// Steps by class, not by percent, so a scale between the fixed ones still lands on one of them.
// The ends wrap: 100 with step -1 gives level 0, then 4, so 200; 200 with step 1 gives level 5,
// then 1, so 100. A scale of 300 is class 6, so a step down gives 5 and also ends at 100.
int ConfigScene::Impl::SteppedWindowScale(int percent, int step) {
  int level = ScaleClass(percent) + step;
  if (level <= 0) level = 4;
  if (level > 4) level = 1;
  switch (level) {
    case 2:
      return 125;
    case 3:
      return 160;
    case 4:
      return 200;
    default:
      return 100;
  }
}

void ConfigScene::Impl::load() {
  const PlayerKind kind = State().player.kind;
  Sound::PlayBgm(kind == PlayerKind::Second ? "replay_g" : "replay", -1, -1.0f);
  screen_.load(OptionsPicture(kind));
  if (kind == PlayerKind::Second) Graphic::Reload("data/graphic/system/bar_g.bmp", &State().graphics.seekBar);
  guide_.load("data/common/graphic/system/guide_black.bmp");
  Graphic::AcquireExtraWorkScreen();
  state = kOptions;
  cursor = 0;
  // The choice starts from the mode in force and is only a wish until postDraw() compares the two
  // again.
  windowChoice = KitIsWindowMode() != 0 ? 1 : 0;
  repeatCounter = 0;
  helpScroll = -640;
  error_.load("data/common/sound/error.wav");
}

void ConfigScene::Impl::leave() { leaveReleasingResources(); }

void ConfigScene::Impl::save() {
  if (!System::SaveConfig())
    System::DrawWarning(kSaveWarningFrames, "%s", ShiftJisFromUtf8("config.datを保存できませんでした。").c_str());
}

void ConfigScene::Impl::update(int& result) {
  result = 0;
  previousState = state;
  captureFlag = false;
  switch (state) {
    case kOptions:
    // Coming back from the keys reloads the options picture first, then handles input as usual in
    // the same update.
    case kReturning:
      if (state == kReturning) screen_.load(OptionsPicture(State().player.kind));
      updateOptions();
      break;
    // Takes fresh copies of both tables and handles no input in this update, so the push that
    // opened the screen is not captured here as an assignment.
    case kEnteringKeys:
      screen_.load(KeysPicture(State().player.kind));
      keyIndex = 0;
      padIndex = 0;
      keyCodes = State().shell.settings.keyCodes;
      padMasks = State().shell.settings.padMasks;
      break;
    case kKeys:
      updateKeys();
      break;
    default:
      break;
  }
}

void ConfigScene::Impl::updateOptions() {
  if (Pushed(Input::kStart) || Pushed(Input::kOk)) optionsAction();
  // The action may just have left the options, so the same push must not also move the cursor or
  // change a row.
  if (state == kLeaving || state == kEnteringKeys) return;

  const bool up = Pushed(Input::kUp) || (Held(Input::kUp) && repeatCounter == 0);
  const bool down = Pushed(Input::kDown) || (Held(Input::kDown) && repeatCounter == 0);
  if (up || down) {
    Play(&State().sound.cursorSound);
    cursor = up ? (cursor == 0 ? kRowCount - 1 : cursor - 1) : (cursor == kRowCount - 1 ? 0 : cursor + 1);
    // A push sets 20 and the end of this method counts it down in the same update, so a held
    // button first repeats 20 updates later. Each repeat sets 2, which gives a move every second
    // update from then on.
    repeatCounter = Pushed(Input::kUp) || Pushed(Input::kDown) ? kRepeatDelay : kRepeatInterval;
  }

  // Rows that toggle or step react to the push alone; repeating them while the button is held
  // would flip them back and forth.
  if (Pushed(Input::kLeft)) stepRow(-1);
  else if (Pushed(Input::kRight)) stepRow(1);

  const bool left = Pushed(Input::kLeft) || (Held(Input::kLeft) && repeatCounter == 0);
  const bool right = !left && (Pushed(Input::kRight) || (Held(Input::kRight) && repeatCounter == 0));
  if (left || right) {
    stepVolume(left ? -1 : 1);
    // Saves after a left or right on whatever row, and so also stores what stepRow() has just
    // changed, as that method does not save by itself.
    save();
    // Only the push sets the delay. Once it has run out the counter stays at 0, so a held button
    // changes the volume by 0.01 in every update.
    if (Pushed(Input::kLeft) || Pushed(Input::kRight)) repeatCounter = kRepeatDelay;
  }

  // Cancel takes two pushes from another row: the first moves the cursor to the title row, the
  // second leaves.
  if (Pushed(Input::kCancel)) {
    Play(&State().sound.jumpSound);
    if (cursor == kBackToTitle) {
      state = kLeaving;
      finish(SceneId::TitleScene, true, false);
    } else {
      cursor = kBackToTitle;
    }
  }
  if (repeatCounter > 0) --repeatCounter;
}

void ConfigScene::Impl::optionsAction() {
  switch (cursor) {
    case kKeyConfig:
      Play(&State().sound.menuSound);
      state = kEnteringKeys;
      break;
    case kDefaults:
      setDefaults();
      Play(&State().sound.cursorSound);
      break;
    case kBackToTitle:
      Play(&State().sound.menuSound);
      state = kLeaving;
      finish(SceneId::TitleScene, true, false);
      break;
    case kSound:
      // Start reaches this method as well, but only OK plays the samples.
      if (Pushed(Input::kOk)) playTestSound();
      break;
    case kVoice:
      if (Pushed(Input::kOk)) playTestVoice();
      break;
    default:
      break;
  }
}

// The toggles and steps of rows 0, 1, 2, 4, 8, 9 and 10 on a push.
void ConfigScene::Impl::stepRow(int direction) {
  System::Settings& settings = State().shell.settings;
  switch (cursor) {
    case kScreenMode:
      windowChoice ^= 1;
      break;
    case kColourDepth:
      settings.colour16 ^= 1;
      break;
    case kVerticalSync:
      // 2 on, 1 off; it applies at the next start.
      settings.pacingMode = settings.pacingMode - direction;
      // With two values both directions do the same: 2 becomes 1 or 3, and 3 wraps to 1; 1 becomes
      // 2 or 0, and 0 wraps to 2.
      if (settings.pacingMode > 2) settings.pacingMode = 1;
      if (settings.pacingMode < 1) settings.pacingMode = 2;
      break;
    case kFpsDisplay:
      settings.fpsDisplay ^= 1;
      break;
    case kBackground:
      settings.backgroundRun ^= 1;
      KitSetRunInBackground(settings.backgroundRun);
      break;
    case kWindowScale: {
      settings.windowScale = SteppedWindowScale(settings.windowScale, direction);
      // The notice shows the resulting size: 125 gives a factor of 1.25 and 800 by 600.
      const double factor = settings.windowScale / 100.0;
      System::SetMessage(kScaleNoticeFrames, ShellMessages::kScaleNotice, factor, static_cast<int>(factor * 640),
                         static_cast<int>(factor * 480));
      KitSetWindowScale(factor, -1.0);
      break;
    }
    case kDrawFrequency:
      // Adding 3 keeps the remainder from going negative: 0 with a step left gives 2 % 3 = 2.
      settings.drawFrequency = (settings.drawFrequency + direction + 3) % 3;
      System::SetDrawFrequency();
      break;
    // Returning here skips the cursor sound for rows that have nothing to step.
    default:
      return;
  }
  Play(&State().sound.cursorSound);
}

void ConfigScene::Impl::stepVolume(int direction) {
  System::Settings& settings = State().shell.settings;
  const auto step = [&](float& volume) {
    volume = std::clamp(volume + static_cast<float>(direction) * kVolumeStep, 0.0f, 1.0f);
  };
  switch (cursor) {
    case kMusic:
      step(settings.musicVolume);
      // Passes the current fade factor again instead of the new setting, so the change of volume
      // does not reset the fade.
      Sound::SetBgmVolume(State().sound.bgmFadeFactor);
      break;
    case kSound:
      step(settings.soundVolume);
      Sound::ApplyAllVolumes();
      break;
    case kVoice:
      step(settings.voiceVolume);
      Sound::ApplyAllVolumes();
      break;
    default:
      break;
  }
}

void ConfigScene::Impl::playTestSound() {
  const int pick = KitRandom(9);
  // The bounds match the ten entries of kTestSounds, so 9 is still a valid pick.
  if (pick < 0 || pick > 9) return;
  Play(Start::CommonSoundVariable(kTestSounds[pick]));
}

// The second character has no line 3.
void ConfigScene::Impl::playTestVoice() {
  int index = 0;
  if (State().player.kind == PlayerKind::Second) {
    index = KitRandom(17);
    // Shifts the upper picks past the gap: 2 stays 2, 3 becomes 4 and 17 becomes 18.
    if (index >= 3) ++index;
  } else {
    index = KitRandom(16);
  }
  const std::span<int> voices = Sound::VoiceGroup(kPlayerVoices);
  if (index < 0 || index >= static_cast<int>(voices.size())) return;
  Sound::PlayVoice(&voices[static_cast<std::size_t>(index)], -1, -1.0f);
}

// Leaves the vertical sync setting and the key and pad tables alone. The window choice is set to
// windowed but takes effect only on leaving, while volumes, scale, background running and draw
// frequency apply at once.
void ConfigScene::Impl::setDefaults() {
  System::Settings& settings = State().shell.settings;
  settings.musicVolume = settings.soundVolume = settings.voiceVolume = 1.0f;
  windowChoice = 1;
  settings.colour16 = 0;
  settings.backgroundRun = 0;
  settings.fpsDisplay = 0;
  Sound::SetBgmVolume(State().sound.bgmFadeFactor);
  Sound::ApplyAllVolumes();
  settings.windowScale = 100;
  settings.drawFrequency = 0;
  save();
  KitSetRunInBackground(0);
  KitSetWindowScale(1.0, -1.0);
  System::SetDrawFrequency();
}

void ConfigScene::Impl::updateKeys() {
  int code = 0;
  const int device = Input::CaptureKey(code);
  // A system key is ignored without a sound, and the row keeps waiting. Pad codes up to 8 are
  // dropped in the same way, so directions cannot be assigned.
  if (device == 0 && !ConfigKeys::IsSystemKey(code)) assignKey(code);
  else if (device >= 1 && device <= 4 && code > ConfigKeys::kLowestPadButton) assignPad(code);

  const bool keysDone = keyIndex > kExitRow;
  const bool padDone = padIndex > kPadExitRow;
  // Finishing either list ends the screen, and only that list is copied to the settings; entries
  // made in the other one are dropped.
  if (!keysDone && !padDone) return;
  System::Settings& settings = State().shell.settings;
  if (keysDone) {
    // Puts the index back on the last row, as the final assignment has moved it one past.
    keyIndex = kExitRow;
    settings.keyCodes = keyCodes;
  } else {
    padIndex = kPadExitRow;
    settings.padMasks = padMasks;
  }
  save();
  state = kReturning;
  // Lasts for this update only, because update() clears it at its start.
  captureFlag = true;
  State().shell.frameSkipFlag = 0;
}

void ConfigScene::Impl::assignKey(int code) {
  // A refusal keeps keyIndex, so the same row waits for another key; a success moves on to the
  // next row, even when Assign() had no entry to write.
  if (ConfigKeys::Assign(keyCodes, keyIndex, code) == ConfigKeys::Assignment::Refused) {
    Play(error_.variable());
    return;
  }
  ++keyIndex;
  Play(&State().sound.menuSound);
}

void ConfigScene::Impl::assignPad(int mask) {
  if (ConfigKeys::Assign(padMasks, padIndex, mask) == ConfigKeys::Assignment::Refused) {
    Play(error_.variable());
    return;
  }
  ++padIndex;
  Play(&State().sound.menuSound);
}

void ConfigScene::Impl::postDraw(int& result) {
  result = 0;
  if (state != kLeaving) return;
  // The mode switch waits until the fade no longer answers 1.
  if (Draw::ScreenTransition(Draw::kFadeToBlackWithMusic, *this, kTransitionSpeed) == 1) return;
  const int windowed = KitIsWindowMode() != 0 ? 1 : 0;
  // Compared with the real mode, so an unchanged choice, or one toggled back, causes no switch.
  if (windowChoice != windowed) {
    KitChangeWindowMode(windowChoice);
    App::onScreenModeChanged();
  }
}

}  // namespace YMB
