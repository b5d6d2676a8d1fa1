// The twelve buttons, direction codes, key capture and the system hot keys.
#include "../ShellFixture.h"
#include "app/FrameTiming.h"
#include "app/state/GameState.h"

namespace YMB::Testing {
namespace {

// Feeds key and pad states into the kit, runs whole input frames and reads the outcome from
// State(). Button states depend on the frames before, so the number and order of frame() calls is
// part of each test.
class InputTest : public ShellFixture {
 protected:
  // One frame of input as the scene base runs it.
  int frame() {
    // When the update reports -1 the hot keys are not run for that frame. Otherwise the result is
    // that of the hot keys, which is 1 when Escape resets.
    if (Input::Update(context) == -1) return -1;
    return Input::HandleSystemHotkeys(context);
  }

  void press(int scanCode, bool down = true) { kit.setKey(scanCode, down); }
  // Looks the scan code up in the current settings, so the button tests follow the bindings
  // instead of fixed codes.
  int key(int button) const { return State().shell.settings.keyCodes[static_cast<std::size_t>(button)]; }

  NullContext context;
};

TEST_F(InputTest, HeldKeyReadsPushHoldThenPullThenFree) {
  std::vector<int> states;
  // One entry per frame: three frames down give one push and then holds, the first frame up gives
  // a single pull, and the next is free.
  for (bool down : {true, true, true, false, false}) {
    press(key(Input::kJump), down);
    frame();
    states.push_back(State().input.buttons[Input::kJump]);
  }
  EXPECT_EQ(states, (std::vector<int>{Input::KEY_PUSH, Input::KEY_HOLD, Input::KEY_HOLD, Input::KEY_PULL,
                                      Input::KEY_FREE}));
  // Z is bound to OK as well.
  EXPECT_EQ(State().input.workingButtons[Input::kOk], Input::KEY_FREE);
}

// Two arrays are at work: workingButtons carries the push and hold progress, while buttons is what
// gets published. Losing the focus blanks only the published one.
TEST_F(InputTest, FocusLossPublishesFreeAndTheKeyReadsHoldOnReturn) {
  press(key(Input::kLeft));
  frame();
  kit.setAnswer("KitIsWindowActive", 0);
  frame();
  EXPECT_EQ(State().input.buttons[Input::kLeft], Input::KEY_FREE);
  EXPECT_EQ(State().input.workingButtons[Input::kLeft], Input::KEY_HOLD);
  kit.clearAnswer("KitIsWindowActive");
  // The key was down throughout, so the return must publish a hold. A push here would make the
  // game act on a key press that never happened.
  frame();
  EXPECT_EQ(State().input.buttons[Input::kLeft], Input::KEY_HOLD);
}

TEST_F(InputTest, KeyboardWinsOverPad) {
  // The pad asks for right and a button while the keyboard asks for left. Device 0 is the
  // keyboard, and the free right and jump buttons show that the two inputs are not merged.
  kit.setPadState(1, KIT_PAD_RIGHT | KIT_PAD_1);
  press(key(Input::kLeft));
  frame();
  EXPECT_EQ(Input::SelectDevice(), 0);
  EXPECT_EQ(State().input.buttons[Input::kLeft], Input::KEY_PUSH);
  EXPECT_EQ(State().input.buttons[Input::kRight], Input::KEY_FREE);
  EXPECT_EQ(State().input.buttons[Input::kJump], Input::KEY_FREE);
}

TEST_F(InputTest, FirstActivePadDrivesTheButtonsThroughItsMasks) {
  kit.setPadState(3, KIT_PAD_UP | KIT_PAD_8);  // 2048: START by default
  // Pad 4 is active too, but the lower pad number is chosen and this left never reaches the
  // buttons.
  kit.setPadState(4, KIT_PAD_LEFT);
  frame();
  EXPECT_EQ(Input::SelectDevice(), 3);
  EXPECT_EQ(State().input.buttons[Input::kUp], Input::KEY_PUSH);
  EXPECT_EQ(State().input.buttons[Input::kStart], Input::KEY_PUSH);
  EXPECT_EQ(State().input.buttons[Input::kLeft], Input::KEY_FREE);
  kit.setPadState(3, 0);
  kit.setPadState(4, 0);
  frame();
  // With no device active the selection is -1, yet the button states still advance, so the
  // released direction passes through its pull frame.
  EXPECT_EQ(Input::SelectDevice(), -1);
  EXPECT_EQ(State().input.buttons[Input::kUp], Input::KEY_PULL);
}

TEST_F(InputTest, DirectionCodesGoClockwiseFromRight) {
  using Input::kDown, Input::kLeft, Input::kRight, Input::kUp;
  struct Case {
    std::vector<int> pressed;
    int code;
  };
  // Neighbouring directions combine into the even codes. Opposite ones give 0, even with a third
  // held: up, down and left together are 0 and not 5.
  const Case cases[] = {
      {{}, 0},           {{kRight}, 1},       {{kRight, kDown}, 2}, {{kDown}, 3},
      {{kDown, kLeft}, 4}, {{kLeft}, 5},      {{kLeft, kUp}, 6},    {{kUp}, 7},
      {{kUp, kRight}, 8}, {{kLeft, kRight}, 0}, {{kUp, kDown}, 0},  {{kUp, kDown, kLeft}, 0},
  };
  for (const Case& c : cases) {
    State().input.buttons.fill(Input::KEY_FREE);
    // Uses the pull state on purpose: a direction released in this very frame still counts towards
    // the code.
    for (int button : c.pressed) State().input.buttons[static_cast<std::size_t>(button)] = Input::KEY_PULL;
    EXPECT_EQ(Input::DirectionCode(), c.code) << c.pressed.size();
  }
}

// The result names the device: -1 for nothing new, 0 for the keyboard, otherwise the pad number.
// The key or button itself comes back through the argument.
TEST_F(InputTest, CaptureReportsOneKeyThenWaitsForRelease) {
  int code = 0;
  EXPECT_EQ(Input::CaptureKey(code), -1);
  press(13);  // not a key the configuration accepts
  press(30);
  kit.setAnswer("KitFirstPressedKey", 30);
  EXPECT_EQ(Input::CaptureKey(code), 0);
  EXPECT_EQ(code, 30);
  // Key 30 is still down, so it is not reported twice.
  EXPECT_EQ(Input::CaptureKey(code), -1);
  press(13, false);
  press(30, false);
  kit.setAnswer("KitFirstPressedKey", 0);
  // A call that sees everything released is needed here before the next capture can report.
  EXPECT_EQ(Input::CaptureKey(code), -1);

  kit.setPadState(2, KIT_PAD_LEFT | KIT_PAD_3 | KIT_PAD_4);
  kit.setAnswer("KitFirstPressedKey", 0x40);
  // Pad 2 holds a direction and two buttons. The direction is passed over and only the first
  // button is reported.
  EXPECT_EQ(Input::CaptureKey(code), 2);
  EXPECT_EQ(code, KIT_PAD_3);
  kit.setPadState(2, 0);
  kit.setAnswer("KitFirstPressedKey", 0);
  // Ends the wait for release that the pad capture began.
  Input::CaptureKey(code);
}

TEST_F(InputTest, ClearPlayerButtonsKeepsMenuButtons) {
  for (PlayerKind kind : {PlayerKind::First, PlayerKind::Second}) {
    State().player.kind = kind;
    State().input.buttons.fill(Input::KEY_HOLD);
    Input::ClearPlayerButtons();
    EXPECT_EQ(State().input.buttons[Input::kShot], Input::KEY_FREE);
    EXPECT_EQ(State().input.buttons[Input::kPause], Input::KEY_HOLD);
    EXPECT_EQ(State().input.buttons[Input::kOk], Input::KEY_HOLD);
    // The weapon change button is cleared for the second kind only; for the first kind it keeps
    // its hold.
    EXPECT_EQ(State().input.buttons[Input::kWeaponChangeL], kind == PlayerKind::Second ? Input::KEY_FREE : Input::KEY_HOLD);
  }
}

TEST_F(InputTest, ClearButtonsWithAllResetsTheStateMachine) {
  press(key(Input::kShot));
  frame();
  // With 0 only the published states are cleared. The key is still down, so the next frame
  // continues with a hold.
  Input::ClearButtons(0);
  EXPECT_EQ(State().input.buttons[Input::kShot], Input::KEY_FREE);
  frame();
  EXPECT_EQ(State().input.buttons[Input::kShot], Input::KEY_HOLD);
  // With 1 the progress behind them is cleared as well, so the same held key counts as newly
  // pressed.
  Input::ClearButtons(1);
  frame();
  EXPECT_EQ(State().input.buttons[Input::kShot], Input::KEY_PUSH);
}

// --- hot keys

TEST_F(InputTest, ScreenshotTakesTheFirstFreeNumber) {
  // Numbers 0000 and 0001 are taken, which leaves 0002 as the first free name.
  WriteFile("shot/ymb0000.bmp", "x");
  WriteFile("shot/ymb0001.bmp", "x");
  press(88);
  frame();
  frame();  // held: once per press
  EXPECT_EQ(kit.callsStartingWith({"KitSaveDrawScreen"}),
            (std::vector<std::string>{"KitSaveDrawScreen(0, 0, 640, 480, \"shot/ymb0002.bmp\")"}));
}

TEST_F(InputTest, ScreenshotMakesTheShotFolder) {
  press(88);
  frame();
  EXPECT_TRUE(std::filesystem::is_directory("shot"));
  EXPECT_EQ(kit.callsStartingWith({"KitSaveDrawScreen"}).at(0), "KitSaveDrawScreen(0, 0, 640, 480, \"shot/ymb0000.bmp\")");
}

TEST_F(InputTest, F5StepsTheWindowScaleWithItsNotice) {
  press(63);
  frame();
  EXPECT_EQ(State().shell.settings.windowScale, 125);
  // The braces and the tilde are second bytes of two-byte characters. They are not hex digits, so
  // each escape ends where it should. The size is 640 x 1.25 by 480 x 1.25.
  EXPECT_EQ(State().shell.notice.text, "1.25\x94{ (800\x81~600)");  // "1.25倍 (800×600)"
  EXPECT_EQ(State().shell.notice.frames, 100);
  EXPECT_EQ(kit.callsStartingWith({"KitSetWindowScale"}).at(0), "KitSetWindowScale(1.25, -1)");
  // The character } has the code 125, so comparing this one byte of the file is enough to see the
  // new scale.
  EXPECT_EQ(ReadFile("config.dat").substr(40, 1), "}");  // 125 saved at once

  // The key acts once per press, so it has to be released for a frame before the full screen case
  // can be tried.
  press(63, false);
  frame();
  kit.setAnswer("KitIsWindowMode", 0);
  press(63);
  frame();
  EXPECT_EQ(State().shell.settings.windowScale, 125);  // full screen: nothing
}

TEST_F(InputTest, WindowScaleSequence) {
  // Each start value moves to the smallest step above it, so 124 and 100 both give 125. From 500
  // upwards the sequence wraps to 50.
  const std::pair<int, int> steps[] = {{0, 50},    {49, 50},   {50, 100},  {99, 100}, {100, 125}, {124, 125},
                                       {125, 160}, {160, 200}, {200, 250}, {250, 320}, {320, 500}, {499, 500},
                                       {500, 50},  {900, 50}};
  for (const auto& [from, to] : steps) EXPECT_EQ(Input::NextWindowScale(from), to) << from;
}

TEST_F(InputTest, HeldVolumeKeyStepsOnceThenRepeatsEveryFrame) {
  State().shell.settings.musicVolume = 0.5f;
  press(210);  // Insert
  std::vector<int> stepFrames;
  float previous = State().shell.settings.musicVolume;
  // The first frame steps, the next nineteen wait, and from frame 21 on each frame steps. That
  // makes five steps of 0.01, from 0.5 to 0.55.
  for (int f = 1; f <= 24; ++f) {
    frame();
    if (State().shell.settings.musicVolume != previous) stepFrames.push_back(f);
    previous = State().shell.settings.musicVolume;
  }
  EXPECT_EQ(stepFrames, (std::vector<int>{1, 21, 22, 23, 24}));
  EXPECT_NEAR(State().shell.settings.musicVolume, 0.55f, 1e-5);
  EXPECT_EQ(State().shell.hotkeyMessages.musicVolume, 60);

  // Without the release the repeat counter would run on. Delete steps down on its first frame,
  // from 0.55 to 0.54.
  press(210, false);
  frame();
  press(211);  // Delete: the counter started again
  frame();
  EXPECT_NEAR(State().shell.settings.musicVolume, 0.54f, 1e-5);
}

TEST_F(InputTest, VolumesAreClampedAndMuteAndFullSetAllThree) {
  State().shell.settings.soundVolume = 1.0f;
  press(199);  // Home
  frame();
  EXPECT_FLOAT_EQ(State().shell.settings.soundVolume, 1.0f);
  press(199, false);
  press(68);  // F10
  // One press of F10 silences all three volumes in the same frame, and F9 below brings them to
  // full.
  frame();
  EXPECT_FLOAT_EQ(State().shell.settings.musicVolume, 0.0f);
  EXPECT_FLOAT_EQ(State().shell.settings.soundVolume, 0.0f);
  EXPECT_FLOAT_EQ(State().shell.settings.voiceVolume, 0.0f);
  EXPECT_EQ(State().shell.hotkeyMessages.voiceVolume, 60);
  press(68, false);
  press(67);  // F9
  frame();
  EXPECT_FLOAT_EQ(State().shell.settings.voiceVolume, 1.0f);
}

TEST_F(InputTest, ToggleKeysActOncePerPress) {
  press(61);  // F3
  frame();
  // The second frame with the key still down must not switch the setting back.
  frame();
  EXPECT_EQ(State().shell.settings.backgroundRun, 1);
  // The sign carries the new state: -60 after switching on, 60 after switching off. The size is
  // the message's frame count.
  EXPECT_EQ(State().shell.hotkeyMessages.backgroundRun, -60);
  EXPECT_EQ(kit.callsStartingWith({"KitSetRunInBackground"}), (std::vector<std::string>{"KitSetRunInBackground(1)"}));
  press(61, false);
  frame();
  press(61);
  frame();
  EXPECT_EQ(State().shell.settings.backgroundRun, 0);
  EXPECT_EQ(State().shell.hotkeyMessages.backgroundRun, 60);

  press(62);  // F4
  // Two hot keys pressed in the same frame both take effect.
  press(59);  // F1
  frame();
  EXPECT_EQ(State().shell.settings.resizableWindow, 1);
  EXPECT_EQ(State().shell.settings.fpsDisplay, 1);
  EXPECT_EQ(kit.callsStartingWith({"KitSetWindowResizable"}).at(0), "KitSetWindowResizable(1, 1)");
}

TEST_F(InputTest, F11CyclesTheDrawFrequency) {
  State().shell.frameTiming.blinkPeriod = 1;
  std::vector<int> intervals;
  for (int i = 0; i < 3; ++i) {
    press(87);
    frame();
    press(87, false);
    frame();
    intervals.push_back(State().shell.frameTiming.drawInterval);
    // The frames drawn change; the blink period stays what start-up set.
    EXPECT_EQ(System::BlinkPeriod(), 1) << i;
  }
  // The third press wraps round, back to drawing every frame, with the setting at 0 again.
  EXPECT_EQ(intervals, (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(State().shell.settings.drawFrequency, 0);
  EXPECT_EQ(State().shell.hotkeyMessages.drawFrequency, 60);
}

TEST_F(InputTest, EscapeResetsToTheLogoOncePerPressAndStopsTheOtherKeys) {
  press(1);
  press(88);
  // Escape is handled before the screenshot key held in the same frame, and its result of 1 ends
  // the handling there.
  EXPECT_EQ(frame(), 1);
  EXPECT_EQ(context.resets, 1);
  EXPECT_EQ(kit.countOf("KitSaveDrawScreen"), 0);
  // Still held, so there is no second reset.
  EXPECT_EQ(frame(), 0);
  EXPECT_EQ(context.resets, 1);
}

TEST_F(InputTest, HotKeysRestWhileTheWindowIsInactive) {
  kit.setAnswer("KitIsWindowActive", 0);
  press(1);
  press(88);
  // An inactive window gives 0, the same result as a frame without hot keys, and neither held key
  // acts.
  EXPECT_EQ(frame(), 0);
  EXPECT_EQ(context.resets, 0);
  EXPECT_EQ(kit.countOf("KitSaveDrawScreen"), 0);
}

}  // namespace
}  // namespace YMB::Testing
