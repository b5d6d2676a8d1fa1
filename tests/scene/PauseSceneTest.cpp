// The pause scene through the scene master: opening over a pausable scene,
// the blur, the menu and its confirmation, closing and quitting.
#include "app/state/GameState.h"
#include "scene/PauseScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>

#include "SceneDriver.h"
#include "StageMenuFixture.h"

namespace YMB {
namespace {

using ::testing::ElementsAre;
using PauseState = PauseScene::Impl::State;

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
    ASSERT_NO_FATAL_FAILURE(openPause());
    frames(4);
    ASSERT_EQ(pause().blurLevel(), 4);
  }

  PauseScene::Impl& pause() { return static_cast<PauseScene::Impl&>(top()); }
  std::string text() { return std::to_string(pause().text().handle()); }

  // Every number passed to the blend and brightness operations so far.
  std::vector<int> blendAndBrightArguments() const {
    std::vector<int> numbers;
    for (const auto& call : kit.callsStartingWith({"KitSetBlendMode(", "KitSetBright("})) {
      for (std::size_t at = call.find('('); at < call.size(); ++at) {
        const bool sign = call[at] == '-';
        if (!sign && !std::isdigit(static_cast<unsigned char>(call[at]))) continue;
        std::size_t length = 0;
        numbers.push_back(std::stoi(call.substr(at), &length));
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
  ASSERT_GE(calls.size(), 18u);
  EXPECT_EQ(calls[0], "KitSetTextureFilter(1)");
  const int blend[] = {63, 51, 38, 25, 12}, green[] = {255, 191, 127, 63, 0}, blue[] = {255, 223, 191, 159, 127};
  for (int layer = 0; layer < 5; ++layer) {
    const int s = 4 * layer;
    const auto at = static_cast<std::size_t>(1 + 3 * layer);
    EXPECT_EQ(calls[at], "KitSetBlendMode(1, " + std::to_string(blend[layer]) + ")") << s;
    EXPECT_EQ(calls[at + 1], "KitSetBright(255, " + std::to_string(green[layer]) + ", " + std::to_string(blue[layer]) + ")") << s;
    EXPECT_EQ(calls[at + 2], "KitDrawImageStretched(" + std::to_string(-s) + ", " + std::to_string(-s) + ", " +
                                 std::to_string(640 + s) + ", " + std::to_string(480 + s) + ", 70, 0)")
        << s;
  }
  EXPECT_EQ(calls[16], "KitSetBright(255, 255, 255)");
  EXPECT_EQ(calls[17], "KitSetTextureFilter(0)");
}

TEST_F(PauseSceneTest, MenuTextsFadeInAndNameTheQuitEntryByReplayState) {
  ASSERT_NO_FATAL_FAILURE(openPause());
  frame();  // fade 1 after the update
  const std::string t = text();
  EXPECT_EQ(countCalls("KitSetBlendMode(1, 31)"), 1);
  EXPECT_EQ(countCalls("KitDrawImagePart(220, 210, 0, 120, 196, 24, " + t + ", 1, 0)"), 1);
  EXPECT_EQ(countCalls("KitDrawImagePart(220, 240, 0, 72, 196, 24, " + t + ", 1, 0)"), 1);
  frames(8);
  kit.clearCalls();
  for (int mode : {Replay::kRecording, Replay::kPlayback, Replay::kRecordingStopped}) {
    YMB::State().replay.mode = mode;
    frame();
  }
  EXPECT_EQ(countCalls("KitDrawImagePart(220, 240, 0, 48, 196, 24, " + t + ", 1, 0)"), 3);
  EXPECT_EQ(countCalls("KitSetBlendMode(1, "), 15) << "only the blur layers blend once the text is in";
}

TEST_F(PauseSceneTest, PauseDuringTheOpeningDoesNothingThenClosesLikeCancel) {
  ASSERT_NO_FATAL_FAILURE(openPause());
  for (int k = 0; k < 4; ++k) {
    if (k % 2 == 0) press(Input::kPause);
    frame();
    release(Input::kPause);
    EXPECT_EQ(pause().state(), PauseState::Menu) << k;
    EXPECT_EQ(pause().blurLevel(), k + 1);
  }
  tap(Input::kPause);
  EXPECT_EQ(pause().state(), PauseState::Closing);
}

TEST_F(PauseSceneTest, ClosingShowsLevelsFiveToZeroWithinKitRanges) {
  ASSERT_NO_FATAL_FAILURE(openPause());
  frame();
  tap(Input::kCancel);  // level 2 when the close starts: the text fade runs out
  frames(2);
  master.popAll();
  kit.clearCalls();

  ASSERT_NO_FATAL_FAILURE(openPauseFully());
  tap(Input::kCancel);
  ASSERT_EQ(pause().state(), PauseState::Closing);
  std::vector<int> levels;
  while (depth() == 2 && levels.size() < 10) {
    frame();
    levels.push_back(depth() == 2 ? pause().blurLevel() : 0);
  }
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
  EXPECT_EQ(countCalls("KitSetBlendMode(1, 0)"), 2) << "fade 0 on the last blurred frame";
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
    press(button);
    frame();
    release(button);
    if (depth() == 1) break;
    EXPECT_EQ(pause().state(), PauseState::Closing);
    EXPECT_EQ(pause().cursor(), 0);
  }
  EXPECT_EQ(plays(YMB::State().sound.cursorSound), 0);
  EXPECT_EQ(plays(YMB::State().sound.menuSound), 0);
  frame();
  EXPECT_EQ(depth(), 1);
}

TEST_F(PauseSceneTest, QuitAskedAndAnsweredWithTheDefaultReturnsToTheMenu) {
  ASSERT_NO_FATAL_FAILURE(openPauseFully());
  tap(Input::kDown);
  EXPECT_EQ(pause().cursor(), 1);
  frame();
  tap(Input::kOk);
  EXPECT_EQ(plays(YMB::State().sound.menuSound), 1);
  EXPECT_EQ(pause().state(), PauseState::Confirm);
  EXPECT_EQ(pause().confirmCursor(), 1);

  kit.clearCalls();
  frame();
  const std::string t = text();
  EXPECT_EQ(countCalls("KitDrawImagePart(220, 210, 0, 144, 196, 24, " + t + ", 1, 0)"), 1);
  EXPECT_EQ(countCalls("KitDrawImagePart(220, 240, 0, 168, 196, 24, " + t + ", 1, 0)"), 1);
  EXPECT_EQ(countCalls("KitDrawImageStretched(320, 240, 420, 264, "), 4) << "the bar on the second answer";

  tap(Input::kOk);
  EXPECT_EQ(plays(YMB::State().sound.jumpSound), 1);
  EXPECT_EQ(pause().state(), PauseState::Menu);
  EXPECT_EQ(depth(), 2);
}

TEST_F(PauseSceneTest, AConfirmedQuitEndsAtTheReplaySceneWithTheStackEmptied) {
  ASSERT_NO_FATAL_FAILURE(openPauseFully());
  tap(Input::kDown);
  frame();
  tap(Input::kOk);
  frame();
  tap(Input::kLeft);
  EXPECT_EQ(pause().confirmCursor(), 0);
  frame();

  kit.setAnswer("KitProcessMessage", 1);
  tap(Input::kOk);
  kit.clearAnswer("KitProcessMessage");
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
  tap(Input::kOk);
  EXPECT_EQ(depth(), 1);
  EXPECT_EQ(lastCreated.back(), SceneId::ReplayScene);
  for (int index = 0; index < GraphicRegistry::kSlotCount; ++index) EXPECT_EQ(YMB::State().graphics.sceneRegistry.variableAt(index), nullptr);
}

TEST_F(PauseSceneTest, ResumingRestoresSoundsMusicAndTheRecordingFlag) {
  YMB::State().replay.mode = Replay::kRecordingStopped;
  YMB::State().replay.activeFlag = 1;
  YMB::State().sound.bgmHandle = 500;
  kit.setAnswer("KitIsSoundPlaying", 1);
  ASSERT_NO_FATAL_FAILURE(openPause());
  kit.clearAnswer("KitIsSoundPlaying");
  EXPECT_EQ(YMB::State().replay.activeFlag, 0);
  EXPECT_EQ(countCalls("KitStopSound(500)"), 1);

  frames(4);
  tap(Input::kCancel);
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
  EXPECT_EQ(YMB::State().replay.activeFlag, 0);
}

TEST_F(PauseSceneTest, SkippedFramesDrawNothingAndChangeNothing) {
  const auto run = [this](int interval, bool checkSkipped) {
    openPause();
    YMB::State().shell.frameTiming.drawInterval = interval;
    std::vector<std::vector<int>> states;
    for (int k = 0; k < 24; ++k) {
      if (k == 5) press(Input::kDown);
      if (k == 6) release(Input::kDown);
      if (k == 8) press(Input::kOk);
      if (k == 9) release(Input::kOk);
      if (k == 12) press(Input::kCancel);
      if (k == 13) release(Input::kCancel);
      if (k == 15) press(Input::kCancel);
      if (k == 16) release(Input::kCancel);
      kit.clearCalls();
      frame();
      if (depth() != 2) break;
      if (checkSkipped && YMB::State().shell.frameSkipFlag > 0) {
        EXPECT_EQ(countCalls("KitDraw"), 0) << k;
        EXPECT_EQ(countCalls("KitSetBlendMode") + countCalls("KitSetBright") + countCalls("KitSetTextureFilter"), 0)
            << k;
      }
      states.push_back({static_cast<int>(pause().state()), pause().blurLevel(), pause().textFade(), pause().cursor(),
                        pause().confirmCursor()});
    }
    master.popAll();
    return states;
  };
  const auto everyFrame = run(1, false);
  EXPECT_EQ(everyFrame.size(), 21u);
  EXPECT_EQ(run(3, true), everyFrame);
}

}  // namespace
}  // namespace YMB
