// The world-owning scene base: the quake, the world's request for the story
// successor, the leave that kills the world's tasks, and the stage-start wait;
// and the scene driver's log of pushes and pops.
#include "scene/WorldSceneImpl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneDriver.h"
#include "app/Random.h"
#include "scene/StageStartWait.h"
#include "world/ITask.h"

namespace YMB {
namespace {

using ::testing::ElementsAre;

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

TEST_F(WorldSceneTest, QuakeTakesTwoDrawsWhileItsCounterRuns) {
  scene().world().stageData().quakeCounter = 2;
  System::SeedRand(11);
  const int x1 = System::Rand() % 9 - 4, y1 = System::Rand() % 9 - 4;
  const int x2 = System::Rand() % 9 - 4, y2 = System::Rand() % 9 - 4;
  System::SeedRand(11);
  run(1);
  EXPECT_EQ(scene().world().quakeOffsetX(), x1);
  EXPECT_EQ(scene().world().quakeOffsetY(), y1);
  EXPECT_EQ(scene().world().stageData().quakeCounter, 1);
  run(1);
  EXPECT_EQ(scene().world().quakeOffsetX(), x2);
  EXPECT_EQ(scene().world().quakeOffsetY(), y2);
  run(1);
  EXPECT_EQ(scene().world().quakeOffsetX(), 0);
  EXPECT_EQ(scene().world().quakeOffsetY(), 0);
  EXPECT_EQ(scene().world().stageData().quakeCounter, 0);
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
