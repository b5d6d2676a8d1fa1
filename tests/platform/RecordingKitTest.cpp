/*
 * Exercises a kit that turns the calls made through the free Kit functions into text and answers
 * their queries from values a test sets beforehand. Each test installs its own kit with a
 * ScopedKit before calling anything, so the call list, handle count and clock it checks belong to
 * that test.
 */
#include "platform/RecordingKit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace YMB {
namespace {

using ::testing::ElementsAre;

TEST(RecordingKit, RecordsCallsInOrderWithTheirArguments) {
  RecordingKit kit;
  ScopedKit installed(kit);
  KitSetBlendMode(ALPHA_ADD, 127);
  KitDrawImagePart(10, 20, 0, 32, 16, 16, 5, 1, 0);
  KitSetWindowTitle("タイトル");
  KitDrawFormattedText(1, 2, KitGetColor(255, 0, 0), "%02d", 7);
  // Constants are recorded as numbers, and formatted text arrives already expanded under
  // KitDrawText. Pure red is 255 x 65536 = 16711680.
  EXPECT_THAT(kit.calls(), ElementsAre("KitSetBlendMode(2, 127)",
                                       "KitDrawImagePart(10, 20, 0, 32, 16, 16, 5, 1, 0)",
                                       "KitSetWindowTitle(\"タイトル\")",
                                       "KitDrawText(1, 2, \"07\", 16711680)"));
}

TEST(RecordingKit, AnswersQueriesFromWhatTheTestSet) {
  RecordingKit kit;
  ScopedKit installed(kit);
  EXPECT_EQ(KitLoadImage("a.bmp", 0), 1);
  EXPECT_EQ(KitLoadImage("b.bmp", 0), 2);
  // A set answer takes the place of the running handle count that gave 1 and 2.
  kit.setAnswer("KitLoadImage", -1);
  EXPECT_EQ(KitLoadImage("missing.bmp", 0), -1);
  kit.setImageSize(1, 64, 32);
  int width = 0, height = 0;
  EXPECT_EQ(KitGetImageSize(1, &width, &height), 0);
  EXPECT_EQ(width, 64);
  EXPECT_EQ(height, 32);
  kit.setPadState(1, KIT_PAD_LEFT | KIT_PAD_1);
  EXPECT_EQ(KitGetPadState(1), KIT_PAD_LEFT | KIT_PAD_1);
  EXPECT_EQ(KitGetPadState(2), 0);
}

TEST(RecordingKit, NamesTheHandleTheLastLoadOfAFileGave) {
  RecordingKit kit;
  ScopedKit installed(kit);
  KitLoadImage("a.bmp", 0);
  KitLoadSound("a.wav", 1);
  KitLoadImage("a.bmp", 0);
  kit.setAnswer("KitLoadSoundBuffered", -1);
  KitLoadSoundBuffered("b.wav", 1, 0);
  // Images and sounds share one handle count: 1, 2, then 3 for the second load of a.bmp, which
  // replaces its 1.
  EXPECT_EQ(kit.handleFrom("a.bmp"), 3);
  EXPECT_EQ(kit.handleFrom("a.wav"), 2);
  EXPECT_EQ(kit.handleFrom("b.wav"), -1) << "the load failed";
  EXPECT_EQ(kit.handleFrom("c.bmp"), -1);
}

TEST(RecordingKit, WaitsAdvanceTheVirtualClock) {
  RecordingKit kit;
  ScopedKit installed(kit);
  kit.setTimeMs(1000);
  KitWaitMs(16);
  KitSleepMs(1);
  // Both waits add to the set time: 1000 + 16 + 1.
  EXPECT_EQ(KitGetTimeMs(), 1017u);
}

TEST(RecordingKit, KeepsLogLines) {
  RecordingKit kit;
  ScopedKit installed(kit);
  KitLogAdd("one\n");
  KitLogAdd("two\n");
  EXPECT_THAT(kit.logLines(), ElementsAre("one\n", "two\n"));
  EXPECT_EQ(kit.countOf("KitLogAdd"), 2);
}

}  // namespace
}  // namespace YMB
