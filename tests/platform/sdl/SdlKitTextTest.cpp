// The real kit's text: Shift-JIS strings in the Japanese font, read back.
#include <gtest/gtest.h>

#include "app/draw/WorkScreens.h"
#include "app/state/GameState.h"
#include "platform/sdl/SdlKitFixture.h"

namespace YMB {
namespace {

// "あいう" and "日本語" in Shift-JIS.
constexpr const char* kAiu = "\x82\xA0\x82\xA2\x82\xA4";
constexpr const char* kNihongo = "\x93\xFA\x96\x7B\x8C\xEA";

class SdlKitText : public SdlKitTest {
 protected:
  // Pixels of the rectangle that have exactly this colour.
  int count(int left, int top, int right, int bottom, std::uint32_t color) {
    int found = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) found += kit_.readPixel(x, y) == static_cast<std::int64_t>(color);
    return found;
  }
};

TEST_F(SdlKitText, AJapaneseLineProducesPixelsWhereItIsDrawn) {
  // "ＭＳ ゴシック" in Shift-JIS: any face maps to the same Gothic font.
  const int font = KitCreateFont("\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E", 18, 6, 2, -1, -1, 0);
  ASSERT_GE(font, 0);
  EXPECT_EQ(KitDrawTextWithFont(100, 100, kNihongo, 0xFFFFFF, font, 0), 0);
  EXPECT_GT(count(100, 100, 160, 120, 0xFFFFFF), 20);
  EXPECT_EQ(count(0, 0, 100, 100, 0xFFFFFF), 0);
  EXPECT_EQ(count(160, 100, 200, 130, 0xFFFFFF), 0);
}

// The face draws its low line below the line's own height: a name-entry
// cursor or a file name's "_" must still show.
TEST_F(SdlKitText, TheLowLineIsDrawnAtEverySize) {
  for (int size : {14, 16, 18, 28}) {
    SCOPED_TRACE(size);
    KitClearScreen();
    const int font = KitCreateFont("", size, 6, 2, -1, -1, 0);
    ASSERT_GE(font, 0);
    EXPECT_EQ(KitDrawTextWithFont(100, 100, "_", 0xFFFFFF, font, 0), 0);
    EXPECT_GT(count(100, 100, 100 + size, 100 + size + 4, 0xFFFFFF), size / 4);
    // Beside other letters it lies under its own place only.
    KitClearScreen();
    KitDrawTextWithFont(100, 100, "ab_", 0xFFFFFF, font, 0);
    const int before = KitGetTextWidth("ab", font);
    EXPECT_GT(count(100 + before, 100 + size - 3, 100 + KitGetTextWidth("ab_", font), 100 + size + 1, 0xFFFFFF), 0);
    KitDeleteFont(font);
  }
}

TEST_F(SdlKitText, WidthsFollowTheFullAndHalfWidthMetrics) {
  const int font = KitCreateFont("", 20, 6, 2, -1, -1, 0);
  EXPECT_EQ(KitGetTextWidth(kAiu, font), 60);
  EXPECT_EQ(KitGetTextWidth("abc", font), 30);
  EXPECT_EQ(KitGetTextWidth("", font), 0);
  EXPECT_EQ(KitGetTextWidth("abc", 999), -1);
  EXPECT_EQ(KitSetDefaultFont(nullptr, 32, -1, 2), 0);
  EXPECT_EQ(KitGetTextWidth(kAiu, -1), 96);
}

TEST_F(SdlKitText, TheTalkFontDrawsAFullWidthCharacterFourteenPixelsWide) {
  // The talk window lays its text out at 14 pixels a full-width character.
  ScopedGameState state;
  Graphic::CreateFonts();
  const int font = State().graphics.fontEdged14;
  ASSERT_GE(font, 0);
  EXPECT_EQ(KitGetTextWidth("\x82\xA0", font), 14);
  EXPECT_EQ(KitGetTextWidth(kAiu, font), 42);
  EXPECT_EQ(KitGetTextWidth("ab", font), 14);
}

TEST_F(SdlKitText, EdgedFontsDrawTheEdgeColourAroundTheLetters) {
  const int font = KitCreateFont("", 24, 6, 3, -1, 2, 0);
  KitDrawTextWithFont(10, 10, kNihongo, 0xFFFFFF, font, 0xFF0000);
  EXPECT_GT(count(10, 10, 100, 40, 0xFFFFFF), 10);
  EXPECT_GT(count(10, 10, 100, 40, 0xFF0000), 10);
  const int plain = KitCreateFont("", 24, 6, 2, -1, -1, 0);
  KitDrawTextWithFont(10, 100, kNihongo, 0xFFFFFF, plain, 0xFF0000);
  EXPECT_EQ(count(10, 100, 100, 130, 0xFF0000), 0);
}

TEST_F(SdlKitText, DarkTextShowsOnLightGroundAndBlendsLikeImages) {
  KitDrawBox(0, 0, 640, 480, 0xFFFFFF, 1);
  KitDrawText(10, 10, "Black", 0x000000);
  EXPECT_GT(count(10, 10, 60, 30, 0x000000), 10);
  KitSetBlendMode(ALPHA_ADD, 255);
  KitDrawBox(0, 100, 640, 200, 0x000000, 1);  // adding black changes nothing
  EXPECT_EQ(count(0, 100, 640, 101, 0xFFFFFF), 640);
}

TEST_F(SdlKitText, DeletedFontsAndBadTextAreRefused) {
  const int font = KitCreateFont("", 16, 6, 0, -1, -1, 0);
  EXPECT_EQ(KitDrawTextWithFont(0, 0, "x", 0xFFFFFF, font, 0), 0);
  EXPECT_EQ(KitDeleteFont(font), 0);
  EXPECT_EQ(KitDeleteFont(font), -1);
  EXPECT_EQ(KitDrawTextWithFont(0, 0, "x", 0xFFFFFF, font, 0), -1);
  EXPECT_EQ(KitDrawText(0, 0, nullptr, 0xFFFFFF), -1);
  EXPECT_EQ(KitDrawText(0, 0, "\x82", 0xFFFFFF), 0);  // a cut pair still draws
  EXPECT_EQ(KitDrawText(0, 0, "", 0xFFFFFF), 0);
}

TEST_F(SdlKitText, CachedStringsSurviveFramesAndColourChanges) {
  for (int frame = 0; frame < 200; ++frame) {
    KitClearScreen();
    KitDrawText(0, 0, kAiu, frame % 2 == 0 ? 0xFF0000 : 0x00FF00);
    KitFlip();
  }
  EXPECT_GT(count(0, 0, 50, 20, 0x00FF00), 10);
  EXPECT_EQ(count(0, 0, 50, 20, 0xFF0000), 0);
}

}  // namespace
}  // namespace YMB
