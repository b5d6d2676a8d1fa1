// A stage load's resource preload through the real shell services: the
// warnings, the scene registry and what the map's end releases.
#include <gtest/gtest.h>

#include <memory>

#include "app/draw/Graphic.h"
#include "app/resources/ResourceRegistries.h"
#include "app/sound/SoundEffect.h"
#include "app/sound/SoundVoice.h"
#include "app/state/GameState.h"
#include "binding/ScriptManager.h"
#include "world/map/StageFileFixture.h"
#include "world/map/StageMap.h"

namespace YMB {
namespace {

class StageMapResourcesTest : public Testing::StageFileFixture {
 protected:
  // A stage whose object layer holds the given values, one per cell in a row.
  void writeObjects(const std::vector<int>& values) {
    StageFile::Image image = StageFile::Image::Blank(static_cast<int>(values.size()), 1);
    for (std::size_t column = 0; column < values.size(); ++column)
      image.at(3, static_cast<int>(column), 0) = values[column];
    writeStage("data/common/stage/stage005.dat", image);
  }

  void script(const std::string& name, const std::string& header) {
    folder.write("data/script" + name + ".moss", "/*! @script \n" + header + "*/\nreturn null\n");
  }

  int registered() const {
    int count = 0;
    for (int index = 0; index < GraphicRegistry::kSlotCount; ++index)
      if (State().graphics.sceneRegistry.variableAt(index) != nullptr) ++count;
    return count;
  }

  StageFile::Header record;
  StageLoadInputs inputs{.stageNumber = 5};
};

TEST_F(StageMapResourcesTest, AMissingEnemyScriptWarnsOnceForAllItsCells) {
  writeObjects(std::vector<int>(50, 30010));
  StageMap::Impl map;
  ASSERT_EQ(map.loadStage(record, inputs), StageLoadResult::Loaded);
  EXPECT_EQ(logCount("System::MessageWarn - No such file or directory. data/script/enemy/Enemy_s30010.moss"), 1);
}

TEST_F(StageMapResourcesTest, TheMapsEndReleasesHeaderResourcesButNotFixedVariables) {
  Script::RegisterGameLibrary();  // no manager yet: nothing to fill, no harm
  auto manager = std::make_unique<ScriptManager>();
  Script::RegisterGameLibrary();
  script("/enemy/Enemy_s30010", "@image[0] e.bmp\n@image[1] missing.bmp\n@sound[0] s.wav\n");
  folder.write("data/graphic/enemy/e.bmp", "x");
  folder.write("data/sound/enemy/s.wav", "x");
  writeObjects({30010, 30010, 211});
  kit.setAnswer("KitLoadImage", 7);
  {
    StageMap::Impl map;
    ASSERT_EQ(map.loadStage(record, inputs), StageLoadResult::Loaded);
    const HandleList& images = map.resources()->handles(HandleTable::EnemyImages, 30010);
    ASSERT_EQ(images.size(), 2u);
    ASSERT_NE(images[0], nullptr);
    EXPECT_EQ(*images[0], 7);
    EXPECT_NE(State().stage.fixedResources.handle("data/common/graphic/enemy/e210.bmp"), -1);
    EXPECT_GE(registered(), 3);
    kit.clearCalls();
  }
  // Every header entry (the failed one too) left the registry; the group's
  // fixed picture stays for the scene's release.
  EXPECT_EQ(kit.countOf("KitDeleteSound"), 1);
  EXPECT_EQ(registered(), 2);  // group 210: "e210.bmp" and "s009.bmp"
  EXPECT_NE(State().stage.fixedResources.handle("data/common/graphic/enemy/e210.bmp"), -1);
  EXPECT_NE(State().stage.fixedResources.handle("data/common/graphic/shot/s009.bmp"), -1);
  manager.reset();
}

TEST_F(StageMapResourcesTest, PicturesTheChipSetLoadsWithoutDrawTargetsLeaveTheRegistryWithTheMap) {
  // Chip set 6 loads three pictures into the preload's own stand-ins when
  // the load has no drawing to fill (a world that is not drawn).
  StageFile::Image image = StageFile::Image::Blank(1, 1);
  image.chipSet = 6;
  writeStage("data/common/stage/stage005.dat", image);
  int fixedOnly = 0;
  {
    StageMap::Impl map;
    ASSERT_EQ(map.loadStage(record, inputs), StageLoadResult::Loaded);
    const int once = registered();
    fixedOnly = once - 3;
    // A second load replaces the preload: its stand-ins' pictures go too.
    ASSERT_EQ(map.loadStage(record, inputs), StageLoadResult::Loaded);
    EXPECT_EQ(registered(), once);
  }
  EXPECT_EQ(registered(), fixedOnly);
  // The scene's release walks the registry: nothing in it may point into
  // the map that is gone.
  System::ReleaseStageResources();
  EXPECT_EQ(registered(), 0);
}

TEST_F(StageMapResourcesTest, BossSetsGoThroughTheMapAndSet12600RebuildsThePlayerSheet) {
  writeObjects({0});
  StageMap::Impl map;
  EXPECT_EQ(map.loadBossResources(-2, 1), 0);  // nothing loaded yet
  // The player's sheet as the start loaded it: its buffer and the images it
  // is rebuilt from.
  State().graphics.playerSheetBuffer = 77;
  for (std::size_t n = 0; n < State().common.commonSheets.size(); ++n) State().common.commonSheets[n].assign(n + 1, 0);
  inputs.playerKind = PlayerKind::Second;
  ASSERT_EQ(map.loadStage(record, inputs), StageLoadResult::Loaded);
  kit.clearCalls();
  EXPECT_EQ(map.loadBossResources(-2, 1), 9);  // 10200..10900 but 10600, and 12600
  // Set 12600 rebuilt the sheet from the first image (one byte), into its buffer.
  const auto rebuilt = kit.callsStartingWith({"KitReloadImageFromMemory"});
  ASSERT_EQ(rebuilt.size(), 1u);
  EXPECT_NE(rebuilt[0].find(", 1, 77,"), std::string::npos) << rebuilt[0];
  EXPECT_EQ(map.loadBossResources(-2, 1), 0);  // loaded once
  EXPECT_EQ(map.loadBossResources(-2, 0), 9);
  EXPECT_EQ(kit.callsStartingWith({"KitReloadImageFromMemory"}).size(), 1u);
}

}  // namespace
}  // namespace YMB
