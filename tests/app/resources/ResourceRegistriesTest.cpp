/*
 * Checks that releasing a stage deletes the scene's pictures and the extra work screen but keeps
 * the persistent pictures. Which registry a picture enters is settled at load time by the
 * commonLoad flag. After the release the variables of deleted pictures read -1 and their slots are
 * free.
 */
#include "app/resources/ResourceRegistries.h"
#include "app/state/GameState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../DrawingFixture.h"

namespace YMB {
namespace {

using ::testing::ElementsAre;

class ResourceRegistriesTest : public Testing::DrawingFixture {};

TEST_F(ResourceRegistriesTest, ReleasingTheStageKeepsEveryPersistentPicture) {
  int common = -1, first = -1, second = -1;
  // While this is 1, loads go to the persistent registry; it must be back at 0 before the scene's
  // own pictures load.
  State().graphics.commonLoad = 1;
  Graphic::Load("common.bmp", &common);
  State().graphics.commonLoad = 0;
  Graphic::Load("first.bmp", &first);
  Graphic::Load("second.bmp", &second);
  const int commonHandle = common;
  Graphic::AcquireExtraWorkScreen();
  const int extra = State().graphics.extraWorkScreen;
  kit.clearCalls();

  System::ReleaseStageResources();
  EXPECT_THAT(kit.callsStartingWith({"KitDeleteImage"}),
              ElementsAre("KitDeleteImage(2)", "KitDeleteImage(3)", "KitDeleteImage(" + std::to_string(extra) + ")"));
  EXPECT_EQ(first, -1);
  EXPECT_EQ(second, -1);
  EXPECT_EQ(common, commonHandle);
  EXPECT_EQ(State().graphics.persistentRegistry.variableAt(0), &common);
  EXPECT_EQ(State().graphics.sceneRegistry.variableAt(0), nullptr);
  EXPECT_EQ(State().graphics.extraWorkScreenInUse, 0);

  // The next scene that needs the extra screen makes a fresh one.
  kit.clearCalls();
  Graphic::AcquireExtraWorkScreen();
  // The second call finds the screen in use and makes no other, so one KitMakeScreenImage is
  // expected.
  Graphic::AcquireExtraWorkScreen();
  EXPECT_THAT(calls(), ElementsAre("KitMakeScreenImage(640, 480, 0)"));
}

}  // namespace
}  // namespace YMB
