/*
 * Checks how a replay listing row becomes text and how the listing page is drawn from the shared
 * listing. Row() builds a sample row and Format() gives its line, while the fixture resets the
 * shared replay values and records the drawing calls. Whole lines are compared, so column widths
 * and padding count too.
 */
#include "app/ReplayList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DrawingFixture.h"
#include "ModalScene.h"
#include "ScopedDataFolder.h"
#include "app/Progress.h"
#include "app/ReplayFiles.h"
#include "app/ReplayState.h"

namespace YMB {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;

Replay::ListingRow Row() {
  Replay::ListingRow row;
  row.slot = 1;
  row.frames = 10;
  std::snprintf(row.name.data(), row.name.size(), "ABCDEFGH");
  // 65432 ms is 1 minute, 5 seconds and 432 ms, which the row shows as 01'05'43.
  row.playTimeMs = 65432;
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
  ReplayListTest() {
    Replay::listing = {};
    Replay::currentPage = 0;
    Replay::mode = Replay::kNone;
    // Comes back as the last argument of the expected KitCaptureScreen call.
    Graphic::capturedScreen = 60;
  }
  Testing::ScopedDataFolder folder;
  Testing::ModalScene scene{kit};
};

TEST_F(ReplayListTest, RowsShowSlotNameTimeDateModeAndVersion) {
  EXPECT_EQ(Format(Row()), "001 ABCDEFGH  01'05'43  12/12/29  ARCADE  v1.04a");
  Replay::ListingRow row = Row();
  row.slot = 0;
  // 100 minutes and 1 second: the third minute digit takes one of the two spaces after the name,
  // so the line keeps its length.
  row.playTimeMs = 100 * 60000 + 1000;
  row.playerKind = 2;
  row.progress = Progress::kStoryModeBit;
  EXPECT_EQ(Format(row), "usr ABCDEFGH 100'01'00  12/12/29  WL:STO  v1.04a");
}

TEST_F(ReplayListTest, ThePageIsDrawnWithoutTouchingTheLiveProgress) {
  Progress::flags = Progress::Flags{};
  Replay::listing[0] = Row();
  Replay::listing[0].progress = Progress::kStoryModeBit | 0x7;
  Replay::DrawListing(scene);
  EXPECT_THAT(calls(), Contains("KitDrawText(104, 80, \"001 ABCDEFGH  01'05'43  12/12/29  STORY   v1.04a\", 8355711)"));
  EXPECT_THAT(calls(), Contains("KitDrawText(500, 440, \"0 / 0\", 8355711)"));
  EXPECT_EQ(calls().back(), "KitCaptureScreen(0, 0, 640, 480, 60)");
  EXPECT_EQ(Progress::GetBits(), 0);
  EXPECT_EQ(System::frameSkipFlag, 0);
}

TEST_F(ReplayListTest, StageTimesOnlyForListedRows) {
  Replay::DrawStageTimes(scene, 15);
  Replay::DrawStageTimes(scene, -1);
  EXPECT_THAT(calls(), IsEmpty());
}

}  // namespace
}  // namespace YMB
