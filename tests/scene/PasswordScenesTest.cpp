// The clear, game-over and password-entry screens through the scene driver.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneDriver.h"
#include "app/draw/GraphicsState.h"
#include "app/replay/ReplayState.h"
#include "app/state/Progress.h"
#include "scene/ClearScene.h"
#include "scene/ContinueScene.h"
#include "scene/GameoverScene.h"
#include "scene/MenuTexts.h"

namespace YMB {
namespace {

// The cells a made grid marks with no weapon owned.
constexpr int kNoWeaponCells[] = {1, 2, 4, 18, 26, 34};

// Shared ground for the three screens: a player with weapon 0 alone, a way to push one button, and
// a way to read a password grid back from what was drawn.
class PasswordScenesTest : public Testing::SceneDriver {
 protected:
  PasswordScenesTest() {
    for (auto& weapon : player().weaponRecords) weapon.owned = 0;
    player().weaponRecords[0].owned = 1;
  }
  // Puts the push on the frame about to run, then plays that frame and one more, so pushes in a
  // row stay separate.
  void push(int button) {
    pushAt(button, scriptFrame);
    run(2);
  }
  // The mark draws of one frame, as cells of a grid whose top-left cell is at (x, y).
  std::vector<int> markedCells(int x, int y) {
    // Earlier draws are dropped so that the marks found come from this one frame.
    kit.clearCalls();
    run(1);
    std::vector<int> cells;
    // Cells count along the rows, six to a row and 40 pixels apart. With the grid at (283, 127),
    // cell 26 is column 2 of row 4 and so is looked for at (363, 287). The result comes out in
    // rising order.
    for (int cell = 0; cell < 36; ++cell) {
      // The text ends in a comma after the handle, so handle 1 cannot match a call made with
      // handle 12.
      const std::string call = "KitDrawImagePart(" + std::to_string(x + 40 * (cell % 6)) + ", " +
                               std::to_string(y + 40 * (cell / 6)) + ", 107, 16, 32, 32, " +
                               std::to_string(State().graphics.cursor) + ", ";
      if (countCalls(call) > 0) cells.push_back(cell);
    }
    return cells;
  }
};

TEST_F(PasswordScenesTest, ClearShowsTheGridOfTheProgress) {
  State().stage.number = 3;
  start(SceneId::ClearScene);
  EXPECT_THAT(markedCells(283, 127), ::testing::ElementsAreArray(kNoWeaponCells));
}

TEST_F(PasswordScenesTest, ClearGoesOnToTheSelectOrEndsAfterYes) {
  start(SceneId::ClearScene);
  run(2);
  const int stageIndex = State().replay.stageCount;
  // The first entry is already chosen, so Start alone leads on; it also moves the replay to its
  // next stage.
  push(Input::kStart);
  EXPECT_EQ(topId(), SceneId::SelectScene);
  EXPECT_EQ(State().replay.stageCount, stageIndex + 1);
  EXPECT_TRUE(player().stageStartMark);

  // The second half needs a fresh clear screen, as the first has already left it.
  master.popAll();
  start(SceneId::ClearScene);
  run(2);
  push(Input::kDown);
  push(Input::kStart);
  auto& clear = topAs<ClearScene::Impl>();
  EXPECT_EQ(clear.state, 1);
  // The question opens with no chosen, so a hasty second Start only goes back to the menu.
  EXPECT_EQ(clear.choice, 1);
  push(Input::kStart);  // no: back to the menu
  EXPECT_EQ(clear.state, 0);
  // The menu cursor stayed on the end entry, so Start asks again without another Down.
  push(Input::kStart);
  push(Input::kLeft);
  // With a playback running, ending the game leads to the replay screen and marks the playback as
  // ended.
  State().replay.mode = Replay::kPlayback;
  push(Input::kStart);
  EXPECT_EQ(topId(), SceneId::ReplayScene);
  EXPECT_EQ(State().replay.mode, Replay::kPlaybackEnded);
}

class GameoverTest : public PasswordScenesTest {
 protected:
  GameoverScene::Impl& gameover() { return topAs<GameoverScene::Impl>(); }
  // The menu takes input only after the picture has stood its time, so tests call this before
  // their first push. A failed ASSERT leaves just this helper, not the test that called it.
  void toMenu() {
    run(GameoverScene::Impl::kPictureFrames + 2);
    ASSERT_EQ(gameover().state, GameoverScene::Impl::kMenu);
  }
};

TEST_F(GameoverTest, OutsideTheBossStagesTheMenuHasNoSelectAndNoMarks) {
  State().stage.number = 1;
  start(SceneId::GameoverScene);
  // Entry 0, the stage select, is not offered here, so the cursor starts on retry.
  EXPECT_EQ(gameover().cursor, 1);
  toMenu();
  EXPECT_THAT(markedCells(52, 96), ::testing::IsEmpty());
  push(Input::kUp);
  EXPECT_EQ(gameover().cursor, 2);
  push(Input::kDown);
  EXPECT_EQ(gameover().cursor, 1);
  // Up from retry skips entry 0 as well: 1, 2, 1, 2.
  std::vector<int> cursors;
  // With two entries left, each Up swaps between them.
  for (int k = 0; k < 3; ++k) {
    push(Input::kUp);
    cursors.push_back(gameover().cursor);
  }
  EXPECT_THAT(cursors, ::testing::ElementsAre(2, 1, 2));
}

// The grid the game over shows is one the password screen takes back: with
// nothing cleared there is none to show.
TEST_F(GameoverTest, InABossStageWithNothingClearedNoGridShows) {
  // Same stage as in the next test; there one more weapon makes the grid appear.
  State().stage.number = 4;
  start(SceneId::GameoverScene);
  toMenu();
  EXPECT_THAT(markedCells(52, 96), ::testing::IsEmpty());
}

TEST_F(GameoverTest, InABossStageTheGridShowsAndTheSelectIsOffered) {
  State().stage.number = 4;
  // One weapon besides weapon 0 is enough progress for a grid to be shown.
  player().weaponRecords[5].owned = 1;
  start(SceneId::GameoverScene);
  EXPECT_EQ(gameover().cursor, 0);
  toMenu();
  // Weapon 5 alone: count cell 5, group A's first-only cell 13, the others' neither.
  EXPECT_THAT(markedCells(52, 96), ::testing::ElementsAre(2, 4, 5, 13, 18, 26));
  // All three entries are open now: Up from 0 wraps to 2, and Down wraps back to 0.
  push(Input::kUp);
  EXPECT_EQ(gameover().cursor, 2);
  push(Input::kDown);
  EXPECT_EQ(gameover().cursor, 0);
  push(Input::kStart);
  EXPECT_EQ(topId(), SceneId::SelectScene);
  EXPECT_EQ(player().lives, 2);
}

TEST_F(GameoverTest, RetryRefillsTheWeaponsAndReloadsTheStage) {
  State().stage.number = 1;
  // Low energies, no lives and a running stage are set up so that each value checked at the end
  // must have been changed by the retry.
  for (auto& weapon : player().weaponRecords) weapon.energy = 3.0;
  player().lives = 0;
  State().stage.loadState = StageLoadState::Running;
  start(SceneId::GameoverScene);
  toMenu();
  // The cursor already stands on retry, as the select is not offered in stage 1.
  push(Input::kStart);
  EXPECT_EQ(topId(), SceneId::MainScene);
  for (const auto& weapon : player().weaponRecords) EXPECT_EQ(weapon.energy, 28.0);
  EXPECT_EQ(player().lives, 2);
  EXPECT_EQ(State().stage.gameMode, GameMode::Ready);
  EXPECT_EQ(State().stage.loadState, StageLoadState::NotLoaded);
}

TEST_F(GameoverTest, EndAsksFirstAndYesEndsThePlayback) {
  State().stage.number = 1;
  State().replay.mode = Replay::kPlayback;
  start(SceneId::GameoverScene);
  toMenu();
  // Down from retry reaches the end entry, which asks before it acts.
  push(Input::kDown);
  push(Input::kStart);
  EXPECT_EQ(gameover().state, GameoverScene::Impl::kQuestion);
  // Cancel takes the question back without ending anything; the cursor stays on the end entry, so
  // the next Start asks again.
  push(Input::kCancel);
  EXPECT_EQ(gameover().state, GameoverScene::Impl::kMenu);
  push(Input::kStart);
  // Moves the answer from no to yes.
  push(Input::kRight);
  push(Input::kStart);
  EXPECT_EQ(topId(), SceneId::ReplayScene);
  EXPECT_EQ(State().replay.mode, Replay::kPlaybackEnded);
}

class ContinueTest : public PasswordScenesTest {
 protected:
  // The screen is already open when a test body begins, so tests set its grid and cursor directly
  // on the live scene.
  ContinueTest() { start(SceneId::ContinueScene); }
  ContinueScene::Impl& entry() { return topAs<ContinueScene::Impl>(); }
  // Writes marks straight into the grid, past the buttons, and leaves marks already there.
  void mark(std::initializer_list<int> cells) {
    for (int cell : cells) entry().grid[static_cast<std::size_t>(cell)] = 1;
  }
};

TEST_F(ContinueTest, CursorWrapsIntoAndOutOfTheEndField) {
  struct Case {
    int from, direction, to;
  };
  // The directions are 0 left, 1 right, 2 up and 3 down. Numbers 36 to 41 lie below the grid as
  // one wide field that keeps the column: up from 2 gives 36 + 2 = 38, and up from 40 gives 34.
  // Left and right wrap within a grid row and do nothing in the end field.
  const Case cases[] = {{2, 2, 38}, {39, 3, 3}, {6, 0, 11}, {11, 1, 6}, {38, 0, 38}, {38, 1, 38}, {40, 2, 34}};
  for (const Case& c : cases) EXPECT_EQ(ContinueScene::Impl::MovedCursor(c.from, c.direction), c.to) << c.from;
}

TEST_F(ContinueTest, AHeldDirectionRepeatsAfterTwentyFramesThenEverySecond) {
  // The key is down from the first frame of the loop, so the frame numbers below count from the
  // push.
  hold(Input::kRight, scriptFrame, scriptFrame + 24);
  std::vector<int> moves;
  for (int frame = 0; frame <= 24; ++frame) {
    const int before = entry().cursor;
    run(1);
    if (entry().cursor != before) moves.push_back(frame);
  }
  EXPECT_THAT(moves, ::testing::ElementsAre(0, 20, 22, 24));
}

TEST_F(ContinueTest, OkMarksCancelClearsAndOkNeverClears) {
  push(Input::kOk);
  EXPECT_EQ(entry().grid[0], 1);
  // A second Ok on a marked cell leaves the mark; it does not toggle.
  push(Input::kOk);
  EXPECT_EQ(entry().grid[0], 1);
  push(Input::kCancel);
  EXPECT_EQ(entry().grid[0], 0);
}

TEST_F(ContinueTest, ARefusedGridPlaysTheErrorAndChangesNothing) {
  // These are the cells for no weapon besides 0, the progress for which the game over shows no
  // grid either.
  mark({1, 2, 4, 18, 26, 34});
  // Away from the starting cell, so a cursor that was reset would be noticed.
  entry().cursor = 7;
  // A copy, taken before the push, to compare the live grid with.
  const Progress::PasswordGrid before = entry().grid;
  const int progress = Progress::GetBits();
  push(Input::kStart);
  EXPECT_EQ(plays(kit.handleFrom("data/common/sound/error.wav")), 1);
  EXPECT_EQ(entry().grid, before);
  EXPECT_EQ(entry().cursor, 7);
  EXPECT_EQ(Progress::GetBits(), progress);
  EXPECT_EQ(topId(), SceneId::ContinueScene);
}

// The refusal shows under the grid until the grid is edited or its time is up.
TEST_F(ContinueTest, ARefusedGridSaysSoUntilEditedOrAWhilePasses) {
  const std::string label = "KitDrawImagePart(283, 380, 0, " + std::to_string(MenuTexts::kRefused) + ", 196, 24, ";
  // Each look runs one frame, so asking also uses up a little of the message's time.
  const auto shown = [&] {
    kit.clearCalls();
    run(1);
    return countCalls(label) > 0;
  };
  mark({1, 2, 4, 18, 26, 34});
  EXPECT_FALSE(shown());
  push(Input::kStart);
  EXPECT_TRUE(shown());
  // Runs the message's whole time, after which it must be gone without any edit.
  run(ContinueScene::Impl::kRefusalFrames);
  EXPECT_FALSE(shown());
  // The grid is unchanged, so it is refused again and the message starts anew.
  push(Input::kStart);
  EXPECT_TRUE(shown());
  push(Input::kCancel);  // the cursor's cell (0) is empty: nothing changes
  EXPECT_TRUE(shown());
  push(Input::kRight);
  push(Input::kCancel);  // cell 1's mark goes
  EXPECT_FALSE(shown());
}

TEST_F(ContinueTest, AMadeGridStartsARecordedGame) {
  // Two weapons give the grid some progress to carry; MakePassword builds it from the player's
  // record.
  player().weaponRecords[1].owned = 1;
  player().weaponRecords[2].owned = 1;
  Progress::PasswordGrid made{};
  Progress::MakePassword(made, 0);
  const int mask = Progress::GetBits();
  // Takes the weapons away again, so the ones owned at the end can have come only from the grid.
  for (auto& weapon : player().weaponRecords) weapon.owned = 0;
  entry().grid = made;
  push(Input::kStart);
  EXPECT_EQ(topId(), SceneId::SelectScene);
  // The recorded game starts with the progress the grid stood for, as read before the weapons were
  // cleared.
  EXPECT_EQ(State().replay.header.stages[0].progress, mask);
  EXPECT_EQ(player().weaponRecords[1].owned, 1);
  EXPECT_EQ(player().weaponRecords[2].owned, 1);
}

TEST_F(ContinueTest, TheFinalPartsGridLeadsToItsOpening) {
  for (auto& weapon : player().weaponRecords) weapon.owned = 1;
  State().stage.number = 14;  // beyond stage 13 the grid carries flag C
  Progress::PasswordGrid made{};
  Progress::MakePassword(made, 0);
  // Flags and weapons are cleared after the grid is made, so flag C being set at the end shows
  // that the grid brought it back.
  State().shell.progressFlags = {};
  for (auto& weapon : player().weaponRecords) weapon.owned = 0;
  entry().grid = made;
  push(Input::kStart);
  EXPECT_EQ(topId(), SceneId::ZerlaStartScene);
  EXPECT_EQ(State().shell.progressFlags.flagC, 1);
}

TEST_F(ContinueTest, TheEndFieldReturnsToTheTitle) {
  // Up from cell 0 wraps into the end field at 36, where Start leaves for the title instead of
  // checking the grid.
  push(Input::kUp);
  EXPECT_EQ(entry().cursor, 36);
  push(Input::kStart);
  EXPECT_EQ(topId(), SceneId::TitleScene);
}

}  // namespace
}  // namespace YMB
