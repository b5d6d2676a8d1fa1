// Log lines, message boxes, on-screen texts, file helpers and random numbers.
#include <cctype>

#include "ShellFixture.h"
#include "app/DamagedArchive.h"
#include "app/DebugConsole.h"
#include "app/FileHelpers.h"
#include "app/FileNotFoundException.h"
#include "app/Log.h"
#include "app/MessageBox.h"
#include "app/Random.h"
#include "app/ShellMessages.h"
#include "app/state/GameState.h"

namespace YMB::Testing {
namespace {

using SystemServicesTest = ShellFixture;

// The line matches `pattern`, where '9' stands for any digit and every other
// character for itself.
bool MatchesDigitPattern(const std::string& line, const std::string& pattern) {
  // The length test comes first because it keeps pattern[i] in range and makes a missing or extra
  // trailing newline count as a mismatch.
  if (line.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // The cast is needed because std::isdigit is undefined for negative values, which a plain char
    // can hold for bytes above 127.
    const bool digit = std::isdigit(static_cast<unsigned char>(line[i])) != 0;
    if (pattern[i] == '9' ? !digit : line[i] != pattern[i]) return false;
  }
  return true;
}

TEST_F(SystemServicesTest, LogLineHasLevelMillisecondTimePlaceAndMessage) {
  Log::Info("App::init", "started %d", 7);
  ASSERT_EQ(kit.logLines().size(), 1u);
  // The formatted call ends its line with two newlines, while the InfoText call below ends with
  // one, so the patterns differ on purpose. INFO carries two spaces, which makes it as wide as
  // "ERROR ".
  EXPECT_TRUE(MatchesDigitPattern(kit.logLines()[0], "INFO  9999-99-99 99:99:99.999 App::init - started 7\n\n"))
      << kit.logLines()[0];

  Log::InfoText("place", "finished text");
  EXPECT_TRUE(MatchesDigitPattern(kit.logLines()[1], "INFO  9999-99-99 99:99:99.999 place - finished text\n"))
      << kit.logLines()[1];

  Log::Error("System::LoadError", "x");
  // Searching backwards from position 0 can match only at the start, so this is a starts-with
  // test.
  EXPECT_EQ(kit.logLines()[2].rfind("ERROR ", 0), 0u);
}

TEST_F(SystemServicesTest, ADamagedArchiveIsToldInOneBoxThenOnlyLogged) {
  System::ReportDamagedArchive("data/script.dat", "data/script/enemy/a.moss");
  System::ReportDamagedArchive("data/script.dat", "data/script/enemy/b.moss");
  // Another archive is reported between two reports of script.dat, so the last call also shows
  // that the first archive is still remembered and gets no second box.
  System::ReportDamagedArchive("data/graphic.dat", "data/graphic/x.bmp");
  System::ReportDamagedArchive("data/script.dat", "data/script/enemy/c.moss");
  const auto boxes = kit.callsStartingWith({"KitMessageBox("});
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].find("data/script.dat"), std::string::npos);
  EXPECT_NE(boxes[0].find("data/script/enemy/a.moss"), std::string::npos);
  EXPECT_NE(boxes[1].find("data/graphic.dat"), std::string::npos);
  EXPECT_TRUE(logged("data/script/enemy/b.moss"));
  EXPECT_TRUE(logged("data/script/enemy/c.moss"));
}

TEST_F(SystemServicesTest, AFileOfADamagedArchiveIsNoMissingFile) {
  // ReadTextFile tells the two apart, so the loaders show no box per file.
  try {
    System::ReadTextFile("data/none/such.txt");
    // Reached only if nothing was thrown; without it a silent return would pass the test.
    FAIL();
  } catch (const Exception::DamagedArchiveException&) {
    FAIL() << "no archive is damaged here";
  } catch (const Exception::FileNotFoundException& missing) {
    EXPECT_NE(std::string(missing.what()).find("No such file or directory. data/none/such.txt"), std::string::npos);
  }
}

TEST_F(SystemServicesTest, PercentSignsInOutsideTextAreWrittenUnchanged) {
  // The percent sign sits in the argument, not in the format. Formatting the finished line a
  // second time would read %d as a conversion and change the text.
  Log::Info("place", "%s", "data/100%d.bmp");
  EXPECT_NE(kit.logLines()[0].find("data/100%d.bmp"), std::string::npos);
}

TEST_F(SystemServicesTest, LogBeforeKitInitialisationGoesToDebugOutput) {
  // Making the kit report itself as not initialised sends the line to KitDebugOutput, and nothing
  // reaches the log lines.
  kit.setAnswer("KitIsInitialized", 0);
  Log::Info("early", "line");
  EXPECT_TRUE(kit.logLines().empty());
  EXPECT_EQ(kit.countOf("KitDebugOutput"), 1);
}

TEST_F(SystemServicesTest, WarningBoxCancelOrFailureRequestsQuitAndThenOnlyLogs) {
  kit.setAnswer("KitMessageBox", KIT_ID_OK);
  System::MessageWarn("%s", "script failed");
  EXPECT_EQ(State().shell.quitFlag, 0);
  EXPECT_EQ(kit.countOf("KitMessageBox"), 1);

  for (int answer : {KIT_ID_CANCEL, 0}) {
    // The flag must be cleared on each pass. Once it is set, warnings are only logged, so the
    // answer 0 would never be asked for and the flag left by KIT_ID_CANCEL would hide that.
    State().shell.quitFlag = 0;
    kit.setAnswer("KitMessageBox", answer);
    System::MessageWarn("fault %d", answer);
    EXPECT_EQ(State().shell.quitFlag, 1) << answer;
  }

  // This part relies on the quit flag left at 1 by the last pass. Clearing the calls drops the
  // three earlier boxes, so the count below covers this warning alone.
  kit.clearCalls();
  System::MessageWarnText("after quit");
  EXPECT_EQ(kit.countOf("KitMessageBox"), 0);
  EXPECT_TRUE(logged("System::MessageWarn - after quit"));
}

TEST_F(SystemServicesTest, InfoBoxLogsAndShowsTheMessageCaption) {
  System::MessageInfo("%s", "hello");
  EXPECT_TRUE(logged("System::MessageInfo - hello"));
  // The box text gains a trailing newline that the caller did not pass. at(0) throws if no box was
  // shown, where an index would read past the end.
  EXPECT_EQ(kit.callsStartingWith({"KitMessageBox"}).at(0),
            std::string("KitMessageBox(\"hello\n\", \"") + ShellMessages::kInfoCaption + "\", 4160)");
}

TEST_F(SystemServicesTest, PumpMessagesRequestsQuitWhenTheWindowCloses) {
  EXPECT_EQ(System::PumpMessages(), 0);
  EXPECT_EQ(State().shell.quitFlag, 0);
  // An answer of -1 from KitProcessMessage makes the pump return 1 and set the quit flag; the
  // default answer above does neither.
  kit.setAnswer("KitProcessMessage", -1);
  EXPECT_EQ(System::PumpMessages(), 1);
  EXPECT_EQ(State().shell.quitFlag, 1);
}

TEST_F(SystemServicesTest, NoticeIsRefusedWhileAWarningIsShown) {
  EXPECT_EQ(System::SetMessage(60, "%s", "first"), 0);
  EXPECT_EQ(State().shell.notice.text, "first");
  System::DrawWarning(300, "%s", "disk full");
  EXPECT_TRUE(logged("System::DrawWarning - disk full"));
  // A refused notice returns -1 and leaves the stored text alone, so "first" survives. A warning
  // is not refused in this way: the later one replaces the earlier, even with 50 frames against
  // 300.
  EXPECT_EQ(System::SetMessage(60, "%s", "second"), -1);
  EXPECT_EQ(State().shell.notice.text, "first");
  System::DrawWarning(50, "%s", "newer");
  EXPECT_EQ(State().shell.warning.text, "newer");
  EXPECT_EQ(State().shell.warning.frames, 50);
}

TEST_F(SystemServicesTest, OnScreenTextsAreCutAt255Bytes) {
  // 400 characters go in and 255 are kept; the rest is dropped without an error.
  System::SetMessage(1, "%s", std::string(400, 'x').c_str());
  EXPECT_EQ(State().shell.notice.text.size(), 255u);
}

TEST_F(SystemServicesTest, ReadTextFileReturnsExactlyTheBytes) {
  // The explicit length 7 keeps the NUL and the d after it. Built from the literal alone, the
  // string would stop at the NUL with 5 bytes and the test would miss a reader that does the same.
  const std::string bytes("a,b\nc\0d", 7);
  WriteFile("data/plain.csv", bytes);
  EXPECT_EQ(System::ReadTextFile("data/plain.csv"), bytes);
  // An empty file that exists gives an empty string, whereas a missing one throws.
  WriteFile("empty.txt", "");
  EXPECT_EQ(System::ReadTextFile("empty.txt"), "");
}

TEST_F(SystemServicesTest, ReadTextFileOfAMissingFileThrowsWithThePath) {
  try {
    System::ReadTextFile("nowhere.txt");
    FAIL();
  } catch (const Exception::FileNotFoundException& missing) {
    EXPECT_STREQ(missing.what(), "No such file or directory. nowhere.txt");
  }
}

TEST_F(SystemServicesTest, PathHelpersPreferTheFileThatExists) {
  WriteFile("data/graphic/own.bmp", "x");
  std::string own = "own.bmp", common = "common.bmp";
  EXPECT_TRUE(System::GraphicPath(own));
  // GraphicPath rewrites its argument in place. This test writes no common.bmp, yet the call still
  // succeeds with the common folder, so true does not prove that the file exists.
  EXPECT_TRUE(System::GraphicPath(common));
  EXPECT_EQ(own, "data/graphic/own.bmp");
  EXPECT_EQ(common, "data/common/graphic/common.bmp");

  std::string tooLong(90, 'n');
  // A name of 90 characters is refused, and the caller's string must stay as it was.
  EXPECT_FALSE(System::GraphicPath(tooLong));
  EXPECT_EQ(tooLong, std::string(90, 'n'));

  WriteFile("data/stage/points.csv", "x");
  EXPECT_EQ(System::ChooseExistingPath("points.csv", "data/common/stage/", "data/stage/"), "data/stage/points.csv");
  // The order of the two writes matters: first only the second folder has the file and is chosen,
  // then both have it and the first folder wins.
  WriteFile("data/common/stage/points.csv", "x");
  EXPECT_EQ(System::ChooseExistingPath("points.csv", "data/common/stage/", "data/stage/"),
            "data/common/stage/points.csv");
  // A bare name is left alone, while a name with a folder in it gets the data/ prefix.
  EXPECT_EQ(System::DataPath("points.csv"), "points.csv");
  EXPECT_EQ(System::DataPath("stage/points.csv"), "data/stage/points.csv");
}

TEST_F(SystemServicesTest, RandomIntDrawsBelowItsBoundAndZeroForOneOrLess) {
  EXPECT_EQ(System::RandomInt(1), 0);
  EXPECT_EQ(System::RandomInt(0), 0);
  EXPECT_EQ(System::RandomInt(-5), 0);
  // Bounds of one or less return 0 without a draw from the kit. This has to be checked before the
  // loop below, which does draw.
  EXPECT_EQ(kit.countOf("KitRandom"), 0);
  for (int i = 0; i < 200; ++i) {
    const int value = System::RandomInt(6);
    EXPECT_GE(value, 0);
    EXPECT_LT(value, 6);
  }
  // KitRandom takes the highest allowed value, not a count, so a bound of 6 is passed on as 5.
  EXPECT_EQ(kit.callsStartingWith({"KitRandom"}).at(0), "KitRandom(5)");
}

TEST_F(SystemServicesTest, RandRepeatsItsSequenceAfterTheSameSeed) {
  System::SeedRand(1234);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(System::Rand());
  // Seeding again must bring back all 50 values in the same order; a draw added between the seed
  // and the loop would shift them.
  System::SeedRand(1234);
  for (int value : first) EXPECT_EQ(System::Rand(), value);
  for (int value : first) {
    EXPECT_GE(value, 0);
    EXPECT_LE(value, System::kRandMax);
  }
  System::SeedRand(1);
  EXPECT_EQ(System::Rand(), 41);  // the classic generator's first draw
}

// A replay re-seeds the generator at its start; what it drew before belongs to
// the game that drew it, so a fresh game starts from seed 1 whatever ran before.
TEST_F(SystemServicesTest, RandsStateLivesInTheGameState) {
  System::SeedRand(99);
  System::Rand();
  // The state is taken after one draw, so the check at the end shows that the exact position in
  // the sequence comes back when the inner scope closes.
  const std::uint32_t outer = System::RandState();
  {
    ScopedGameState fresh;
    EXPECT_EQ(System::RandState(), 1u);
    EXPECT_EQ(System::Rand(), 41);
  }
  EXPECT_EQ(System::RandState(), outer);
}

TEST_F(SystemServicesTest, ConsoleIsSilentUntilOneIsAttached) {
  EXPECT_EQ(Debug::WriteConsole("text"), 0);
  EXPECT_EQ(Debug::ReadConsole(), "");
}

}  // namespace
}  // namespace YMB::Testing
