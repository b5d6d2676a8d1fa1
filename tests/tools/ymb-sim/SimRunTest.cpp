// The game end to end through the simulator: runs are reproducible, drawing
// and recording change nothing, and damaged input is refused.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "SimFixture.h"
#include "app/input/InputButtons.h"
#include "app/replay/ReplayHeader.h"
#include "app/scene/SceneId.h"

namespace YMB {
namespace {

using Testing::Held;

// Plays whole games through the fixture's run() and judges them by the digest lines, scenes and
// exit code in the returned Outcome. Most tests fill a Sim::Options, run it, check the exit code
// and then compare whole digest lists between two runs that must agree, such as a recording and
// its playback. DamagedReplayTest builds on the same fixture to spoil a recorded file. The parser
// tests skip the game and call Sim::ParseOptions and Sim::ParseButtonsText directly. The text in
// err is streamed into many checks, so a failed run shows its own message.
class SimRunTest : public Testing::SimFixture {
 protected:
  // Walks right, jumps, walks left, fires: enough to move whatever can move.
  std::string walkAbout() {
    // Each pair is a button word and the number of frames it is held; or-ing two buttons holds
    // them together. The counts add up to 255 frames, which the digest count checked in the first
    // test relies on.
    return buttons({{0, 30},
                    {Held(Input::kRight), 90},
                    {Held(Input::kRight) | Held(Input::kJump), 20},
                    {0, 10},
                    {Held(Input::kLeft) | Held(Input::kShot), 60},
                    {Held(Input::kShot), 5},
                    {0, 40}});
  }
};

TEST_F(SimRunTest, TheSameInputTwiceGivesTheSameDigestOnEveryFrame) {
  Sim::Options given = options();
  given.buttonsFile = walkAbout();
  const Sim::Outcome first = run(given);
  ASSERT_EQ(first.exitCode, 0) << err.str();
  const Sim::Outcome second = run(given);
  ASSERT_EQ(second.exitCode, 0) << err.str();
  // Two empty or very short lists would also compare equal. The input lasts 255 frames, so more
  // than 200 lines proves that the run got through most of it.
  ASSERT_GT(first.digests.size(), 200u);
  EXPECT_EQ(first.digests, second.digests);
  EXPECT_EQ(first.lastScene, ToInt(SceneId::MainScene));
  ASSERT_FALSE(first.scenesEntered.empty());
  EXPECT_EQ(first.scenesEntered.front(), ToInt(SceneId::MainScene));
  // The stage starts at full life.
  EXPECT_EQ(first.life, 28);
  // Every frame printed, each line with its eight fields.
  std::istringstream line(first.digests.front());
  std::string field;
  // Counts the fields by splitting at white space, so a digest field must not contain a space
  // itself.
  int fields = 0;
  while (line >> field) ++fields;
  EXPECT_EQ(fields, 8);
}

TEST_F(SimRunTest, SkippedDrawsChangeNothing) {
  Sim::Options given = options();
  given.buttonsFile = walkAbout();
  const Sim::Outcome everyFrame = run(given);
  ASSERT_EQ(everyFrame.exitCode, 0) << err.str();
  // 2 and 3 are the intervals above drawing each frame that are tried here; the option parser
  // refuses 4.
  for (int interval : {2, 3}) {
    given.drawInterval = interval;
    const Sim::Outcome skipping = run(given);
    ASSERT_EQ(skipping.exitCode, 0) << err.str();
    // The lists must match in length as well as in text, so a digest line may not be tied to a
    // drawn frame.
    EXPECT_EQ(skipping.digests, everyFrame.digests) << "draw interval " << interval;
  }
}

TEST_F(SimRunTest, ARecordedRunPlaysBackFrameByFrame) {
  Sim::Options recording = options();
  recording.buttonsFile = walkAbout();
  recording.recordFile = path("run.rpy");
  const Sim::Outcome recorded = run(recording);
  ASSERT_EQ(recorded.exitCode, 0) << err.str();

  // Starts from fresh options instead of reusing the recording's: buttonsFile must not be carried
  // over, since a buttons file and a replay exclude each other.
  Sim::Options playback = options();
  playback.replayFile = path("run.rpy");
  playback.playerKind = 1;  // the replay's own kind wins
  const Sim::Outcome played = run(playback);
  ASSERT_EQ(played.exitCode, 0) << err.str();
  EXPECT_EQ(played.digests, recorded.digests);
  // Without --digest only the last line, then the outcome line.
  playback.digest = false;
  // Playing with digest off still fills the Outcome; what changes is the printed text, checked
  // below.
  const Sim::Outcome quiet = run(playback);
  ASSERT_EQ(quiet.exitCode, 0);
  EXPECT_EQ(quiet.endReason, "replay");
  // An exact match, so out may hold nothing but this run's text, although two runs came before it
  // in the same test.
  EXPECT_EQ(out.str(), recorded.digests.back() + "\n" + Sim::OutcomeLine(quiet) + "\n");
}

// A game begun at a start point plays back from that point, whichever
// point the process playing it was started with.
TEST_F(SimRunTest, ARunBegunAtAStartPointPlaysBackFromThatPoint) {
  struct Case {
    int stage;
    const char* point;
  };
  // Two stages with differently named points, so a playback that fell back on one fixed stage or
  // point would fail at least one of them.
  for (const Case& c : {Case{1, "p3"}, Case{6, "pb"}}) {
    SCOPED_TRACE(std::to_string(c.stage) + " " + c.point);
    Sim::Options recording = options();
    recording.stage = c.stage;
    recording.startPoint = c.point;
    recording.buttonsFile = walkAbout();
    recording.recordFile = path("point.rpy");
    const Sim::Outcome recorded = run(recording);
    ASSERT_EQ(recorded.exitCode, 0) << err.str();

    // Stage and start point are deliberately left as options() gives them: the playback can only
    // match if it takes both from the replay.
    Sim::Options playback = options();
    playback.replayFile = path("point.rpy");
    const Sim::Outcome played = run(playback);
    ASSERT_EQ(played.exitCode, 0) << err.str();
    EXPECT_EQ(played.digests, recorded.digests);
  }
}

TEST_F(SimRunTest, CharacterOnesDashesAndWallJumpsPlayBackFrameByFrame) {
  Sim::Options recording = options();
  recording.playerKind = 1;
  // Right is tapped for 4 and 3 frames with gaps of 3 and 2 before it is held for 30, so the
  // result hangs on single frames. A playback that is one frame off would show in the digests. The
  // whole input is 300 frames.
  recording.buttonsFile = buttons({{0, 120},
                                   {Held(Input::kRight) | Held(Input::kWeaponChangeL), 40},
                                   {Held(Input::kRight), 4},
                                   {0, 3},
                                   {Held(Input::kRight), 3},
                                   {0, 2},
                                   {Held(Input::kRight), 30},
                                   {Held(Input::kRight) | Held(Input::kJump), 25},
                                   {Held(Input::kRight), 3},
                                   {Held(Input::kRight) | Held(Input::kJump) | Held(Input::kWeaponChangeL), 20},
                                   {Held(Input::kLeft), 20},
                                   {0, 30}});
  recording.recordFile = path("dash.rpy");
  const Sim::Outcome recorded = run(recording);
  ASSERT_EQ(recorded.exitCode, 0) << err.str();
  // A file that failed to load could fail the same way in both runs and leave the digests equal,
  // so it is ruled out separately.
  EXPECT_EQ(recorded.loadErrors, std::vector<std::string>{});

  // playerKind is not set here; the character has to come from the replay.
  Sim::Options playback = options();
  playback.replayFile = path("dash.rpy");
  const Sim::Outcome played = run(playback);
  ASSERT_EQ(played.exitCode, 0) << err.str();
  EXPECT_EQ(played.digests, recorded.digests);
}

// The inflated replay of a short recorded run, to damage.
class DamagedReplayTest : public SimRunTest {
 protected:
  // The base SetUp comes first because the recording needs the fixture ready. A failed ASSERT in
  // here makes gtest skip the test body, so the cases never work on a half-filled plain.
  void SetUp() override {
    SimRunTest::SetUp();
    Sim::Options recording = options();
    recording.buttonsFile = buttons({{Held(Input::kRight), 60}});
    recording.recordFile = path("good.rpy");
    ASSERT_EQ(run(recording).exitCode, 0) << err.str();
    packed = read("good.rpy");
    // uncompress needs room for the whole result in advance. 4096 frame records are far more than
    // the 60 frames of input need.
    plain.resize(Replay::kHeaderSize + 4096 * Replay::kFrameRecordSize);
    // Goes in as the capacity of plain and comes back as the number of bytes written, to which
    // plain is then cut.
    uLongf size = plain.size();
    ASSERT_EQ(uncompress(plain.data(), &size, reinterpret_cast<const Bytef*>(packed.data()), packed.size()), Z_OK);
    plain.resize(size);
  }

  // Packs changed bytes into a valid zlib stream again, so that the reader gets past inflating and
  // meets the damage itself. compressBound gives the worst-case size, so compress cannot run out
  // of room. The local out hides the fixture's stream of that name.
  std::string deflated(const std::vector<std::uint8_t>& bytes) const {
    std::vector<std::uint8_t> out(compressBound(bytes.size()));
    uLongf size = out.size();
    compress(out.data(), &size, bytes.data(), bytes.size());
    return std::string(out.begin(), out.begin() + static_cast<long>(size));
  }
  // Works on a copy, so each case differs from the good replay in one field only. The four bytes
  // from offset on must lie inside plain; nothing checks this.
  std::vector<std::uint8_t> withInt(std::size_t offset, std::int32_t value) const {
    std::vector<std::uint8_t> copy = plain;
    std::memcpy(copy.data() + offset, &value, sizeof value);
    return copy;
  }

  // The replay as it lies on disk, and below it the same bytes inflated: the header, then one
  // fixed-size record per frame.
  std::string packed;
  std::vector<std::uint8_t> plain;
};

TEST_F(DamagedReplayTest, IsRefusedWithTheReplayLayersMessage) {
  ASSERT_GT(plain.size(), Replay::kHeaderSize);
  // Counted from the length of the data, not read from the header, so that the two can be checked
  // against each other below.
  const std::int32_t recordedFrames = static_cast<std::int32_t>((plain.size() - Replay::kHeaderSize) / Replay::kFrameRecordSize);
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  };
  // The first two cases cut data off, the others overwrite one header field: the frame count at
  // byte 4, the stage count at 28, the player kind at 32. The last case claims one frame more than
  // there are records. Its value is plausible by itself, so it is refused at a different point,
  // with a different message.
  const Case cases[] = {
      {"truncated stream", packed.substr(0, packed.size() / 2), "展開に失敗"},
      {"no header", deflated(std::vector<std::uint8_t>(plain.begin(), plain.begin() + 100)), "展開に失敗"},
      {"player kind 3", deflated(withInt(32, 3)), "展開に失敗"},
      {"stage count 18", deflated(withInt(28, 18)), "展開に失敗"},
      {"negative frames", deflated(withInt(4, -1)), "展開に失敗"},
      {"frames beyond the data", deflated(withInt(4, recordedFrames + 1)), "一時ファイル"},
  };
  // Confirms that byte 4 really holds the frame count; if the header layout moved, the frame cases
  // would damage some other field.
  ASSERT_EQ(recordedFrames, *reinterpret_cast<const std::int32_t*>(plain.data() + 4));
  for (const Case& damaged : cases) {
    write("bad.rpy", damaged.bytes);
    Sim::Options playback = options();
    playback.replayFile = path("bad.rpy");
    const Sim::Outcome outcome = run(playback);
    EXPECT_EQ(outcome.exitCode, Sim::kExitRefused) << damaged.name;
    EXPECT_NE(err.str().find(damaged.message), std::string::npos) << damaged.name << ": " << err.str();
    // No digest line means that the replay was refused before a frame was played.
    EXPECT_TRUE(outcome.digests.empty()) << damaged.name;
  }
}

TEST_F(SimRunTest, EveryPlayerKindPlaysStageOneWithEveryFileThere) {
  // 0 to 2 are all the kinds there are; the parser refuses 3.
  for (int kind = 0; kind <= 2; ++kind) {
    Sim::Options given = options();
    given.playerKind = kind;
    given.digest = false;
    given.buttonsFile = walkAbout();
    const Sim::Outcome outcome = run(given);
    ASSERT_EQ(outcome.exitCode, 0) << "kind " << kind << ": " << err.str();
    EXPECT_FALSE(outcome.digests.empty()) << "kind " << kind;
    EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{}) << "kind " << kind;
    EXPECT_EQ(outcome.messageBoxes, std::vector<std::string>{}) << "kind " << kind;
  }
}

TEST_F(SimRunTest, BadArgumentsAndUnreadableInputEndWithExitTwo) {
  struct Case {
    std::vector<std::string> arguments;
    const char* reason;
  };
  // The reason is a part of the expected message, so each case must fail for its own cause and not
  // just fail.
  for (const Case& bad : {Case{{"--kind", "3"}, "--kind"}, Case{{"--draw-interval", "4"}, "--draw-interval"},
                          Case{{"--stage"}, "needs a value"}, Case{{"--frames", "-1"}, "--frames"},
                          Case{{"--buttons", "a", "--replay", "b"}, "exclude"}, Case{{"stray"}, "unexpected"},
                          Case{{"--fast", "1"}, "unknown option"}, Case{{"--start", "map"}, "--start takes"},
                          Case{{"--start", "title", "--replay", "a.rpy"}, "takes no replay"}}) {
    Sim::Options parsed;
    std::string error;
    EXPECT_FALSE(Sim::ParseOptions(bad.arguments, parsed, error)) << bad.reason;
    EXPECT_NE(error.find(bad.reason), std::string::npos) << error;
  }

  Sim::Options given = options();
  given.buttonsFile = path("missing.txt");
  EXPECT_EQ(run(given).exitCode, Sim::kExitBadInput);
  write("words.txt", "12\n  # a comment line\n\n4 # pressed\nright\n");
  given.buttonsFile = path("words.txt");
  EXPECT_EQ(run(given).exitCode, Sim::kExitBadInput);
  EXPECT_NE(err.str().find("line 5"), std::string::npos) << err.str();
  // 16777216 is 2^24, one more than the largest button word. given still points at words.txt, so
  // rewriting the file is enough.
  write("words.txt", "16777216\n");
  EXPECT_EQ(run(given).exitCode, Sim::kExitBadInput);
  // Reset before each further case, so the bad path under test is the only thing wrong.
  given = options();
  given.replayFile = path("missing.rpy");
  EXPECT_EQ(run(given).exitCode, Sim::kExitBadInput);
  given = options();
  given.dataDir = path("no-such-folder");
  EXPECT_EQ(run(given).exitCode, Sim::kExitBadInput);
}

TEST_F(SimRunTest, AStageThatDoesNotLoadEndsWithTheLoadersLine) {
  Sim::Options given = options();
  // A number with no stage file. It is a well-formed option, so the run ends with kExitRefused
  // from the loader and not with kExitBadInput.
  given.stage = 987;
  const Sim::Outcome outcome = run(given);
  EXPECT_EQ(outcome.exitCode, Sim::kExitRefused);
  EXPECT_NE(err.str().find("stage987.dat"), std::string::npos) << err.str();
  EXPECT_TRUE(outcome.digests.empty());
}

TEST_F(SimRunTest, ButtonsFileCommentsAndBlankLinesAreNoFrames) {
  std::vector<std::uint32_t> words;
  std::string error;
  // Three frames from five lines: the header and the blank line give none, the trailing comment
  // and the carriage return are dropped, and 16777215 is the largest word allowed.
  ASSERT_TRUE(Sim::ParseButtonsText("# header\n12\n\n  3 # left held\r\n16777215\n", words, error)) << error;
  EXPECT_EQ(words, (std::vector<std::uint32_t>{12, 3, 16777215}));
  // A word is plain decimal digits: no sign, no hex, no second word on the line. The long one
  // overflows 64 bits and must be refused, not wrapped into range.
  for (const char* bad : {"-4\n", "12 12\n", "+5\n", "0x10\n", "99999999999999999999999\n", "16777216\n"}) {
    words.clear();
    error.clear();
    EXPECT_FALSE(Sim::ParseButtonsText(std::string("0\n") + bad, words, error)) << bad;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

// "WORD *N" stands for N lines of WORD; a count that is missing, not a
// positive decimal, or more than the file may hold in all is refused with its
// line, so a buttons file cannot make the reader ask for gigabytes.
TEST_F(SimRunTest, ButtonsFileRepeatForm) {
  struct Good {
    const char* text;
    std::vector<std::uint32_t> words;
  };
  // Blanks around the star are optional, and a comment or carriage return may follow the count.
  for (const Good& c : {Good{"0 *3\n", {0, 0, 0}}, Good{"12*2\n3\n", {12, 12, 3}},
                        Good{"  768 *  1  # one jump\n", {768}}, Good{"5 *2\r\n\n# end\n6\n", {5, 5, 6}}}) {
    std::vector<std::uint32_t> words;
    std::string error;
    EXPECT_TRUE(Sim::ParseButtonsText(c.text, words, error)) << c.text << error;
    EXPECT_EQ(words, c.words) << c.text;
  }
  std::vector<std::uint32_t> words;
  std::string error;
  // Exactly at the limit: 4194303 repeated frames and one more make 4194304, which is still
  // accepted.
  ASSERT_TRUE(Sim::ParseButtonsText("0 *4194303\n12\n", words, error)) << error;
  EXPECT_EQ(words.size(), 4194304u);
  EXPECT_EQ(words.back(), 12u);

  struct Bad {
    const char* text;
    const char* reason;
    // The default fits because the test puts "1\n" before each text; only a case whose second line
    // is at fault names another.
    const char* line = "line 2";
  };
  for (const Bad& c : {Bad{"0 *0\n", "repeat count"}, Bad{"0 *-3\n", "repeat count"}, Bad{"0 *\n", "repeat count"},
                       Bad{"0 *x\n", "repeat count"}, Bad{"0 *3 *4\n", "repeat count"}, Bad{"0 **3\n", "repeat count"},
                       Bad{"0 *4194305\n", "repeat count"}, Bad{"0 *9223372036854775807\n", "repeat count"},
                       Bad{"0 *99999999999999999999999\n", "repeat count"}, Bad{"*3\n", "button word"},
                       Bad{"16777216 *2\n", "button word"}, Bad{"0 *4194304\n", "more than 4194304 frames"},
                       Bad{"4 *2097152\n3 *2097152\n", "more than 4194304 frames", "line 3"}}) {
    words.clear();
    error.clear();
    EXPECT_FALSE(Sim::ParseButtonsText(std::string("1\n") + c.text, words, error)) << c.text;
    EXPECT_NE(error.find(c.line), std::string::npos) << c.text << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << error;
  }
}

TEST_F(SimRunTest, StartOptionsParse) {
  struct Case {
    const char* word;
    Sim::StartScene start;
  };
  // These are the words --start accepts here; "map" is refused in the test of bad arguments.
  for (const Case& c : {Case{"stage", Sim::StartScene::Stage}, Case{"title", Sim::StartScene::Title},
                        Case{"logo", Sim::StartScene::Logo}, Case{"get", Sim::StartScene::Get},
                        Case{"opening", Sim::StartScene::Opening}, Case{"epilogue", Sim::StartScene::Epilogue}}) {
    Sim::Options parsed;
    std::string error;
    EXPECT_TRUE(Sim::ParseOptions({"--start", c.word}, parsed, error)) << error;
    EXPECT_EQ(parsed.start, c.start) << c.word;
  }
}

// Off the stage a line comes every frame; it tells the scenes apart and does
// not depend on the frames drawn.
TEST_F(SimRunTest, MenusGiveADigestLineEveryFrame) {
  Sim::Options given = options();
  given.start = Sim::StartScene::Title;
  given.frames = 120;
  const Sim::Outcome first = run(given);
  ASSERT_EQ(first.exitCode, 0) << err.str();
  ASSERT_EQ(first.digests.size(), 120u);
  EXPECT_EQ(first.scenesEntered.front(), ToInt(SceneId::TitleScene));
  EXPECT_EQ(first.lastScene, ToInt(SceneId::TitleScene));
  EXPECT_EQ(run(given).digests, first.digests);
  given.drawInterval = 3;
  EXPECT_EQ(run(given).digests, first.digests);

  given = options();
  given.start = Sim::StartScene::Logo;
  given.frames = 20;
  const Sim::Outcome logo = run(given);
  ASSERT_EQ(logo.exitCode, 0) << err.str();
  ASSERT_EQ(logo.digests.size(), 20u);
  EXPECT_EQ(logo.scenesEntered.front(), ToInt(SceneId::LogoScene));
  // Compares the last field only, of frame 20 in both runs. The frame number at the start of a
  // line is the same in both, so the difference must come from the scene.
  EXPECT_NE(logo.digests.back().substr(logo.digests.back().rfind(' ')),
            first.digests[19].substr(first.digests[19].rfind(' ')));
}

// The game as it starts: the logo, the whole attract demo, then the title;
// the same lines whatever is drawn.
TEST_F(SimRunTest, TheLogoAndTheDemoLeadToTheTitle) {
  Sim::Options given = options();
  given.start = Sim::StartScene::Logo;
  // Long enough for the logo and the demo to finish with no input; a longer demo would need more
  // frames here.
  given.frames = 3700;
  const Sim::Outcome first = run(given);
  ASSERT_EQ(first.exitCode, 0) << err.str();
  EXPECT_EQ(first.scenesEntered,
            (std::vector<int>{ToInt(SceneId::LogoScene), ToInt(SceneId::DemoScene), ToInt(SceneId::TitleScene)}));
  EXPECT_EQ(first.lastScene, ToInt(SceneId::TitleScene));
  EXPECT_EQ(first.loadErrors, std::vector<std::string>{});
  EXPECT_EQ(run(given).digests, first.digests);
  given.drawInterval = 3;
  EXPECT_EQ(run(given).digests, first.digests);
}

// The weapon get after stage 5 plays both passes by itself and ends in the
// clear screen.
TEST_F(SimRunTest, TheWeaponGetPlaysItsDemonstrationsIntoTheClearScreen) {
  Sim::Options given = options();
  given.start = Sim::StartScene::Get;
  given.stage = 5;
  // Must cover both passes and the change of scene, or ClearScene is missing from the list below.
  given.frames = 2300;
  const Sim::Outcome first = run(given);
  ASSERT_EQ(first.exitCode, 0) << err.str();
  EXPECT_EQ(first.scenesEntered, (std::vector<int>{ToInt(SceneId::GetScene), ToInt(SceneId::ClearScene)}));
  EXPECT_EQ(first.lastScene, ToInt(SceneId::ClearScene));
  given.drawInterval = 3;
  EXPECT_EQ(run(given).digests, first.digests);
}

TEST_F(SimRunTest, FramesStopTheRun) {
  Sim::Options given = options();
  given.frames = 25;
  const Sim::Outcome outcome = run(given);
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  ASSERT_FALSE(outcome.digests.empty());
  // A line starts with its frame number. The blank is part of the comparison, so that 250 would
  // not pass for 25. The number is checked, not the count of lines, since only off the stage is a
  // line promised for every frame.
  EXPECT_EQ(outcome.digests.back().substr(0, 3), "25 ");
}

}  // namespace
}  // namespace YMB
