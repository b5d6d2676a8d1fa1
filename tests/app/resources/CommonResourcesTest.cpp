/*
 * Checks what changing the player kind does to the common pictures, sounds and tuning. The fixture
 * loads the system graphics, the player graphics and the sounds, then clears the recorded kit
 * calls, so a test starts with kind zero loaded and an empty call list. From there the tests
 * change kinds or look up pictures, and compare return values, the calls made since the last clear
 * and the files registered for a variable. The sound registries and voice group 1 are shared
 * state, so the fixture empties them both before and after a test.
 */
#include "app/state/GameState.h"
#include "app/resources/CommonResources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "../DrawingFixture.h"
#include "app/sound/SoundControl.h"
#include "app/sound/SoundEffect.h"
#include "app/sound/SoundVoice.h"

namespace YMB {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CommonResourcesTest : public Testing::DrawingFixture {
 protected:
  CommonResourcesTest() {
    // Emptied before loading, so a handle left by an earlier test cannot pass for one of this
    // test's.
    Sound::ClearSoundRegistries();
    std::ranges::fill(Sound::VoiceGroup(1), -1);
    State().graphics.playerSheetBuffer = -1;
    Start::LoadSystemGraphics();
    Start::LoadPlayerGraphics();
    Start::LoadSounds();
    // Drops the calls of the initial load. The counting helpers below therefore measure change
    // from the loaded state, not the number of handles in existence.
    kit.clearCalls();
  }
  ~CommonResourcesTest() override {
    Sound::ClearSoundRegistries();
    std::ranges::fill(Sound::VoiceGroup(1), -1);
  }

  // Handles made minus handles deleted since the last clear.
  int liveImages() const {
    // Goes negative when more was deleted than made since the last clear, which
    // KindChangesBalanceLoadsAndDeletes relies on.
    return kit.countOf("KitLoadImage") + kit.countOf("KitMakeScreenImage") - Deleted("KitDeleteImage");
  }
  int liveSounds() const { return kit.countOf("KitLoadSound") - Deleted("KitDeleteSound"); }
  // A delete of -1 is recorded like any other call but frees no handle, so it is taken off: five
  // deletes, two of them "(-1)", count as 3.
  int Deleted(const std::string& name) const {
    return kit.countOf(name) -
           static_cast<int>(std::ranges::count(kit.calls(), name + "(-1)"));
  }
  std::string lastSheetBuffer() const {
    const auto made = kit.callsStartingWith({"KitMakeScreenImage"});
    return made.empty() ? "" : made.back();
  }
  // Matches the address of the variable, not the handle in it, and returns the path of the first
  // slot found, or an empty string when no slot holds it.
  std::string registeredPath(const int* variable) const {
    for (int index = 0; index < GraphicRegistry::kSlotCount; ++index) {
      if (State().graphics.persistentRegistry.variableAt(index) == variable) return State().graphics.persistentRegistry.pathAt(index);
    }
    return "";
  }
};

// The fixture leaves kind zero set, so asking for it again returns -1 without a single kit call.
TEST_F(CommonResourcesTest, TheCurrentKindLoadsNothing) {
  EXPECT_EQ(Start::ChangePlayerKind(static_cast<PlayerKind>(0)), -1);
  EXPECT_THAT(calls(), IsEmpty());
}

TEST_F(CommonResourcesTest, AKindOutsideTheThreeIsRefusedAndLogged) {
  const std::size_t before = kit.logLines().size();
  EXPECT_EQ(Start::ChangePlayerKind(static_cast<PlayerKind>(3)), -1);
  // 3 and -1 lie just outside the valid 0 to 2; each adds one log line, hence before + 2.
  EXPECT_EQ(Start::ChangePlayerKind(static_cast<PlayerKind>(-1)), -1);
  EXPECT_EQ(ToInt(State().player.kind), 0);
  EXPECT_EQ(kit.logLines().size(), before + 2);
  EXPECT_THAT(kit.callsStartingWith({"KitLoad", "KitMake", "KitDelete"}), IsEmpty());
}

TEST_F(CommonResourcesTest, KindTwoEndsWithTheTallSheetBufferAndKindZeroWithTheShortOne) {
  EXPECT_EQ(Start::ChangePlayerKind(static_cast<PlayerKind>(1)), 1);
  EXPECT_EQ(Start::ChangePlayerKind(static_cast<PlayerKind>(2)), 2);
  // Both changes are still in the call list, but kind two came last, so its 1440-high buffer is
  // the last one made.
  EXPECT_EQ(lastSheetBuffer(), "KitMakeScreenImage(288, 1440, 0)");
  kit.clearCalls();
  EXPECT_EQ(Start::ChangePlayerKind(static_cast<PlayerKind>(0)), 0);
  EXPECT_EQ(lastSheetBuffer(), "KitMakeScreenImage(288, 672, 0)");
  EXPECT_EQ(registeredPath(Start::SystemPictureVariable("system/number.bmp")),
            "data/common/graphic/system/number.bmp");
  EXPECT_GE(kit.countOf("KitLoadImage"), 3);
  EXPECT_EQ(registeredPath(&State().graphics.gaugeSheet), "data/common/graphic/system/gauge.bmp");
}

TEST_F(CommonResourcesTest, KindOneKeepsItsOwnBarUntilTheKindChanges) {
  Start::ChangePlayerKind(static_cast<PlayerKind>(1));
  EXPECT_EQ(registeredPath(&State().graphics.seekBar), "data/common/graphic/system/bar_g.bmp");
  EXPECT_EQ(registeredPath(&State().graphics.gaugeSheet), "data/common/graphic/system/gauge_g.bmp");
  Start::ChangePlayerKind(static_cast<PlayerKind>(0));
  EXPECT_EQ(registeredPath(&State().graphics.seekBar), "data/common/graphic/system/bar.bmp");
}

TEST_F(CommonResourcesTest, KindChangesBalanceLoadsAndDeletes) {
  Start::ChangePlayerKind(static_cast<PlayerKind>(1));
  // What kind one holds beyond kind zero, as the counts start from the fixture's load.
  const int imagesOfKind1 = liveImages();
  const int soundsOfKind1 = liveSounds();
  EXPECT_GT(imagesOfKind1, 0);
  EXPECT_GT(soundsOfKind1, 26);
  // Counting restarts at kind one. Going 1, 2, 0, 1 ends where it began, so a handle leaked or
  // deleted once too often on the way leaves a sum other than zero.
  kit.clearCalls();
  Start::ChangePlayerKind(static_cast<PlayerKind>(2));
  Start::ChangePlayerKind(static_cast<PlayerKind>(0));
  Start::ChangePlayerKind(static_cast<PlayerKind>(1));
  EXPECT_EQ(liveImages(), 0);
  EXPECT_EQ(liveSounds(), 0);
  Start::ChangePlayerKind(static_cast<PlayerKind>(0));
  // Returning to kind zero gives back exactly what the first change added: 40 images gained would
  // read as -40 here.
  EXPECT_EQ(liveImages(), -imagesOfKind1);
  EXPECT_EQ(liveSounds(), -soundsOfKind1);
}

TEST_F(CommonResourcesTest, EverySystemPictureLoadsOnce) {
  const GraphicRegistry& registry = State().graphics.persistentRegistry;
  for (const char* name : {"system/item_lb.bmp", "system/item_weapon.bmp", "system/item_life.bmp"}) {
    const std::string path = std::string("data/common/graphic/") + name;
    // Counts the slots itself, since registeredPath stops at the first match and would not show a
    // second load.
    int slots = 0;
    for (int index = 0; index < GraphicRegistry::kSlotCount; ++index)
      slots += registry.variableAt(index) != nullptr && path == registry.pathAt(index) ? 1 : 0;
    EXPECT_EQ(slots, 1) << name;
  }
}

TEST_F(CommonResourcesTest, TheEnemyShotsWithoutAPictureOfTheirOwnHaveOneInTheCommonSet) {
  for (const char* name : {"shot/s004.bmp", "shot/s012w.bmp", "shot/s850.bmp"}) {
    const int* picture = Start::SystemPictureVariable(name);
    // Must stop the test on null: registeredPath(nullptr) would match the first empty slot.
    ASSERT_NE(picture, nullptr) << name;
    EXPECT_EQ(registeredPath(picture), std::string("data/common/graphic/") + name);
  }
}

TEST_F(CommonResourcesTest, EveryKindHasTheFullChargedShotPictureOfItsEdition) {
  const int* picture = Start::SystemPictureVariable("shot/yvorde_shot_p.bmp");
  ASSERT_NE(picture, nullptr);
  // The first 0 is already the current kind, so it checks the picture from the fixture's load; the
  // last 0 checks the way back from kind two.
  for (int kind : {0, 1, 2, 0}) {
    Start::ChangePlayerKind(static_cast<PlayerKind>(kind));
    EXPECT_NE(*picture, -1) << kind;
    EXPECT_EQ(registeredPath(picture), "data/graphic/shot/yvorde_shot_p.bmp") << kind;
  }
}

TEST_F(CommonResourcesTest, TheTuningFollowsTheKind) {
  Start::ChangePlayerKind(static_cast<PlayerKind>(1));
  EXPECT_EQ(State().player.tuning.slideFrames, 31);
  EXPECT_DOUBLE_EQ(State().player.tuning.waterGravity, 0.18);
  EXPECT_THAT(State().player.tuning.itemDropThresholds, ElementsAre(70, 30, 0, 0));
  Start::ChangePlayerKind(static_cast<PlayerKind>(2));
  EXPECT_EQ(State().player.tuning.slideFrames, 21);
  EXPECT_DOUBLE_EQ(State().player.tuning.waterGravity, 0.18);
  Start::ChangePlayerKind(static_cast<PlayerKind>(0));
  EXPECT_DOUBLE_EQ(State().player.tuning.waterGravity, 0.23);
}

TEST_F(CommonResourcesTest, KindZeroNeverKeepsAnotherKindsVoice) {
  Start::ChangePlayerKind(static_cast<PlayerKind>(2));
  // Kind two fills this voice, so the loop below shows that it was cleared and not merely never
  // loaded.
  EXPECT_NE(Sound::VoiceGroup(1)[43], -1);
  Start::ChangePlayerKind(static_cast<PlayerKind>(0));
  for (const int voice : Sound::VoiceGroup(1)) EXPECT_EQ(voice, -1);
}

}  // namespace
}  // namespace YMB
