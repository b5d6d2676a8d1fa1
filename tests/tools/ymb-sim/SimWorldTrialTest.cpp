// Trial room 108 played from its buttons file: the lamplighter's post works
// the older fire natives (a star of the lights and a bullet, made as built-in
// tasks that belong to it) and asks about its own box and place; the
// ignition flashes the world white and lights a fire whose crackle weapon
// 6's time stop holds while the world stands still; the one-way capsule
// carries the player off, and its warp takes the post and its star with it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "SimFixture.h"
#include "SimWatch.h"
#include "app/state/GameState.h"
#include "effect/BgScript.h"
#include "enemy/EnemyStatic.h"
#include "enemy/shot/EnemyShotStatic.h"
#include "platform/Kit.h"
#include "world/StageData.h"
#include "world/effects/StageSounds.h"

namespace YMB {
namespace {

using Testing::LiveTasks;
using Testing::PlayWatching;

class SimWorldTrialTest : public Testing::SimFixture {
 protected:
  Sim::Options room() const {
    Sim::Options given = sampleStage(108, "room108-fire-kind0.txt");
    given.playerKind = 0;
    return given;
  }
};

constexpr int kPostsStar = 6300;
constexpr int kPostsBullet = 200;
constexpr int kOneWayCapsuleStep = 3088;

TEST_F(SimWorldTrialTest, ThePostsOlderFiresMakeBuiltInTasksOfItsOwnAndItKnowsItsPlace) {
  const Sim::Outcome outcome = runRepeated(room());
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  EXPECT_EQ(outcome.endReason, "input");
  EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
  EXPECT_EQ(outcome.missingFiles, std::vector<std::string>{}) << err.str();
  const std::string printed = out.str();
  for (const char* told : {"post: lights a star beside it", "post: inside the screen (true)",
                           "post: its box meets the square under it (true), the far one (false)",
                           "post: sends a bullet"})
    EXPECT_NE(printed.find(told), std::string::npos) << told << "\n" << printed;

  // Frame by frame: the star and the bullet are built-in tasks whose parent
  // is the post.
  int starsOfThePost = 0;
  int bulletsOfThePost = 0;
  PlayWatching(room(), err, [&](TaskSystem::Impl& world) {
    for (EnemyStatic* star : LiveTasks<EnemyStatic>(world, [](const EnemyStatic& e) { return e.c_num == kPostsStar; }))
      starsOfThePost += dynamic_cast<BgScript*>(ITask::getParent(*star)) != nullptr;
    for (EnemyShotStatic* bullet :
         LiveTasks<EnemyShotStatic>(world, [](const EnemyShotStatic& s) { return s.c_num == kPostsBullet; }))
      bulletsOfThePost += dynamic_cast<BgScript*>(ITask::getParent(*bullet)) != nullptr;
  });
  EXPECT_GT(starsOfThePost, 100);
  EXPECT_GT(bulletsOfThePost, 0);
}

TEST_F(SimWorldTrialTest, TheIgnitionLightsAFireWhoseCrackleTheTimeStopHolds) {
  int frame = 0;
  int ignitedAt = -1;
  float flashAtIgnition = 0.0f;
  int stoppedFrames = 0;
  int cracklingWhileStopped = 0;
  int resumedAt = -1;
  bool cracklesAfterResuming = false;
  const Sim::Outcome outcome = PlayWatching(room(), err, [&](TaskSystem::Impl& world) {
    ++frame;
    const bool burning = world.stageData().gimmicks.fire.burning.here;
    const int loop = Stage::SoundHandle(Stage::kFireLoopSound);
    const bool crackles = loop != -1 && KitIsSoundPlaying(loop) == 1;
    if (burning && ignitedAt < 0) {
      ignitedAt = frame;
      flashAtIgnition = world.stageData().drawFields.whiteFlash;
      EXPECT_TRUE(crackles) << "the fire crackles as it is lit";
    }
    if (State().stage.timeStopped != 0) {
      ++stoppedFrames;
      cracklingWhileStopped += crackles;
    } else if (stoppedFrames > 0 && resumedAt < 0) {
      resumedAt = frame;
      cracklesAfterResuming = crackles;
    }
  });
  EXPECT_EQ(outcome.life, 28);
  ASSERT_GT(ignitedAt, 0);
  // The map effects flash white as the fire is lit, and fade from there.
  EXPECT_GT(flashAtIgnition, 0.9f);
  // The time stop ran once its weapon was chosen and fired, after the
  // ignition, until its energy ran out; the crackle held while it ran and
  // came back with the world.
  EXPECT_GT(stoppedFrames, 600);
  EXPECT_EQ(cracklingWhileStopped, 0);
  ASSERT_GT(resumedAt, ignitedAt);
  EXPECT_TRUE(cracklesAfterResuming);
}

TEST_F(SimWorldTrialTest, TheCapsulesWarpTakesThePostAndItsStarWithIt) {
  int postsBeforeWarp = 0;
  bool warped = false;
  int playerXBefore = 0;
  int playerXAfter = 0;
  int postsAtWarp = -1;
  int starsAtWarp = -1;
  const Sim::Outcome outcome = PlayWatching(room(), err, [&](TaskSystem::Impl& world) {
    const int x = static_cast<int>(State().player.record.x);
    const int posts = static_cast<int>(LiveTasks<BgScript>(world).size());
    const int stars =
        static_cast<int>(LiveTasks<EnemyStatic>(world, [](const EnemyStatic& e) { return e.c_num == kPostsStar; }).size());
    if (!warped && playerXBefore > 0 && x > playerXBefore + 1000) {
      warped = true;
      playerXAfter = x;
      postsAtWarp = posts;
      starsAtWarp = stars;
    }
    if (!warped) {
      playerXBefore = x;
      postsBeforeWarp = posts;
    }
  });
  EXPECT_EQ(outcome.life, 28);
  ASSERT_TRUE(warped);
  EXPECT_EQ(playerXAfter - playerXBefore, kOneWayCapsuleStep);
  EXPECT_EQ(postsBeforeWarp, 1);
  // The warp's clear took the post and the star it made.
  EXPECT_EQ(postsAtWarp, 0);
  EXPECT_EQ(starsAtWarp, 0);
}

}  // namespace
}  // namespace YMB
