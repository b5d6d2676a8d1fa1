/*
 * Checks how replay rows become text and what the list, the stage times and the saving screen
 * draw. Rows are filled in by hand in the shared state, the drawing functions run on a modal
 * scene, and the recorded kit calls are compared. The drawn pages end in a screen capture, so the
 * last call is checked as well as the text.
 */
#include "app/replay/ReplayList.h"
#include "app/state/GameState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../DrawingFixture.h"
#include "../ModalScene.h"
#include "../ScopedDataFolder.h"
#include "app/replay/ReplayFiles.h"
#include "app/replay/ReplayRecorder.h"
#include "app/replay/ReplayState.h"
#include "app/state/Progress.h"

namespace YMB {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;

Replay::ListingRow Row() {
  Replay::ListingRow row;
  row.slot = 1;
  row.frames = 10;
  std::snprintf(row.name.data(), row.name.size(), "ABCDEFGH");
  // 65432 ms is 1 minute, 5 seconds and 43 hundredths, shown as 01'05'43. The last digit of the
  // time is cut off.
  row.playTimeMs = 65432;
  // Year, month and day come first, and one more digit follows that the row does not show.
  row.date = 201212290;
  row.playerKind = 0;
  row.versionCode = 10400;
  return row;
}

std::string Format(const Replay::ListingRow& row) {
  char line[128];
  Replay::FormatListingRow(line, sizeof line, row);
  return line;
}

class ReplayListTest : public Testing::DrawingFixture {
 protected:
  // The shared state is put into a known form first. Screen 60 is the number the capture call is
  // checked for.
  ReplayListTest() {
    State().replay.listing = {};
    State().replay.currentPage = 0;
    State().replay.mode = Replay::kNone;
    State().graphics.capturedScreen = 60;
  }
  Testing::ScopedDataFolder folder;
  Testing::ModalScene scene{kit};
};

TEST_F(ReplayListTest, RowsShowSlotNameTimeDateModeAndVersion) {
  EXPECT_EQ(Format(Row()), "001 ABCDEFGH  01'05'43  12/12/29  ARCADE  v1.04a");
  Replay::ListingRow row = Row();
  // Slot 0 marks a user file, which shows usr in place of a number.
  row.slot = 0;
  // 100 minutes and 1 second. Three-digit minutes use up one of the two spaces after the name, so
  // the columns behind them stay in line.
  row.playTimeMs = 100 * 60000 + 1000;
  row.playerKind = 2;
  row.progress = Progress::kStoryModeBit;
  EXPECT_EQ(Format(row), "usr ABCDEFGH 100'01'00  12/12/29  WL:STO  v1.04a");
}

TEST_F(ReplayListTest, ThePageIsDrawnWithoutTouchingTheLiveProgress) {
  // Cleared so that the check for 0 at the end can tell whether the row's progress bits leaked
  // into the live flags.
  State().shell.progressFlags = Progress::Flags{};
  State().replay.listing[0] = Row();
  State().replay.listing[0].progress = Progress::kStoryModeBit | 0x7;
  Replay::DrawListing(scene);
  EXPECT_THAT(calls(), Contains("KitDrawText(104, 80, \"001 ABCDEFGH  01'05'43  12/12/29  STORY   v1.04a\", 8355711)"));
  EXPECT_THAT(calls(), Contains("KitDrawText(500, 440, \"0 / 0\", 8355711)"));
  EXPECT_EQ(calls().back(), "KitCaptureScreen(0, 0, 640, 480, 60)");
  EXPECT_EQ(Progress::GetBits(), 0);
  EXPECT_EQ(State().shell.frameSkipFlag, 0);
}

TEST_F(ReplayListTest, StageTimesOnlyForListedRows) {
  // The page has rows 0 to 14, so 15 and -1 lie just outside it and nothing may be drawn.
  Replay::DrawStageTimes(scene, 15);
  Replay::DrawStageTimes(scene, -1);
  EXPECT_THAT(calls(), IsEmpty());
}

TEST_F(ReplayListTest, StageTimesCountFromTheFirstStageAndShowTheWeaponsOwned) {
  State().replay.listing[0] = Row();
  // A count of 1 means two lines, for stages 0 and 1.
  State().replay.listing[0].stageCount = 1;
  State().replay.header.stages[0] = {.seed = 1000, .progress = 0x1};   // weapon 1: the first stage is 2
  // A stage's time is its seed less that of stage 0: 367010 ms gives 06'07'01.
  State().replay.header.stages[1] = {.seed = 1000 + 6 * 60000 + 7010, .progress = 0x3};
  State().replay.weaponIcons = 44;
  State().graphics.secondWorkScreen = 61;
  Replay::DrawStageTimes(scene, 0);
  EXPECT_THAT(kit.callsStartingWith({"KitDrawText("}),
              ::testing::ElementsAre("KitDrawText(5, 5, \"Stage 2   00'00'00\", 16777215)",
                                     "KitDrawText(5, 33, \"Stage 3   06'07'01\", 16777215)"));
  EXPECT_EQ(kit.callsStartingWith({"KitSetBright"})[0], "KitSetBright(76, 76, 76)");
  // Weapon 1 at stage 0; weapons 1 and 2 at stage 1, each dimmed and then bright.
  EXPECT_THAT(kit.callsStartingWith({"KitDrawImagePartStretched"}),
              ::testing::ElementsAre("KitDrawImagePartStretched(185, 3, 205, 23, 0, 30, 30, 30, 44, 1)",
                                     "KitDrawImagePartStretched(185, 3, 205, 23, 0, 30, 30, 30, 44, 1)",
                                     "KitDrawImagePartStretched(185, 31, 205, 51, 0, 30, 30, 30, 44, 1)",
                                     "KitDrawImagePartStretched(185, 31, 205, 51, 0, 30, 30, 30, 44, 1)",
                                     "KitDrawImagePartStretched(205, 31, 225, 51, 0, 60, 30, 30, 44, 1)",
                                     "KitDrawImagePartStretched(205, 31, 225, 51, 0, 60, 30, 30, 44, 1)"));
  EXPECT_EQ(calls().back(), "KitCaptureScreen(0, 0, 640, 480, 61)");
  // The constructor does not reset the header, so it is cleared here for later tests.
  State().replay.header = Replay::Header{};
}

TEST_F(ReplayListTest, TheSavingScreenIsRedrawnAtMostEvery40Ms) {
  kit.setTimeMs(100000);
  State().graphics.fontEdged18 = 81;
  Replay::DrawSavingProgress(scene, 100000);
  const int flips = kit.countOf("KitFlip");
  EXPECT_EQ(flips, 1);
  // 10 ms after the first drawing is too soon. The next step makes it 50 ms, past the limit, and
  // the screen is flipped again.
  kit.advanceTimeMs(10);
  Replay::DrawSavingProgress(scene, 100000);
  EXPECT_EQ(kit.countOf("KitFlip"), 1);
  kit.advanceTimeMs(40);
  Replay::DrawSavingProgress(scene, 100000);
  EXPECT_EQ(kit.countOf("KitFlip"), 2);
  EXPECT_THAT(calls(), Contains("KitDrawTextWithFont(398, 396, \"NOW SAVING...\", 16777215, 81, 0)"));
}

}  // namespace
}  // namespace YMB
