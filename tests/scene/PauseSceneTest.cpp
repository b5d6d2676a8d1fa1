// The pause scene through the scene master: opening over a pausable scene,
// the blur, the menu and its confirmation, closing and quitting.
#include "app/state/GameState.h"
#include "scene/PauseScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <regex>

#include "SceneDriver.h"
#include "StageMenuFixture.h"

namespace YMB {
namespace {

using ::testing::ElementsAre;
using PauseState = PauseScene::Impl::State;

// What one frame of the pause showed, read from the kit's calls as a player
// would see it: the question (confirming), the menu's cursor bar (the menu),
// or neither (closing).
struct PauseShown {
  PauseState state = PauseState::Closing;
  int blurLevel = 0;       // the margin of the second blur layer; 0 unblurred
  int textFade = -1;       // 0..8, from the blend of the menu texts; -1 without them
  int cursor = -1;         // the row of the menu's bar; -1 without it
  int confirmCursor = -1;  // the answer under the confirmation's bar; -1 without it
  bool operator==(const PauseShown&) const = default;
};

// Walks the recorded kit calls from index from to the end and takes the picture apart again,
// undoing the pause's own layout arithmetic. Calls that match no pattern are passed over, so a
// frame in which the pause drew nothing comes back with the default values of PauseShown.
PauseShown ReadPauseFrame(const std::vector<std::string>& calls, std::size_t from) {
  // Static, so that each pattern is compiled once and not again for every frame read.
  static const std::regex blurLayer(R"(KitDrawImageStretched\((-?\d+), -?\d+, \d+, \d+, 70, 0\))");
  static const std::regex menuBar(R"(KitDrawImageStretched\(200, (\d+), 440, \d+, .*)");
  static const std::regex answerBar(R"(KitDrawImageStretched\((\d+), 240, (\d+), 264, .*)");
  static const std::regex blend(R"(KitSetBlendMode\((\d+), (\d+)\))");
  PauseShown shown;
  // The blend state is carried along the calls because a text's draw call does not name its fade.
  // Only the last KitSetBlendMode before the draw tells it.
  int layers = 0, blendMode = 0, blendParameter = 255;
  bool asked = false;
  std::smatch match;
  for (std::size_t at = from; at < calls.size(); ++at) {
    const std::string& call = calls[at];
    if (std::regex_match(call, match, blurLayer)) {
      // The first layer lies at margin 0 whatever the level, so the second is the first to tell
      // it: a left edge of -4 reads as level 4.
      if (++layers == 2) shown.blurLevel = -std::stoi(match[1]);
    } else if (std::regex_match(call, match, menuBar)) {
      // Menu rows are 30 pixels apart from y 210 on: a bar at y 240 gives (240 - 210) / 30 = 1,
      // the second entry.
      shown.cursor = (std::stoi(match[1]) - 210) / 30;
    } else if (std::regex_match(call, match, answerBar) && std::stoi(match[2]) - std::stoi(match[1]) == 100) {
      // Answers are 110 pixels apart from x 210 on, so a bar from 320 to 420 gives (320 - 210) /
      // 110 = 1. The width of 100 in the condition keeps other pictures stretched over the same
      // height from being taken for the bar.
      shown.confirmCursor = (std::stoi(match[1]) - 210) / 110;
    } else if (std::regex_match(call, match, blend)) {
      blendMode = std::stoi(match[1]);
      blendParameter = std::stoi(match[2]);
    } else if (call.starts_with("KitDrawImagePart(220, 210, 0, 120, ")) {
      // Undoes the fade's blend value: parameter 31 gives 32 / 32 = 1 and 255 gives 8. A text
      // drawn without blending is fully in and counts as 8 too.
      shown.textFade = blendMode == ALPHA_NONE ? 8 : (blendParameter + 1) / 32;
    } else if (call.starts_with("KitDrawImagePart(220, 210, 0, 144, ")) {
      asked = true;
    }
  }
  // The question decides before the menu's bar does. A frame with neither counts as closing, which
  // is also the answer for a pause that has already left the stack.
  shown.state = asked ? PauseState::Confirm : shown.cursor >= 0 ? PauseState::Menu : PauseState::Closing;
  return shown;
}

class PauseSceneTest : public Testing::StageMenuFixture {
 protected:
  PauseSceneTest() { YMB::State().replay.mode = Replay::kPlaybackEnded; }

  // PAUSE pushed over the stage placeholder; the pause's opening not yet run.
  void openPause() {
    master.pushScene(SceneId::MainScene);
    frame();
    tap(Input::kPause);
    ASSERT_EQ(depth(), 2);
    ASSERT_EQ(lastCreated.back(), SceneId::PauseScene);
  }
  // ... and its four opening frames run.
  void openPauseFully() {
    // An ASSERT inside a helper returns from that helper only. The wrapper ends this function as
    // well, and the tests wrap their calls for the same reason.
    ASSERT_NO_FATAL_FAILURE(openPause());
    frames(3);
    // frameShown() runs the fourth opening frame itself. Dropping this line would leave the pause
    // one level short of fully open.
    ASSERT_EQ(frameShown().blurLevel, 4);
  }

  // One frame, and what it showed of the pause.
  PauseShown frameShown() {
    // The kit's list keeps growing over the frames, so the reading starts where this frame's calls
    // will begin.
    const std::size_t from = kit.calls().size();
    frame();
    return ReadPauseFrame(kit.calls(), from);
  }
  // One frame with the button pushed, then released again.
  PauseShown tapShown(int button) {
    press(button);
    const PauseShown shown = frameShown();
    release(button);
    return shown;
  }

  // The picture's handle as text, looked up when needed, so that the expected call strings do not
  // depend on the order in which pictures were loaded.
  std::string text() const { return std::to_string(kit.handleFrom("data/common/graphic/system/text.bmp")); }

  // Every number passed to the blend and brightness operations so far.
  std::vector<int> blendAndBrightArguments() const {
    // Picks the numbers out of the recorded call texts: "KitSetBlendMode(1, 63)" adds 1 and 63. A
    // minus sign is read as part of its number, so that a negative argument reaches the range
    // checks as such.
    std::vector<int> numbers;
    for (const auto& call : kit.callsStartingWith({"KitSetBlendMode(", "KitSetBright("})) {
      for (std::size_t at = call.find('('); at < call.size(); ++at) {
        const bool sign = call[at] == '-';
        if (!sign && !std::isdigit(static_cast<unsigned char>(call[at]))) continue;
        std::size_t length = 0;
        numbers.push_back(std::stoi(call.substr(at), &length));
        // Moves to the character behind the number, a comma or the closing bracket, which the
        // loop's own step then passes.
        at += length;
      }
    }
    return numbers;
  }
};

TEST_F(PauseSceneTest, BlurLayersAtFullLevel) {
  ASSERT_NO_FATAL_FAILURE(openPauseFully());
  kit.clearCalls();
  frame();
  const auto calls = kit.callsStartingWith({"KitDraw", "KitSetBlendMode", "KitSetBright", "KitSetTextureFilter"});
  // One filter call, five layers of three calls and two resets make 18. The menu drawn after them
  // adds more, hence no exact count; the assertion protects the indexing below.
  ASSERT_GE(calls.size(), 18u);
  EXPECT_EQ(calls[0], "KitSetTextureFilter(1)");
  // The blend is 255 * (5 - layer) / 20 rounded down, green 255 * (4 - layer) / 4 and blue 255 *
  // (8 - layer) / 8. For layer 2 that gives 38, 127 and 191.
  const int blend[] = {63, 51, 38, 25, 12}, green[] = {255, 191, 127, 63, 0}, blue[] = {255, 223, 191, 159, 127};
  for (int layer = 0; layer < 5; ++layer) {
    // The margin grows by the blur level with each layer, and the level is 4 here: layer 4 reaches
    // 16 pixels over every edge of the 640 by 480 screen.
    const int s = 4 * layer;
    const auto at = static_cast<std::size_t>(1 + 3 * layer);
    EXPECT_EQ(calls[at], "KitSetBlendMode(1, " + std::to_string(blend[layer]) + ")") << s;
    EXPECT_EQ(calls[at + 1], "KitSetBright(255, " + std::to_string(green[layer]) + ", " + std::to_string(blue[layer]) + ")") << s;
    EXPECT_EQ(calls[at + 2], "KitDrawImageStretched(" + std::to_string(-s) + ", " + std::to_string(-s) + ", " +
                                 std::to_string(640 + s) + ", " + std::to_string(480 + s) + ", 70, 0)")
        << s;
  }
  // The last layer leaves the brightness at (255, 0, 127). Without the reset the menu drawn next
  // would take on that tint.
  EXPECT_EQ(calls[16], "KitSetBright(255, 255, 255)");
  EXPECT_EQ(calls[17], "KitSetTextureFilter(0)");
}

TEST_F(PauseSceneTest, MenuTextsFadeInAndNameTheQuitEntryByReplayState) {
  ASSERT_NO_FATAL_FAILURE(openPause());
  frame();  // fade 1 after the update
  const std::string t = text();
  // Fade 1 blends with 32 * 1 - 1 = 31, a value that none of the blur layers' calls may share for
  // the count to hold.
  EXPECT_EQ(countCalls("KitSetBlendMode(1, 31)"), 1);
  EXPECT_EQ(countCalls("KitDrawImagePart(220, 210, 0, 120, 196, 24, " + t + ", 1, 0)"), 1);
  // The fixture's kPlaybackEnded picks the quit text at source row 72. The three other modes below
  // get the one at row 48.
  EXPECT_EQ(countCalls("KitDrawImagePart(220, 240, 0, 72, 196, 24, " + t + ", 1, 0)"), 1);
  // Nine frames in all take the fade to its end at 8, from where the texts are drawn without
  // blending.
  frames(8);
  kit.clearCalls();
  for (int mode : {Replay::kRecording, Replay::kPlayback, Replay::kRecordingStopped}) {
    YMB::State().replay.mode = mode;
    frame();
  }
  EXPECT_EQ(countCalls("KitDrawImagePart(220, 240, 0, 48, 196, 24, " + t + ", 1, 0)"), 3);
  // Three frames with five blur layers each make 15, so a text still fading would show up as extra
  // calls.
  EXPECT_EQ(countCalls("KitSetBlendMode(1, "), 15) << "only the blur layers blend once the text is in";
}

TEST_F(PauseSceneTest, PauseDuringTheOpeningDoesNothingThenClosesLikeCancel) {
  ASSERT_NO_FATAL_FAILURE(openPause());
  for (int k = 0; k < 4; ++k) {
    // Pushed in frames 0 and 2 and up in 1 and 3, so that the second push is a new one and not a
    // held button.
    if (k % 2 == 0) press(Input::kPause);
    const PauseShown shown = frameShown();
    release(Input::kPause);
    EXPECT_EQ(shown.state, PauseState::Menu) << k;
    EXPECT_EQ(shown.blurLevel, k + 1);
  }
  EXPECT_EQ(tapShown(Input::kPause).state, PauseState::Closing);
}

TEST_F(PauseSceneTest, ClosingShowsLevelsFiveToZeroWithinKitRanges) {
  ASSERT_NO_FATAL_FAILURE(openPause());
  frame();
  tap(Input::kCancel);  // level 2 when the close starts: the text fade runs out
  frames(2);
  // Takes away both scenes, since openPause() expects a depth of exactly 2 after pushing its own.
  master.popAll();
  kit.clearCalls();

  ASSERT_NO_FATAL_FAILURE(openPauseFully());
  ASSERT_EQ(tapShown(Input::kCancel).state, PauseState::Closing);
  std::vector<int> levels;
  while (depth() == 2 && levels.size() < 10) levels.push_back(frameShown().blurLevel);
  // The closing starts one level above the open pause's 4. The sixth frame takes the pause off the
  // stack, and 0 is also what a frame without blur layers reads as.
  EXPECT_THAT(levels, ElementsAre(5, 4, 3, 2, 1, 0));
  EXPECT_EQ(depth(), 1);
  for (int value : blendAndBrightArguments()) {
    EXPECT_GE(value, 0);
    EXPECT_LE(value, 255);
  }
}

TEST_F(PauseSceneTest, ClosingFromAShortOpeningKeepsKitArgumentsInRange) {
  ASSERT_NO_FATAL_FAILURE(openPause());
  frames(4);
  tap(Input::kCancel);
  frames(6);
  EXPECT_EQ(depth(), 1);
  // The rule behind 31 for fade 1 would give -1 for fade 0, so the blend has to stop at 0 to stay
  // within the kit's range.
  EXPECT_EQ(countCalls("KitSetBlendMode(1, 0)"), 2) << "fade 0 on the last blurred frame";
  // The calls were not cleared in this test, so the check covers the opening as well as the
  // closing.
  for (int value : blendAndBrightArguments()) {
    EXPECT_GE(value, 0);
    EXPECT_LE(value, 255);
  }
}

TEST_F(PauseSceneTest, NoButtonActsWhileClosing) {
  ASSERT_NO_FATAL_FAILURE(openPauseFully());
  tap(Input::kCancel);
  kit.clearCalls();
  const int buttons[] = {Input::kStart, Input::kOk, Input::kUp, Input::kDown, Input::kPause};
  for (int button : buttons) {
    const PauseShown shown = tapShown(button);
    if (depth() == 1) break;
    EXPECT_EQ(shown.state, PauseState::Closing);
  }
  EXPECT_EQ(plays(YMB::State().sound.cursorSound), 0);
  EXPECT_EQ(plays(YMB::State().sound.menuSound), 0);
  frame();
  // Five frames with buttons and this one are the six that an undisturbed closing takes.
  EXPECT_EQ(depth(), 1);
}

TEST_F(PauseSceneTest, QuitAskedAndAnsweredWithTheDefaultReturnsToTheMenu) {
  ASSERT_NO_FATAL_FAILURE(openPauseFully());
  EXPECT_EQ(tapShown(Input::kDown).cursor, 1);
  frame();
  tap(Input::kOk);
  EXPECT_EQ(plays(YMB::State().sound.menuSound), 1);

  kit.clearCalls();
  const PauseShown asked = frameShown();
  EXPECT_EQ(asked.state, PauseState::Confirm);
  // The question opens on its second answer, the one that goes back to the menu, so that a
  // repeated OK does not quit.
  EXPECT_EQ(asked.confirmCursor, 1);
  const std::string t = text();
  EXPECT_EQ(countCalls("KitDrawImagePart(220, 210, 0, 144, 196, 24, " + t + ", 1, 0)"), 1);
  EXPECT_EQ(countCalls("KitDrawImagePart(220, 240, 0, 168, 196, 24, " + t + ", 1, 0)"), 1);
  EXPECT_EQ(countCalls("KitDrawImageStretched(320, 240, 420, 264, "), 4) << "the bar on the second answer";

  const PauseShown answered = tapShown(Input::kOk);
  EXPECT_EQ(plays(YMB::State().sound.jumpSound), 1);
  EXPECT_EQ(answered.state, PauseState::Menu);
  EXPECT_EQ(depth(), 2);
}

TEST_F(PauseSceneTest, AConfirmedQuitEndsAtTheReplaySceneWithTheStackEmptied) {
  ASSERT_NO_FATAL_FAILURE(openPauseFully());
  tap(Input::kDown);
  frame();
  tap(Input::kOk);
  frame();
  EXPECT_EQ(tapShown(Input::kLeft).confirmCursor, 0);
  frame();

  // A nonzero answer from KitProcessMessage interrupts the quit while it is under way. The
  // confirming push must then leave the stack and the pictures as they were.
  kit.setAnswer("KitProcessMessage", 1);
  tap(Input::kOk);
  kit.clearAnswer("KitProcessMessage");
  // Put back by hand, so that the interruption does not carry over into the second attempt.
  YMB::State().shell.quitFlag = 0;
  EXPECT_EQ(plays(YMB::State().sound.decideSound), 1);
  ASSERT_EQ(depth(), 2) << "an interrupted quit leaves the pause";
  EXPECT_EQ(countCalls("KitDeleteImage("), 0);
  kit.clearCalls();
  frame();
  EXPECT_EQ(countCalls("KitDrawImagePart(220, 210, 0, 144, 196, 24, " + text() + ", 1, 0)"), 1);

  // The replay scene loads pictures of its own: it stands in empty here, so
  // the registry shows that the stage's pictures went.
  creator = [](SceneId id) -> std::shared_ptr<IScene> {
    if (id == SceneId::ReplayScene) return std::make_shared<Testing::StubScene>();
    return SceneFactory::Create(id);
  };
  // The cursor still stands on the first answer, so a single OK repeats the quit, this time to its
  // end.
  tap(Input::kOk);
  EXPECT_EQ(depth(), 1);
  EXPECT_EQ(lastCreated.back(), SceneId::ReplayScene);
  for (int index = 0; index < GraphicRegistry::kSlotCount; ++index) EXPECT_EQ(YMB::State().graphics.sceneRegistry.variableAt(index), nullptr);
}

TEST_F(PauseSceneTest, ResumingRestoresSoundsMusicAndTheRecordingFlag) {
  YMB::State().replay.mode = Replay::kRecordingStopped;
  YMB::State().replay.activeFlag = 1;
  YMB::State().sound.bgmHandle = 500;
  // One answer for all sounds: the cursor sound counts as playing too when the pause opens, which
  // is why it is expected to resume below.
  kit.setAnswer("KitIsSoundPlaying", 1);
  ASSERT_NO_FATAL_FAILURE(openPause());
  kit.clearAnswer("KitIsSoundPlaying");
  EXPECT_EQ(YMB::State().replay.activeFlag, 0);
  EXPECT_EQ(countCalls("KitStopSound(500)"), 1);

  frames(4);
  tap(Input::kCancel);
  // Cleared after the cancel itself, so that only the sounds started by the resuming are counted.
  kit.clearCalls();
  frames(6);
  ASSERT_EQ(depth(), 1);
  EXPECT_EQ(YMB::State().replay.activeFlag, 1);
  EXPECT_EQ(plays(YMB::State().sound.cursorSound), 1) << "resumed where it stopped";
  EXPECT_EQ(plays(500), 1) << "the music";

  // A pause opened while nothing was recorded does not start recording.
  YMB::State().replay.activeFlag = 0;
  frame();
  tap(Input::kPause);
  frames(4);
  tap(Input::kCancel);
  frames(6);
  ASSERT_EQ(depth(), 1);
  // The flag goes back to its value from before the pause; it is not simply set to 1.
  EXPECT_EQ(YMB::State().replay.activeFlag, 0);
}

// A skipped frame draws nothing, and the frames drawn and the sounds played
// are those of a run that draws every frame.
TEST_F(PauseSceneTest, SkippedFramesDrawNothingAndChangeNothing) {
  struct Frame {
    std::optional<PauseShown> shown;
    std::vector<std::string> sounds;
  };
  const auto run = [this](int interval, bool checkSkipped) {
    // The lambda returns a value, so a failed ASSERT in openPause() cannot end it. If the pause
    // did not open, the loop stops at once and the size check catches it.
    openPause();
    YMB::State().shell.frameTiming.drawInterval = interval;
    std::vector<Frame> seen;
    for (int k = 0; k < 24; ++k) {
      // The script goes down to the quit entry, asks the question, cancels back to the menu and
      // cancels again to close.
      if (k == 5) press(Input::kDown);
      if (k == 6) release(Input::kDown);
      if (k == 8) press(Input::kOk);
      if (k == 9) release(Input::kOk);
      if (k == 12) press(Input::kCancel);
      if (k == 13) release(Input::kCancel);
      if (k == 15) press(Input::kCancel);
      if (k == 16) release(Input::kCancel);
      kit.clearCalls();
      const PauseShown shown = frameShown();
      // The cancel at frame 15 is followed by six closing frames, the last being frame 21. It is
      // left out, so frames 0 to 20 make the expected 21 entries.
      if (depth() != 2) break;
      // Read after the frame, the flag tells whether the frame just run was skipped.
      const bool skipped = YMB::State().shell.frameSkipFlag > 0;
      if (checkSkipped && skipped) {
        EXPECT_EQ(countCalls("KitDraw"), 0) << k;
        EXPECT_EQ(countCalls("KitSetBlendMode") + countCalls("KitSetBright") + countCalls("KitSetTextureFilter"), 0)
            << k;
      }
      seen.push_back({skipped ? std::nullopt : std::optional(shown), kit.callsStartingWith({"KitPlaySound("})});
    }
    master.popAll();
    return seen;
  };
  const auto everyFrame = run(1, false);
  ASSERT_EQ(everyFrame.size(), 21u);
  const auto everyThird = run(3, true);
  ASSERT_EQ(everyThird.size(), everyFrame.size());
  int drawn = 0;
  for (std::size_t k = 0; k < everyFrame.size(); ++k) {
    EXPECT_EQ(everyThird[k].sounds, everyFrame[k].sounds) << k;
    if (!everyThird[k].shown) continue;
    ++drawn;
    EXPECT_EQ(everyThird[k].shown, everyFrame[k].shown) << k;
  }
  // One frame in three of 21 is 7. Without this count the comparison would also pass if no frame
  // had been drawn.
  EXPECT_EQ(drawn, 7);
}

}  // namespace
}  // namespace YMB
