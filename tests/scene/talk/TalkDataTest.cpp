// The talk files: the id table, talk.ini and loading one section.
#include <set>
#include <string>

#include "TalkFixture.h"
#include "scene/talk/TalkIds.h"

namespace YMB {
namespace {

using Testing::Sjis;
using Testing::TalkFixture;

class TalkDataTest : public TalkFixture {};

bool AnyLineHas(const std::vector<std::string>& lines, const std::string& text) {
  for (const auto& line : lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// A repeated id or label collapses in its set, so one duplicate among 97 rows would leave 96
// entries.
TEST(TalkIdsTest, NinetySevenDistinctIdsEachWithOneStarLabel) {
  std::set<int> ids;
  std::set<std::string> labels;
  for (const auto& row : Talk::TalkLabels()) {
    ids.insert(row.id);
    labels.insert(row.label);
    EXPECT_EQ(row.label[0], '*') << row.id;
  }
  EXPECT_EQ(ids.size(), 97u);
  EXPECT_EQ(labels.size(), 97u);
  EXPECT_EQ(Talk::LabelFor(101), Sjis("*OP戦闘後"));
  EXPECT_EQ(Talk::LabelFor(20002), Sjis("*ドラゴン2"));
  EXPECT_EQ(Talk::LabelFor(3171), Sjis("*ゼルラ4ゲームオーバー2"));
  // An id without a row gives an empty label instead of failing; TalkLoad(5000) further down
  // relies on the same case.
  EXPECT_TRUE(Talk::LabelFor(18).empty());
  EXPECT_TRUE(Talk::LabelFor(-1).empty());
}

// A number is an optional sign followed by at least one digit, and reading stops at the first
// other character: "5abc" gives 5, while "-" alone is no number. Values beyond the range of int
// stop at its limits.
TEST(TalkNumberTest, DecimalPrefixesClampedAndNothingElse) {
  struct Case {
    const char* token;
    bool number;
    int value;
  } cases[] = {{"12", true, 12},           {"-7", true, -7},         {"+3", true, 3},   {"5abc", true, 5},
               {"99999999999", true, 2147483647}, {"-99999999999", true, -2147483647 - 1},
               {"abc", false, 0},          {"-", false, 0},          {"", false, 0}};
  for (const Case& c : cases) {
    int value = 0;
    EXPECT_EQ(Talk::ParseNumber(c.token, value), c.number) << c.token;
    // The output value is compared only after a successful parse, so what a failed parse leaves in
    // it is not fixed here.
    if (c.number) {
      EXPECT_EQ(value, c.value) << c.token;
    }
    EXPECT_EQ(Talk::NumberOrZero(c.token), c.number ? c.value : 0) << c.token;
  }
}

TEST_F(TalkDataTest, ATalkIniOfThreeRecordsLeavesTheOthersEmpty) {
  // A record is key, side, name, face, red, green, blue and flip. The three records are parted by
  // \n and \r\n, the third uses a tab after its key, and the last has no line end.
  writeIni("A 0 NameA faceA 1 2 3 0\nB 1 NameB faceB 4 5 6 1\r\nC\t0 NameC dummy 7 8 9 0");
  const auto& speakers = State().talk.speakers;
  ASSERT_EQ(speakers.size(), 1000u);
  EXPECT_EQ(speakers[0].key, "A");
  EXPECT_EQ(speakers[1].displayName, "NameB");
  EXPECT_EQ(speakers[1].side, 1);
  EXPECT_EQ(speakers[1].flip, 1);
  EXPECT_EQ(speakers[1].blue, 6);
  EXPECT_EQ(speakers[2].face, "dummy");
  EXPECT_EQ(speakers[2].red, 7);
  for (std::size_t i = 3; i < speakers.size(); ++i) ASSERT_TRUE(speakers[i].key.empty()) << i;
  EXPECT_TRUE(logLines().empty());
}

TEST_F(TalkDataTest, ADamagedTalkIniKeepsWhatWasReadAndNamesWhereItStopped) {
  // The "x" stands where record 2 has its green. Red 4 is already stored, green and blue stay 0,
  // and record 3 is not read at all. Log lines count records from 1, so record 2 is speakers[1].
  writeIni("A 0 NameA faceA 1 2 3 0\nB 1 NameB faceB 4 x 6 1\nC 0 NameC dummy 7 8 9 0\n");
  const auto& speakers = State().talk.speakers;
  EXPECT_EQ(speakers[0].key, "A");
  EXPECT_EQ(speakers[1].key, "B");
  EXPECT_EQ(speakers[1].red, 4);
  EXPECT_EQ(speakers[1].green, 0);
  EXPECT_EQ(speakers[1].blue, 0);
  EXPECT_TRUE(speakers[2].key.empty());
  const auto lines = logLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(AnyLineHas(lines, "data/common/scenario/talk.ini: record 2 has no number for its green"));

  // logLines reads the kit's recorded calls, so the first load's line has to go before the second
  // load is checked.
  kit.clearCalls();
  writeIni("A 0 NameA");
  EXPECT_EQ(State().talk.speakers[0].displayName, "NameA");
  EXPECT_TRUE(AnyLineHas(logLines(), "record 1 ends at its face"));
}

TEST_F(TalkDataTest, OddSidesUnsafeFacesAndLongTextsAreMendedAndLogged) {
  const std::string longKey(60, 'k');
  // A name of 25 full-width characters: 50 bytes, one more than the field.
  std::string longName;
  for (int i = 0; i < 25; ++i) longName += "あ";
  // Six values need mending: a key and a name that are too long, side 2, and three faces holding
  // "..", ":" or "/". They give three log lines in total, not one for each value.
  writeIni(longKey + " 2 " + longName + " ../secret 1 2 3 0\nB 1 B a:b 0 0 0 0\nC 0 C face/x 0 0 0 0\n");
  const auto& speakers = State().talk.speakers;
  EXPECT_EQ(speakers[0].key, std::string(51, 'k'));
  EXPECT_EQ(speakers[0].side, 0);
  // In Shift-JIS each of these characters takes two bytes, so a limit of 49 bytes leaves 24
  // characters, or 48 bytes.
  EXPECT_EQ(speakers[0].displayName.size(), 48u);  // a whole character fewer, never half of one
  EXPECT_EQ(speakers[0].face, "dummy");
  EXPECT_EQ(speakers[1].face, "dummy");
  EXPECT_EQ(speakers[2].face, "dummy");
  const auto lines = logLines();
  EXPECT_EQ(lines.size(), 3u);
  EXPECT_TRUE(AnyLineHas(lines, "were cut"));
  EXPECT_TRUE(AnyLineHas(lines, "reads as 0"));
  EXPECT_TRUE(AnyLineHas(lines, "reads as dummy"));
}

TEST_F(TalkDataTest, AMissingTalkIniIsLoggedAndLeavesTheTableEmpty) {
  // A table an earlier talk.ini filled.
  State().talk.speakers.resize(Talk::kSpeakerCount);
  State().talk.speakers[0].key = "old";
  Talk::LoadTalkIni();
  // A failed load must not leave speakers of an earlier file behind, so the table is emptied even
  // though nothing could be read.
  EXPECT_TRUE(State().talk.speakers[0].key.empty());
  const auto lines = logLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(AnyLineHas(lines, "ERROR"));
  EXPECT_TRUE(AnyLineHas(lines, "System::LoadError - data/common/scenario/talk.ini" + Sjis("の読み込みに失敗しました")));
}

TEST_F(TalkDataTest, TheFirstOccurrenceOfALabelIsLoaded) {
  // The label occurs twice. The section loaded is the first one, up to and including its "@end",
  // and the second is ignored.
  writeScenario("*OP戦闘後 一回目 @end *OP戦闘後 二回目 @end");
  State().talk.id = 101;
  ASSERT_TRUE(Talk::TalkLoad(101));
  EXPECT_EQ(State().talk.tokens, (std::vector<std::string>{Sjis("一回目"), "@end"}));
}

TEST_F(TalkDataTest, ASectionOpeningWithEndLoads) {
  writeScenario("*OP戦闘後 @end");
  ASSERT_TRUE(Talk::TalkLoad(101));
  EXPECT_EQ(State().talk.tokens, (std::vector<std::string>{"@end"}));
}

TEST_F(TalkDataTest, ASectionIsCutAtAThousandTokens) {
  std::string text = "*OP戦闘後";
  // The words run from w0 to w1000, which with "@end" makes 1002 tokens. The first 1000 are kept,
  // so the last is w999 and the section has lost its "@end".
  for (int i = 0; i < 1001; ++i) text += " w" + std::to_string(i);
  writeScenario(text + " @end");
  ASSERT_TRUE(Talk::TalkLoad(101));
  ASSERT_EQ(State().talk.tokens.size(), 1000u);
  EXPECT_EQ(State().talk.tokens.back(), "w999");
}

TEST_F(TalkDataTest, LongTokensAreCutAtACharacterBoundaryOnceLogged) {
  std::string word = "a";
  for (int i = 0; i < 300; ++i) word += "あ";  // 601 bytes, odd-aligned characters
  writeScenario("*OP戦闘後 " + word + " " + word + " @end");
  ASSERT_TRUE(Talk::TalkLoad(101));
  // One byte for "a" and 255 characters of two bytes make exactly 511. The leading "a" puts the
  // character boundaries at odd sizes, so a cut at an even size would split a character.
  EXPECT_EQ(State().talk.tokens[0].size(), 511u);
  EXPECT_EQ(State().talk.tokens[0], State().talk.tokens[1]);
  // Both words are cut, yet only one line is logged.
  EXPECT_EQ(logLines().size(), 1u);
}

TEST_F(TalkDataTest, PlayerKindOneReadsItsOwnScenario) {
  writeScenario("*OP戦闘後 common @end");
  writeScenario("*OP戦闘後 ombrea @end", Talk::kKind1ScenarioPath);
  // The second kind stands between the other two, so the third also shows that the scenario path
  // is chosen anew at each load.
  for (auto kind : {PlayerKind::First, PlayerKind::Second, PlayerKind::Third}) {
    State().player.kind = kind;
    ASSERT_TRUE(Talk::TalkLoad(101));
    EXPECT_EQ(State().talk.tokens[0], kind == PlayerKind::Second ? "ombrea" : "common");
  }
}

TEST_F(TalkDataTest, FailuresAreLoggedAsTheGameLogsThem) {
  EXPECT_FALSE(Talk::TalkLoad(5000));  // no label: nothing to log
  EXPECT_TRUE(logLines().empty());

  // No scenario has been written yet, so here the label is known but its file is missing.
  EXPECT_FALSE(Talk::TalkLoad(101));
  auto lines = logLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(AnyLineHas(lines, "System::LoadError - data/common/scenario/talk.txt"));
  kit.clearCalls();

  // This label merely begins with the wanted one. A label has to match as a whole token, so the
  // section counts as missing, which is logged as INFO.
  writeScenario("*OP戦闘後2 x @end");
  EXPECT_FALSE(Talk::TalkLoad(101));
  lines = logLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(AnyLineHas(lines, "INFO "));
  EXPECT_TRUE(AnyLineHas(lines, "YMB::Talk::TalkLoad - TalkLoadError:" + Sjis("*OP戦闘後がありません")));
}

TEST_F(TalkDataTest, ALoadResetsTheTalkButKeepsTheSpeakers) {
  // writeTalk loads the speakers but not the section, so the values set below stay in place until
  // TalkLoad resets them.
  writeTalk("リナ こんにちは @end");
  State().talk.flags[7] = 3;
  State().talk.textSpeed = -1;
  State().talk.textColor = {1, 2, 3};
  ASSERT_TRUE(Talk::TalkLoad(101));
  EXPECT_EQ(State().talk.flags[7], 0);
  EXPECT_EQ(State().talk.textSpeed, 1);
  EXPECT_EQ(State().talk.effectValue, 11);
  EXPECT_EQ(State().talk.textColor, (std::array<int, 3>{255, 255, 255}));
  EXPECT_EQ(State().talk.faces[0].state, Talk::FaceState::FadeOut);
  EXPECT_EQ(State().talk.speakers[0].key, Sjis("リナ"));
}

}  // namespace
}  // namespace YMB
