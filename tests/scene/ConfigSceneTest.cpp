// The options and key configuration through the scene driver, and the key
// assignment rules on their own.
#include "scene/ConfigScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "SceneDriver.h"
#include "app/FrameTiming.h"
#include "platform/ShiftJis.h"
#include "scene/ConfigKeys.h"

namespace YMB {
namespace {

using ::testing::ElementsAre;

// The second list takes neighbours of the first, such as 58, 69, 86, 200 and 208, so a range drawn
// one code too wide fails.
TEST(ConfigKeysTest, SystemKeysAreNeverAssigned) {
  for (int code : {1, 59, 60, 64, 68, 87, 88, 199, 201, 207, 209, 210, 211}) EXPECT_TRUE(ConfigKeys::IsSystemKey(code)) << code;
  for (int code : {2, 28, 44, 58, 69, 86, 200, 203, 205, 208}) EXPECT_FALSE(ConfigKeys::IsSystemKey(code)) << code;
}

// The first ten slots form one group, OK and CANCEL another. A key may be shared between the
// groups, as 44 is by JUMP and OK, but a key taken within a group hands the old one to its former
// holder.
TEST(ConfigKeysTest, AssignmentSwapsWithinItsGroupAndOkRefusesStartAndPause) {
  // left right up down JUMP SHOT START PAUSE L R OK CANCEL
  std::array<int, 12> keys{203, 205, 200, 208, 44, 45, 28, 57, 30, 31, 44, 45};
  EXPECT_EQ(ConfigKeys::Assign(keys, 4, 45), ConfigKeys::Assignment::Assigned);  // JUMP takes SHOT's key
  EXPECT_EQ(keys[4], 45);
  EXPECT_EQ(keys[5], 44);
  EXPECT_EQ(keys[10], 44);  // OK keeps its shared key
  EXPECT_EQ(keys[11], 45);
  EXPECT_EQ(ConfigKeys::Assign(keys, 10, 28), ConfigKeys::Assignment::Refused);  // START's key on OK
  EXPECT_EQ(ConfigKeys::Assign(keys, 11, 57), ConfigKeys::Assignment::Refused);  // PAUSE's key on CANCEL
  EXPECT_EQ(keys[10], 44);
  // CANCEL holds 45 and receives OK's old 44 in exchange.
  EXPECT_EQ(ConfigKeys::Assign(keys, 10, 45), ConfigKeys::Assignment::Assigned);  // OK and CANCEL swap
  EXPECT_EQ(keys[10], 45);
  EXPECT_EQ(keys[11], 44);
  EXPECT_EQ(keys[5], 44);  // the buttons above keep theirs
  // Index 12 lies past the twelve keys; the call reports success and must not write to the array.
  const auto before = keys;
  EXPECT_EQ(ConfigKeys::Assign(keys, 12, 16), ConfigKeys::Assignment::Assigned);  // the EXIT row
  EXPECT_EQ(keys, before);
}

// A key without a name shows its code in brackets. A pad button is named by its bit less 3: 16 is
// bit 4 and gives 1, 2048 is bit 11 and gives 8. The four lowest bits give a dash.
TEST(ConfigKeysTest, NamesOfKeysAndPadButtons) {
  EXPECT_EQ(ConfigKeys::KeyName(44), "Z");
  EXPECT_EQ(ConfigKeys::KeyName(200), ShiftJisFromUtf8("↑"));
  EXPECT_EQ(ConfigKeys::KeyName(13), "(13)");
  EXPECT_EQ(ConfigKeys::PadButtonName(16), "1");
  EXPECT_EQ(ConfigKeys::PadButtonName(2048), "8");
  // The top bit makes the int negative, and it must still be named as bit 31.
  EXPECT_EQ(ConfigKeys::PadButtonName(static_cast<int>(0x80000000u)), "28");
  EXPECT_EQ(ConfigKeys::PadButtonName(8), "-");
  EXPECT_EQ(ConfigKeys::PadButtonName(0), "-");
}

TEST(ConfigKeysTest, WindowScaleStepsThroughFourValues) {
  EXPECT_EQ(ConfigScene::Impl::SteppedWindowScale(100, 1), 125);
  EXPECT_EQ(ConfigScene::Impl::SteppedWindowScale(125, 1), 160);
  EXPECT_EQ(ConfigScene::Impl::SteppedWindowScale(160, 1), 200);
  EXPECT_EQ(ConfigScene::Impl::SteppedWindowScale(200, 1), 100);
  EXPECT_EQ(ConfigScene::Impl::SteppedWindowScale(100, -1), 200);
  // A scale that is not in the list steps to 100.
  EXPECT_EQ(ConfigScene::Impl::SteppedWindowScale(30, 1), 100);
}

class ConfigSceneTest : public Testing::SceneDriver {
 protected:
  ConfigSceneTest() { start(SceneId::ConfigScene); }
  ConfigScene::Impl& config() { return topAs<ConfigScene::Impl>(); }
  // Runs the frame of the push and one more, so that repeated pushes of one button stay separate.
  void push(int button) {
    pushAt(button, scriptFrame);
    run(2);
  }
  // Counts from row 0, so call it before the cursor has moved. A failed ASSERT leaves only this
  // helper, and the test goes on.
  void toRow(int row) {
    for (int k = 0; k < row; ++k) push(Input::kDown);
    ASSERT_EQ(config().cursor, row);
  }
  // One key press on the key screen (down a frame, then up a frame).
  void key(int scanCode) {
    kit.setKey(scanCode, true);
    run(1);
    kit.setKey(scanCode, false);
    run(1);
  }
  std::vector<std::uint8_t> configBytes() {
    const std::string bytes = ReadFile("config.dat");
    return {bytes.begin(), bytes.end()};
  }
  // Reads four bytes of the saved file in the machine's byte order, or gives -1 when the file ends
  // before them. The file is read anew on each call, so a test sees what has been saved so far.
  int configInt(int offset) {
    const auto bytes = configBytes();
    if (bytes.size() < static_cast<std::size_t>(offset + 4)) return -1;
    int value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
  }
  void openKeyScreen() {
    toRow(ConfigScene::Impl::kKeyConfig);
    push(Input::kStart);
    run(2);
    ASSERT_EQ(config().state, ConfigScene::Impl::kKeys);
  }
};

TEST_F(ConfigSceneTest, AKeyboardPassWritesTheTwelveCodes) {
  openKeyScreen();
  const int codes[12] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 32, 33};
  for (int code : codes) key(code);
  EXPECT_EQ(config().keyIndex, 12);
  // Only confirms: 34 is not among the codes checked below.
  key(34);  // the EXIT row: saved, and back to the options
  EXPECT_EQ(config().state, ConfigScene::Impl::kOptions);
  // The codes lie one after another from offset 48, so JUMP, index 4, is at 64.
  for (int k = 0; k < 12; ++k) EXPECT_EQ(configInt(48 + 4 * k), codes[k]) << k;
  EXPECT_EQ(State().shell.settings.keyCodes[4], 20);
}

TEST_F(ConfigSceneTest, KeyScreenSwapsAndRefuses) {
  openKeyScreen();
  for (int code : {203, 205, 200, 208}) key(code);
  key(45);  // JUMP takes SHOT's key
  EXPECT_EQ(config().keyCodes[4], 45);
  EXPECT_EQ(config().keyCodes[5], 44);
  // Goes on from SHOT, which gets 46, through START, PAUSE, L and R, and so reaches OK at index
  // 10.
  for (int code : {46, 28, 57, 30, 31}) key(code);
  ASSERT_EQ(config().keyIndex, 10);
  key(28);  // START's key on OK
  EXPECT_EQ(plays(kit.handleFrom("data/common/sound/error.wav")), 1);
  // A refused key leaves the index on the same row, waiting for another.
  EXPECT_EQ(config().keyIndex, 10);
  // A pad button below 16 is no button.
  kit.setPadState(1, 8);
  run(2);
  kit.setPadState(1, 0);
  run(1);
  EXPECT_EQ(config().padIndex, 0);
}

TEST_F(ConfigSceneTest, WindowScaleStepsWithItsNotice) {
  toRow(ConfigScene::Impl::kWindowScale);
  push(Input::kRight);
  EXPECT_EQ(State().shell.settings.windowScale, 125);
  // 1.25 times 640×480. The notice text is kept in Shift-JIS, so the expected text is converted.
  EXPECT_EQ(State().shell.notice.text, ShiftJisFromUtf8("1.25倍 (800×600)"));
  for (int expected : {160, 200, 100}) {
    push(Input::kRight);
    EXPECT_EQ(State().shell.settings.windowScale, expected);
  }
  // Offset 40 holds the scale, here the one reached after wrapping from 200.
  EXPECT_EQ(configInt(40), 100);
}

TEST_F(ConfigSceneTest, HeldLeftOnMusicActsOnThePushAndEveryFrameFromThe21st) {
  toRow(ConfigScene::Impl::kMusic);
  State().shell.settings.musicVolume = 0.5f;
  hold(Input::kLeft, scriptFrame, scriptFrame + 24);
  std::vector<int> changes;
  // Differs from configInt's -1 for a short file, so frame 0 is always listed; the final volume
  // shows that it really took a step.
  int last = -2;
  for (int frame = 0; frame <= 24; ++frame) {
    run(1);
    const int now = configInt(28);
    if (now != last) changes.push_back(frame);
    last = now;
  }
  EXPECT_THAT(changes, ElementsAre(0, 20, 21, 22, 23, 24));
  // Six steps of one percent: 50 - 6 = 44.
  EXPECT_EQ(configInt(28), 44);
}

TEST_F(ConfigSceneTest, TheWindowModeChangesOnLeavingOnlyWhenItDiffers) {
  kit.setAnswer("KitIsWindowMode", 1);
  push(Input::kRight);  // full screen chosen
  EXPECT_EQ(countCalls("KitChangeWindowMode("), 0);
  // Up from the first row wraps round to the last.
  push(Input::kUp);  // the back-to-title row
  push(Input::kStart);
  EXPECT_EQ(topId(), SceneId::TitleScene);
  EXPECT_EQ(countCalls("KitChangeWindowMode(0)"), 1);

  // The second visit leaves the mode row alone, so the count of changes stays at 1.
  master.popAll();
  start(SceneId::ConfigScene);
  push(Input::kCancel);
  push(Input::kCancel);
  EXPECT_EQ(topId(), SceneId::TitleScene);
  EXPECT_EQ(countCalls("KitChangeWindowMode("), 1);
}

TEST_F(ConfigSceneTest, AFailedSaveWarns) {
  // A directory in the file's place makes the save fail. The file has to go first, as a directory
  // cannot be created over it.
  std::filesystem::remove("config.dat");
  std::filesystem::create_directory("config.dat");
  toRow(ConfigScene::Impl::kFpsDisplay);
  push(Input::kRight);
  EXPECT_EQ(State().shell.warning.text, ShiftJisFromUtf8("config.datを保存できませんでした。"));
  EXPECT_EQ(State().shell.warning.frames > 0, true);
}

TEST_F(ConfigSceneTest, DefaultsKeepTheVerticalSync) {
  // Mode 1 is vertical sync off. All three settings start away from their defaults, and only this
  // one may keep its value.
  State().shell.settings.pacingMode = 1;
  State().shell.settings.musicVolume = 0.2f;
  State().shell.settings.windowScale = 160;
  toRow(ConfigScene::Impl::kDefaults);
  push(Input::kStart);
  EXPECT_EQ(State().shell.settings.pacingMode, 1);
  EXPECT_EQ(State().shell.settings.musicVolume, 1.0f);
  EXPECT_EQ(State().shell.settings.windowScale, 100);
}

TEST_F(ConfigSceneTest, VerticalSyncIsSavedForTheNextStartOnly) {
  toRow(ConfigScene::Impl::kVerticalSync);
  push(Input::kRight);
  EXPECT_EQ(State().shell.settings.pacingMode, 1);
  EXPECT_EQ(configInt(4), 1);
  // No pacing change is waiting to be applied to the running game.
  EXPECT_EQ(State().shell.frameTiming.pendingPacingMode, -1);
  // Either direction switches between the two modes: 1 to 2, then back to 1.
  push(Input::kLeft);
  EXPECT_EQ(State().shell.settings.pacingMode, 2);
  push(Input::kLeft);
  EXPECT_EQ(State().shell.settings.pacingMode, 1);
}

// Turning vertical sync off in the options leaves this run paced as it
// started: with retrace pacing and every second frame drawn, a drawn frame
// still waits out its deadline after the flip.
TEST_F(ConfigSceneTest, TheVerticalSyncRowLeavesThePacingOfThisRun) {
  toRow(ConfigScene::Impl::kVerticalSync);
  push(Input::kRight);
  ASSERT_EQ(State().shell.settings.pacingMode, 1);
  // The setting has changed to 1 while the pacing in use is still 2.
  EXPECT_EQ(State().shell.frameTiming.pacingMode, 2);
  while (config().cursor != ConfigScene::Impl::kDefaults) push(Input::kDown);
  push(Input::kStart);
  EXPECT_EQ(State().shell.settings.pacingMode, 1);
  EXPECT_EQ(configInt(4), 1);

  // Sets the pacing state by hand, so the result does not depend on how the scene left it.
  State().shell.frameTiming.vsyncPacing = 1;
  State().shell.frameTiming.drawInterval = 2;
  State().shell.frameTiming.framePeriod = System::kNormalFramePeriod;
  State().shell.frameSkipFlag = 0;
  kit.setTimeMs(5000);
  // Set after the clock, because the deadline is counted from the current time.
  System::SetTimer(System::kFrameDeadlineSlot, System::kNormalFramePeriod);
  Draw::EndFrame();
  // The clock stood at 5000, so at least 15 ms went into waiting for the deadline.
  EXPECT_GE(kit.timeMs(), 5015u);
}

}  // namespace
}  // namespace YMB
