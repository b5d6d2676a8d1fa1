// Files a scene loads for its figures go into the shared variable of their
// path, where the figures find them, and leave with the scene.
#include "../ShellFixture.h"
#include "app/draw/Graphic.h"
#include "app/resources/ResourceRegistries.h"
#include "app/resources/SceneResources.h"
#include "app/state/GameState.h"

namespace YMB::Testing {
namespace {

constexpr const char* kFigure = "data/graphic/figure.bmp";
constexpr const char* kStep = "data/common/sound/step.wav";
constexpr const char* kCall = "data/voice/a/01.wav";

class SceneResourcesTest : public ShellFixture {
 protected:
  static int Shared(const char* path) { return State().stage.fixedResources.handle(path); }
};

TEST_F(SceneResourcesTest, FilesGoIntoTheSharedVariablesAndLeaveWithTheScene) {
  {
    SceneResources files;
    EXPECT_EQ(files.loadPicture(kFigure), 0);
    EXPECT_EQ(files.loadEffect(kStep), 0);
    EXPECT_EQ(files.loadVoice(kCall), 0);
    for (const char* path : {kFigure, kStep, kCall}) {
      EXPECT_NE(Shared(path), -1) << path;
      EXPECT_EQ(SceneResources::variable(path), &State().stage.fixedResources.variable(path)) << path;
    }
  }
  for (const char* path : {kFigure, kStep, kCall}) EXPECT_EQ(Shared(path), -1) << path;
  EXPECT_EQ(kit.countOf("KitDeleteImage"), 1);
  EXPECT_EQ(kit.countOf("KitDeleteSound"), 2);
}

TEST_F(SceneResourcesTest, WhatAnotherLoaderTookSinceStaysLoaded) {
  {
    SceneResources files;
    files.loadPicture(kFigure);
    // A scene load releases the scene registry; the next loader fills the
    // variable anew.
    System::ReleaseStageResources();
    ASSERT_EQ(Shared(kFigure), -1);
    ASSERT_EQ(Graphic::Load(kFigure, SceneResources::variable(kFigure)), 0);
  }
  EXPECT_NE(Shared(kFigure), -1);
  EXPECT_EQ(kit.countOf("KitDeleteImage"), 1);
}

TEST_F(SceneResourcesTest, APictureAlreadyThereIsNotTheScenes) {
  ASSERT_EQ(Graphic::Load(kFigure, SceneResources::variable(kFigure)), 0);
  const int before = Shared(kFigure);
  {
    SceneResources files;
    files.loadPicture(kFigure);
    EXPECT_EQ(Shared(kFigure), before);
  }
  EXPECT_EQ(Shared(kFigure), before);
  EXPECT_EQ(kit.countOf("KitDeleteImage"), 0);
}

}  // namespace
}  // namespace YMB::Testing
