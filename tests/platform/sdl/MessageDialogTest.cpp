// The message box in the game's window: keys and pad answer it, a quit
// request answers it at once, and its text wraps without splitting a
// double-byte character.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Kit.h"
#include "platform/sdl/MessageDialog.h"
#include "platform/sdl/SdlKitFixture.h"

namespace YMB {
namespace {

constexpr int kOkCancel = 0x1031;
constexpr int kOkOnly = 0x1040;

TEST(MessageDialogTest, KeysMoveTheChoiceAndSettleTheAnswer) {
  struct Case {
    const char* what;
    int flags;
    std::vector<DialogKey> keys;
    int answer;
  };
  const Case cases[] = {
      {"confirm at once", kOkCancel, {DialogKey::Confirm}, KIT_ID_OK},
      {"escape", kOkCancel, {DialogKey::Cancel}, KIT_ID_CANCEL},
      {"right, confirm", kOkCancel, {DialogKey::Right, DialogKey::Confirm}, KIT_ID_CANCEL},
      {"right, left, confirm", kOkCancel, {DialogKey::Right, DialogKey::Left, DialogKey::Confirm}, KIT_ID_OK},
      {"tab twice wraps", kOkCancel, {DialogKey::Next, DialogKey::Next, DialogKey::Confirm}, KIT_ID_OK},
      {"OK only: right stays on OK", kOkOnly, {DialogKey::Right, DialogKey::Confirm}, KIT_ID_OK},
      {"OK only: escape is OK", kOkOnly, {DialogKey::Cancel}, KIT_ID_OK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MessageDialog dialog("text", "caption", c.flags);
    std::optional<int> answer;
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      answer = dialog.press(c.keys[i]);
      if (i + 1 < c.keys.size()) {
        EXPECT_FALSE(answer.has_value());
      }
    }
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, c.answer);
  }
}

TEST(MessageDialogTest, QuitRequestAnswersCancelWhereThereIsOne) {
  EXPECT_EQ(MessageDialog("t", "c", kOkCancel).answerToQuit(), KIT_ID_CANCEL);
  EXPECT_EQ(MessageDialog("t", "c", kOkOnly).answerToQuit(), KIT_ID_OK);
}

TEST(MessageDialogTest, TextWrapsAtBreaksAndWidthNeverInsideACharacter) {
  // Every byte 10 wide: a double-byte character is 20.
  const auto measure = [](const std::string& line) { return static_cast<int>(line.size()) * 10; };
  const std::string kana = "\x83\x41";  // one double-byte character
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"one\ntwo\r\nthree\n", 1000, {"one", "two", "three"}},
      {"abcdef", 30, {"abc", "def"}},
      {"a" + kana + kana, 40, {"a" + kana, kana}},
      {kana + kana + kana, 50, {kana + kana, kana}},
      {"x\n\ny", 100, {"x", "", "y"}},
      // Words stay whole where the text has blanks.
      {"see the file Log.txt now", 140, {"see the file", "Log.txt now"}},
      {"aa bbbbbbbb", 50, {"aa", "bbbbb", "bbb"}},
      {"ab cd", 20, {"ab", "cd"}},
      {"", 100, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapShiftJisText(c.text, c.width, measure), c.lines) << c.text;
}

class SdlKitBoxTest : public SdlKitTest {
 protected:
  void SetUp() override {
    SdlKitTest::SetUp();
    kit_.setBoxesOnAnyDisplay(true);
  }
  static void pushKey(SDL_Scancode code) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = code;
    SDL_PushEvent(&event);
  }
};

TEST_F(SdlKitBoxTest, KeysAnswerTheBoxInTheWindow) {
  pushKey(SDL_SCANCODE_RETURN);
  EXPECT_EQ(KitMessageBox("disk full", "caption", kOkCancel), KIT_ID_OK);
  pushKey(SDL_SCANCODE_RIGHT);
  pushKey(SDL_SCANCODE_RETURN);
  EXPECT_EQ(KitMessageBox("disk full", "caption", kOkCancel), KIT_ID_CANCEL);
  pushKey(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(KitMessageBox("disk full", "caption", kOkCancel), KIT_ID_CANCEL);
  EXPECT_EQ(KitProcessMessage(), 0) << "no quit was asked";
}

TEST_F(SdlKitBoxTest, QuitRequestAnswersTheBoxAndStaysPendingForTheGame) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  const std::uint32_t start = KitGetTimeMs();
  EXPECT_EQ(KitMessageBox("\x83\x47\x83\x89\x81\x5B", "caption", kOkCancel), KIT_ID_CANCEL);
  EXPECT_LT(KitGetTimeMs() - start, 2000u);
  EXPECT_NE(KitProcessMessage(), 0) << "the game's loop sees the close too";
}

TEST_F(SdlKitBoxTest, TheGamesDrawingStateIsKeptAcrossTheBox) {
  KitSetDrawArea(10, 20, 300, 200);
  KitSetBright(128, 64, 32);
  pushKey(SDL_SCANCODE_RETURN);
  KitMessageBox("text", "caption", kOkOnly);
  // The back buffer stays the target with its area: a box drawn now lands inside it.
  KitClearScreen();
  KitSetBright(255, 255, 255);
  KitDrawBox(0, 0, 640, 480, KitMakeColor(255, 255, 255), 1);
  EXPECT_EQ(kit_.readPixel(50, 50), 0xFFFFFF);
  EXPECT_EQ(kit_.readPixel(5, 5), 0) << "outside the game's draw area";
}

}  // namespace
}  // namespace YMB
