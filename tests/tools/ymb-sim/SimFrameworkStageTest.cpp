// Stage 2 of the sample game, the built-in enemy framework's stage, played
// from the buttons files of sample/replays: stage2-kindK.txt from the start
// and get-kindK.txt from the top of the shaft room's block, each through the
// boss fight and the clear into the weapon get (weapon 1) and the clear screen.
// Every run repeats frame by frame, drawn on every frame or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "SimFixture.h"
#include "app/scene/SceneId.h"
#include "app/state/GameMode.h"

namespace YMB {
namespace {

constexpr int kFrameworkStage = 2;

int SceneOf(const std::string& digest) {
  long long frame = 0;
  int scene = 0;
  std::istringstream(digest) >> frame >> scene;
  return scene;
}

long FramesIn(const Sim::Outcome& outcome, SceneId scene) {
  return std::count_if(outcome.digests.begin(), outcome.digests.end(),
                       [&](const std::string& line) { return SceneOf(line) == ToInt(scene); });
}

class SimFrameworkStageTest : public Testing::SimFixture {
 protected:
  Sim::Options stageOptions(int kind) const {
    Sim::Options given = sampleStage(kFrameworkStage, "stage2-kind" + std::to_string(kind) + ".txt");
    given.playerKind = kind;
    return given;
  }
  Sim::Options getOptions(int kind) const {
    Sim::Options given = sampleStage(kFrameworkStage, "get-kind" + std::to_string(kind) + ".txt");
    given.startPoint = "p3";
    given.playerKind = kind;
    return given;
  }

  // The same digests on a second run and when only every third frame is drawn.
  void expectRepeats(const Sim::Options& given) {
    const Sim::Outcome first = runRepeated(given);
    ASSERT_EQ(first.exitCode, 0) << err.str();
  }
};

// From the start across the pit on the drifting platform, up the lift, under
// the crusher and through the boss fight into the weapon get and the clear
// screen, untouched.
TEST_F(SimFrameworkStageTest, EachKindCrossesTheShaftAndBeatsTheBossFromTheStart) {
  for (int kind = 0; kind <= 2; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    const Sim::Outcome outcome = run(stageOptions(kind));
    ASSERT_EQ(outcome.exitCode, 0) << err.str();
    expectUntouchedClear(outcome, {SceneId::MainScene, SceneId::GetScene, SceneId::ClearScene});
    // The lift lifted the player to the block's top (feet at y 192, the
    // frame 96 tall), and the stage was cleared within a minute and a half
    // of play (kind 2's stream wears the boss down a point a shard).
    int highest = 1000;
    long long clearedAt = -1;
    for (const std::string& line : outcome.digests) {
      std::istringstream fields(line);
      long long frame = 0;
      int scene = 0, x = 0, y = 0, life = 0, mode = 0;
      fields >> frame >> scene >> x >> y >> life >> mode;
      if (scene != ToInt(SceneId::MainScene)) continue;
      if (x > 1664 && x < 2100) highest = std::min(highest, y);
      if (mode == ToInt(GameMode::StageClear) && clearedAt < 0) clearedAt = frame;
    }
    EXPECT_LE(highest, 97);
    EXPECT_GT(clearedAt, 0);
    EXPECT_LT(clearedAt, 90 * 60);
  }
}

TEST_F(SimFrameworkStageTest, TheStageRepeatsFrameByFrameAtEveryDrawInterval) {
  for (int kind = 0; kind <= 2; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    expectRepeats(stageOptions(kind));
  }
}

TEST_F(SimFrameworkStageTest, EachKindBeatsTheBossIntoTheWeaponGetAndTheClearScreen) {
  for (int kind = 0; kind <= 2; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    const Sim::Outcome outcome = run(getOptions(kind));
    ASSERT_EQ(outcome.exitCode, 0) << err.str();
    EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
    EXPECT_EQ(outcome.messageBoxes, std::vector<std::string>{});
    EXPECT_TRUE(outcome.bossDefeated);
    EXPECT_TRUE(outcome.stageCleared);
    EXPECT_EQ(outcome.life, 28);
    EXPECT_EQ(outcome.scenesEntered,
              (std::vector<int>{ToInt(SceneId::MainScene), ToInt(SceneId::GetScene), ToInt(SceneId::ClearScene)}));
    EXPECT_EQ(outcome.lastScene, ToInt(SceneId::ClearScene));
    // Stage 2's boss gives weapon 1: the first and third characters watch it
    // demonstrated; the second gets it without a demonstration.
    if (kind == 1) {
      EXPECT_EQ(FramesIn(outcome, SceneId::GetScene), 1);
    } else {
      EXPECT_GT(FramesIn(outcome, SceneId::GetScene), 300);
    }
  }
}

TEST_F(SimFrameworkStageTest, TheWeaponGetRunsRepeatFrameByFrameAtEveryDrawInterval) {
  for (int kind = 0; kind <= 2; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    expectRepeats(getOptions(kind));
  }
}

}  // namespace
}  // namespace YMB
