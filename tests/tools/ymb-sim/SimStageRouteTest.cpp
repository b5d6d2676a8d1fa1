// Stage 1 played through its rooms from the buttons files of sample/replays:
// the route crosses the section scrolls (right into the ladder room, down
// into the hall, right into the boss room) and the boss's entry into the
// fight, and recording, playing back and skipping draws leave every frame of
// it the same.
#include <gtest/gtest.h>

#include <algorithm>

#include <sstream>

#include "SimFixture.h"
#include "app/scene/SceneId.h"
#include "app/state/BossPhase.h"

namespace YMB {
namespace {

// Game modes of a section scroll, as the digest shows them.
constexpr int kScrollRight = 8;
constexpr int kScrollDown = 10;
constexpr int kBossRoomLeft = 2560;  // the boss room's first column, in pixels
constexpr int kPlayerWidth = 96;
// The boss phase of the fight, after the boss's music and gauge fill.
constexpr int kBossFight = ToInt(BossPhase::Battle);

struct DigestFields {
  long long frame = 0;
  int scene = 0;
  int x = 0;
  int y = 0;
  int life = 0;
  int mode = 0;
};

DigestFields Fields(const std::string& line) {
  DigestFields fields;
  std::istringstream(line) >> fields.frame >> fields.scene >> fields.x >> fields.y >> fields.life >> fields.mode;
  return fields;
}

// The section scrolls of a run, in order, each counted once.
std::vector<int> Scrolls(const std::vector<std::string>& digests) {
  std::vector<int> scrolls;
  int previous = 0;
  for (const std::string& line : digests) {
    const int mode = Fields(line).mode;
    if (mode != previous && (mode == kScrollRight || mode == kScrollDown)) scrolls.push_back(mode);
    previous = mode;
  }
  return scrolls;
}

using Testing::kStage1StreamDrains;
using Testing::kStreamDrain;

class SimStageRouteTest : public Testing::SimFixture {
 protected:
  static std::string route(int kind) {
    return std::string(YMB_SAMPLE_REPLAYS_DIR) + "/stage1-kind" + std::to_string(kind) + ".txt";
  }
  Sim::Options routeOptions(int kind) const {
    Sim::Options given = options();
    given.playerKind = kind;
    given.buttonsFile = route(kind);
    return given;
  }
};

TEST_F(SimStageRouteTest, EachKindsButtonsFileCrossesEveryRoomIntoTheBossFight) {
  for (int kind = 0; kind <= 2; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    const Sim::Outcome outcome = run(routeOptions(kind));
    ASSERT_EQ(outcome.exitCode, 0) << err.str();
    EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
    EXPECT_EQ(outcome.messageBoxes, std::vector<std::string>{});
    EXPECT_EQ(Scrolls(outcome.digests), (std::vector<int>{kScrollRight, kScrollDown, kScrollRight}));
    // The last line of the stage: the weapon get's and the clear screen's
    // lines follow it.
    auto lastOfStage = std::find_if(outcome.digests.rbegin(), outcome.digests.rend(), [](const std::string& line) {
      return Fields(line).scene == ToInt(SceneId::MainScene);
    });
    ASSERT_NE(lastOfStage, outcome.digests.rend());
    const DigestFields last = Fields(*lastOfStage);
    EXPECT_EQ(Fields(outcome.digests.back()).scene, ToInt(SceneId::ClearScene));
    // The boss holds the player in the doorway while it enters.
    EXPECT_GT(last.x + kPlayerWidth, kBossRoomLeft);
    // Nothing hurt the player on the way (the stage starts at full life), and
    // the coin over the needle was taken.
    EXPECT_EQ(outcome.life, 28);
    EXPECT_EQ(outcome.lives, 2);
    EXPECT_EQ(outcome.coins, 1);
    // Character 2's ice stream spends weapon 0 by the shard (a third for
    // every four); the other weapons are never used on the way.
    std::vector<double> energies(12, 28.0);
    if (kind == 2) energies[0] = 28.0 - kStage1StreamDrains * kStreamDrain;
    ASSERT_EQ(outcome.weaponEnergies.size(), energies.size());
    for (std::size_t weapon = 0; weapon < energies.size(); ++weapon)
      EXPECT_NEAR(outcome.weaponEnergies[weapon], energies[weapon], 1e-4) << "weapon " << weapon;
    EXPECT_GE(outcome.bossPhase, kBossFight);
    // Every kind's file beats the boss and clears the stage; SimStageClearTest
    // follows them on into the next scene.
    EXPECT_TRUE(outcome.stageCleared);
  }
}

TEST_F(SimStageRouteTest, ARecordedRouteReplaysFrameByFrameAcrossTheSectionScrollsAndTheBossEntry) {
  Sim::Options recording = routeOptions(1);
  recording.recordFile = path("route.rpy");
  const Sim::Outcome recorded = run(recording);
  ASSERT_EQ(recorded.exitCode, 0) << err.str();
  ASSERT_EQ(Scrolls(recorded.digests).size(), 3u);
  ASSERT_GE(recorded.bossPhase, kBossFight);

  Sim::Options playback = options();
  playback.replayFile = path("route.rpy");
  const Sim::Outcome played = run(playback);
  ASSERT_EQ(played.exitCode, 0) << err.str();
  EXPECT_EQ(played.digests, recorded.digests);
}

TEST_F(SimStageRouteTest, SkippedDrawsChangeNothingAcrossTheSectionScrollsAndTheBossEntry) {
  for (int kind : {0, 2}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    const Sim::Outcome everyFrame = run(routeOptions(kind));
    ASSERT_EQ(everyFrame.exitCode, 0) << err.str();
    ASSERT_GE(everyFrame.bossPhase, kBossFight);
    for (int interval : {2, 3}) {
      Sim::Options skipping = routeOptions(kind);
      skipping.drawInterval = interval;
      const Sim::Outcome skipped = run(skipping);
      ASSERT_EQ(skipped.exitCode, 0) << err.str();
      EXPECT_EQ(skipped.digests, everyFrame.digests) << "interval " << interval;
    }
  }
}

}  // namespace
}  // namespace YMB
