// Wrapping, drawn lines and cuts of talk text, byte by byte.
#include <gtest/gtest.h>

#include <string>

#include "TalkFixture.h"
#include "archive/LeadByte.h"
#include "scene/talk/TalkText.h"

namespace YMB {
namespace {

using Testing::Sjis;

// The text is converted once per round, so the count is in characters, not bytes: a full-width
// character adds two bytes each time, and 22 of them make 44. A count of zero gives an empty
// string.
std::string Repeat(const std::string& utf8, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += Sjis(utf8);
  return out;
}

// Every break of the text starts on a character boundary.
void ExpectBreaksOnBoundaries(const std::string& text) {
  std::size_t position = 0;
  while (position < text.size()) {
    // A break is the two-byte pair of a space and a newline, so it is stepped over as one unit
    // before the character length is asked for.
    if (Talk::IsLineBreakAt(text, position)) {
      position += 2;
      continue;
    }
    position += static_cast<std::size_t>(Talk::CharacterBytes(text, position));
  }
  // A step that ran over the end, such as a lone lead byte counted as two, would leave the
  // position above the size.
  EXPECT_EQ(position, text.size());
}

// A 23rd character moves to the next line unless it is a closing mark, and only one such mark may
// hang over. Breaks already in the text are kept and restart the count, and 44 characters get one
// break, with none added at the end.
TEST(TalkWrapTest, LinesHoldTwentyTwoCharactersOrTwentyThreeWithAClosingMark) {
  struct Case {
    std::string text;
    std::string wrapped;
  } cases[] = {
      {Repeat("あ", 23), Repeat("あ", 22) + " \n" + Sjis("あ")},
      {Repeat("あ", 22) + Sjis("。") + Sjis("い"), Repeat("あ", 22) + Sjis("。") + " \n" + Sjis("い")},
      {Repeat("あ", 22) + Sjis("」"), Repeat("あ", 22) + Sjis("」")},
      {Repeat("あ", 22) + Sjis("。。"), Repeat("あ", 22) + Sjis("。") + " \n" + Sjis("。")},
      {Repeat("あ", 22) + " \n" + Sjis("い"), Repeat("あ", 22) + " \n" + Sjis("い")},
      {Repeat("あ", 22) + Sjis("。") + " \n" + Sjis("い"), Repeat("あ", 22) + Sjis("。") + " \n" + Sjis("い")},
      {Repeat("あ", 10) + " \n" + Repeat("い", 23), Repeat("あ", 10) + " \n" + Repeat("い", 22) + " \n" + Sjis("い")},
      {Repeat("あ", 44), Repeat("あ", 22) + " \n" + Repeat("あ", 22)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Talk::WrapText(c.text), c.wrapped);
    ExpectBreaksOnBoundaries(Talk::WrapText(c.text));
  }
}

TEST(TalkWrapTest, APageOfSixteenLinesIsCutAfterFifteen) {
  std::string text;
  for (int line = 0; line < 16; ++line) text += Sjis("行") + " \n";
  text += Sjis("末");
  const std::string wrapped = Talk::WrapText(text);
  std::string expected;
  for (int line = 0; line < 15; ++line) expected += Sjis("行") + " \n";
  EXPECT_EQ(wrapped, expected);

  // Inserted breaks count the same.
  EXPECT_EQ(Talk::WrapText(Repeat("あ", 22 * 17)), [] {
    std::string lines;
    for (int line = 0; line < 15; ++line) lines += Repeat("あ", 22) + " \n";
    return lines;
  }());
}

TEST(TalkWrapTest, AHalfWidthWordShiftsNoLaterBreak) {
  // Three bytes of ASCII: the first line holds 20 full-width characters after
  // them (43 bytes); every later line starts whole.
  const std::string text = "abc" + Repeat("あ", 20 + 22 + 5);
  const std::string wrapped = Talk::WrapText(text);
  EXPECT_EQ(wrapped, "abc" + Repeat("あ", 20) + " \n" + Repeat("あ", 22) + " \n" + Repeat("あ", 5));
  ExpectBreaksOnBoundaries(wrapped);
  // An odd byte count never makes a walk land on a trail byte.
  const std::string odd = "a" + Repeat("\x82\xa0", 30);
  ExpectBreaksOnBoundaries(Talk::WrapText(odd));
}

TEST(TalkWrapTest, DrawnLinesFollowTheBreaksAndTheWidths) {
  const std::string text = Sjis("名前") + " \n" + Repeat("あ", 22) + Sjis("。") + " \n" + Repeat("い", 3);
  Talk::TextLine line = Talk::NextTextLine(text, 0);
  EXPECT_EQ(text.substr(line.start, line.length), Sjis("名前"));
  EXPECT_FALSE(line.last);
  // The next offset already lies past the break: the name takes 4 bytes and the break 2, so this
  // line starts at byte 6.
  line = Talk::NextTextLine(text, line.next);
  EXPECT_EQ(line.length, 46u);
  line = Talk::NextTextLine(text, line.next);
  EXPECT_EQ(text.substr(line.start, line.length), Repeat("い", 3));
  EXPECT_TRUE(line.last);

  // Without breaks: 44 bytes, or 46 with a closing mark at byte 44.
  const std::string plain = Repeat("あ", 30);
  line = Talk::NextTextLine(plain, 0);
  EXPECT_EQ(line.length, 44u);
  // With no break to skip, the next line starts right where this one ends.
  EXPECT_EQ(line.next, 44u);
  const std::string marked = Repeat("あ", 22) + Sjis("！") + " \n" + Sjis("う");
  line = Talk::NextTextLine(marked, 0);
  EXPECT_EQ(line.length, 46u);
  // The length leaves the break out, so the next offset is 46 + 2.
  EXPECT_EQ(line.next, 48u);
}

TEST(TalkWrapTest, CutsAndTokensKeepCharactersWhole) {
  const std::string text = "a" + Sjis("あい");
  // The first full-width character needs bytes 1 and 2, so it fits a limit of 3 but not of 2.
  EXPECT_EQ(Talk::CutToFit(text, 2), "a");
  EXPECT_EQ(Talk::CutToFit(text, 3), "a" + Sjis("あ"));
  EXPECT_EQ(Talk::CutToFit(text, 100), text);
  // A lead byte at the very end stands alone.
  EXPECT_EQ(Talk::CutToFit("ab\x82", 3), "ab\x82");
  EXPECT_EQ(Talk::Tokenize(" a\tb\r\nc  \n"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(Talk::Tokenize(" \r\n\t").empty());
}

TEST(TalkWrapTest, PositionsPastTheEndAreNoBreak) {
  EXPECT_TRUE(Talk::IsLineBreakAt(" \n", 0));
  EXPECT_FALSE(Talk::IsLineBreakAt(" \n", 1));
  EXPECT_FALSE(Talk::IsLineBreakAt(" \n", 2));
  EXPECT_FALSE(Talk::IsLineBreakAt(" \n", 18));
  // A single byte cannot hold a two-byte mark, so the check must not look for its trail byte.
  EXPECT_FALSE(Talk::IsLineEndMark("\x81", 0));
}

TEST(TalkWrapTest, OnlyPlainFaceNamesBecomePaths) {
  for (const char* name : {"rina", "face_01", "a.b"}) EXPECT_TRUE(Talk::IsPlainFaceName(name)) << name;
  for (const char* name : {"", "..", "a/b", "a\\b", "c:x", "x..y"}) EXPECT_FALSE(Talk::IsPlainFaceName(name)) << name;
  // The explicit length keeps the zero byte in the name; a plain literal would end at "a".
  EXPECT_FALSE(Talk::IsPlainFaceName(std::string("a\0b", 3)));
}

}  // namespace
}  // namespace YMB
