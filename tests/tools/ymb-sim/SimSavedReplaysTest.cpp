// What a player saved in the data folder's replay slots stays out of a run
// unless --saved-replays asks for it: the whole game ends where it ends on
// the sample data alone. And --record on a run that ends with no game being
// recorded is refused with the reason.
#include "ScratchFolder.h"
#include "SimGameFlow.h"

namespace YMB {
namespace {

namespace fs = std::filesystem;

class SimSavedReplaysTest : public Testing::SimGameFlowFixture {
 protected:
  // The sample run folder as a player's, with a replay saved in slot 1: its
  // entries linked, its replays copied, and one of them saved again as
  // "replay/ymb001.rpy".
  fs::path dataWithSavedReplay() const {
    const fs::path data = folder / "data-folder";
    const fs::path sample = YMB_SAMPLE_RUN_DIR;
    fs::create_directories(data / "replay");
    for (const fs::directory_entry& entry : fs::directory_iterator(sample))
      if (entry.path().filename() != "replay") fs::create_symlink(entry.path(), data / entry.path().filename());
    for (const fs::directory_entry& entry : fs::directory_iterator(sample / "replay"))
      fs::copy_file(entry.path(), data / "replay" / entry.path().filename());
    fs::copy_file(sample / "replay" / "stage1.rpy", data / "replay" / "ymb001.rpy");
    return data;
  }
};

TEST_F(SimSavedReplaysTest, AReplaySavedInSlotOneChangesNoWholeGame) {
  Sim::Options given = gameOptions(0);
  given.dataDir = dataWithSavedReplay().string();
  const Sim::Outcome outcome = run(given);
  EXPECT_EQ(outcome.exitCode, 0) << err.str();
  EXPECT_EQ(outcome.endReason, "input");
  EXPECT_EQ(outcome.scenesEntered, Testing::Ids(Testing::ExpectedFlow(0)));
  EXPECT_EQ(outcome.lastScene, ToInt(Testing::ExpectedFlow(0).back()));
  // The save screen put the game into slot 1, and the replay list played
  // that game's stage 2 back, not the replay found there.
  EXPECT_EQ(outcome.writtenFiles.count("replay/ymb001.rpy"), 1u);
  const auto plays = Testing::StagePlays(outcome.digests);
  ASSERT_EQ(plays.size(), 19u);
  EXPECT_EQ(plays.back(), plays[2]);
}

// The run's folder has the sample's replays always, the slots' only when asked.
TEST_F(SimSavedReplaysTest, SavedReplaysAreInTheRunsFolderOnlyWhenAsked) {
  const fs::path data = dataWithSavedReplay();
  for (const bool asked : {false, true}) {
    const Sim::ScratchFolder scratch(data, asked);
    ASSERT_EQ(scratch.error(), "");
    EXPECT_TRUE(fs::exists(scratch.path() / "replay" / "stage1.rpy"));
    EXPECT_TRUE(fs::exists(scratch.path() / "replay" / "storyb.rpy"));
    EXPECT_EQ(fs::exists(scratch.path() / "replay" / "ymb001.rpy"), asked);
  }
  std::string error;
  Sim::Options parsed;
  ASSERT_TRUE(Sim::ParseOptions({"--saved-replays"}, parsed, error)) << error;
  EXPECT_TRUE(parsed.savedReplays);
}

// A run from the logo that starts no game has nothing to record.
TEST_F(SimSavedReplaysTest, RecordingARunThatRecordedNoGameIsRefusedWithTheReason) {
  Sim::Options given = options();
  given.start = Sim::StartScene::Logo;
  given.buttonsFile = buttons({{0, 30}});
  given.recordFile = path("logo.rpy");
  const Sim::Outcome outcome = run(given);
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(err.str().find("the run was not recorded: no game was being recorded when the run ended"),
            std::string::npos)
      << err.str();
  EXPECT_FALSE(fs::exists(path("logo.rpy")));
}

}  // namespace
}  // namespace YMB
