// Kind 0's whole game from the logo (SimGameFlow.h), in story mode from the
// opening to the end screen in one game: the prologue's talks, the boss
// talks of stages 1, 2, 5, 9, 4, 8, 7, 6 and 3 and the flying ship's two
// talks in stage 7, then the group's opening, the bosses of stages 10 to 13,
// the final part's opening and the epilogues all run, each paged to its end
// with OK, and none is left waiting. The game's replay is saved after the
// end screen and played back from the replay list.
#include "SimGameFlow.h"
#include "support/ShardPlan.h"

namespace YMB {
namespace {

// A whole game from the logo: some thirty times an ordinary sim test.
YMB_SHARD_WEIGHT(30);

using SimGameFlowKind0Test = Testing::SimGameFlowFixture;

TEST_F(SimGameFlowKind0Test, TheGameRunsToTheEndScreenAndItsReplayPlaysBack) {
  const Sim::Outcome outcome = playGame(0);
  // Nothing owned after stage 1, story mode.
  expectPasswordRestores(outcome, Progress::kStoryModeBit);
  // In the order the flow asks for them: the prologue's four, the bosses of
  // stages 1, 2, 5, 9 and 4 (the sample bosses share talk 101), boss 10800's
  // own, the ship guardian's and the ship's, stage 7's boss, then boss
  // 10600's defeat talk in stage 6, boss 10300's in stage 3; the group's
  // opening (its own, then the prologue's second again), the bosses of
  // stages 10 to 13, the final part's opening for this kind (three), the
  // second epilogue's two; last stage 2's boss again in the playback.
  const std::vector<int> storyTalks = {10011, 10012, 10013, 10014, 101,   101,   101,   101,   101,
                                       1080,  20001, 20002, 101,   1060,  2030,  10015, 10012, 101,
                                       101,   101,   101,   10016, 10017, 10018, 10100, 10200, 101};
  EXPECT_EQ(outcome.talks, storyTalks);

  // The select after stage 3's clear screen already has all eight boss
  // stages, so its centre leads to the group's opening in this same game.
  const int beforeGroup = Testing::ProgressAt(outcome, SceneId::VdStartScene);
  EXPECT_NE(beforeGroup & Progress::kStoryModeBit, 0);

  // Stage 2, first played after the password, played again by the playback
  // from the replay list: the same world frame by frame.
  const auto plays = Testing::StagePlays(outcome.digests);
  ASSERT_EQ(plays.size(), 19u);  // 1, 3, 2, 5, 9, 4, 8, 7, 6, 3, 10 to 17, and stage 2 again
  EXPECT_GT(plays[2].size(), 1000u);
  EXPECT_EQ(plays.back(), plays[2]);

  // Started at stage 17 on the game's own start of it, the run has recorded
  // the game from there only, as a game begun there: it plays as the game
  // did up to the frame the replay list starts the game's recording, and
  // stops there, refused with the reason, instead of playing a recording
  // that is not the game's. The line of the stage played back says so and
  // is refused too.
  ASSERT_EQ(outcome.stageStarts.size(), 19u);
  EXPECT_EQ(outcome.stageStarts.back().start.playback, 1);
  const Sim::Outcome::StageStartSeen& last = outcome.stageStarts[17];
  ASSERT_EQ(last.start.stage, 17);
  EXPECT_EQ(last.start.playback, 0);
  EXPECT_GT(last.start.records, 0);
  Sim::Options fromStage17 = options();
  fromStage17.buttonsFile = gameOptions(0).buttonsFile;
  std::string error;
  ASSERT_TRUE(Sim::ParseOptions({"--stage-start", Sim::StageStartText(last.start)}, fromStage17, error)) << error;
  err.str("");
  const Sim::Outcome refused = run(fromStage17);
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.endReason, "refused");
  EXPECT_NE(err.str().find("plays back the recording it made, but this run began at stage 17 and recorded"),
            std::string::npos)
      << err.str();
  const auto withoutFrame = [](const std::string& line) { return line.substr(line.find(' ')); };
  std::vector<std::string> game;
  for (const std::string& line : outcome.digests)
    if (std::stoll(line) > last.frame) game.push_back(withoutFrame(line));
  ASSERT_LT(refused.digests.size(), game.size());
  for (std::size_t n = 0; n < refused.digests.size(); ++n)
    ASSERT_EQ(withoutFrame(refused.digests[n]), game[n]) << "frame " << n + 1 << " after the stage was made";
  // It stopped before the playback's stage: the game's lines left hold it all.
  EXPECT_GE(game.size() - refused.digests.size(), plays.back().size());

  Sim::Options fromPlayback = options();
  fromPlayback.buttonsFile = fromStage17.buttonsFile;
  ASSERT_TRUE(Sim::ParseOptions({"--stage-start", Sim::StageStartText(outcome.stageStarts.back().start)}, fromPlayback,
                                error))
      << error;
  EXPECT_EQ(run(fromPlayback).exitCode, 2);
}

}  // namespace
}  // namespace YMB
