// The stage preload: what a map's cells, chips and chip set load.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/state/GameState.h"
#include "platform/RecordingKit.h"
#include "support/RecordingResourceLoader.h"
#include "support/TestWorkingFolder.h"
#include "world/resources/StagePreload.h"

namespace YMB {

// Which boss sets a preload holds loaded; the game only loads and releases
// them.
struct StagePreloadProbe {
  // Finds the key's position in the key table and reads the loaded flag at the same index, so the
  // two arrays have to stay in step. A key that is not in the table answers false, just like a set
  // that is not loaded.
  static bool bossSetLoaded(const StagePreload& preload, int key) {
    for (int index = 0; index < Preload::kBossSetCount; ++index) {
      if (Preload::kBossSetKeys[index] == key) return preload.bossLoaded_[static_cast<std::size_t>(index)];
    }
    return false;
  }
};

namespace {

// A sparse map: cells that were not set read as 0, so a test writes only the cells it is about.
// Nothing checks a position against the map's size; the scan has to stay inside columns() and
// rows() by itself.
class FakeMap : public IPreloadMap {
 public:
  FakeMap(int columns, int rows) : columns_(columns), rows_(rows) {}
  void set(int layer, int column, int row, int value) { cells_[{layer, column, row}] = value; }
  int columns() const override { return columns_; }
  int rows() const override { return rows_; }
  int value(int layer, int column, int row) const override {
    auto found = cells_.find({layer, column, row});
    return found == cells_.end() ? 0 : found->second;
  }

 private:
  int columns_;
  int rows_;
  std::map<std::tuple<int, int, int>, int> cells_;
};

// The members are destroyed in reverse order: the preload goes first, then the stage resources,
// and only then the handles, the loader and the kit they were built on. Keep new members that the
// preload uses above it.
class StagePreloadTest : public ::testing::Test {
 protected:
  // Builds the preload on the first call and hands out the same one afterwards, whatever the later
  // arguments say. A test that needs another stage, player kind or chip set must name it in its
  // first call; a plain preload() then continues with those settings.
  StagePreload& preload(int stage = 1, PlayerKind playerKind = PlayerKind::First, int chipSet = 0) {
    if (!preload_) {
      resources_ = std::make_unique<StageResources>(loader, stage, playerKind);
      preload_ = std::make_unique<StagePreload>(*resources_, handles, loader,
                                                StagePreload::Settings{stage, playerKind, chipSet});
    }
    return *preload_;
  }

  // Goes through preload(), so asking this before anything else would already build the preload
  // with the default stage and player kind.
  bool bossSetLoaded(int key) { return StagePreloadProbe::bossSetLoaded(preload(), key); }

  // Takes the script's name without folder root and extension: "/bg/Bg_s567" looks for the warning
  // about data/script/bg/Bg_s567.moss.
  int warnedFor(const std::string& script) const {
    return loader.countOf("warn No such file or directory. data/script" + script + ".moss");
  }

  RecordingKit kit;
  ScopedKit installed{kit};
  Testing::TestWorkingFolder folder{"ymb_preload"};
  RecordingResourceLoader loader;
  FixedResourceHandles handles;
  std::unique_ptr<StageResources> resources_;
  std::unique_ptr<StagePreload> preload_;
};

// Most of these kinds round down to a hundred or a thousand, such as 10990 to 10900 and 8990 to
// 8000, but single kinds are taken out before that: 11010 goes to 9010 and 11020 to 230, while
// their neighbour 11040 stays with 11000. The order in which the ranges are tested therefore
// matters.
TEST(EnemyResourceGroupTest, KindsFallIntoTheirGroupsInTableOrder) {
  const std::pair<int, int> cases[] = {
      {8000, 8000},   {8990, 8000},    {80000, 90000},  {99990, 90000},  {10300, 10300}, {10990, 10900},
      {11010, 9010},  {11020, 230},    {11030, 230},    {11040, 11000},  {11000, 11000}, {11150, 11100},
      {11590, 11500}, {60000, 9000},   {250000, 9000},  {1300000, 9000}, {3399990, 9000}, {900000, 9010},
      {1900, 1900},   {1990, 1900},    {210, 210},      {11600, 11600},  {10200, 10200},
  };
  for (const auto& [kind, group] : cases) EXPECT_EQ(Preload::EnemyResourceGroup(kind), group) << kind;
}

// A group key put in again has to come out unchanged. It guards the borders between close groups:
// 9010 must not be rounded into 9000, nor 210 into 200.
TEST(EnemyResourceGroupTest, EveryKeyOfTheGroupTableIsItsOwnGroup) {
  // The group table's 51 keys in its order, rows with files or not.
  const int keys[] = {200,  210,  220,  230,  240,  250,  260,  270,  280,  290,  300,  310,  320,
                      330,  340,  350,  360,  370,  380,  390,  410,  420,  430,  440,  450,  460,
                      470,  480,  490,  500,  510,  520,  530,  540,  550,  700,  710,  850,  890,
                      990,  1000, 1010, 1060, 1900, 2000, 3100, 6000, 8000, 9000, 9010, 90000};
  for (int key : keys) EXPECT_EQ(Preload::EnemyResourceGroup(key), key) << key;
}

// Both ends of each range are checked because the borders are sharp: 599990 still belongs to 9000,
// while 600000 is already a group of its own. The same holds below, where 59990 answers itself and
// 60000 is the first platform.
TEST(EnemyResourceGroupTest, EveryMovingPlatformFamilyLoadsTheFloorPicture) {
  // The first and last kind of each family the gimmick routine runs.
  const int platforms[] = {60000,    79990,    200000,   599990,   1200000,  1599990,  2300000,  2399990,
                           3300000,  3399990,  10200000, 10599990, 11200000, 11599990, 20200000, 20599990,
                           21200000, 21599990, 30300000, 30399990, 31300000, 31399990};
  for (int kind : platforms) EXPECT_EQ(Preload::EnemyResourceGroup(kind), 9000) << kind;
  // Beside them the other groups keep their own.
  const std::pair<int, int> neighbours[] = {{59990, 59990}, {600000, 600000}, {1600000, 1600000},
                                            {30400000, 30400000}, {902105, 9010}, {90300, 90000}};
  for (const auto& [kind, group] : neighbours) EXPECT_EQ(Preload::EnemyResourceGroup(kind), group) << kind;
}

// Kinds 211 and 215 share group 210, and 10310 and 10395 share boss set 10300, so four cells stand
// for two lists. The sound j001.wav was not given to the loader, yet its load is counted: the
// loader records attempts, whether or not the file is there.
TEST_F(StagePreloadTest, CellsOfOneGroupLoadItsListOnceAndItsBossSetOnce) {
  loader.addFile("data/common/graphic/enemy/e210.bmp");
  loader.addFile("data/graphic/effect/zdirt.bmp");
  FakeMap map(4, 1);
  map.set(3, 0, 0, 211);
  map.set(3, 1, 0, 215);
  map.set(3, 2, 0, 10310);
  map.set(3, 3, 0, 10395);
  preload().scanStageResources(map);
  EXPECT_EQ(loader.countOf("load graphic data/common/graphic/enemy/e210.bmp"), 1);
  EXPECT_EQ(loader.countOf("load sound data/common/sound/j001.wav"), 1);
  EXPECT_TRUE(bossSetLoaded(10300));
  EXPECT_EQ(loader.countOf("load graphic data/graphic/effect/zdirt.bmp"), 1);
  EXPECT_NE(handles.handle("data/common/graphic/enemy/e210.bmp"), -1);
}

// None of the scripts exist in the working folder, so each script the scan asks for shows up as a
// warning, and the warnings serve as the list of requests. The names come from the digits: -30021
// drops its sign and last digit to give 30020, and 123456789 gives its first three, 123. On layers
// 5 and 6 the three digits before the last three count, so -1234567001 and -234567001 both give
// 567 and warn once together.
TEST_F(StagePreloadTest, ScriptedCellsPreloadTheirKindsScripts) {
  FakeMap map(3, 1);
  map.set(3, 0, 0, -30021);
  map.set(3, 1, 0, 123456789);
  map.set(5, 0, 0, -1234567001);
  map.set(6, 1, 0, -234567001);
  map.set(3, 2, 0, 195);  // an item: nothing
  preload().scanStageResources(map);
  EXPECT_EQ(warnedFor("/enemy/Enemy_common"), 1);
  EXPECT_EQ(warnedFor("/enemy/Enemy_s30020"), 1);
  EXPECT_EQ(warnedFor("/enemy/Enemy_s123m"), 1);
  EXPECT_EQ(warnedFor("/bg/Bg_s567"), 1);
  EXPECT_EQ(loader.countOf("warn No such file or directory. data/script/bg/"), 1);
  // Pads the number to three digits: weapon 7 is looked for as Weapon_s007 and weapon 11 as
  // Weapon_s011.
  for (int weapon = 0; weapon < 12; ++weapon) EXPECT_EQ(warnedFor("/weapon/Weapon_s0" + std::string(weapon < 10 ? "0" : "") + std::to_string(weapon)), 1);
  // The total proves that nothing else was asked for: four scripts for the enemy and background
  // cells, twelve for the weapons, and none for the item.
  EXPECT_EQ(loader.countOf("warn"), 4 + 12);
}

// On stage 1 a cell of kind 10310 loads its set during the scan; here the stage number alone
// prevents it. The stage has to be given in this first preload() call, since bossSetLoaded()
// reuses what it built.
TEST_F(StagePreloadTest, OnStageSixteenTheScanLoadsNoBossSet) {
  FakeMap map(1, 1);
  map.set(3, 0, 0, 10200);
  preload(16).scanStageResources(map);
  EXPECT_FALSE(bossSetLoaded(10200));
}

// The second argument loads with 1 and releases with 0, and the result counts the sets whose state
// changed. Only three files exist, yet 17 sets count as loaded, so a missing file does not keep a
// set from being marked. Id -1 means all the sets the player kind has, -2 a part of them: 17
// loaded, 9 released through -2, and 8 left for the last call.
TEST_F(StagePreloadTest, NegativeIdsSelectTheirBossSets) {
  for (const char* file : {"data/common/graphic/enemy/e10200.bmp", "data/common/graphic/enemy/e12000.bmp",
                           "data/common/sound/freeze.wav"})
    loader.addFile(file);
  // Every set but 12600, which only player kind 1 has.
  EXPECT_EQ(preload().loadBossResources(-1, 1), 17);
  EXPECT_TRUE(bossSetLoaded(10600));
  EXPECT_FALSE(bossSetLoaded(12600));
  // Asking again changes nothing, so the count is 0 and no set is loaded twice.
  EXPECT_EQ(preload().loadBossResources(-1, 1), 0);

  EXPECT_EQ(preload().loadBossResources(-2, 0), 9);
  EXPECT_FALSE(bossSetLoaded(10200));
  EXPECT_TRUE(bossSetLoaded(11000));
  EXPECT_TRUE(bossSetLoaded(12000));
  // A release puts the fixed variable back to -1, while the picture of set 12000, which is outside
  // -2, keeps its handle.
  EXPECT_EQ(handles.handle("data/common/graphic/enemy/e10200.bmp"), -1);
  EXPECT_NE(handles.handle("data/common/graphic/enemy/e12000.bmp"), -1);
  EXPECT_EQ(handles.handle("data/common/sound/freeze.wav"), -1);

  EXPECT_EQ(preload().loadBossResources(-1, 0), 8);
  EXPECT_EQ(handles.handle("data/common/graphic/enemy/e12000.bmp"), -1);
  EXPECT_EQ(loader.liveHandles(), 0);
}

// A positive id names one set. The files are given to the loader before each load because a file
// it does not know leaves its variable at -1, which is what the check looks for.
TEST_F(StagePreloadTest, BossSetsLoadTheirBuiltInShotsPicturesAndSounds) {
  const std::pair<int, std::vector<const char*>> sets[] = {
      {10800, {"data/common/graphic/shot/s801.bmp", "data/common/sound/yeldra_shot.wav"}},
      {12000,
       {"data/common/graphic/shot/s2100.bmp", "data/common/graphic/shot/s2110.bmp",
        "data/common/graphic/shot/s2150.bmp", "data/common/graphic/shot/s2170.bmp",
        "data/common/sound/zerla_laser.wav"}},
  };
  for (const auto& [key, files] : sets) {
    for (const char* file : files) loader.addFile(file);
    preload().loadBossResources(key, 1);
    for (const char* file : files) EXPECT_NE(handles.handle(file), -1) << key << " " << file;
  }
}

// The list index is the voice number in the file name, so entry 20 has to be the variable of
// e10800_20.wav. The entries are pointers to the fixed variables, not copies of the handles, which
// is why the test compares addresses first and reads the value after.
TEST_F(StagePreloadTest, ABuiltInBossSetLoadsItsVoicesIntoTheBossVoiceListInOrder) {
  for (int n = 0; n < Preload::BossVoiceCount(10800); ++n) loader.addFile(Preload::BossVoicePath(10800, n));
  preload().loadBossResources(10800, 1);
  EXPECT_EQ(loader.countOf("load voice data/voice/e10800_"), Preload::BossVoiceCount(10800));
  const HandleList& voices = resources_->handles(HandleTable::EnemyVoices, 10800);
  ASSERT_EQ(static_cast<int>(voices.size()), Preload::BossVoiceCount(10800));
  EXPECT_EQ(voices[20], &handles.variable("data/voice/e10800_20.wav"));
  EXPECT_NE(*voices[20], -1);
  EXPECT_GE(Preload::BossVoiceCount(10600), 28) << "boss 10600 speaks lines up to 27";
  EXPECT_GE(Preload::BossVoiceCount(10300), 21);

  preload().loadBossResources(10800, 0);
  // The list is fetched anew instead of through the reference taken before the release. It has to
  // be empty by then, as its entries point to variables that no longer hold a voice.
  EXPECT_TRUE(resources_->handles(HandleTable::EnemyVoices, 10800).empty());
  EXPECT_EQ(handles.handle("data/voice/e10800_20.wav"), -1);
  EXPECT_EQ(loader.liveHandles(), 0);
}

TEST_F(StagePreloadTest, PlayerKindOneHasSet12600AndNot10600) {
  // Set 12600 rebuilds the player's sheet from its first image, into its buffer.
  State().graphics.playerSheetBuffer = 77;
  // Gives image n a size of n + 1 bytes, so the size in the recorded call tells which image was
  // used: ", 1, 77," means one byte, thus image 0, into buffer 77.
  for (std::size_t n = 0; n < State().common.commonSheets.size(); ++n) State().common.commonSheets[n].assign(n + 1, 0);
  preload(1, PlayerKind::Second).loadBossResources(-2, 1);
  EXPECT_FALSE(bossSetLoaded(10600));
  EXPECT_TRUE(bossSetLoaded(12600));
  const auto rebuilt = kit.callsStartingWith({"KitReloadImageFromMemory"});
  ASSERT_EQ(rebuilt.size(), 1u);
  EXPECT_NE(rebuilt[0].find(", 1, 77,"), std::string::npos) << rebuilt[0];
  preload().loadBossResources(-2, 0);
  EXPECT_FALSE(bossSetLoaded(12600));
  EXPECT_EQ(kit.callsStartingWith({"KitReloadImageFromMemory"}).size(), 1u) << "a release rebuilds nothing";
}

// Cells are met from the left: water in column 0, cloud in column 1, water again in column 2. The
// list becomes 9, 1 and then 0 for unused, although the cloud lies on the lower layer number.
// Group 9 appears once, even though two different chip codes lead to it.
TEST_F(StagePreloadTest, AnimatedGroupsLoadInOrderOfFirstAppearance) {
  FakeMap map(3, 1);
  map.set(2, 0, 0, -90001);   // water
  map.set(1, 1, 0, -10001);   // cloud
  map.set(4, 2, 0, -100001);  // water again
  StageDrawFields fields;
  StagePictures pictures;
  // Set beforehand to show that the scan clears flags left from earlier and does not only add to
  // them.
  fields.chipGroups.magma = true;
  loader.addFile("data/common/graphic/mapchip/clowd_chip.bmp");
  resources_ = std::make_unique<StageResources>(loader, 1, PlayerKind::First);
  // Built by hand because the fixture's preload() passes no drawing targets, and this test checks
  // what is written into the fields and pictures.
  StagePreload preload(*resources_, handles, loader, {1, PlayerKind::First, 0}, {&fields, &pictures, nullptr});
  preload.loadStagePropertyResources(map);
  EXPECT_EQ(fields.chipGroupList[0], 9);
  EXPECT_EQ(fields.chipGroupList[1], 1);
  EXPECT_EQ(fields.chipGroupList[2], 0);
  EXPECT_TRUE(fields.chipGroups.water && fields.chipGroups.cloud);
  EXPECT_FALSE(fields.chipGroups.magma);
  EXPECT_NE(pictures.cloudChips, -1);
  // The water picture was not given to the loader: its load is tried and recorded, but the
  // variable stays at -1 while the group still counts as present.
  EXPECT_EQ(pictures.waterChips, -1);
  const auto& calls = loader.calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], "load graphic data/common/graphic/mapchip/water_chip.bmp");
  EXPECT_EQ(calls[1], "load sound data/common/sound/mizu.wav");
  EXPECT_EQ(calls[2], "load graphic data/common/graphic/mapchip/clowd_chip.bmp");
}

// The water chips are the stage's water (stages 11 and 14 have their own);
// the marked water's picture comes with the stone dropper (enemy 510), and
// only where the stage's water is not that picture already: each picture is
// loaded once.
TEST_F(StagePreloadTest, TheStonesMarkedWaterComesWithTheDropperAndEachPictureLoadsOnce) {
  // One stage setup and what it must lead to: the file used for the water chips, and whether the
  // alternative and the blood picture are filled as well.
  struct Case {
    int stage;
    bool dropper;
    const char* water;
    bool alternative;
    bool blood;
  };
  const Case cases[] = {
      {1, false, "water_chip.bmp", false, false},  {1, true, "water_chip.bmp", true, false},
      {11, false, "water_zerla.bmp", false, true}, {11, true, "water_zerla.bmp", false, true},
      {14, true, "water_zerla.bmp", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stage) + (c.dropper ? " with the dropper" : ""));
    FakeMap map(2, 1);
    map.set(2, 0, 0, -90001);
    // Kind 511 falls into group 510, the dropper's.
    if (c.dropper) map.set(3, 1, 0, 511);
    StageDrawFields fields;
    StagePictures pictures;
    const std::string chips = "data/common/graphic/mapchip/";
    // Each case has its own loader and handles, so the counts start at zero and no picture of an
    // earlier case can answer for a later one.
    RecordingResourceLoader files;
    for (const char* name : {"water_chip.bmp", "water_zerla.bmp", "water_blood.bmp"}) files.addFile(chips + name);
    FixedResourceHandles ownHandles;
    StageResources resources(files, c.stage, PlayerKind::First);
    StagePreload scan(resources, ownHandles, files, {c.stage, PlayerKind::First, 0}, {&fields, &pictures, nullptr});
    // The stage load's order: the cells' kinds, then the map's animated groups.
    scan.scanStageResources(map);
    scan.loadStagePropertyResources(map);
    EXPECT_TRUE(fields.chipGroups.water);
    EXPECT_NE(pictures.waterChips, -1);
    EXPECT_EQ(pictures.waterAlternative != -1, c.alternative);
    EXPECT_EQ(pictures.waterBlood != -1, c.blood);
    EXPECT_EQ(files.countOf("load graphic " + chips + c.water), 1);
    // The picture may be loaded as the stage's own water or as the alternative, but not as both.
    // Stage 11 with the dropper therefore expects 1, the same as without it, and stage 1 without
    // the dropper expects 0.
    EXPECT_EQ(files.countOf("load graphic " + chips + "water_zerla.bmp"),
              c.alternative || std::string(c.water) == "water_zerla.bmp" ? 1 : 0);
  }
}

// Set 4 has an extra only for the first player kind. The other kinds load nothing for it, so when
// set 9 follows on the same loader, the counts belong to set 9 alone.
TEST_F(StagePreloadTest, ChipSetExtrasFollowThePlayerKind) {
  preload(1, PlayerKind::First, 4).loadChipSetResources();
  EXPECT_EQ(loader.countOf("load graphic data/common/graphic/system/item_wibbe.bmp"), 1);
  for (PlayerKind kind : {PlayerKind::Second, PlayerKind::Third}) {
    RecordingResourceLoader other;
    StageResources resources(other, 1, kind);
    StagePreload(resources, handles, other, {1, kind, 4}).loadChipSetResources();
    EXPECT_EQ(other.countOf("load"), 0) << ToInt(kind);
    StagePreload(resources, handles, other, {1, kind, 9}).loadChipSetResources();
    EXPECT_EQ(other.countOf("load graphic data/common/graphic/system/score_g.bmp"), kind == PlayerKind::Second ? 1 : 0);
    EXPECT_EQ(other.countOf("load graphic data/common/graphic/system/item_coin.bmp"), 1);
  }
}

// Chip set 5 turns into the "005" of the file names. The centre picture is found in the player
// kind's own folder, the left one only in the common folder, and the other three directions in
// neither.
TEST_F(StagePreloadTest, TheFloorSetPrefersThePlayerKindsPictureThenTheCommonOneThenTheFallback) {
  loader.addFile("data/graphic/mapchip/floor_005.bmp");
  loader.addFile("data/common/graphic/mapchip/floor_005_left.bmp");
  loader.addFile("data/common/graphic/mapchip/floor.bmp");
  FakeMap map(1, 1);
  map.set(3, 0, 0, 60000);
  preload(1, PlayerKind::Second, 5).scanStageResources(map);
  EXPECT_EQ(loader.countOf("load graphic data/graphic/mapchip/floor_005.bmp"), 1);
  EXPECT_EQ(loader.countOf("load graphic data/common/graphic/mapchip/floor_005_left.bmp"), 1);
  // right, up and down fall back to one file, and each variable gets it.
  EXPECT_EQ(loader.countOf("load graphic data/common/graphic/mapchip/floor.bmp"), 3);
  // The fixed variables of the floor set are found by a short name instead of a path, since the
  // file behind them differs from stage to stage.
  EXPECT_NE(handles.handle("floor_down.bmp"), -1);
  EXPECT_EQ(loader.countOf("load graphic data/common/graphic/mapchip/floor_005_3.bmp"), 0);
}

// Each case provides just one of the two files. Chip set 5 finds its own large block; for chip set
// 6 there is no floor_006_large.bmp, so the common one is taken.
TEST_F(StagePreloadTest, TheBigPlatformsLargeBlockIsTheStagesOwnOrTheCommonOne) {
  struct Case {
    int chipSet;
    const char* file;  // the one there
  };
  for (const Case& c : {Case{5, "data/common/graphic/mapchip/floor_005_large.bmp"},
                        Case{6, "data/common/graphic/mapchip/floor_large.bmp"}}) {
    RecordingResourceLoader files;
    files.addFile(c.file);
    StageResources resources(files, 1, PlayerKind::First);
    StagePreload scan(resources, handles, files, {1, PlayerKind::First, c.chipSet});
    // A 256-pixel platform (size digit 2) on the map.
    FakeMap map(1, 1);
    map.set(3, 0, 0, 20510020);
    scan.scanStageResources(map);
    EXPECT_EQ(files.countOf(std::string("load graphic ") + c.file), 1) << c.file;
  }
  // Both files fill the same variable, and it keeps its handle after the stage resources of the
  // loop are gone.
  EXPECT_NE(handles.handle("floor_large.bmp"), -1);
}

}  // namespace
}  // namespace YMB
