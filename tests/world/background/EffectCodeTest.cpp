/*
 * Drives single background commands through ApplyCommand and checks what each effect code does to
 * the world: enemies and particles made, gimmick flags, layer offsets and pictures loaded. Many
 * effects keep one value for the room in view and another for the room being entered; a
 * direction-zero pass usually writes the first, a transition pass the second. On the long layer a
 * code without an entry of its own resets the room, so tests plant flags beforehand and see which
 * survive.
 */
#include <gtest/gtest.h>

#include <climits>

#include "world/background/StageGimmickFixture.h"
#include "world/background/Background.h"

namespace YMB::Testing {
namespace {

using Background::Layer;

class EffectCodeTest : public StageGimmickFixture {
 protected:
  void SetUp() override { view(20, 16); }
  void apply(int value, int direction, Layer layer = Layer::Long) {
    Background::ApplyCommand(world, value, direction, layer, false);
  }
  // Codes up to 999 leave the mode and rate digits zero: command(1, 340) is -1340, which decodes
  // to effect code 1 and graphic 340.
  static int command(int code, int graphic = 0) { return -(code * 1000 + graphic); }
  // view(20, 16) makes this -640 and scrollY -512, so subtracting them moves a position on the
  // screen to one on the map: 157 becomes 797.
  int scrollX() const { return static_cast<int>(State().stage.drawValues.scrollX); }
  int scrollY() const { return State().stage.drawValues.scrollY; }
};

TEST_F(EffectCodeTest, CandlesOfCodeOneComeOncePerRoomAndOnlyForGraphic340) {
  apply(command(1, 339), 0);
  EXPECT_TRUE(enemies().empty());
  gimmicks().fixedSets.candles = false;
  apply(command(1, 340), 0);
  apply(command(1, 340), 0);
  const std::vector<Made> expected{{5070, 157 - scrollX(), 104 - scrollY(), -1},
                                   {5070, 477 - scrollX(), 104 - scrollY(), -1}};
  EXPECT_EQ(enemies(), expected);
}

TEST_F(EffectCodeTest, PositionsFarOutsideTheIntRangeAreClampedNotWrapped) {
  State().stage.drawValues.scrollX = -2147483648.0;
  // Written as a subtraction because 2147483648 does not fit an int, so the plain literal would
  // have a wider type.
  State().stage.drawValues.scrollY = -2147483647 - 1;
  apply(command(1, 340), 0);
  const std::vector<Made> made = enemies();
  ASSERT_EQ(made.size(), 2u);
  // 157 + 2147483648 lies past INT_MAX. The limit is written out because 157 - scrollX() would
  // itself overflow in the test.
  EXPECT_EQ(made[0].x, INT_MAX);
  EXPECT_EQ(made[0].y, INT_MAX);
}

TEST_F(EffectCodeTest, Code610PlacesFiveTorchesOnRow232) {
  apply(command(610), 0);
  const std::vector<Made> made = enemies();
  ASSERT_EQ(made.size(), 5u);
  for (const Made& enemy : made) {
    EXPECT_EQ(enemy.kind, 5080);
    EXPECT_EQ(enemy.y, 232 - scrollY());
  }
  EXPECT_EQ(made.front().x, 762 - scrollX());
}

TEST_F(EffectCodeTest, Code96MovesItsSetTowardTheRoomBeingEntered) {
  State().stage.gameMode = GameMode::TransitionLeft;
  apply(command(96), Background::kLeft);
  const std::vector<Made> made = enemies();
  ASSERT_EQ(made.size(), 14u);
  EXPECT_EQ(made.front().kind, 6310);
  // The left neighbour starts 640 pixels before the room in view, so 38 + 640 - 640 puts the first
  // enemy at 38.
  EXPECT_EQ(made.front().x, 38 - scrollX() - 640);
  EXPECT_EQ(made.front().y, 25 - scrollY());
  EXPECT_TRUE(gimmicks().fixedSets.secondSet);
}

// Fog comes on at once, even in a transition pass, but goes off only in a direction-zero pass;
// fogNext follows the command of the room being entered.
TEST_F(EffectCodeTest, FogCodesSwitchTheFlagAndItsTwin) {
  std::int32_t& fog = world.stageData().drawFields.fog;
  apply(command(600), Background::kRight);
  EXPECT_EQ(fog, 1);
  EXPECT_TRUE(gimmicks().layers.fogNext);
  apply(command(602), Background::kRight);
  EXPECT_EQ(fog, 1) << "a transition pass keeps the fog of the room in view";
  EXPECT_FALSE(gimmicks().layers.fogNext);
  apply(command(601), 0);
  EXPECT_EQ(fog, 1);
  apply(command(602), 0);
  EXPECT_EQ(fog, 0);
}

TEST_F(EffectCodeTest, AFogRoomLoadsTheFogPictureItsChipSetDidNotPreload) {
  const auto loads = [&] { return kit.callsStartingWith({"KitLoadImage(\"data/common/graphic/effect/fog.bmp\""}).size(); };
  apply(command(602), 0);
  EXPECT_EQ(loads(), 0u);
  apply(command(600), 0);
  EXPECT_EQ(loads(), 1u);
  EXPECT_NE(world.stagePictures().fog, -1);
  // The handle loaded for the first fog room serves the next one too, so the count stays at 1.
  apply(command(601), Background::kRight);
  EXPECT_EQ(loads(), 1u);
}

TEST_F(EffectCodeTest, Codes660And850DoNothingAndAnUnlistedCodeResetsTheRoom) {
  StageGimmicks& g = gimmicks();
  g.fire.burning = {true, true};
  g.layers.longShifted = {true, true};
  g.fixedSets.candles = true;
  g.sparks.level = 2;
  layers().longOffset = {true, 16, 32};
  apply(command(660), 0);
  apply(command(850), 0);
  EXPECT_TRUE(g.fire.burning.here && g.fire.burning.next && g.fixedSets.candles);
  EXPECT_EQ(g.sparks.level, 2);

  // A transition pass keeps the room in view's flags.
  apply(command(661), Background::kRight);
  EXPECT_TRUE(g.fire.burning.here);
  EXPECT_FALSE(g.fire.burning.next);
  EXPECT_TRUE(layers().longOffset.inUse);
  apply(command(661), 0);
  EXPECT_FALSE(g.fire.burning.here);
  EXPECT_FALSE(g.layers.longShifted.here);
  EXPECT_FALSE(g.fixedSets.candles);
  EXPECT_EQ(g.sparks.level, 0);
  EXPECT_EQ(g.sky.value, -1);
  EXPECT_FALSE(layers().longOffset.inUse);
}

// A value of 0 is an empty cell, not a code: a transition pass copies here to next, and a
// direction-zero pass clears next but leaves here burning.
TEST_F(EffectCodeTest, AnEmptyCellCarriesTheFireIntoTheNextRoom) {
  gimmicks().fire.blaze.here = true;
  apply(0, Background::kDown);
  EXPECT_TRUE(gimmicks().fire.blaze.next);
  apply(0, 0);
  EXPECT_FALSE(gimmicks().fire.blaze.next);
  EXPECT_TRUE(gimmicks().fire.blaze.here);
}

TEST_F(EffectCodeTest, OnlyTheLongLayerResetsTheRoom) {
  gimmicks().fixedSets.candles = true;
  apply(command(661), 0, Layer::Middle);
  EXPECT_TRUE(gimmicks().fixedSets.candles);
}

TEST_F(EffectCodeTest, RainCodeRaisesItsMapEventsAndTheShiftCodesWriteHereOrNext) {
  apply(command(650), 0);
  EXPECT_TRUE(gimmicks().rain.on) << "event 150 starts the rain";
  EXPECT_TRUE(gimmicks().rain.here) << "event 101 marks it here";

  apply(command(802), Background::kUp);
  EXPECT_TRUE(layers().longOffset.inUse);
  EXPECT_EQ(layers().longOffset.entering, 128);
  EXPECT_TRUE(gimmicks().layers.longAnchored);
  EXPECT_EQ(gimmicks().layers.longAnchorX, -640);
  apply(command(803), 0);
  EXPECT_EQ(layers().longOffset.current, 256);
}

TEST_F(EffectCodeTest, ExclusivePairsClearTheirPartner) {
  apply(command(398), 0);
  apply(command(399), 0);
  EXPECT_TRUE(gimmicks().sky.code399.here);
  EXPECT_FALSE(gimmicks().sky.code398.here);
  apply(command(400), Background::kLeft);
  EXPECT_TRUE(gimmicks().scrolls.mirrorStill.next);
  apply(command(401), Background::kLeft);
  EXPECT_FALSE(gimmicks().scrolls.mirrorStill.next);
  EXPECT_TRUE(gimmicks().scrolls.mirrorMoving.next);
}

TEST_F(EffectCodeTest, SnowFieldFillsOnlyWhenEmptyOnADirectionZeroPass) {
  apply(command(201), 0);
  EXPECT_EQ(particles().size(), 110u);
  EXPECT_EQ(gimmicks().fields.snow, 1);
  apply(command(202), 0);
  EXPECT_EQ(particles().size(), 110u);
  EXPECT_EQ(gimmicks().fields.snow, 2);
  State().stage.gameMode = GameMode::TransitionRight;
  // The fill-only-when-empty rule does not hold for a transition pass: it adds 110 more to those
  // present, one room to the right, the last at 640 + 640 = 1280.
  apply(command(202), Background::kRight);
  const std::vector<Made> made = particles();
  ASSERT_EQ(made.size(), 220u);
  EXPECT_EQ(made.back().x, -scrollX() + 640);
  EXPECT_EQ(made.back().parameter, 203);
}

TEST_F(EffectCodeTest, EveryListedCodeRunsItsOwnEntryAndItsNeighboursTheRoomReset) {
  // Code 394 sets the sky value to 1; the room reset, which a code without an
  // entry of its own runs on the long layer, sets it back to -1. None of the
  // listed codes touches it.
  const auto skyAfter = [&](int code) {
    // Set afresh for each code, so a reset run by an earlier one cannot leak into the next result.
    apply(command(394, 1), 0);
    apply(command(code, 1), 0);
    return gimmicks().sky.value;
  };
  for (int code : {1, 96, 105, 140, 397, 502, 652, 660, 806, 852, 901, 940}) EXPECT_EQ(skyAfter(code), 1) << code;
  // command(0, 1) is -1, which is not an empty cell, so code 0 resets the room as well. 95, 106,
  // 141 and 661 sit right beside listed codes and would catch an entry that takes in one code too
  // many.
  for (int code : {0, 2, 95, 106, 141, 603, 661, 999}) EXPECT_EQ(skyAfter(code), -1) << code;
}

}  // namespace
}  // namespace YMB::Testing
