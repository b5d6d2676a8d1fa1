// The world hands a task the handle lists its stage's resource scripts made
// for the task's kind number.
#include <gtest/gtest.h>

#include "platform/RecordingKit.h"
#include "support/TestWorkingFolder.h"
#include "world/WorldFixture.h"
#include "stage-file-writer/StageFileWriter.h"

namespace YMB {
namespace {

// The fixture's kit outlives the world: the stage map releases its pictures through it.
class WorldResourceHandlesTest : public Testing::WorldFixture {
 protected:
  Testing::TestWorkingFolder folder{"ymb_world_resources"};
};

TEST_F(WorldResourceHandlesTest, TasksGetTheListsOfTheirKindNumber) {
  auto task = make("enemy", 10);
  task->c_num = 30010;
  EXPECT_TRUE(world.enemyImageHandles(*task).empty());  // no stage loaded yet

  folder.write("data/script/enemy/Enemy_s30010.moss",
               "/*! @script \n@image[0] e.bmp\n@image[1] f.bmp\n@voice[0] v.wav\n*/\nreturn null\n");
  StageFile::Image image = StageFile::Image::Blank(1, 1);
  image.at(3, 0, 0) = 30010;
  const auto bytes = StageFile::Encode(image);
  folder.write("data/common/stage/stage005.dat", std::string(bytes.begin(), bytes.end()));
  StageFile::Header record;
  ASSERT_EQ(world.stageMap().loadStage(record, StageLoadInputs{.stageNumber = 5}), StageLoadResult::Loaded);

  const HandleList& images = world.enemyImageHandles(*task);
  ASSERT_EQ(images.size(), 2u);
  ASSERT_NE(images[0], nullptr);
  EXPECT_NE(*images[0], -1);
  EXPECT_EQ(world.enemyVoiceHandles(*task).size(), 1u);
  EXPECT_TRUE(world.shotImageHandles(*task).empty());

  // A script's own image load goes through the same name cache.
  kit.clearCalls();
  const int* graph = world.loadStageGraphic("data/graphic/enemy/g.bmp");
  ASSERT_NE(graph, nullptr);
  EXPECT_NE(*graph, -1);
  EXPECT_EQ(kit.countOf("KitLoadImage"), 1);
  // The same path again is the same variable, loaded once.
  EXPECT_EQ(world.loadStageGraphic("data/graphic/enemy/g.bmp"), graph);
  EXPECT_EQ(kit.countOf("KitLoadImage"), 1);
}

}  // namespace
}  // namespace YMB
