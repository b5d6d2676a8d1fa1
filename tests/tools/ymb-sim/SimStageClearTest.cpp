// Stage 1 cleared from the buttons files of sample/replays: the boss is
// beaten, the stage reaches its clear and the game moves on to the
// weapon-get scene; and the whole clear, boss fight included, repeats,
// replays and skips draws without a frame's difference.
#include <gtest/gtest.h>

#include "SimFixture.h"
#include "app/scene/SceneId.h"
#include "support/ShardPlan.h"

namespace YMB {
namespace {

// Whole stages cleared and replayed: some three times an ordinary sim test each.
YMB_SHARD_WEIGHT(3);

// Every player kind's buttons file plays through to the clear.
constexpr int kClearingKinds[] = {0, 1, 2};

using Testing::kStage1StreamDrains;
using Testing::kStreamDrain;

class SimStageClearTest : public Testing::SimFixture {
 protected:
  Sim::Options routeOptions(int kind) const {
    Sim::Options given = options();
    given.playerKind = kind;
    given.buttonsFile = std::string(YMB_SAMPLE_REPLAYS_DIR) + "/stage1-kind" + std::to_string(kind) + ".txt";
    return given;
  }
};

TEST_F(SimStageClearTest, EachKindBeatsTheBossAndClearsThroughTheWeaponGetIntoTheClearScreen) {
  for (int kind : kClearingKinds) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    const Sim::Outcome outcome = run(routeOptions(kind));
    ASSERT_EQ(outcome.exitCode, 0) << err.str();
    EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
    EXPECT_EQ(outcome.messageBoxes, std::vector<std::string>{});
    EXPECT_TRUE(outcome.bossDefeated);
    EXPECT_TRUE(outcome.stageCleared);
    // Stage 1's boss gives no weapon: the weapon get goes straight on.
    EXPECT_EQ(outcome.lastScene, ToInt(SceneId::ClearScene));
    EXPECT_EQ(outcome.scenesEntered,
              (std::vector<int>{ToInt(SceneId::MainScene), ToInt(SceneId::GetScene), ToInt(SceneId::ClearScene)}));
    // The run's last line says so.
    const std::string printed = out.str();
    const std::size_t last = printed.rfind("outcome ");
    ASSERT_NE(last, std::string::npos) << printed.substr(printed.size() > 400 ? printed.size() - 400 : 0);
    EXPECT_EQ(printed.substr(last), Sim::OutcomeLine(outcome) + "\n");
    EXPECT_NE(printed.find(" scene=8 stage_cleared=yes boss_defeated=yes ", last), std::string::npos)
        << printed.substr(last);
    // Untouched through the fight (the stage starts at full life), the coin over
    // the needle taken, no score, and only character 2's stream spends energy.
    EXPECT_EQ(outcome.life, 28);
    EXPECT_EQ(outcome.lives, 2);
    EXPECT_EQ(outcome.score, 0);
    EXPECT_EQ(outcome.coins, 1);
    std::vector<double> energies(12, 28.0);
    if (kind == 2) energies[0] = 28.0 - kStage1StreamDrains * kStreamDrain;
    ASSERT_EQ(outcome.weaponEnergies.size(), energies.size());
    for (std::size_t weapon = 0; weapon < energies.size(); ++weapon)
      EXPECT_NEAR(outcome.weaponEnergies[weapon], energies[weapon], 1e-4) << "weapon " << weapon;
  }
}

TEST_F(SimStageClearTest, TheSameClearTwiceGivesTheSameDigestOnEveryFrame) {
  for (int kind : kClearingKinds) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    const Sim::Outcome first = run(routeOptions(kind));
    ASSERT_EQ(first.exitCode, 0) << err.str();
    ASSERT_TRUE(first.stageCleared);
    const Sim::Outcome second = run(routeOptions(kind));
    ASSERT_EQ(second.exitCode, 0) << err.str();
    EXPECT_EQ(second.digests, first.digests);
    EXPECT_EQ(second.scenesEntered, first.scenesEntered);
  }
}

TEST_F(SimStageClearTest, ARecordedClearReplaysFrameByFrame) {
  for (int kind : kClearingKinds) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    Sim::Options recording = routeOptions(kind);
    recording.recordFile = path("clear.rpy");
    const Sim::Outcome recorded = run(recording);
    ASSERT_EQ(recorded.exitCode, 0) << err.str();
    ASSERT_TRUE(recorded.stageCleared);

    Sim::Options playback = options();
    playback.replayFile = path("clear.rpy");
    const Sim::Outcome played = run(playback);
    ASSERT_EQ(played.exitCode, 0) << err.str();
    EXPECT_EQ(played.digests, recorded.digests);
    EXPECT_TRUE(played.bossDefeated);
    EXPECT_TRUE(played.stageCleared);
  }
}

TEST_F(SimStageClearTest, SkippedDrawsChangeNothingThroughTheBossFightAndTheClear) {
  for (int kind : kClearingKinds) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    const Sim::Outcome everyFrame = run(routeOptions(kind));
    ASSERT_EQ(everyFrame.exitCode, 0) << err.str();
    ASSERT_TRUE(everyFrame.stageCleared);
    for (int interval : {2, 3}) {
      Sim::Options skipping = routeOptions(kind);
      skipping.drawInterval = interval;
      const Sim::Outcome skipped = run(skipping);
      ASSERT_EQ(skipped.exitCode, 0) << err.str();
      EXPECT_EQ(skipped.digests, everyFrame.digests) << "interval " << interval;
      EXPECT_EQ(skipped.lastScene, everyFrame.lastScene) << "interval " << interval;
    }
  }
}

}  // namespace
}  // namespace YMB
