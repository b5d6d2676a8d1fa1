// The world hands a task the handle lists its stage's resource scripts made
// for the task's kind number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/ITaskNPC.h"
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

  // Stage 5, one cell holding enemy 30010, whose script the stage reads.
  bool loadStageOfOneEnemy() {
    StageFile::Image image = StageFile::Image::Blank(1, 1);
    image.at(3, 0, 0) = 30010;
    const auto bytes = StageFile::Encode(image);
    folder.write("data/common/stage/stage005.dat", std::string(bytes.begin(), bytes.end()));
    StageFile::Header record;
    return world.stageMap().loadStage(record, StageLoadInputs{.stageNumber = 5}) == StageLoadResult::Loaded;
  }
};

TEST_F(WorldResourceHandlesTest, TasksGetTheListsOfTheirKindNumber) {
  auto task = make("enemy", 10);
  task->c_num = 30010;
  EXPECT_TRUE(world.enemyImageHandles(*task).empty());  // no stage loaded yet

  folder.write("data/script/enemy/Enemy_s30010.moss",
               "/*! @script \n@image[0] e.bmp\n@image[1] f.bmp\n@voice[0] v.wav\n*/\nreturn null\n");
  ASSERT_TRUE(loadStageOfOneEnemy());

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

// An enemy the map places has the pictures its header declares; the ice
// block its freeze makes has none when no header the stage read names it,
// and the log says so once, with who made it.
TEST_F(WorldResourceHandlesTest, ABlockAFreezeMakesFromAScriptNoHeaderNamedIsToldOnce) {
  folder.write("data/script/enemy/Enemy_s30010.moss", "/*! @script \n@image[0] e.bmp\n@ref shot 1\n*/\nreturn |me| me\n");
  folder.write("data/script/shot/Shot_s001.moss", "/*! @script \n@image[0] s.bmp\n*/\nreturn |me| me\n");
  folder.write("data/script/enemy/Enemy_s39010.moss", "/*! @script \n@image[0] ice.bmp\n*/\nreturn |me| me\n");
  ASSERT_TRUE(loadStageOfOneEnemy());
  const auto warnings = [&] {
    std::vector<std::string> told;
    for (const std::string& call : kit.callsStartingWith({"KitLogAdd(\"ERROR", "KitDebugOutput(\"ERROR"}))
      if (call.find(" StageResources::noteTaskMadeInPlay - ") != std::string::npos) told.push_back(call);
    return told;
  };

  auto* enemy = dynamic_cast<ITaskNPC*>(world.fireEnemy(30010, {64, 64}, Facing::Left, {}, moss::Any()));
  ASSERT_NE(enemy, nullptr);
  world.fireShot(1, {64, 64}, Facing::Left, enemy->self(), moss::Any());
  EXPECT_TRUE(warnings().empty()) << "both were named by the stage's headers";

  enemy->freeze(world, 90);
  enemy->freeze(world, 90);
  ASSERT_EQ(warnings().size(), 1u);
  EXPECT_NE(warnings()[0].find("enemy 39010 was made by enemy 30010 while the stage ran, but no header this stage "
                               "read names data/script/enemy/Enemy_s39010.moss"),
            std::string::npos)
      << warnings()[0];
  EXPECT_NE(warnings()[0].find("\"@ref enemy 39010\""), std::string::npos) << warnings()[0];
}

}  // namespace
}  // namespace YMB
