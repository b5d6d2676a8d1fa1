// The resource header of a script source: the block, its lines and keys.
#include <gtest/gtest.h>

#include "app/FileNotFoundException.h"
#include "binding/ScriptHeader.h"
#include "platform/RecordingKit.h"
#include "support/TestWorkingFolder.h"

namespace YMB {
namespace {

using Values = std::vector<std::string_view>;

// Writes a header as a script's author would (the layout's writer).
std::string HeaderSource(const std::vector<std::string>& lines, const std::string& body = "return null\n") {
  // The blank after "@script" is part of the opening; without it the parser finds no block. It is
  // written as \x20 so that it stays visible at the end of the text. Lines end in CR LF, so the
  // callers also cover the dropping of carriage returns.
  std::string text = "/*! @script\x20\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  return text + "*/\r\n" + body;
}

TEST(ScriptHeaderTest, TheExampleGivesItsFourEntries) {
  const ScriptHeader header = ScriptHeader::FromText(
      HeaderSource({"@image[0] enemy/bat.bmp", "@sound[0] hit.wav", "@ref shot 12"}));
  // The opening line is an entry itself, with the key "script" and an empty value, which makes
  // four entries out of three lines. One empty value is not the same as no value, which is what
  // the absent image[1] gives.
  EXPECT_EQ(header.getValues("script"), Values{""});
  EXPECT_EQ(header.getValues("image[0]"), Values{"enemy/bat.bmp"});
  EXPECT_EQ(header.getValues("sound[0]"), Values{"hit.wav"});
  EXPECT_EQ(header.getValues("ref"), Values{"shot 12"});
  EXPECT_EQ(header.getValues("image[1]"), Values{});
  EXPECT_EQ(header.entryCount(), 4u);
}

TEST(ScriptHeaderTest, BlocksAndLinesFollowTheLayoutExactly) {
  // Each row bends one rule of the layout. In "x@a@b c" the key starts after the first @ and runs
  // to the first space, giving "a@b" with the value "c". In "a later place is searched" the first
  // opening fails at its "*", which no "/" follows, and the search goes on to the second opening.
  const struct {
    const char* what;
    // Matching goes byte by byte: in the trail byte row, 0x40 is the second half of a two-byte
    // character and still starts a key.
    std::string text;
    const char* key;
    Values values;
    // Counts the "@script" entry too, so 0 means that no block was found and 1 that only the
    // opening line gave an entry.
    std::size_t entries;
  } cases[] = {
      {"no space after !", "/*!@script \n@image[0] a.bmp\n*/", "image[0]", {}, 0},
      {"@script at line end", "/*! @script\n@image[0] a.bmp\n*/", "image[0]", {}, 0},
      {"* without / fails that place", "/*! @script \n@image[0] a*b.bmp\n*/", "image[0]", {}, 0},
      {"a later place is searched", "/*! @script x* /*! @script \n@image[0] a.bmp\n*/", "image[0]", {"a.bmp"}, 2},
      {"text before the first @", "/*! @script \n  @image[0] a b.bmp\n*/", "image[0]", {"a b.bmp"}, 2},
      {"two spaces keep the second", "/*! @script \n@image[0]  a.bmp\n*/", "image[0]", {" a.bmp"}, 2},
      {"a tab is no separator", "/*! @script \n@image[0]\ta.bmp\n*/", "image[0]", {}, 1},
      {"an empty value", "/*! @script \n@image[0] \n*/", "image[0]", {""}, 2},
      {"no key", "/*! @script \n@ a.bmp\n*/", "", {}, 1},
      {"a key twice keeps line order", "/*! @script \n@ref enemy 2\n@ref shot 1\n*/", "ref", {"enemy 2", "shot 1"}, 3},
      {"a trail byte 0x40 is an @", "/*! @script \n\x81\x40image[0] a.bmp\n*/", "image[0]", {"a.bmp"}, 2},
      {"the key runs to the first space", "/*! @script \nx@a@b c\n*/", "a@b", {"c"}, 2},
      {"only the first block counts", "/*! @script \n@a 1\n*/ /*! @script \n@b 2\n*/", "b", {}, 2},
      {"a last line without a line feed", "/*! @script \n@a 1*/", "a", {"1"}, 2},
      {"carriage returns go everywhere", "/*! @script \r\n@a 1\r2\r\n*/", "a", {"12"}, 2},
      {"no block at all", "return 1", "script", {}, 0},
      {"an unclosed block", "/*! @script \n@image[0] a.bmp\n", "image[0]", {}, 0},
      {"a * as the last byte closes nothing", "/*! @script \n@image[0] a.bmp\n*", "image[0]", {}, 0},
      {"a line without @ is no entry", "/*! @script \nimage[0] a.bmp\n*/", "image[0]", {}, 1},
  };
  for (const auto& c : cases) {
    const ScriptHeader header = ScriptHeader::FromText(c.text);
    EXPECT_EQ(header.getValues(c.key), c.values) << c.what;
    // The count tells apart two cases that both give no values: "@script at line end" loses the
    // whole block (0), while "a tab is no separator" loses just its own line (1).
    EXPECT_EQ(header.entryCount(), c.entries) << c.what;
  }
}

TEST(ScriptHeaderTest, AFileIsReadThroughTheDataLayerAndAMissingOneThrows) {
  Testing::TestWorkingFolder folder("ymb_header");
  folder.write("data/script/enemy/Enemy_s001.moss", HeaderSource({"@image[0] e.bmp"}));
  const ScriptHeader header("data/script/enemy/Enemy_s001.moss");
  EXPECT_EQ(header.getValues("image[0]"), Values{"e.bmp"});
  // Written out instead of EXPECT_THROW because the message is checked too; it must carry the path
  // as it was passed in. ADD_FAILURE is reached only if the constructor returns.
  try {
    ScriptHeader missing("data/script/enemy/Enemy_s002.moss");
    ADD_FAILURE() << "no exception";
  } catch (const Exception::FileNotFoundException& e) {
    EXPECT_STREQ(e.what(), "No such file or directory. data/script/enemy/Enemy_s002.moss");
  }
}

// A header as the pages once printed it ("/*! @script" at the line's end)
// drops every line of it; so does one without its blank after "/*!" and one
// never closed. The file is named in an ERROR line with the slip; a file
// whose header is read, or that opens otherwise, is not.
TEST(ScriptHeaderTest, AFileThatOpensAsAHeaderAndGivesNoneIsNamedInAWarning) {
  const struct {
    const char* what;
    std::string text;
    const char* slip;  // a fragment of the warning; null: none
  } cases[] = {
      {"no blank after @script", "/*! @script\n@image[0] a.bmp\n*/\nreturn null\n", "is not followed by a blank"},
      {"no blank, Windows line ends", "/*! @script\r\n@image[0] a.bmp\r\n*/\r\n", "is not followed by a blank"},
      {"a tab for the blank", "/*! @script\t\n@image[0] a.bmp\n*/\n", "is not followed by a blank"},
      {"no blank after /*!", "/*!@script \n@image[0] a.bmp\n*/\nreturn null\n", "\"/*!\" is not followed by one blank"},
      {"no blank after /*!, Windows line ends", "/*!@script Hopper\r\n@image[0] a.bmp\r\n*/\r\n",
       "\"/*!\" is not followed by one blank"},
      {"no blank after either", "/*!@script\n@image[0] a.bmp\n*/\n", "\"/*!\" is not followed by one blank"},
      {"a tab after /*!", "/*!\t@script \n@image[0] a.bmp\n*/\n", "\"/*!\" is not followed by one blank"},
      {"two blanks after /*!", "/*!  @script \n@image[0] a.bmp\n*/\n", "\"/*!\" is not followed by one blank"},
      {"never closed", "/*! @script \n@image[0] a.bmp\nreturn null\n", "is not closed"},
      {"closed by no */ at its first *", "/*! @script \n@image[0] a*.bmp\n*/\n", "is not closed"},
      {"the blank", "/*! @script \n@image[0] a.bmp\n*/\n", nullptr},
      {"the blank and a name", "/*! @script Hopper\n@image[0] a.bmp\n*/\n", nullptr},
      {"an empty header", "/*! @script \n*/\n", nullptr},
      {"no header at all", "return null\n", nullptr},
      {"a comment of another kind", "/* @script\n@image[0] a.bmp\n*/\n", nullptr},
      {"no blank, but a header later", "/*! @script\n*/ /*! @script \n@image[0] a.bmp\n*/\n", nullptr},
  };
  Testing::TestWorkingFolder folder("ymb_header_slip");
  RecordingKit kit;
  // The recording kit has to be in place before a header is built, since the warning is logged
  // while the constructor runs.
  ScopedKit installed(kit);
  for (const auto& c : cases) {
    // The kit goes on collecting over all rows; without this, warnings from earlier rows would
    // break the count of exactly one below.
    kit.clearCalls();
    folder.write("data/script/enemy/Enemy_s39100.moss", c.text);
    const ScriptHeader header("data/script/enemy/Enemy_s39100.moss");
    // Both outputs are searched, so the single line expected below is the total over the log and
    // the debug output.
    const std::vector<std::string> warnings = kit.callsStartingWith({"KitLogAdd(\"ERROR", "KitDebugOutput(\"ERROR"});
    if (c.slip == nullptr) {
      EXPECT_TRUE(warnings.empty()) << c.what << ": " << (warnings.empty() ? "" : warnings.front());
      continue;
    }
    // An ASSERT, since the checks after it index warnings[0], which an empty list does not have.
    ASSERT_EQ(warnings.size(), 1u) << c.what;
    // The line quotes the opening as the file has it.
    const std::string opening = c.text.substr(0, c.text.find("@script") + 7);
    EXPECT_NE(warnings[0].find("ScriptHeader - data/script/enemy/Enemy_s39100.moss opens with \"" + opening + "\" but "),
              std::string::npos)
        << c.what << ": " << warnings[0];
    EXPECT_NE(warnings[0].find(c.slip), std::string::npos) << c.what << ": " << warnings[0];
    // The text does hold an image[0] line; the slip costs the script that entry, which is why the
    // warning matters.
    EXPECT_EQ(header.getValues("image[0]"), Values{}) << c.what;
  }
}

// Each opening meets the "*" of the next one, followed by "!", and fails there; the last one meets
// "*x". The text is 200000 times 12 characters, 2.4 million in all, so a search that read on to
// the end from every opening would take some 240 billion steps.
TEST(ScriptHeaderTest, ManyOpeningsWithoutAClosingStayFast) {
  std::string text;
  for (int i = 0; i < 200000; ++i) text += "/*! @script ";
  text += "*x";
  EXPECT_EQ(ScriptHeader::FromText(text).entryCount(), 0u);
}

}  // namespace
}  // namespace YMB
