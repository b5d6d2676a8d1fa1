// Resource scripts: what the stage map loads from script headers, once per
// file, and what it releases when it goes.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

#include "platform/RecordingKit.h"
#include "support/RecordingResourceLoader.h"
#include "support/TestWorkingFolder.h"
#include "world/resources/StageResources.h"

namespace YMB {

// How many scripts the stage has read, each once however often asked.
struct StageResourcesProbe {
  // A script whose header could not be used counts too: the test with the wrong opening expects 1.
  static std::size_t scriptsRead(const StageResources& resources) { return resources.readScripts_.size(); }
};

namespace {

// The stage resources are declared last, so they are destroyed first and can still release their
// handles through the loader and write to the kit's log. A test that checks the release itself
// resets them by hand.
class StageResourcesTest : public ::testing::Test {
 protected:
  void script(const std::string& name, const std::vector<std::string>& lines) {
    std::string text = "/*! @script \n";
    for (const std::string& line : lines) text += line + "\n";
    folder.write("data/script" + name + ".moss", text + "*/\nreturn null\n");
  }

  // Builds the resources on the first call and ignores the arguments afterwards, until a test
  // resets the pointer. Stage number and player kind therefore belong in the first call.
  StageResources& stage(int number = 1, PlayerKind playerKind = PlayerKind::First) {
    if (!resources) resources = std::make_unique<StageResources>(loader, number, playerKind);
    return *resources;
  }

  // Counts the lines of both log outputs that contain the fragment, so a message sent to both
  // would count twice.
  int logCount(const std::string& fragment) const {
    int count = 0;
    for (const auto& line : kit.callsStartingWith({"KitLogAdd(", "KitDebugOutput("}))
      if (line.find(fragment) != std::string::npos) ++count;
    return count;
  }

  RecordingKit kit;
  ScopedKit installed{kit};
  Testing::TestWorkingFolder folder{"ymb_resources"};
  RecordingResourceLoader loader;
  std::unique_ptr<StageResources> resources;
};

// A gap in the numbers ends the list, a failed load does not. Index 2 is not declared, so image 3
// is not even tried although its file exists; missing.bmp fails but keeps index 1 as a null entry,
// so that the numbers a script uses do not shift.
TEST_F(StageResourcesTest, ImagesStopAtTheFirstMissingIndexAndFailuresKeepTheirPlace) {
  script("/enemy/Enemy_s30010", {"@image[0] a.bmp", "@image[1] missing.bmp", "@image[3] d.bmp", "@sound[0] s.wav",
                                 "@voice[0] v.wav"});
  loader.addFile("data/graphic/enemy/a.bmp");
  loader.addFile("data/graphic/enemy/d.bmp");
  loader.addFile("data/sound/enemy/s.wav");
  loader.addFile("data/voice/v.wav");
  stage().loadResourceScript(ScriptKind::Enemy, 30010);
  const HandleList& images = stage().handles(HandleTable::EnemyImages, 30010);
  ASSERT_EQ(images.size(), 2u);
  ASSERT_NE(images[0], nullptr);
  EXPECT_EQ(*images[0], 1);
  EXPECT_EQ(images[1], nullptr);
  // The two attempts are a.bmp and missing.bmp.
  EXPECT_EQ(loader.countOf("load graphic"), 2);
  EXPECT_EQ(loader.countOf("load graphic data/graphic/enemy/d.bmp"), 0);
  EXPECT_EQ(stage().handles(HandleTable::EnemySounds, 30010).size(), 1u);
  EXPECT_EQ(stage().handles(HandleTable::EnemyVoices, 30010).size(), 1u);
  EXPECT_EQ(loader.countOf("load voice data/voice/v.wav"), 1);
}

// Id 1 is padded to three digits in the file name, Shot_s001. None of the files exist here; the
// recorded attempts are enough to show the folders, and that the voice line of a shot is passed
// over.
TEST_F(StageResourcesTest, OnlyEnemiesReadVoicesAndEachKindItsOwnFolders) {
  script("/shot/Shot_s001", {"@image[0] s.bmp", "@sound[0] s.wav", "@voice[0] v.wav"});
  stage().loadResourceScript(ScriptKind::EnemyShot, 1);
  EXPECT_EQ(loader.countOf("load graphic data/graphic/shot/s.bmp"), 1);
  EXPECT_EQ(loader.countOf("load sound data/sound/shot/s.wav"), 1);
  EXPECT_EQ(loader.countOf("load voice"), 0);
}

TEST_F(StageResourcesTest, AFileDeclaredByTwoScriptsLoadsOnceAndBothListsShareItsHandle) {
  script("/enemy/Enemy_s30010", {"@image[0] shared.bmp"});
  script("/enemy/Enemy_s30020", {"@image[0] other.bmp", "@image[1] shared.bmp"});
  loader.addFile("data/graphic/enemy/shared.bmp");
  loader.addFile("data/graphic/enemy/other.bmp");
  stage().loadResourceScript(ScriptKind::Enemy, 30010);
  stage().loadResourceScript(ScriptKind::Enemy, 30020);
  EXPECT_EQ(loader.countOf("load graphic data/graphic/enemy/shared.bmp"), 1);
  // Compares the pointers, not the handle values: both lists have to point to one variable, or a
  // later release would have to deal with the same picture twice.
  EXPECT_EQ(stage().handles(HandleTable::EnemyImages, 30010)[0], stage().handles(HandleTable::EnemyImages, 30020)[1]);
}

// The scripts refer to each other in a circle, 1 to 30010 and back to 1, and the shot leads to
// 30010 again. Each is marked as read, which ends the circle after three scripts. The broken lines
// (a letter after the number, no number, an unknown kind, a number too large for an int) are
// passed over without a warning.
TEST_F(StageResourcesTest, RefLinesReadTheScriptsTheyNameOnceEach) {
  script("/enemy/Enemy_s001", {"@ref enemy 30010", "@ref enemy 30010x", "@ref enemy", "@ref nothing 5",
                               "@ref shot 99999999999", "@ref shot 1"});
  script("/enemy/Enemy_s30010", {"@image[0] e.bmp", "@ref enemy 1"});
  script("/shot/Shot_s001", {"@ref enemy 30010"});
  stage().loadResourceScript(ScriptKind::Enemy, 1);
  EXPECT_EQ(StageResourcesProbe::scriptsRead(stage()), 3u);
  EXPECT_EQ(loader.countOf("load graphic data/graphic/enemy/e.bmp"), 1);
  EXPECT_EQ(loader.countOf("warn"), 0);
}

// Script 1001 names 1002, and so on up to 1080. The first script and 64 levels of references are
// read, which makes 65 scripts, 1001 to 1065; the next reference is refused with one log line. The
// chain is longer than the bound, so it cannot end by itself before that.
TEST_F(StageResourcesTest, ARefChainEndsAtItsDepthBoundWithALogLine) {
  for (int id = 1; id <= 80; ++id) script("/enemy/Enemy_s" + std::to_string(1000 + id), {"@ref enemy " + std::to_string(1001 + id)});
  stage().loadResourceScript(ScriptKind::Enemy, 1001);
  EXPECT_EQ(StageResourcesProbe::scriptsRead(stage()), 65u);
  EXPECT_EQ(logCount("references nest deeper"), 1);
}

// A missing script is remembered like one that was read. Without that, a map with fifty such cells
// would show the same warning fifty times.
TEST_F(StageResourcesTest, AMissingScriptWarnsOnceHoweverOftenItIsAsked) {
  for (int cell = 0; cell < 50; ++cell) stage().loadResourceScript(ScriptKind::Enemy, 30030);
  EXPECT_EQ(loader.countOf("warn No such file or directory. data/script/enemy/Enemy_s30030.moss"), 1);
  EXPECT_EQ(logCount("System::LoadError - data/script/enemy/Enemy_s30030.moss"), 1);
}

// The opening as the pages once printed it, or without the blank after
// "/*!": the header is not read, nothing it names is loaded, and the file is
// named once however many cells ask.
TEST_F(StageResourcesTest, AHeaderOpeningWithoutItsBlankLoadsNothingAndIsNamedOnceAStage) {
  for (const char* opening : {"/*! @script\n", "/*!@script \n"}) {
    SCOPED_TRACE(opening);
    folder.write("data/script/enemy/Enemy_s30010.moss",
                 std::string(opening) + "@image[0] e.bmp\n@ref shot 1\n*/\nreturn null\n");
    script("/shot/Shot_s001", {"@image[0] s.bmp"});
    loader.addFile("data/graphic/enemy/e.bmp");
    // The log is not cleared between the two openings, so each round counts only the lines it adds
    // itself. The total of 2 is checked after the loop.
    const int linesBefore = logCount(" ScriptHeader - ");
    StageResources resources(loader, 1, PlayerKind::First);  // a stage load of its own each time
    for (int cell = 0; cell < 50; ++cell) resources.loadResourceScript(ScriptKind::Enemy, 30010);
    EXPECT_EQ(loader.countOf("load graphic"), 0);
    EXPECT_EQ(StageResourcesProbe::scriptsRead(resources), 1u) << "its \"@ref\" line is not read either";
    EXPECT_EQ(logCount(" ScriptHeader - ") - linesBefore, 1);
  }
  EXPECT_EQ(logCount("ScriptHeader - data/script/enemy/Enemy_s30010.moss opens with"), 2);
}

// A task made in play from a script no header of the stage named gets no
// pictures: the log says so once a stage, naming the "@ref" line that would
// load them. Scripts the stage read, that declare nothing or that are not
// there are not named.
TEST_F(StageResourcesTest, ATaskMadeInPlayWhoseScriptNoHeaderNamedIsToldOnceAStage) {
  script("/enemy/Enemy_s30010", {"@image[0] e.bmp", "@ref shot 1"});
  script("/shot/Shot_s001", {"@image[0] s.bmp"});
  script("/enemy/Enemy_s39010", {"@image[0] ice.bmp"});
  script("/enemy/Enemy_s39020", {});
  script("/effect/Effect_s005", {"@sound[0] puff.wav"});
  stage().loadResourceScript(ScriptKind::Enemy, 30010);
  const auto makeAll = [&] {
    stage().noteTaskMadeInPlay(ScriptKind::Enemy, 30010, "");             // placed on the map
    stage().noteTaskMadeInPlay(ScriptKind::EnemyShot, 1, "enemy 30010");  // its "@ref"
    stage().noteTaskMadeInPlay(ScriptKind::Enemy, 39020, "enemy 30010");  // declares nothing
    stage().noteTaskMadeInPlay(ScriptKind::Enemy, 39030, "enemy 30010");  // not there
    for (int task = 0; task < 3; ++task) stage().noteTaskMadeInPlay(ScriptKind::Enemy, 39010, "shot 31071");
    stage().noteTaskMadeInPlay(ScriptKind::Particle, 5, "");
  };
  makeAll();
  EXPECT_EQ(logCount(" StageResources::noteTaskMadeInPlay - "), 2);
  EXPECT_EQ(logCount("enemy 39010 was made by shot 31071 while the stage ran, but no header this stage read names "
                     "data/script/enemy/Enemy_s39010.moss"),
            1);
  EXPECT_EQ(logCount("add \"@ref enemy 39010\" to the header of the script that makes it"), 1);
  EXPECT_EQ(logCount("effect 5 was made while the stage ran"), 1);
  EXPECT_EQ(loader.countOf("load graphic data/graphic/enemy/ice.bmp"), 0) << "no file is loaded in play";
  // The next stage load tells it again.
  resources.reset();
  stage().loadResourceScript(ScriptKind::Enemy, 30010);
  makeAll();
  EXPECT_EQ(logCount(" StageResources::noteTaskMadeInPlay - "), 4);
}

// The stage number is padded to three digits, 12 to "012", and only a dot in the file name counts.
// In "my.enemy/e200" the dot belongs to the folder, so there is no place for the suffix and the
// result is empty.
TEST_F(StageResourcesTest, TheStageVariantGoesBeforeTheLastDotOfTheFileName) {
  EXPECT_EQ(Stage::VariantName("data/graphic/enemy/e200.bmp", 5), "data/graphic/enemy/e200_stage005.bmp");
  EXPECT_EQ(Stage::VariantName("data/graphic/enemy/e200.jpeg", 5), "data/graphic/enemy/e200_stage005.jpeg");
  EXPECT_EQ(Stage::VariantName("data/graphic/my.enemy/e200", 5), "");
  EXPECT_EQ(Stage::VariantName("data/graphic/a.b.bmp", 12), "data/graphic/a.b_stage012.bmp");

  script("/enemy/Enemy_s30010", {"@image[0] e200.bmp", "@image[1] e300.bmp"});
  loader.addFile("data/graphic/enemy/e200.bmp");
  loader.addFile("data/graphic/enemy/e200_stage005.bmp");
  loader.addFile("data/graphic/enemy/e300.bmp");
  stage(5).loadResourceScript(ScriptKind::Enemy, 30010);
  EXPECT_EQ(loader.countOf("load graphic data/graphic/enemy/e200_stage005.bmp"), 1);
  // The variant replaces the plain picture and is not loaded in addition to it; e300.bmp has no
  // variant and is loaded as it stands.
  EXPECT_EQ(loader.countOf("load graphic data/graphic/enemy/e200.bmp"), 0);
  EXPECT_EQ(loader.countOf("load graphic data/graphic/enemy/e300.bmp"), 1);
}

// The second player kind asks for a common picture and gets the stage variant from its own folder,
// even though the common folder has only the plain file. The first kind, asked for the same path
// at the end, does not look into that folder and gets the common picture.
TEST_F(StageResourcesTest, PlayerKindsOneAndTwoPreferTheirOwnCopyOfACommonStageVariant) {
  loader.addFile("data/common/graphic/enemy/e210.bmp");
  loader.addFile("data/graphic/enemy/e210_stage001.bmp");
  loader.addFile("data/graphic/enemy/e220.bmp");
  int first = -1;
  int second = -1;
  stage(1, PlayerKind::Second).loadStageGraphic(&first, "data/common/graphic/enemy/e210.bmp");
  EXPECT_EQ(loader.countOf("load graphic data/graphic/enemy/e210_stage001.bmp"), 1);
  // Without a variant the common path stays: the graphic loader itself swaps it.
  stage().loadStageGraphic(&second, "data/common/graphic/enemy/e220.bmp");
  EXPECT_EQ(loader.countOf("load graphic data/common/graphic/enemy/e220.bmp"), 1);
  StageResources(loader, 1, PlayerKind::First).loadStageGraphic(nullptr, "data/common/graphic/enemy/e210.bmp");
  EXPECT_EQ(loader.countOf("load graphic data/common/graphic/enemy/e210.bmp"), 1);
}

// A path is refused when it climbs with "..", starts with a slash or holds a backslash. Refused
// entries do not reach the loader but keep their index as null, so reading goes on and ok.bmp is
// still image 3.
TEST_F(StageResourcesTest, PathsThatLeaveTheirFolderGiveEmptyEntriesAndLogLines) {
  script("/enemy/Enemy_s30010", {"@image[0] ../x.bmp", "@image[1] /x.bmp", "@image[2] a\\b.bmp", "@image[3] ok.bmp"});
  loader.addFile("data/graphic/enemy/ok.bmp");
  stage().loadResourceScript(ScriptKind::Enemy, 30010);
  const HandleList& images = stage().handles(HandleTable::EnemyImages, 30010);
  ASSERT_EQ(images.size(), 4u);
  EXPECT_EQ(images[0], nullptr);
  EXPECT_EQ(images[1], nullptr);
  EXPECT_EQ(images[2], nullptr);
  EXPECT_NE(images[3], nullptr);
  EXPECT_EQ(loader.countOf("load graphic"), 1);
  EXPECT_EQ(logCount("refused path"), 3);
}

TEST_F(StageResourcesTest, TheEndReleasesHeaderResourcesButNotFixedVariables) {
  script("/enemy/Enemy_s30010", {"@image[0] e.bmp", "@image[1] missing.bmp", "@sound[0] s.wav", "@voice[0] v.wav"});
  loader.addFile("data/graphic/enemy/e.bmp");
  loader.addFile("data/sound/enemy/s.wav");
  loader.addFile("data/voice/v.wav");
  loader.addFile("data/common/graphic/enemy/e200.bmp");
  int fixed = -1;
  stage().loadStageGraphic(&fixed, "data/common/graphic/enemy/e200.bmp");
  stage().loadResourceScript(ScriptKind::Enemy, 30010);
  // The four are the fixed picture and the header's picture, sound and voice; the missing image
  // holds no handle.
  EXPECT_EQ(loader.liveHandles(), 4);
  resources.reset();
  // Only the fixed picture is left, because its variable belongs to the caller and not to the
  // stage resources.
  EXPECT_EQ(loader.liveHandles(), 1);
  EXPECT_NE(fixed, -1);
  // The failed load was registered too: its entry is released before it goes.
  EXPECT_EQ(loader.countOf("release graphic -1"), 1);
}

// A null variable means that the stage resources hold the handle themselves and return a pointer
// to it; otherwise the caller's variable is filled and its address returned. Loads are matched by
// path and variable together, so one file can be loaded once for the header and once for each
// variable.
TEST_F(StageResourcesTest, FixedAndCacheHeldLoadsOfOneFileNeverAnswerEachOther) {
  loader.addFile("data/graphic/enemy/e.bmp");
  int fixed = -1;
  int* fromHeader = stage().loadStageGraphic(nullptr, "data/graphic/enemy/e.bmp");
  int* intoFixed = stage().loadStageGraphic(&fixed, "data/graphic/enemy/e.bmp");
  ASSERT_NE(fromHeader, nullptr);
  EXPECT_EQ(intoFixed, &fixed);
  EXPECT_NE(fixed, -1);
  EXPECT_EQ(loader.countOf("load graphic"), 2);
  // The same variable asked again loads nothing; another variable gets its own load.
  int other = -1;
  stage().loadStageGraphic(&fixed, "data/graphic/enemy/e.bmp");
  stage().loadStageGraphic(&other, "data/graphic/enemy/e.bmp");
  EXPECT_EQ(loader.countOf("load graphic"), 3);
  EXPECT_NE(other, -1);
  // Releasing the fixed one (a boss set going) leaves the header's entry alone.
  EXPECT_TRUE(stage().releaseStageGraphic("data/graphic/enemy/e.bmp", &fixed));
  EXPECT_EQ(fixed, -1);
  EXPECT_NE(*fromHeader, -1);
}

// The caller names the plain path for both load and release, while the file that was loaded is
// e10200_stage003.bmp. The release has to arrive at the same name, or the handle would stay open.
// A second release finds nothing and answers false.
TEST_F(StageResourcesTest, AReleaseFindsTheVariantItsLoadResolvedTo) {
  loader.addFile("data/common/graphic/enemy/e10200_stage003.bmp");
  int fixed = -1;
  stage(3).loadStageGraphic(&fixed, "data/common/graphic/enemy/e10200.bmp");
  EXPECT_NE(fixed, -1);
  EXPECT_TRUE(stage().releaseStageGraphic("data/common/graphic/enemy/e10200.bmp", &fixed));
  EXPECT_EQ(fixed, -1);
  EXPECT_FALSE(stage().releaseStageGraphic("data/common/graphic/enemy/e10200.bmp", &fixed));
}

}  // namespace
}  // namespace YMB
