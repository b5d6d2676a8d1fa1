// The title menu through the scene driver: the entry, the pages and their
// choices, the stage-jump page, and the help line.
#include "scene/TitleScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "SceneDriver.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"
#include "platform/ShiftJis.h"

namespace YMB {
namespace {

using Testing::Popped;
using Testing::Pushed;
using ::testing::ElementsAre;

// Fixture for the title tests: the constructor puts the title on the stack, the small helpers
// script buttons by frame, and the tests then read the scene's own fields. A test that needs
// another player kind, seed or earlier scene first pops this title and starts again, because those
// things matter while the scene is being set up.
class TitleSceneTest : public Testing::SceneDriver {
 protected:
  TitleSceneTest() { start(SceneId::TitleScene); }

  // Looks the title up afresh on each call, so it stays right after a test has popped the scene
  // and started another one. It is only for use while the title is on top.
  TitleScene::Impl& title() { return topAs<TitleScene::Impl>(); }

  // Runs the entry until input is read.
  void pastEntry() {
    run(TitleScene::Impl::kEntryFrames);
    // A failed ASSERT in a helper leaves the helper alone, so the calling test would still run on
    // from here.
    ASSERT_EQ(title().entryCounter, TitleScene::Impl::kEntryFrames);
  }
  // One push of the button on the next frame, and a frame with it released.
  void push(int button) {
    pushAt(button, scriptFrame);
    // The released frame keeps two pushes of the same button apart; without it they would sit on
    // neighbouring frames and look like one hold.
    run(2);
  }
  void down(int times) {
    for (int k = 0; k < times; ++k) push(Input::kDown);
  }
  // Pushes the button and runs until the scene changes (transitions included).
  SceneId pushAndLeave(int button) {
    pushAt(button, scriptFrame);
    // runUntilChange gives the number of frames up to the change and -1 when there was none, so a
    // push that leads nowhere within 10 frames fails here and not only in the caller's scene
    // check.
    EXPECT_GT(runUntilChange(10), 0);
    return topId();
  }
};

TEST_F(TitleSceneTest, StartDuringTheEntrySkipsMostOfItAndNothingElse) {
  run(10);
  push(Input::kStart);
  // Twelve frames have run by now, so a counter of 50 can only come from the skip.
  EXPECT_EQ(title().entryCounter, 50);
  EXPECT_EQ(title().action, TitleScene::Impl::kNoAction);
  EXPECT_EQ(title().page, TitleScene::Impl::kMainPage);
}

TEST_F(TitleSceneTest, DirectionsDuringTheEntryDoNothing) {
  run(10);
  push(Input::kDown);
  // Together with the 12 frames before, this brings the entry to frame 52, long enough to show
  // that the early push was not kept for later.
  run(40);
  EXPECT_EQ(title().cursor, 0);
}

TEST_F(TitleSceneTest, FirstEntryThenItsFirstSubEntryGoesToTheSelectScene) {
  pastEntry();
  push(Input::kStart);
  EXPECT_EQ(title().page, TitleScene::Impl::kFirstSubMenu);
  EXPECT_EQ(title().cursor, 0);
  EXPECT_EQ(pushAndLeave(Input::kStart), SceneId::SelectScene);
  EXPECT_EQ(State().shell.progressFlags.storyMode, 0);
  EXPECT_EQ(State().shell.progressFlags.flagB, 0);
  EXPECT_EQ(State().replay.mode, Replay::kRecording);
  // The exact list also fixes the order: the title is popped before its successor is pushed, and
  // nothing else comes between them.
  EXPECT_THAT(events, ElementsAre(Pushed(SceneId::TitleScene), Popped(SceneId::TitleScene),
                                  Pushed(SceneId::SelectScene)));
}

// Title, select and boss presentation for real; the stage is a stub.
TEST_F(TitleSceneTest, AGameStartsThroughTheSelectAndThePresentation) {
  // Scenes whose ids are in this set are built for real and the others are stubs. The ids must be
  // in it before the title leaves, since the successor is created at that moment.
  real.insert(SceneId::SelectScene);
  real.insert(SceneId::DecisionScene);
  pastEntry();
  push(Input::kStart);
  EXPECT_EQ(pushAndLeave(Input::kStart), SceneId::SelectScene);
  run(2);
  push(Input::kUp);
  push(Input::kLeft);
  EXPECT_EQ(pushAndLeave(Input::kStart), SceneId::DecisionScene);
  EXPECT_EQ(State().stage.number, 2);
  // The stage start's minimum load time, the 6500 ms that SetStageStartWait stores for
  // kDecisionWaitMs.
  EXPECT_EQ(State().stage.loadTimes.minimumLoadMs, 6500u);
  // 400 is only the limit of the search; the presentation has to hand over on exactly its 292nd
  // frame.
  EXPECT_EQ(runUntilChange(400), 292);
  EXPECT_EQ(topId(), SceneId::MainScene);
  EXPECT_THAT(events, ElementsAre(Pushed(SceneId::TitleScene), Popped(SceneId::TitleScene),
                                  Pushed(SceneId::SelectScene), Popped(SceneId::SelectScene),
                                  Pushed(SceneId::DecisionScene), Popped(SceneId::DecisionScene),
                                  Pushed(SceneId::MainScene)));
}

// The sub-menu is opened with the OK button here and with START in the next test, so both are
// covered as confirming buttons. The second choice differs from the first in storyMode alone: both
// lead to the opening and set flagB.
TEST_F(TitleSceneTest, SecondEntrysStoryChoiceStartsWithTheOpening) {
  pastEntry();
  down(1);
  push(Input::kOk);
  EXPECT_EQ(title().page, TitleScene::Impl::kSecondSubMenu);
  down(1);
  EXPECT_EQ(pushAndLeave(Input::kStart), SceneId::OpeningScene);
  EXPECT_EQ(State().shell.progressFlags.storyMode, 1);
  EXPECT_EQ(State().shell.progressFlags.flagB, 1);
}

TEST_F(TitleSceneTest, OnlyTheSecondSubEntrySetsStoryMode) {
  pastEntry();
  down(1);
  push(Input::kStart);
  EXPECT_EQ(pushAndLeave(Input::kStart), SceneId::OpeningScene);
  EXPECT_EQ(State().shell.progressFlags.storyMode, 0);
  EXPECT_EQ(State().shell.progressFlags.flagB, 1);
}

// The parameter pairs the number of down pushes from the first entry with the scene that entry
// opens, so 2 stands for the third entry.
class TitleEntryTest : public TitleSceneTest, public ::testing::WithParamInterface<std::pair<int, SceneId>> {};

TEST_P(TitleEntryTest, LaterEntriesOpenTheirScenes) {
  pastEntry();
  down(GetParam().first);
  EXPECT_EQ(pushAndLeave(Input::kStart), GetParam().second);
  // Unlike a new game from the first entry, which sets kRecording, these entries leave no replay
  // mode set.
  EXPECT_EQ(State().replay.mode, Replay::kNone);
}

INSTANTIATE_TEST_SUITE_P(Entries, TitleEntryTest,
                         ::testing::Values(std::pair{2, SceneId::ContinueScene}, std::pair{3, SceneId::ReplayScene},
                                           std::pair{4, SceneId::ConfigScene}));

TEST_F(TitleSceneTest, ExitEntryQuits) {
  pastEntry();
  down(5);
  push(Input::kStart);
  // Quitting only raises the flag; the title stays on top and no scene change follows.
  EXPECT_EQ(State().shell.quitFlag, 1);
  EXPECT_EQ(topId(), SceneId::TitleScene);
}

TEST_F(TitleSceneTest, StageJumpPageStartsTheChosenStageWithEveryWeapon) {
  pastEntry();
  push(Input::kUp);  // wraps to the exit entry
  EXPECT_EQ(title().cursor, 5);
  // The stage-jump page is opened with pause while the cursor stands on the exit entry, which is
  // why the cursor is wrapped there first.
  push(Input::kPause);
  EXPECT_EQ(title().page, TitleScene::Impl::kStageJumpPage);
  EXPECT_EQ(title().jumpStage, 10);
  push(Input::kUp);
  // The page offers stages 10 to 17, so one step up from 10 wraps to the last.
  EXPECT_EQ(title().jumpStage, 17);
  EXPECT_EQ(pushAndLeave(Input::kStart), SceneId::MapScene);
  EXPECT_EQ(State().stage.number, 17);
  for (int weapon = 1; weapon <= 11; ++weapon) EXPECT_EQ(State().player.weaponRecords[weapon].owned, 1) << weapon;
  EXPECT_EQ(State().shell.progressFlags.storyMode, 0);
}

TEST_F(TitleSceneTest, StageJumpWrapsAndPauseAgainStartsOver) {
  pastEntry();
  push(Input::kUp);
  push(Input::kPause);
  push(Input::kDown);
  push(Input::kDown);
  EXPECT_EQ(title().jumpStage, 12);
  push(Input::kPause);
  EXPECT_EQ(title().jumpStage, 10);
  // Eight steps are one full round of stages 10 to 17: the seventh reaches 17 and the eighth wraps
  // to 10.
  for (int k = 0; k < 8; ++k) push(Input::kDown);
  EXPECT_EQ(title().jumpStage, 10);
  push(Input::kCancel);
  EXPECT_EQ(title().page, TitleScene::Impl::kMainPage);
}

// Each down push adds one to the starting stage 10, so the cases are stages 10, 11, 13, 14 and 15.
// A jump to a later select-scene stage sets the flags of what comes before it: 11 gets flagD and
// cleared10, and 13 gets cleared11 and cleared12 as well. Stages 14 and 15 go to their own scenes
// with none of these flags.
TEST_F(TitleSceneTest, StageJumpStagesLeadToTheirScenesWithTheirFlags) {
  struct Case {
    int downs;
    SceneId next;
    bool opening, cleared10, cleared11, cleared12;
  };
  const Case cases[] = {{0, SceneId::SelectScene, false, false, false, false},
                        {1, SceneId::SelectScene, true, true, false, false},
                        {3, SceneId::SelectScene, true, true, true, true},
                        {4, SceneId::ZerlaStartScene, false, false, false, false},
                        {5, SceneId::MapScene, false, false, false, false}};
  for (const Case& c : cases) {
    master.popAll();
    // The state outlives the scene, so without this reset the flags from stage 13 could still be
    // set when the stage 14 case is checked.
    State().shell.progressFlags = {};
    events.clear();
    start(SceneId::TitleScene);
    pastEntry();
    push(Input::kUp);
    push(Input::kPause);
    push(Input::kRight);  // story mode on
    for (int k = 0; k < c.downs; ++k) push(Input::kDown);
    EXPECT_EQ(pushAndLeave(Input::kStart), c.next) << c.downs;
    const Progress::Flags& flags = State().shell.progressFlags;
    EXPECT_EQ(flags.storyMode, 1) << c.downs;
    EXPECT_EQ(flags.flagD != 0, c.opening) << c.downs;
    EXPECT_EQ(flags.cleared10 != 0, c.cleared10) << c.downs;
    EXPECT_EQ(flags.cleared11 != 0, c.cleared11) << c.downs;
    EXPECT_EQ(flags.cleared12 != 0, c.cleared12) << c.downs;
  }
}

TEST_F(TitleSceneTest, CancelInASubMenuReturnsToTheEntryThatOpenedIt) {
  pastEntry();
  down(1);
  push(Input::kStart);
  down(1);
  push(Input::kCancel);
  EXPECT_EQ(title().page, TitleScene::Impl::kMainPage);
  EXPECT_EQ(title().cursor, 1);
  // The page that was left is remembered, while the cursor goes back to the entry that opened it.
  EXPECT_EQ(title().previousPage, TitleScene::Impl::kSecondSubMenu);
}

TEST_F(TitleSceneTest, AStartHeldAcrossTheSceneChangeDoesNothing) {
  master.popAll();
  real.clear();
  master.pushScene(SceneId::LogoScene);  // a stub
  hold(Input::kStart, scriptFrame, scriptFrame + 100);
  // The press itself falls into the stub's two frames. The title then sees only a button that is
  // already down, and it stays down for its whole 60 frames, since the hold covers 100.
  run(2);
  real.insert(SceneId::TitleScene);
  master.pushScene(SceneId::TitleScene);
  run(60);
  // A START taken as a new press would have moved the counter ahead, so 60 after 60 frames shows
  // that no skip took place.
  EXPECT_EQ(title().entryCounter, 60);
  EXPECT_EQ(title().action, TitleScene::Impl::kNoAction);
  EXPECT_EQ(title().page, TitleScene::Impl::kMainPage);
}

// Right-aligned by the measured width, or 10 pixels a character pair where
// the font measures less (the headless kit measures nothing), and always a
// margin inside the window's edge.
TEST_F(TitleSceneTest, HelpLineIsRightAlignedInsideTheWindowWithAMargin) {
  const std::string first = ShiftJisFromUtf8("オープニングステージを飛ばしてLIFE1でゲームを開始します。");
  // 26 two-byte characters and the five single-byte ones of LIFE1 make 57 bytes. That is 28 whole
  // pairs, the odd byte being dropped, and so the 280 pixels expected below. A measured 250 is
  // less and loses to 280, while 301 is more and wins.
  EXPECT_EQ(first.size(), 57u);
  EXPECT_EQ(TitleHelpX(first, 0), 640 - kTitleHelpMargin - 280);
  EXPECT_EQ(TitleHelpX(first, 250), 640 - kTitleHelpMargin - 280);
  EXPECT_EQ(TitleHelpX(first, 301), 640 - kTitleHelpMargin - 301);
  EXPECT_GE(kTitleHelpMargin, 8);
  pastEntry();
  run(10);
  kit.clearCalls();
  run(1);
  // Only the start of the call is given, which fixes the position and leaves the text and colour
  // open.
  EXPECT_EQ(countCalls("KitDrawText(348, 468, "), 1);
}

// Everything the title's animation advances, in one row per frame.
std::vector<double> TitleAnimationRow(const TitleScene::Impl& title) {
  // Whole numbers are stored as doubles so that one vector can hold the lot and two rows can be
  // compared with a plain ==.
  std::vector<double> row = {static_cast<double>(title.entryCounter),
                             title.logoAlpha,
                             title.helpAlpha,
                             title.helpLineOpacity,
                             title.subEntryLevel,
                             title.slidePosition,
                             title.slideProgress,
                             static_cast<double>(title.slideState),
                             static_cast<double>(title.pulseCounter),
                             static_cast<double>(title.slideCounter),
                             static_cast<double>(title.originEntry),
                             static_cast<double>(title.entriesShown),
                             static_cast<double>(State().stage.drawValues.scrollX)};
  row.insert(row.end(), title.itemLevels.begin(), title.itemLevels.end());
  for (const TitleScene::Impl::Petal& petal : title.petals)
    row.insert(row.end(), {static_cast<double>(petal.x), static_cast<double>(petal.y), petal.angle});
  return row;
}

class TitleAnimationTest : public TitleSceneTest, public ::testing::WithParamInterface<PlayerKind> {
 protected:
  // The title from its entry on, at the draw interval: past the entry, a
  // sub-menu opened and closed and the cursor moved; a row a frame.
  std::vector<std::vector<double>> playAtInterval(int interval) {
    // The fixture's own title was made with another seed and perhaps another kind. Seed and kind
    // must be set before the new start, because the petals take their random numbers while the
    // scene is being set up.
    master.popAll();
    KitSeedRandom(4321);
    master.game().chosenKind = GetParam();
    start(SceneId::TitleScene);
    State().shell.frameTiming.drawInterval = interval;
    std::vector<std::vector<double>> rows;
    // Steps one frame at a time to get a row for each. A button scripted just before a call is
    // therefore pressed in the first frame of that block.
    const auto runFrames = [&](int count) {
      for (int k = 0; k < count; ++k) {
        run(1);
        rows.push_back(TitleAnimationRow(title()));
      }
    };
    runFrames(TitleScene::Impl::kEntryFrames + 5);
    pushAt(Input::kStart, scriptFrame);
    runFrames(30);
    pushAt(Input::kDown, scriptFrame);
    runFrames(10);
    pushAt(Input::kCancel, scriptFrame);
    runFrames(30);
    pushAt(Input::kDown, scriptFrame);
    runFrames(200);
    return rows;
  }
};

// Guards the rule that the animation advances in the update and not in the drawing: a value moved
// on by draw() would fall behind when only each third frame is drawn. The doubles are compared
// exactly, as both runs do the same arithmetic.
TEST_P(TitleAnimationTest, DrawIntervalsOneAndThreeLeaveTheSameTitle) {
  const auto everyFrame = playAtInterval(1);
  ASSERT_EQ(topId(), SceneId::TitleScene);
  const auto everyThird = playAtInterval(3);
  // Checked first because the loop indexes both lists by the same frame.
  ASSERT_EQ(everyThird.size(), everyFrame.size());
  for (std::size_t frame = 0; frame < everyFrame.size(); ++frame)
    ASSERT_EQ(everyThird[frame], everyFrame[frame]) << "frame " << frame;
}

TEST_P(TitleAnimationTest, DrawingAFrameChangesNothing) {
  playAtInterval(1);
  const std::vector<double> before = TitleAnimationRow(title());
  KitSeedRandom(99);
  title().draw();
  title().draw();
  // The first number after seed 99 if draw() took none. Seeding with 99 again below and drawing
  // once must then give the same number.
  const int drawnAfterDrawing = KitRandom(1 << 30);
  KitSeedRandom(99);
  EXPECT_EQ(TitleAnimationRow(title()), before);
  // Nor does the drawing take a number from the generator.
  EXPECT_EQ(drawnAfterDrawing, KitRandom(1 << 30));
}

// The petals are seeded in the picture's order, each drawing x, y, rise and
// spin from the generator in that order.
TEST_F(TitleSceneTest, EachPetalDrawsItsXYRiseAndSpinInThatOrder) {
  master.popAll();
  KitSeedRandom(2024);
  master.game().chosenKind = PlayerKind::First;
  start(SceneId::TitleScene);
  // Rewinds the generator to where the scene began, so the loop can repeat its draws. This holds
  // only while nothing else draws a number before the petals do, and no frame may run before the
  // comparison, since frames move the petals.
  KitSeedRandom(2024);
  for (int index = 0; index < TitleScene::Impl::kPetalCount; ++index) {
    // Petals come in equal runs per picture. Pictures 0 to 6 start from x = -32, and from picture
    // 7 on the division by 7 gives 1, which shifts the start to 450 - 32 = 418.
    const int picture = index / (TitleScene::Impl::kPetalCount / TitleScene::Impl::kPetalPictures);
    // The braces matter: a braced list is evaluated from left to right, so the four draws happen
    // in the order x, y, rise, spin. Function arguments in parentheses would have no such
    // guarantee.
    const TitleScene::Impl::Petal expected{KitRandom(189) + (picture / 7) * 450 - 32, KitRandom(479), KitRandom(7) + 2,
                                           KitRandom(63) - 32};
    const TitleScene::Impl::Petal& petal = title().petals[static_cast<std::size_t>(index)];
    EXPECT_EQ(std::vector<int>({petal.x, petal.y, petal.rise, petal.spin}),
              std::vector<int>({expected.x, expected.y, expected.rise, expected.spin}))
        << "petal " << index;
  }
}

// The numbers of a recorded call, "KitName(1, 2.5, 3)" -> {1, 2.5, 3}.
std::vector<double> CallNumbers(const std::string& call) {
  std::vector<double> numbers;
  std::size_t at = call.find('(');
  while (at != std::string::npos && at + 1 < call.size()) {
    // strtod skips the blank after a comma and stops at the next character that is no number. An
    // argument that is not a number therefore gives 0 but still keeps its place in the list.
    numbers.push_back(std::strtod(call.c_str() + at + 1, nullptr));
    at = call.find(',', at + 1);
  }
  return numbers;
}

// The menu's words stay readable: the falling petals are drawn before (under)
// every entry, and the help line's light letters stand on a dark band drawn
// just before them.
TEST_F(TitleSceneTest, PetalsFallBehindTheEntriesAndTheHelpLineStandsOnADarkBand) {
  master.popAll();
  master.game().chosenKind = PlayerKind::First;
  start(SceneId::TitleScene);
  pastEntry();
  run(20);
  // Only one frame's calls are kept, so an index in the list is that frame's drawing order.
  kit.clearCalls();
  run(1);
  const std::vector<std::string>& calls = kit.calls();
  int lastPetal = -1, firstEntry = -1, band = -1, help = -1;
  for (int index = 0; index < static_cast<int>(calls.size()); ++index) {
    const std::string& call = calls[static_cast<std::size_t>(index)];
    const std::vector<double> numbers = CallNumbers(call);
    if (call.rfind("KitDrawImagePartRotated(", 0) == 0 && numbers.size() >= 6) {
      // Petals are 64 x 64 cells; entries 128 x 24.
      if (numbers[4] == 64 && numbers[5] == 64) lastPetal = index;
      // The petal index is overwritten and ends on the last petal, while this one keeps the first
      // entry. Comparing the two thus covers each petal against each entry.
      if (numbers[4] == 128 && numbers[5] == 24 && firstEntry < 0) firstEntry = index;
    }
    if (call.rfind("KitDrawBox(0, 464, 640, 480, ", 0) == 0) band = index;
    if (call.rfind("KitDrawText(348, 468, ", 0) == 0) help = index;
  }
  // The -1 of something not found has to be caught here: a missing petal would pass the order
  // check below, and a missing band or help line would index far outside the list.
  ASSERT_GE(lastPetal, 0) << "no petal drawn";
  ASSERT_GE(firstEntry, 0) << "no entry drawn";
  EXPECT_LT(lastPetal, firstEntry);
  ASSERT_GE(help, 0) << "no help line drawn";
  ASSERT_GE(band, 0) << "no band under the help line";
  EXPECT_LT(band, help);
  const std::vector<double> bandCall = CallNumbers(calls[static_cast<std::size_t>(band)]);
  const std::vector<double> helpCall = CallNumbers(calls[static_cast<std::size_t>(help)]);
  const auto brightness = [](double colour) {
    const auto value = static_cast<std::uint32_t>(colour);
    // The sum of the three colour bytes, from 0 for black to 765 for white.
    return ((value >> 16) & 0xFF) + ((value >> 8) & 0xFF) + (value & 0xFF);
  };
  ASSERT_GE(bandCall.size(), 5u);
  ASSERT_GE(helpCall.size(), 3u);
  // The limits are averages per channel: the letters must exceed 600 in total, above 200 each, and
  // the band must stay under 144, below 48 each. The text's colour is read from the end of the
  // call, so what stands between position and colour does not matter.
  EXPECT_GT(brightness(helpCall.back()), 3u * 200) << calls[static_cast<std::size_t>(help)];
  EXPECT_LT(brightness(bandCall[4]), 3u * 48) << calls[static_cast<std::size_t>(band)];
}

// The first character's petals and the second's drifting backdrop; the third
// character's title makes script-carrying snow, which needs the script host
// these scene tests do without (its game flow in ymb-sim draws every third
// frame to the same digests).
INSTANTIATE_TEST_SUITE_P(Kinds, TitleAnimationTest, ::testing::Values(PlayerKind::First, PlayerKind::Second));

}  // namespace
}  // namespace YMB
