// The weapon get: the weapon owned, the demonstration's shots, the typed
// name, the second pass after stages 5 and 9, and the stages without a
// weapon.
#include <gtest/gtest.h>

#include <set>

#include "SceneDriver.h"
#include "scene/GetScene.h"

namespace YMB {
namespace {

using Fired = GetScene::Impl::Fired;

class GetSceneTest : public Testing::SceneDriver {
 protected:
  GetSceneTest() {
    for (auto& weapon : player().weaponRecords) weapon.owned = 0;
    player().weaponRecords[0].owned = 1;
  }
  GetScene::Impl& get() { return topAs<GetScene::Impl>(); }
  bool owned(int weapon) { return player().weaponRecords[static_cast<std::size_t>(weapon)].owned != 0; }
  int ownedCount() {
    int count = 0;
    for (const auto& weapon : player().weaponRecords) count += weapon.owned;
    return count;
  }
};

// The third character's weapons 3, 5, 9 and 10 are shot kinds of its own;
// the others fire the weapon's number (kinds 13, 15, 19 and 110 are no
// shots of theirs).
TEST_F(GetSceneTest, ShotKindsFollowTheWeaponAndTheCharacter) {
  const struct {
    PlayerKind character;
    int weapon, kind;
  } cases[] = {
      {PlayerKind::Third, 1, 1},  {PlayerKind::Third, 3, 13},  {PlayerKind::Third, 4, 4},
      {PlayerKind::Third, 5, 15}, {PlayerKind::Third, 9, 19},  {PlayerKind::Third, 10, 110},
      {PlayerKind::Third, 8, 8},  {PlayerKind::First, 1, 1},   {PlayerKind::First, 3, 3},
      {PlayerKind::First, 5, 5},  {PlayerKind::First, 9, 9},   {PlayerKind::First, 10, 10},
      {PlayerKind::First, 7, 7},  {PlayerKind::Second, 9, 9},  {PlayerKind::Second, 10, 10},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetScene::Impl::ShotKindOf(c.character, c.weapon), c.kind) << ToInt(c.character) << " " << c.weapon;
}

// After stage 9 the first character's second pass fires its special item,
// which puts its platform into the demonstration's world.
TEST_F(GetSceneTest, StageNineShowsTheFirstCharactersSpecialItem) {
  constexpr int kSpecialItemPriority = 16;
  State().stage.number = 9;
  player().kind = PlayerKind::First;
  start(SceneId::GetScene);
  std::vector<Fired> fired;
  bool itemSeen = false;
  for (int frame = 0; frame < 3000 && topId() == SceneId::GetScene; ++frame) {
    fired = get().fired;
    if (get().secondPass && get().world().firstTaskByPriority(kSpecialItemPriority) != nullptr) itemSeen = true;
    run(1);
  }
  EXPECT_EQ(topId(), SceneId::ClearScene);
  EXPECT_TRUE(owned(8));
  EXPECT_TRUE(owned(9));
  EXPECT_EQ(fired, (std::vector<Fired>{{150, 8}, {170, 9}}));
  EXPECT_TRUE(itemSeen);
}

TEST_F(GetSceneTest, StageFiveShowsTheAimedShotsThenTheSpecialItem) {
  State().stage.number = 5;
  player().kind = PlayerKind::First;
  start(SceneId::GetScene);
  EXPECT_TRUE(owned(4));
  std::vector<Fired> fired;
  bool secondPassSeen = false;
  for (int frame = 0; frame < 3000 && topId() == SceneId::GetScene; ++frame) {
    fired = get().fired;
    secondPassSeen = secondPassSeen || get().secondPass;
    run(1);
  }
  EXPECT_EQ(topId(), SceneId::ClearScene);
  EXPECT_TRUE(secondPassSeen);
  EXPECT_TRUE(owned(10));
  EXPECT_EQ(fired, (std::vector<Fired>{{160, 4}, {180, 4}, {200, 4}, {220, 4}, {240, 4}, {162, 10}}));
}

// The shots keep their demonstration rules while the world runs, in both
// passes, and the stage after the scene plays by the ordinary ones.
TEST_F(GetSceneTest, TheDemonstrationLastsUntilTheSceneIsLeft) {
  State().stage.number = 5;
  player().kind = PlayerKind::First;
  start(SceneId::GetScene);
  int framesOff = 0;
  std::set<bool> passesSeen;
  for (int frame = 0; frame < 3000 && topId() == SceneId::GetScene; ++frame) {
    run(1);
    if (topId() != SceneId::GetScene) break;
    // The counter has moved on past the frame just run.
    const int ran = get().counter - 1;
    if (ran <= 0 || ran > 250) continue;
    passesSeen.insert(get().secondPass);
    if (!player().record.weaponDemoF) ++framesOff;
  }
  EXPECT_EQ(topId(), SceneId::ClearScene);
  EXPECT_EQ(passesSeen, (std::set<bool>{false, true}));
  EXPECT_EQ(framesOff, 0);
  EXPECT_FALSE(player().record.weaponDemoF);
}

TEST_F(GetSceneTest, TheNameIsTypedWithTheSecondWordInItsColumn) {
  State().stage.number = 2;
  player().kind = PlayerKind::First;
  start(SceneId::GetScene);
  bool skipped = true;
  int lastShown = 0;
  for (int frame = 0; frame < 1100 && topId() == SceneId::GetScene; ++frame) {
    run(1);
    if (topId() != SceneId::GetScene) break;
    lastShown = get().shownLength;
    if (lastShown > 8 && lastShown < 20) skipped = false;
  }
  EXPECT_TRUE(skipped);
  EXPECT_EQ(lastShown, 27);  // "TALMERN             QUINSEL"
  EXPECT_EQ(topId(), SceneId::ClearScene);
}

TEST_F(GetSceneTest, TheSecondCharacterGetsItsWeaponsWithoutADemonstration) {
  State().stage.number = 5;
  player().kind = PlayerKind::Second;
  start(SceneId::GetScene);
  EXPECT_EQ(runUntilChange(3), 1);
  EXPECT_EQ(topId(), SceneId::ClearScene);
  EXPECT_TRUE(owned(4));
  EXPECT_TRUE(owned(10));
}

TEST_F(GetSceneTest, StagesWithoutAWeaponGoStraightToTheClearScreen) {
  for (int stage : {1, 12, 0, -4}) {
    State().stage.number = stage;
    player().kind = PlayerKind::First;
    start(SceneId::GetScene);
    EXPECT_EQ(runUntilChange(3), 1) << stage;
    EXPECT_EQ(topId(), SceneId::ClearScene) << stage;
    EXPECT_EQ(ownedCount(), 1) << stage;
    master.popAll();
  }
}

}  // namespace
}  // namespace YMB
