/*
 * Checks when the life, weapon and boss gauges appear and how long their bars are. Each gauge
 * draws its frame first and then a bar that is 4 pixels high per point and grows upwards from y
 * 150, taking the matching lower part of the picture. The tests set up the shared game state,
 * draw, and compare the recorded calls.
 */
#include "app/draw/Gauges.h"
#include "app/state/GameState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../DrawingFixture.h"

namespace YMB {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GaugesTest : public Testing::DrawingFixture {
 protected:
  // Every sheet gets its own handle, so the expected calls show which picture a gauge chose.
  GaugesTest() {
    State().graphics.gaugeSheet = 11;
    State().graphics.weaponGauge = 12;
    State().graphics.weaponGaugeMax = 13;
    State().graphics.bossGauge = 14;
    State().graphics.bossGaugeMax = 15;
  }
};

TEST_F(GaugesTest, FullLifeFillsFromThirtyEightToOneHundredFifty) {
  // 28 points make a bar of 112, which starts at 150 - 112 = 38 and is read from source row 113 -
  // 112 = 1.
  State().player.record.life = 28;
  Draw::LifeGauge();
  EXPECT_THAT(calls(), ElementsAre("KitDrawImagePart(40, 24, 0, 0, 44, 144, 11, 1, 0)",
                                   "KitDrawImagePart(54, 38, 44, 1, 16, 112, 11, 1, 0)"));
  kit.clearCalls();
  State().player.record.life = 0;
  Draw::LifeGauge();
  // An empty gauge draws its frame alone, with no bar of height zero.
  EXPECT_THAT(calls(), ElementsAre("KitDrawImagePart(40, 24, 0, 0, 44, 144, 11, 1, 0)"));
}

TEST_F(GaugesTest, GaugesHideInStageZeroAndWhileReady) {
  State().stage.number = 0;
  Draw::LifeGauge();
  EXPECT_THAT(calls(), IsEmpty());
  State().stage.number = 3;
  State().stage.gameMode = GameMode::Ready;
  State().player.currentWeapon = 2;
  Draw::LifeGauge();
  Draw::WeaponGauge();
  EXPECT_THAT(calls(), IsEmpty());
  // This flag overrides the Ready mode, and both gauges then draw a frame and a bar, which makes
  // four calls.
  State().player.gaugeFlags.showWhileReady = 1;
  Draw::LifeGauge();
  Draw::WeaponGauge();
  EXPECT_EQ(calls().size(), 4u);
}

TEST_F(GaugesTest, TheWeaponGaugeUsesTheWeaponsCell) {
  State().player.currentWeapon = 7;  // cell (60, 180)
  State().player.weaponRecords[7].energy = 10.0;
  Draw::WeaponGauge();
  // d = trunc(40 - 113) = -73: source (104, 253) of 16 x 40 at (20, 110).
  EXPECT_THAT(calls(), ElementsAre("KitDrawImagePart(6, 24, 60, 180, 44, 180, 11, 1, 0)",
                                   "KitDrawImagePart(20, 110, 104, 253, 16, 40, 11, 1, 0)"));
}

TEST_F(GaugesTest, WeaponZeroHasNoGaugeExceptForPlayerKindTwo) {
  State().player.currentWeapon = 0;
  Draw::WeaponGauge();
  EXPECT_THAT(calls(), IsEmpty());
  State().player.kind = PlayerKind::Third;
  State().player.weaponRecords[0].energy = 28.0;
  Draw::WeaponGauge();
  EXPECT_THAT(calls(), ElementsAre("KitDrawImagePart(6, 24, 0, 0, 44, 180, 12, 1, 0)",
                                   "KitDrawImagePart(20, 38, 44, 1, 16, 112, 12, 1, 0)"));
  kit.clearCalls();
  // The extended flag changes only the sheet of the bar, from 12 to 13; the frame still comes from
  // 12.
  State().player.gaugeFlags.extended = 1;
  Draw::WeaponGauge();
  EXPECT_THAT(calls(), ElementsAre("KitDrawImagePart(6, 24, 0, 0, 44, 180, 12, 1, 0)",
                                   "KitDrawImagePart(20, 38, 44, 1, 16, 112, 13, 1, 0)"));
}

TEST_F(GaugesTest, AWeaponIndexOutsideTheTableIsNoWeapon) {
  // This kind has a gauge even for weapon 0, so an index wrongly turned into 0 would show up as a
  // call.
  State().player.kind = PlayerKind::Third;
  for (int weapon : {-1, 12, 1000}) {
    State().player.currentWeapon = weapon;
    Draw::WeaponGauge();
  }
  EXPECT_THAT(calls(), IsEmpty());
}

TEST_F(GaugesTest, TheBossGaugeFillsOnlyInItsBattleSteps) {
  State().enemy.currentBoss.life = 20;
  Draw::BossGauge(true);
  EXPECT_THAT(calls(), ElementsAre("KitDrawImagePart(580, 24, 0, 0, 44, 144, 14, 1, 0)"));

  kit.clearCalls();
  State().enemy.bossBattleStep = 40;
  // In step 40 the bar follows the fill count and not the boss's life of 20: 5 * 4 = 20 pixels,
  // starting at 150 - 20 = 130.
  State().enemy.bossFillCount = 5;
  Draw::BossGauge(true);
  EXPECT_THAT(calls(), ElementsAre("KitDrawImagePart(580, 24, 0, 0, 44, 144, 14, 1, 0)",
                                   "KitDrawImagePart(594, 130, 44, 93, 16, 20, 14, 1, 0)"));

  kit.clearCalls();
  State().enemy.bossBattleStep = 50;
  // With this flag the bar is read from column 60 instead of 44, and cruelLife sets its length: 20
  // * 4 = 80.
  State().enemy.currentBoss.cruelFlag = 1;
  State().enemy.currentBoss.cruelLife = 20;
  Draw::BossGauge(true);
  EXPECT_THAT(calls(), ElementsAre("KitDrawImagePart(580, 24, 0, 0, 44, 144, 14, 1, 0)",
                                   "KitDrawImagePart(594, 70, 60, 33, 16, 80, 14, 1, 0)"));

  kit.clearCalls();
  State().player.gaugeFlags.extended = 1;
  // Step 50 and the lives are still set from above, so the missing bar is due to the argument
  // alone. The frame is 2 * 144 = 288 high.
  Draw::BossGauge(false);  // no boss alive: an empty doubled gauge
  EXPECT_THAT(calls(), ElementsAre("KitDrawImagePart(580, 24, 0, 0, 44, 288, 15, 1, 0)"));
}

}  // namespace
}  // namespace YMB
