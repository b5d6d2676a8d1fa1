// The message box in the game's window: keys and pad answer it, a quit
// request answers it at once, its text wraps without splitting a
// double-byte character, and its Japanese reaches the font as Japanese, in
// the window and at the start without the game data; a box before the start
// leaves the window's title and mode as the game set them.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/MissingGameData.h"
#include "app/ShellMessages.h"
#include "app/StartUp.h"
#include "platform/Kit.h"
#include "platform/sdl/MessageDialog.h"
#include "platform/sdl/SdlKitFixture.h"
#include "platform/sdl/graphics/TextRenderer.h"
#include "support/TestWorkingFolder.h"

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

void PushKey(SDL_Scancode code) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.scancode = code;
  SDL_PushEvent(&event);
}

// Each UTF-8 character of `utf8` as a code point; -1 for a broken one.
std::vector<long> CodePoints(const std::string& utf8) {
  std::vector<long> points;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || at + static_cast<std::size_t>(length) > utf8.size()) {
      points.push_back(-1);
      ++at;
      continue;
    }
    long point = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) point = (point << 6) | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
    points.push_back(point);
    at += static_cast<std::size_t>(length);
  }
  return points;
}

// The characters of `utf8` the game's face has no glyph for, as text.
std::string WithoutGlyph(const std::string& utf8) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) return "(no font system)";
  TTF_Font* font = TTF_OpenFont(TextRenderer::kFontPath, 16);
  if (font == nullptr) return "(no font)";
  std::string missing;
  for (const long point : CodePoints(utf8))
    if (point < 0 || TTF_GlyphIsProvided32(font, static_cast<Uint32>(point)) == 0)
      missing += std::to_string(point) + " ";
  TTF_CloseFont(font);
  return missing;
}

std::vector<std::string> LineTexts(const DialogLayout& layout) {
  std::vector<std::string> texts;
  for (const DialogText& line : layout.lines) texts.push_back(line.utf8);
  return texts;
}

class SdlKitBoxTest : public SdlKitTest {
 protected:
  void SetUp() override {
    SdlKitTest::SetUp();
    kit_.setBoxesOnAnyDisplay(true);
  }
  static void pushKey(SDL_Scancode code) { PushKey(code); }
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

TEST_F(SdlKitBoxTest, AWarningBoxDrawsItsJapaneseAsJapanese) {
  std::optional<DialogLayout> shown;
  kit_.watchBoxes([&](const DialogLayout& layout) {
    shown = layout;
    PushKey(SDL_SCANCODE_RETURN);
  });
  KitMessageBox(ShellMessages::kInputInterrupted, ShellMessages::kWarnCaption, kOkCancel);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->caption.utf8, "エラー ([キャンセル]でゲームを終了します)");
  EXPECT_EQ(LineTexts(*shown), std::vector<std::string>{"キー入力処理中に割り込みが発生"});
  ASSERT_EQ(shown->buttonLabels.size(), 2u);
  EXPECT_EQ(shown->buttonLabels[0].utf8, "OK");
  EXPECT_EQ(shown->buttonLabels[1].utf8, "キャンセル");
  for (const std::string& text : {shown->caption.utf8, shown->lines[0].utf8, shown->buttonLabels[1].utf8})
    EXPECT_EQ(WithoutGlyph(text), "") << text;
}

// Started in a folder without the game's data the kit is not up yet; its box
// still shows in a window, drawn with the game's face, and leaves nothing in
// the folder.
TEST(MessageBoxBeforeStartTest, TheStartWithoutDataDrawsItsJapaneseLinesAsJapanese) {
  const Testing::TestWorkingFolder folder("ymb_nodata");
  SdlKit kit;
  const ScopedKit installed(kit);
  kit.setBoxesOnAnyDisplay(true);
  std::optional<DialogLayout> shown;
  kit.watchBoxes([&](const DialogLayout& layout) {
    shown = layout;
    PushKey(SDL_SCANCODE_RETURN);
  });
  ASSERT_FALSE(Start::GameDataFound());
  Start::TellGameDataMissing();

  ASSERT_TRUE(shown.has_value()) << "the box was not drawn by the game";
  EXPECT_EQ(shown->caption.utf8, Start::WindowTitle());
  const std::vector<std::string> lines = LineTexts(*shown);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "ゲームのデータ (data フォルダー) が見つかりません。");
  EXPECT_EQ(lines[1].rfind("フォルダー:", 0), 0u) << lines[1];
  const std::string startHere = "ゲームは data フォルダーのあるフォルダーで起動してください。";
  EXPECT_NE(std::find(lines.begin(), lines.end(), startHere), lines.end());
  EXPECT_EQ(lines.back(), "  cd build/release/run && ../src/ymb");
  for (const std::string& line : {lines[0], startHere}) EXPECT_EQ(WithoutGlyph(line), "") << line;
  EXPECT_EQ(KitIsInitialized(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << "nothing is written into the folder";
}

// A box before the start borrows the game's window for itself: its caption
// as the title, a window rather than the full screen. When the kit opens the
// window later, it has the title and mode the game had set.
TEST(MessageBoxBeforeStartTest, TheGamesTitleAndModeAreBackWhenTheKitStarts) {
  const Testing::TestWorkingFolder folder("ymb_box_title");
  SdlKit kit;
  const ScopedKit installed(kit);
  kit.setBoxesOnAnyDisplay(true);
  KitSetWindowTitle("\x83\x5E\x83\x43\x83\x67\x83\x8B");  // "タイトル"
  KitChangeWindowMode(0);
  std::optional<std::string> titleDuringTheBox;
  kit.watchBoxes([&](const DialogLayout&) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    titleDuringTheBox = window != nullptr ? SDL_GetWindowTitle(window) : "no window";
    PushKey(SDL_SCANCODE_RETURN);
  });
  EXPECT_EQ(KitMessageBox("text", "caption", kOkOnly), KIT_ID_OK);
  ASSERT_TRUE(titleDuringTheBox.has_value()) << "the box was not drawn by the game";
  EXPECT_EQ(*titleDuringTheBox, "caption");
  EXPECT_EQ(KitIsWindowMode(), 0) << "the full screen the game asked for";

  KitChangeWindowMode(1);
  ASSERT_EQ(KitInit(), 0);
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(window), "タイトル");
  KitEnd();
}

}  // namespace
}  // namespace YMB
