// Stages that player kinds 1 and 2 clear on buttons files of their own, as
// their whole games play them: kind 1's slash in stages 5, 7 and 9 and on
// the select's second page (stages 10 to 13), kind 2's shot in stages 5, 7
// and 9. Each boss falls, no life is lost, nothing fails to load. Kind 2's
// stages 3, 4, 6 and 8, on ways and fights searched for its ice stream, and
// kind 1's stages 3 and 4, searched for its slash, cost them points of life
// but no life, and repeat frame by frame whichever frames are drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimFixture.h"
#include "app/scene/SceneId.h"
#include "support/ShardPlan.h"

namespace YMB {
namespace {

// Every searched stage of every kind, cleared and repeated: some six times an ordinary sim test each.
YMB_SHARD_WEIGHT(6);

struct OwnRoute {
  int stage;
  int kind;
  // The clear leads through the weapon get on the select's first page only.
  std::vector<SceneId> scenes;
};

const std::vector<OwnRoute>& OwnRoutes() {
  using S = SceneId;
  static const std::vector<OwnRoute> routes = {
      {5, 1, {S::MainScene, S::GetScene, S::ClearScene}}, {7, 1, {S::MainScene, S::GetScene, S::ClearScene}},
      {9, 1, {S::MainScene, S::GetScene, S::ClearScene}}, {5, 2, {S::MainScene, S::GetScene, S::ClearScene}},
      {7, 2, {S::MainScene, S::GetScene, S::ClearScene}}, {9, 2, {S::MainScene, S::GetScene, S::ClearScene}},
      {10, 1, {S::MainScene, S::ClearScene}},             {11, 1, {S::MainScene, S::ClearScene}},
      {12, 1, {S::MainScene, S::ClearScene}},             {13, 1, {S::MainScene, S::ClearScene}},
  };
  return routes;
}

// Stages a kind plays on files searched for it from the stage's own start,
// and the life it ends them at.
struct SearchedRoute {
  int stage;
  int kind;
  int life;
};

class SimOtherKindsStagesTest : public Testing::SimFixture {
 protected:
  void expectClearedAtItsLife(const SearchedRoute& route) {
    SCOPED_TRACE(KindStageFile(route.stage, route.kind));
    const Sim::Options given = kindStage(route.stage, route.kind);
    const Sim::Outcome outcome = runRepeated(given);
    ASSERT_EQ(outcome.exitCode, 0) << err.str();
    expectSearchedClear(outcome);
    EXPECT_EQ(outcome.life, route.life);
  }
};

TEST_F(SimOtherKindsStagesTest, EachKindClearsTheStagesOfItsOwnRoutes) {
  for (const OwnRoute& route : OwnRoutes()) {
    SCOPED_TRACE(KindStageFile(route.stage, route.kind));
    const Sim::Options given = kindStage(route.stage, route.kind);
    const Sim::Outcome outcome = run(given);
    ASSERT_EQ(outcome.exitCode, 0) << err.str();
    EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
    EXPECT_EQ(outcome.messageBoxes, std::vector<std::string>{});
    EXPECT_TRUE(outcome.bossDefeated);
    EXPECT_TRUE(outcome.stageCleared);
    EXPECT_GE(outcome.lives, 2);  // none lost (a dropped item may add one)
    std::vector<int> ids;
    for (SceneId scene : route.scenes) ids.push_back(ToInt(scene));
    EXPECT_EQ(outcome.scenesEntered, ids);
  }
}

const std::vector<SearchedRoute>& SearchedRoutes() {
  static const std::vector<SearchedRoute> routes = {{3, 2, 8}, {4, 2, 11}, {6, 2, 20},
                                                   {8, 2, 14}, {3, 1, 2}, {4, 1, 24}};
  return routes;
}

TEST_F(SimOtherKindsStagesTest, EachKindsSearchedStagesAreClearedAndRepeatFrameByFrame) {
  for (const SearchedRoute& route : SearchedRoutes()) expectClearedAtItsLife(route);
}

}  // namespace
}  // namespace YMB
