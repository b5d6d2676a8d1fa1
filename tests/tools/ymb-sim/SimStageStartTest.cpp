// A stage started on the state a game gave it: every run tells each stage's
// start (the stage, the kind, what is owned, both generators, the clock, the
// buttons and keys), and --stage-start takes that text back, so the stage
// plays as it did inside the game, frame by frame, without the game before it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SimFixture.h"
#include "StageStartText.h"
#include "app/scene/SceneId.h"

namespace YMB {
namespace {

using Testing::SimFixture;

// A state no stage start of the sample gives, every field away from its
// default, and energies that need all their digits.
Sim::StageStart Unusual() {
  Sim::StageStart start;
  start.stage = 14;
  start.kind = 1;
  start.progress = 0xF7FF;
  start.prologue = 1;
  start.cleared = 0xA;
  start.lives = 9;
  start.tanks = 3;
  for (std::size_t weapon = 0; weapon < start.energies.size(); ++weapon)
    start.energies[weapon] = 28.0 - static_cast<double>(weapon) / 3.0;
  start.energies[11] = 0.0;
  start.kitSeed = 4294967295u;
  start.kitDraws = Sim::kMaxStageStartDraws;
  start.randState = 123456789u;
  start.clockMs = 4000000000u;
  start.cadence = 2;
  start.buttons = 16777215u;
  start.keys = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 255, 0};
  start.records = 17;
  start.input = 70000;
  start.playback = 1;
  return start;
}

TEST(StageStartTextTest, TheTextReadsBackToTheSameState) {
  const Sim::StageStart start = Unusual();
  const std::string text = Sim::StageStartText(start);
  Sim::StageStart read;
  std::string error;
  ASSERT_TRUE(Sim::ParseStageStart(text, read, error)) << error << "\n" << text;
  EXPECT_EQ(read, start) << text;
  // As printed on standard error, after the leading word, and in any order.
  ASSERT_TRUE(Sim::ParseStageStart("stage-start " + text, read, error)) << error;
  EXPECT_EQ(read, start);
  std::istringstream words(text);
  std::vector<std::string> fields;
  for (std::string field; words >> field;) fields.push_back(field);
  std::string reversed;
  for (auto field = fields.rbegin(); field != fields.rend(); ++field) reversed += *field + "  ";
  ASSERT_TRUE(Sim::ParseStageStart(reversed, read, error)) << error;
  EXPECT_EQ(read, start);
}

TEST(StageStartTextTest, BadTextIsRefusedWithTheFieldItConcerns) {
  const std::string good = Sim::StageStartText(Unusual());
  // `good` with its field `name` given the value `value`.
  const auto with = [&](const std::string& name, const std::string& value) {
    const std::size_t at = good.find(name + "=");
    const std::size_t end = good.find(' ', at);
    return good.substr(0, at) + name + "=" + value + (end == std::string::npos ? "" : good.substr(end));
  };
  struct Case {
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"", "is missing"},
      {good + " stage=3", "stage given twice"},
      {good + " speed=3", "\"speed=3\" is no field"},
      {good + " stage", "\"stage\" is no field"},
      {"stage-start stage-start " + good, "\"stage-start\" is no field"},
      {with("stage", "1000"), "stage takes"},
      {with("stage", "-1"), "stage takes"},
      {with("stage", "4x"), "stage takes"},
      {with("stage", ""), "stage takes"},
      {with("kind", "3"), "kind takes"},
      {with("progress", "65536"), "progress takes"},
      {with("progress", "2048"), "progress takes"},
      {with("prologue", "2"), "prologue takes"},
      {with("cleared", "16"), "cleared takes"},
      {with("lives", "10"), "lives takes"},
      {with("tanks", "-1"), "tanks takes"},
      {with("energies", "28,28"), "energies takes"},
      {with("energies", "28,28,28,28,28,28,28,28,28,28,28,28,28"), "energies takes"},
      {with("energies", "28,28,28,28,28,28,28,28,28,28,28,28.5"), "energies takes"},
      {with("energies", "28,28,28,28,28,28,28,28,28,28,28,nan"), "energies takes"},
      {with("energies", "28,28,28,28,28,28,28,28,28,28,28,-0.5"), "energies takes"},
      {with("energies", "28,28,28,28,28,28,28,28,28,28,28,"), "energies takes"},
      {with("kit_random", "1"), "kit_random takes"},
      {with("kit_random", "1:2:3"), "kit_random takes"},
      {with("kit_random", "4294967296:0"), "kit_random takes"},
      {with("kit_random", "1:1073741825"), "kit_random takes"},
      {with("rand", "4294967296"), "rand takes"},
      {with("clock", "-5"), "clock takes"},
      {with("cadence", "3"), "cadence takes"},
      {with("buttons", "16777216"), "buttons takes"},
      {with("keys", "1,2,3"), "keys takes"},
      {with("keys", "1,2,3,4,5,6,7,8,9,10,11,256"), "keys takes"},
      {with("records", "18"), "records takes"},
      {with("input", "-1"), "input takes"},
      {with("playback", "2"), "playback takes"},
  };
  for (const Case& bad : cases) {
    Sim::StageStart read;
    std::string error;
    EXPECT_FALSE(Sim::ParseStageStart(bad.text, read, error)) << bad.text;
    EXPECT_NE(error.find(bad.reason), std::string::npos) << bad.text << "\n" << error;
  }
}

TEST(StageStartTextTest, TheOptionNamesStageKindAndModeItself) {
  const std::string text = Sim::StageStartText(Unusual());
  Sim::Options parsed;
  std::string error;
  ASSERT_TRUE(Sim::ParseOptions({"--stage-start", text, "--frames", "10"}, parsed, error)) << error;
  ASSERT_TRUE(parsed.stageStart.has_value());
  EXPECT_EQ(parsed.stage, 14);
  EXPECT_EQ(parsed.playerKind, 1);
  EXPECT_TRUE(parsed.story);  // bit 12 of the progress mask

  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--stage", "2", "--stage-start", text},
        {"--stage-start", text, "--kind", "1"},
        {"--stage-start", text, "--point", "p1"},
        {"--stage-start", text, "--story"},
        {"--stage-start", text, "--start", "title"},
        {"--stage-start", text, "--replay", "a.rpy"}}) {
    parsed = Sim::Options{};
    EXPECT_FALSE(Sim::ParseOptions(arguments, parsed, error)) << arguments.front();
    EXPECT_NE(error.find("names the stage"), std::string::npos) << error;
  }
  parsed = Sim::Options{};
  EXPECT_FALSE(Sim::ParseOptions({"--stage-start", "stage=4"}, parsed, error));
  EXPECT_EQ(error.rfind("--stage-start: ", 0), 0u) << error;
}

class SimStageStartTest : public SimFixture {};

// An ordinary run tells its own stage's start too, before the first frame.
TEST_F(SimStageStartTest, ARunTellsItsStagesStartOnStandardError) {
  Sim::Options given = options();
  given.frames = 5;
  const Sim::Outcome outcome = run(given);
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  ASSERT_EQ(outcome.stageStarts.size(), 1u);
  EXPECT_EQ(outcome.stageStarts[0].frame, 0);
  EXPECT_EQ(outcome.stageStarts[0].start.stage, 1);
  EXPECT_EQ(outcome.stageStarts[0].start.input, 0);
  const std::string line = "frame 0: stage-start " + Sim::StageStartText(outcome.stageStarts[0].start) + "\n";
  EXPECT_NE(err.str().find(line), std::string::npos) << err.str();
}

// Kind 2's game from the logo up to stage 9's start: stage 5, begun after
// the select with weapon 1 owned and a life won, is started again on the
// state the game printed and fed the game's input from there. Every digest
// line from then on is the game's, apart from the frame column: the stage,
// its clear, the weapon get, the clear screen and the select.
TEST_F(SimStageStartTest, AStageStartedOnAGamesStatePlaysAsInsideTheGame) {
  constexpr int kStage = 5;
  Sim::Options game = options();
  game.start = Sim::StartScene::Logo;
  game.playerKind = 2;
  game.buttonsFile = std::string(YMB_SAMPLE_JOINED_DIR) + "/game-kind2.txt";
  // Past stage 5 into stage 9's start in the sample game; the checks below
  // say so if the game's parts move.
  game.frames = 22000;
  const Sim::Outcome played = run(game);
  ASSERT_EQ(played.exitCode, 0) << err.str();
  const Sim::Outcome::StageStartSeen* seen = nullptr;
  for (const auto& start : played.stageStarts)
    if (start.start.stage == kStage && seen == nullptr) seen = &start;
  ASSERT_NE(seen, nullptr) << "the game never started stage " << kStage;
  EXPECT_NE(err.str().find("frame " + std::to_string(seen->frame) + ": stage-start " + Sim::StageStartText(seen->start)),
            std::string::npos);
  // What makes this start one only a game gives: a weapon owned, a life won,
  // a stage record taken, draws since the seed.
  EXPECT_NE(seen->start.progress & 1, 0);
  EXPECT_EQ(seen->start.lives, 3);
  EXPECT_GT(seen->start.records, 0);
  EXPECT_GT(seen->start.kitDraws, 0u);

  // The game's own buttons file: the run passes over the frames the game
  // read before the stage and plays on from the next one.
  Sim::Options stage = options();
  stage.buttonsFile = game.buttonsFile;
  std::string parseError;
  ASSERT_TRUE(Sim::ParseOptions({"--stage-start", Sim::StageStartText(seen->start)}, stage, parseError)) << parseError;
  stage.frames = *game.frames - seen->frame;
  const Sim::Outcome replayed = run(stage);
  ASSERT_EQ(replayed.exitCode, 0) << err.str();

  // The game's lines after the frame the stage was made in (that frame's
  // line is the loaded world before its first step).
  const auto withoutFrame = [](const std::string& line) { return line.substr(line.find(' ')); };
  std::vector<std::string> expected;
  for (const std::string& line : played.digests)
    if (std::stoll(line) > seen->frame) expected.push_back(withoutFrame(line));
  std::vector<std::string> actual;
  for (const std::string& line : replayed.digests) actual.push_back(withoutFrame(line));
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t n = 0; n < expected.size(); ++n)
    ASSERT_EQ(actual[n], expected[n]) << "stage frame " << n + 1;
  EXPECT_TRUE(replayed.stageCleared);
  // The run went on through the weapon get and the clear screen to the select.
  std::vector<int> scenes;
  for (SceneId scene : {SceneId::MainScene, SceneId::GetScene, SceneId::ClearScene, SceneId::SelectScene,
                        SceneId::DecisionScene, SceneId::MainScene})
    scenes.push_back(ToInt(scene));
  EXPECT_EQ(replayed.scenesEntered, scenes);
  // The next stage starts as it did in the game, its input count included.
  ASSERT_EQ(replayed.stageStarts.size(), 2u);
  const Sim::Outcome::StageStartSeen* next = seen + 1;
  ASSERT_LT(next, played.stageStarts.data() + played.stageStarts.size());
  EXPECT_EQ(Sim::StageStartText(replayed.stageStarts[1].start), Sim::StageStartText(next->start));
}

// A buttons file shorter than the input the stage began after is not the
// game's own: refused, with the reason, before anything runs.
TEST_F(SimStageStartTest, AButtonsFileShorterThanTheGamesInputIsRefused) {
  Sim::Options given = options();
  given.frames = 5;
  const Sim::Outcome first = run(given);
  ASSERT_EQ(first.stageStarts.size(), 1u);
  Sim::StageStart start = first.stageStarts[0].start;
  start.input = 3;
  write("short.txt", "0\n0\n");
  Sim::Options stage = options();
  std::string error;
  ASSERT_TRUE(Sim::ParseOptions({"--stage-start", Sim::StageStartText(start)}, stage, error)) << error;
  stage.buttonsFile = path("short.txt");
  err.str("");
  const Sim::Outcome refused = run(stage);
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(err.str().find("2 frames, but the stage began after input=3"), std::string::npos) << err.str();
}

// A stage played back from a replay begins on the replay's seed and plays
// the replay's input: its line says so, and a run refuses to start on it,
// with the reason, before anything runs, where it would part from the
// playback at the stage's first draw.
TEST_F(SimStageStartTest, ALineFromAPlaybackIsRefusedWithTheReason) {
  Sim::Options recorded = options();
  recorded.frames = 200;
  recorded.recordFile = path("short.rpy");
  ASSERT_EQ(run(recorded).exitCode, 0) << err.str();
  Sim::Options replayed = options();
  replayed.replayFile = path("short.rpy");
  const Sim::Outcome played = run(replayed);
  ASSERT_EQ(played.exitCode, 0) << err.str();
  ASSERT_FALSE(played.stageStarts.empty());
  const Sim::StageStart start = played.stageStarts.front().start;
  EXPECT_EQ(start.playback, 1);

  Sim::Options stage = options();
  std::string error;
  ASSERT_TRUE(Sim::ParseOptions({"--stage-start", Sim::StageStartText(start)}, stage, error)) << error;
  stage.frames = 200;
  err.str("");
  const Sim::Outcome refused = run(stage);
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_TRUE(refused.digests.empty());
  EXPECT_NE(err.str().find("printed while a replay played back (playback=1)"), std::string::npos) << err.str();
  // An ordinary run's line says it was no playback.
  Sim::Options plain = options();
  plain.frames = 5;
  const Sim::Outcome first = run(plain);
  ASSERT_EQ(first.stageStarts.size(), 1u);
  EXPECT_EQ(first.stageStarts[0].start.playback, 0);
}

}  // namespace
}  // namespace YMB
