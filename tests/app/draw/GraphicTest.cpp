/*
 * Exercises loading pictures into int variables owned by the caller, recording them in one of two
 * registries, then releasing, swapping and re-creating them. Each test drives Graphic or Draw and
 * reads back the calls the kit recorded, its log lines and the registry slots held in State(). A
 * registry entry ties the address of a variable to a path, so the tests compare addresses as well
 * as handles. Answers set on the kit make loads fail, and a ScopedDataFolder supplies files where
 * their bytes or their presence decide the result.
 */
#include "app/draw/Graphic.h"
#include "app/state/GameState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "../DrawingFixture.h"
#include "../ScopedDataFolder.h"
#include "app/draw/GraphicRestore.h"

namespace YMB {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using Testing::ScopedDataFolder;

class GraphicTest : public Testing::DrawingFixture {};

TEST_F(GraphicTest, LoadingTheSamePathTwiceKeepsTheFirstPicture) {
  int picture = -1;
  EXPECT_EQ(Graphic::Load("data/common/graphic/a.bmp", &picture), 0);
  const int first = picture;
  // The repeat returns -1 although nothing failed, so a caller can't read -1 alone as a broken
  // picture. The untouched handle and the empty log tell the two cases apart.
  EXPECT_EQ(Graphic::Load("data/common/graphic/a.bmp", &picture), -1);
  EXPECT_EQ(picture, first);
  EXPECT_THAT(calls(), ElementsAre("KitLoadImage(\"data/common/graphic/a.bmp\", 0)"));
  EXPECT_TRUE(kit.logLines().empty());
  // The slot holds the variable's address, not a copy of the handle, which is how re-creation can
  // write a new handle into it later.
  EXPECT_EQ(State().graphics.sceneRegistry.variableAt(0), &picture);
}

TEST_F(GraphicTest, ANewPathReplacesThePictureInTheSameSlot) {
  int picture = -1;
  Graphic::Load("a.bmp", &picture);
  const int first = picture;
  kit.clearCalls();
  // Makes the second load fail, so the test can tell a cleared variable from one that still holds
  // the old handle.
  kit.setAnswer("KitLoadImage", -1);
  EXPECT_EQ(Graphic::Load("b.bmp", &picture), -1);
  // The old image is deleted before the new path is tried. A failed load therefore leaves -1
  // behind, not the first picture.
  EXPECT_THAT(kit.callsStartingWith({"KitDeleteImage", "KitLoadImage"}),
              ElementsAre("KitDeleteImage(" + std::to_string(first) + ")", "KitLoadImage(\"b.bmp\", 0)"));
  EXPECT_EQ(picture, -1);
  ASSERT_EQ(kit.logLines().size(), 1u);
  EXPECT_THAT(kit.logLines()[0], HasSubstr("ERROR"));
  EXPECT_THAT(kit.logLines()[0], HasSubstr("System::LoadError - b.bmp"));
  // The failed path stays registered, so the next re-creation tries it again.
  EXPECT_STREQ(State().graphics.sceneRegistry.pathAt(0), "b.bmp");
}

// A picture the kit refuses is logged with why, as far as its first bytes
// tell: the author sees which file to mend and what is wrong with it.
TEST_F(GraphicTest, ARefusedPictureIsLoggedWithWhy) {
  // The 14-byte file header is followed by the info header's size, 0x28 or 40, which puts width at
  // byte 18 and height at byte 22. The explicit lengths matter: built from a plain literal, the
  // strings would end at their first zero byte.
  std::string bmpHeader = "BM" + std::string(12, '\0') + std::string("\x28\0\0\0", 4);
  std::string huge = bmpHeader + std::string("\xa0\x86\x01\0", 4) + std::string("\x01\0\0\0", 4);  // 100000 x 1
  // A 2 x 2 size passes the limits, but the file stops right after the height, so the blame falls
  // on the pixels and not on the header.
  std::string damaged = bmpHeader + std::string("\x02\0\0\0", 4) + std::string("\x02\0\0\0", 4);
  ScopedDataFolder folder({{"text.bmp", "hello, this is no picture"}, {"huge.bmp", huge}, {"damaged.bmp", damaged}});
  const struct {
    const char* path;
    const char* why;
  } cases[] = {
      {"text.bmp", ": not a BMP or PNG picture"},
      {"huge.bmp", ": its header claims 100000 x 1 pixels; a picture has 1 to 16384 a side"},
      {"damaged.bmp", ": its pixels could not be decoded (a damaged picture)"},
      {"absent.bmp", ": no such file"},
  };
  // The kit gives the same bare -1 for all four paths, so the differing reasons have to come from
  // looking at the files themselves.
  kit.setAnswer("KitLoadImage", -1);
  for (const auto& c : cases) {
    // Log lines pile up over the cases, so each one is checked for adding exactly one line to the
    // count before it.
    const std::size_t before = kit.logLines().size();
    int picture = -1;
    EXPECT_EQ(Graphic::Load(c.path, &picture), -1);
    ASSERT_EQ(kit.logLines().size(), before + 1) << c.path;
    EXPECT_THAT(kit.logLines().back(), HasSubstr(std::string("System::LoadError - ") + c.path));
    EXPECT_THAT(kit.logLines().back(), HasSubstr(c.why));
  }
}

TEST_F(GraphicTest, TheCommonLoadFlagChoosesThePersistentRegistry) {
  int common = -1, scene = -1;
  // The flag is shared state read at load time and stays in force until it is changed, which is
  // why it goes back to 0 before the scene picture is loaded.
  State().graphics.commonLoad = 1;
  Graphic::Load("common.bmp", &common);
  State().graphics.commonLoad = 0;
  Graphic::Load("scene.bmp", &scene);
  EXPECT_EQ(State().graphics.persistentRegistry.variableAt(0), &common);
  EXPECT_EQ(State().graphics.sceneRegistry.variableAt(0), &scene);
  // An empty second slot shows that the common picture was not entered in the scene registry as
  // well.
  EXPECT_EQ(State().graphics.sceneRegistry.variableAt(1), nullptr);
}

// One row of the path choice: the player kind, whether the file under data/graphic is present, the
// path asked for and the path that must reach the kit.
struct EditionCase {
  PlayerKind playerKind;
  bool twinExists;
  const char* requested;
  const char* loaded;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EditionCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const EditionCase& c, std::ostream* out) {
  *out << "kind " << ToInt(c.playerKind) << (c.twinExists ? " with twin " : " without twin ") << c.requested;
}

// WithParamInterface adds just GetParam(). TestWithParam would bring in a second testing::Test
// base beside the one from the fixture.
class GraphicEditionTest : public GraphicTest, public ::testing::WithParamInterface<EditionCase> {};

TEST_P(GraphicEditionTest, OtherPlayerKindsPreferTheTwinUnderDataGraphic) {
  const EditionCase& c = GetParam();
  // Only the path handed to the kit is checked, so two bytes are content enough for these files.
  std::vector<std::pair<std::string, std::string>> files{{"data/common/graphic/system/bar.bmp", "BM"}};
  if (c.twinExists) files.emplace_back("data/graphic/system/bar.bmp", "BM");
  ScopedDataFolder folder(files);
  // The kind has to be set before Load, since the path is chosen during that call.
  State().player.kind = c.playerKind;
  int picture = -1;
  Graphic::Load(c.requested, &picture);
  EXPECT_THAT(calls(), ElementsAre(std::string("KitLoadImage(\"") + c.loaded + "\", 0)"));
}

// Second and Third turn data/common/graphic/system/bar.bmp into data/graphic/system/bar.bmp. First
// keeps the common path, a lacking twin falls back to it, and a path under data/common/sound goes
// through as asked.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GraphicEditionTest,
    ::testing::Values(
        EditionCase{PlayerKind::Second, true, "data/common/graphic/system/bar.bmp", "data/graphic/system/bar.bmp"},
        EditionCase{PlayerKind::Third, true, "data/common/graphic/system/bar.bmp", "data/graphic/system/bar.bmp"},
        EditionCase{PlayerKind::First, true, "data/common/graphic/system/bar.bmp", "data/common/graphic/system/bar.bmp"},
        EditionCase{PlayerKind::Second, false, "data/common/graphic/system/bar.bmp", "data/common/graphic/system/bar.bmp"},
        EditionCase{PlayerKind::Second, true, "data/common/sound/system/bar.bmp", "data/common/sound/system/bar.bmp"}));

TEST_F(GraphicTest, AFullRegistryStillLoadsButLogs) {
  // One variable more than there are slots. Static storage keeps the registered addresses valid
  // after the test body returns.
  static int pictures[GraphicRegistry::kSlotCount + 1];
  for (int i = 0; i < GraphicRegistry::kSlotCount; ++i)
    ASSERT_EQ(Graphic::Load(("p" + std::to_string(i) + ".bmp").c_str(), &pictures[i]), 0);
  // Taking the last free slot is still normal; only the load after it is logged.
  EXPECT_TRUE(kit.logLines().empty());
  int& extra = pictures[GraphicRegistry::kSlotCount];
  // A full registry does not count as a failed load: the result is 0 and the handle is real. The
  // log line is the sign that the picture has no entry, so its owner has to release it.
  EXPECT_EQ(Graphic::Load("extra.bmp", &extra), 0);
  EXPECT_NE(extra, -1);
  ASSERT_EQ(kit.logLines().size(), 1u);
  EXPECT_THAT(kit.logLines()[0], HasSubstr("extra.bmp"));
  // Unregistered: releasing the scene does not reach it.
  for (int i = 0; i < GraphicRegistry::kSlotCount; ++i) EXPECT_NE(State().graphics.sceneRegistry.variableAt(i), &extra);
}

TEST_F(GraphicTest, ReleaseEmptiesTheSlotDeletesAndClearsTheVariable) {
  // The 7 in loose was never loaded or registered. Release must still delete it, because it works
  // from the handle in the variable and not from finding an entry.
  int picture = -1, loose = 7;
  Graphic::Load("a.bmp", &picture);
  const int handle = picture;
  kit.clearCalls();
  Graphic::Release(&picture);
  Graphic::Release(&loose);
  EXPECT_THAT(calls(), ElementsAre("KitDeleteImage(" + std::to_string(handle) + ")", "KitDeleteImage(7)"));
  EXPECT_EQ(picture, -1);
  EXPECT_EQ(loose, -1);
  EXPECT_EQ(State().graphics.sceneRegistry.variableAt(0), nullptr);
}

TEST_F(GraphicTest, SwapExchangesHandlesAndMovesTheEntries) {
  int a = -1, b = 40;
  Graphic::Load("a.bmp", &a);
  const int handleA = a;
  // Only a has an entry. It must follow the picture to b, or a later re-creation would put the
  // reloaded a.bmp into the wrong variable.
  Graphic::Swap(&a, &b);
  EXPECT_EQ(a, 40);
  EXPECT_EQ(b, handleA);
  EXPECT_EQ(State().graphics.sceneRegistry.variableAt(0), &b);
  EXPECT_STREQ(State().graphics.sceneRegistry.pathAt(0), "a.bmp");

  int c = 1, d = 2;
  Graphic::Swap(&c, &d);  // neither registered
  // With no entry on either side Swap does nothing at all, not even exchange the values.
  EXPECT_EQ(c, 1);
  EXPECT_EQ(d, 2);

  int e = -1;
  State().graphics.commonLoad = 1;
  Graphic::Load("e.bmp", &e);
  const int handleE = e;
  // Here the two variables sit in different registries. Each entry stays in its own registry with
  // its path, and just the variable it points at changes, so a picture keeps its scene or
  // persistent lifetime.
  Graphic::Swap(&b, &e);
  EXPECT_EQ(b, handleE);
  EXPECT_EQ(e, handleA);
  EXPECT_EQ(State().graphics.sceneRegistry.variableAt(0), &e);
  EXPECT_EQ(State().graphics.persistentRegistry.variableAt(0), &b);
}

TEST_F(GraphicTest, ReadFileToMemoryReturnsExactlyTheFileBytes) {
  // The length is given because the content has a zero byte in the middle, which a read that
  // treats the file as text would stop at.
  ScopedDataFolder folder({{"data/x.bin", std::string("a\0b", 3)}});
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(Graphic::ReadFileToMemory("data/x.bin", bytes), 3);
  EXPECT_THAT(bytes, ElementsAre('a', 0, 'b'));
  // A missing file gives -1, which stays distinct from the byte count of an empty file. The single
  // log line also shows that the successful read logged nothing.
  EXPECT_EQ(Graphic::ReadFileToMemory("data/missing.bin", bytes), -1);
  ASSERT_EQ(kit.logLines().size(), 1u);
  EXPECT_THAT(kit.logLines()[0], HasSubstr("data/missing.bin"));
}

TEST_F(GraphicTest, RecreateGraphicsReloadsEverySlotAndRemakesTheWorkScreens) {
  int scene = -1, common = -1;
  Graphic::Load("scene.bmp", &scene);
  State().graphics.commonLoad = 1;
  Graphic::Load("common.bmp", &common);
  State().graphics.commonLoad = 0;
  State().graphics.extraWorkScreenInUse = 1;
  State().player.kind = PlayerKind::Third;
  State().shell.frameSkipFlag = 1;
  // Recognisable handles for the two canvases, so their deletion shows up in the recorded calls.
  State().graphics.capturedScreen = 40;
  State().graphics.talkTextCanvas = 41;
  // Copied before the call, since re-creation overwrites both variables.
  const std::string oldScene = std::to_string(scene), oldCommon = std::to_string(common);
  kit.clearCalls();
  // With the reloads failing, scene must end at -1, which proves the variable is rewritten. The
  // log stays empty: unlike Load, re-creation does not report a refused picture.
  kit.setAnswer("KitLoadImage", -1);
  Draw::RecreateGraphics();
  EXPECT_EQ(State().shell.frameSkipFlag, 0);
  EXPECT_EQ(scene, -1);
  EXPECT_TRUE(kit.logLines().empty());
  // The face name is spelt as bytes so that the comparison does not depend on the encoding of this
  // source file.
  const char* face = "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e";
  // The old images are released first: this kit keeps them across a mode change.
  EXPECT_THAT(kit.callsStartingWith({"KitDelete"}),
              ElementsAre("KitDeleteImage(" + oldScene + ")", "KitDeleteImage(" + oldCommon + ")",
                          "KitDeleteImage(40)", "KitDeleteImage(41)"));
  // The order is part of the check: the draw target is set before any loading, scene slots come
  // before persistent ones, and the fonts are made between the two groups of screens.
  EXPECT_THAT(kit.callsStartingWith({"KitSetDrawTarget", "KitLoad", "KitMake", "KitCreate"}),
              ElementsAre("KitSetDrawTarget(-2)", "KitLoadImage(\"scene.bmp\", 0)",
                                   "KitLoadImage(\"common.bmp\", 0)", "KitMakeScreenImage(640, 480, 0)",
                                   "KitMakeScreenImage(640, 480, 0)", "KitMakeScreenImage(640, 480, 0)",
                                   "KitCreateFont(\"" + std::string(face) + "\", 18, 6, 3, -1, -1, 0)",
                                   "KitCreateFont(\"" + std::string(face) + "\", 18, 6, 2, -1, -1, 0)",
                                   "KitCreateFont(\"" + std::string(face) + "\", 14, 4, 2, -1, -1, 0)",
                                   "KitCreateFont(\"" + std::string(face) + "\", 14, 4, 3, -1, -1, 0)",
                                   "KitMakeScreenImage(640, 480, 0)", "KitMakeScreenImage(288, 1440, 0)"));
}

// (Player kind 1's sheet follows the final boss's form: the boss view's
// writer is the world's, so that case plays in the boss state's tests.)
TEST_F(GraphicTest, ThePlayerSheetVariantFollowsTheWeapon) {
  // Weapons beyond the ends are pulled to the nearest sheet: 11 gives 9 and -1 gives 0, while 4
  // stays 4.
  State().player.currentWeapon = 11;
  EXPECT_EQ(Draw::PlayerSheetVariant(), 9);
  State().player.currentWeapon = -1;
  EXPECT_EQ(Draw::PlayerSheetVariant(), 0);
  State().player.currentWeapon = 4;
  EXPECT_EQ(Draw::PlayerSheetVariant(), 4);
  // The weapon is still 4 here, so the 0 shows that this kind ignores it.
  State().player.kind = PlayerKind::Second;
  EXPECT_EQ(Draw::PlayerSheetVariant(), 0) << "no final boss: kind 1's own sheet";
}

}  // namespace
}  // namespace YMB
