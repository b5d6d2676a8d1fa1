// The world-owning scene base: the quake, the world's request for the story
// successor, the leave that kills the world's tasks, and the stage-start wait;
// and the scene driver's log of pushes and pops.
#include "scene/WorldSceneImpl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneDriver.h"
#include "app/Random.h"
#include "scene/StageStartWait.h"
#include "enemy/EnemyTask.h"
#include "world/ITask.h"
#include "world/StageData.h"

namespace YMB {
namespace {

using ::testing::ElementsAre;

// The opening scene's director and the step in which its hall quakes.
constexpr int kOpeningDirector = 16000;
constexpr int kEventPriority = 22;
constexpr int kQuakeStep = 310;

class StoryWorldScene : public SceneBase {
 public:
  class Impl : public WorldSceneImpl {
   public:
    void load() override { world_->startDemoWorld(); }
    void leave() override { leaveWorldScene(); }
    void update(int& result) override { updateWorldScene(result); }
    void draw() override { drawWorldTasks(); }
    void goToNextScene() override {
      ++successorCalls;
      finish(SceneId::PrologueScene, true, false);
    }
    int successorCalls = 0;
  };
  StoryWorldScene() : SceneBase(std::make_shared<Impl>()) {}
};

class WorldSceneTest : public Testing::SceneDriver {
 protected:
  WorldSceneTest() {
    creator = [this](SceneId id) -> std::shared_ptr<IScene> {
      std::shared_ptr<IScene> scene;
      if (id == SceneId::OpeningScene) scene = std::make_shared<StoryWorldScene>();
      else scene = std::make_shared<Testing::StubScene>();
      ids[scene.get()] = id;
      return scene;
    };
    start(SceneId::OpeningScene);
  }
  StoryWorldScene::Impl& scene() { return topAs<StoryWorldScene::Impl>(); }
};

// The opening's director quakes its hall for 60 frames (its step 310). While
// the counter runs the scene takes two draws a frame for the offsets; the
// counter runs down twice a frame, in the scene's update and in its world's
// stage effects, so the quake of a story scene lasts half its count.
TEST_F(WorldSceneTest, TheOpeningsQuakeTakesTwoDrawsAFrameWhileItsCounterRuns) {
  TaskSystem::Impl& world = scene().world();
  auto* director = dynamic_cast<EnemyTask*>(
      world.createEnemy({.kind = kOpeningDirector, .at = {0, 0}, .facing = Facing::Left}, kEventPriority));
  ASSERT_NE(director, nullptr);
  run(1);
  director->c_status = kQuakeStep;
  director->c_count = 0;
  run(1);
  ASSERT_EQ(world.stageData().quakeCounter, 60);
  System::SeedRand(11);
  const int x1 = System::Rand() % 9 - 4, y1 = System::Rand() % 9 - 4;
  const int x2 = System::Rand() % 9 - 4, y2 = System::Rand() % 9 - 4;
  System::SeedRand(11);
  run(1);
  EXPECT_EQ(world.quakeOffsetX(), x1);
  EXPECT_EQ(world.quakeOffsetY(), y1);
  EXPECT_EQ(world.stageData().quakeCounter, 58);
  run(1);
  EXPECT_EQ(world.quakeOffsetX(), x2);
  EXPECT_EQ(world.quakeOffsetY(), y2);
  int shaken = 2;
  while (world.stageData().quakeCounter > 0 && shaken < 100) {
    run(1);
    ++shaken;
  }
  EXPECT_EQ(shaken, 30);
  run(1);
  EXPECT_EQ(world.quakeOffsetX(), 0);
  EXPECT_EQ(world.quakeOffsetY(), 0);
  EXPECT_EQ(world.stageData().quakeCounter, 0);
}

TEST_F(WorldSceneTest, OnlyTheStorySuccessorRequestGoesOn) {
  scene().world().sceneRequest() = SceneRequest::To(SceneId::BattleDrawScene);
  run(1);
  EXPECT_FALSE(scene().world().sceneRequest().raised);
  EXPECT_EQ(scene().successorCalls, 0);
  EXPECT_EQ(topId(), SceneId::OpeningScene);

  scene().world().sceneRequest() = SceneRequest::ToStorySuccessor();
  EXPECT_EQ(runUntilChange(1), 1);
  EXPECT_EQ(topId(), SceneId::PrologueScene);
  EXPECT_THAT(events, ElementsAre(Testing::Pushed(SceneId::OpeningScene), Testing::Popped(SceneId::OpeningScene),
                                  Testing::Pushed(SceneId::PrologueScene)));
}

TEST_F(WorldSceneTest, LeavingKillsEveryTaskOfTheWorld) {
  TaskSystem::Impl& world = scene().world();
  // Kept alive past the scene: the leave must have emptied it.
  const auto held = std::static_pointer_cast<SceneBase>(master.stack().back());
  int live = 0;
  world.forEachTask([&](ITask& task) { live += task.isDead() ? 0 : 1; }, nullptr);
  ASSERT_GT(live, 0);
  master.popAll();
  live = 0;
  world.forEachTask([&](ITask& task) { live += task.isDead() ? 0 : 1; }, nullptr);
  EXPECT_EQ(live, 0);
}

TEST_F(WorldSceneTest, StageStartWaitStoresNowAndTheWait) {
  kit.advanceTimeMs(1234);
  Scene::SetStageStartWait(Scene::kDecisionWaitMs);
  EXPECT_EQ(State().stage.loadTimes.loadStartMs, KitGetTimeMs());
  EXPECT_EQ(State().stage.loadTimes.minimumLoadMs, 6500u);
}

}  // namespace
}  // namespace YMB
