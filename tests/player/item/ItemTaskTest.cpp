/*
 * Steps item tasks through the test world and checks where they are placed, how they fall, when
 * they vanish and what the player gains by touching them. A test creates an item either from a map
 * value with a cell number or as a drop without one, and creation already runs the item's first
 * update. It then moves the shared player record onto the item, advances the world and reads the
 * result from the item's fields and the global state. The order matters: the player is set against
 * the item's placed hit box, so the item must exist first, and the contact counts only at the next
 * update.
 */
#include "player/item/ItemTask.h"

#include <gtest/gtest.h>

#include "../shot/ShotFixture.h"
#include "app/sound/SoundVoice.h"
#include "app/stagedraw/MapEffect.h"
#include "app/state/GameState.h"
#include "world/StageData.h"

namespace YMB {
namespace {

class ItemTaskTest : public Testing::ShotFixture {
 protected:
  void SetUp() override {
    for (int column = 0; column < kColumns; ++column) setCell(column, 10, 1);  // floor at y 320
    auto& player = State().player.record;
    player.x = 500;  // away from the items unless a test moves it
    player.y = 0;
    player.life = 28;
  }
  // The cell number packs column and row as column + row * 10000, so column 5, row 8 gives 80005.
  // The restart test asks the world about that same number, so both must use one formula.
  ItemTask* mapItem(int value, int column, int row) {
    return static_cast<ItemTask*>(world.createItem(value, {column * 32, row * 32}, column + row * 10000, false, {}));
  }
  // The -1 stands where a map item has its cell number, which ties the item to no cell.
  ItemTask* droppedItem(int id, int x, int y) {
    return static_cast<ItemTask*>(world.createItem(id, {x, y}, -1, false, {}));
  }
  // The player's hit box (34..62, 50..95 by default) over the item's.
  void touch(const ItemTask& item) {
    // Lays the top left corner of the player's box on the item's: player.x + 34 becomes hitLeft()
    // and player.y + 50 becomes hitTop().
    auto& player = State().player.record;
    player.x = item.hitLeft() - 34;
    player.y = item.hitTop() - 50;
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) world.updateTasks();
  }
};

TEST_F(ItemTaskTest, MapValuesArePlacedByTheirLastDigit) {
  struct Case {
    int value, id, x;
  };
  // Column 2 begins at x 64. A last digit of 5 is dropped from the id and changes the offset: 125
  // becomes 120 at 64, while plain 120 lies 16 further right at 80; 175 becomes 170 at 48, 16 to
  // the left.
  for (const Case& c : {Case{125, 120, 64}, Case{120, 120, 80}, Case{175, 170, 48}, Case{140, 140, 64},
                        Case{160, 160, 64}}) {
    ItemTask* item = mapItem(c.value, 2, 3);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->c_num, c.id) << c.value;
    EXPECT_EQ(item->sprite.x, c.x) << c.value;
    item->kill(world);
  }
}

TEST_F(ItemTaskTest, UnknownAndRemovedIdsGoAtTheirFirstUpdate) {
  for (int value : {100, 110, 150, 7, 186, 1000000}) {
    ItemTask* item = mapItem(value, 2, 3);
    EXPECT_TRUE(item->isDead()) << value;
  }
  // Value 120 makes a live item for the fixture's own character in the test above; for the second
  // character it ends at once.
  State().player.kind = PlayerKind::Second;
  EXPECT_TRUE(mapItem(120, 4, 3)->isDead());
  EXPECT_TRUE(mapItem(130, 5, 3)->isDead());
}

TEST_F(ItemTaskTest, ADroppedExtraLifeBlinksThenGoes) {
  ItemTask* item = droppedItem(140, 200, 300);
  // Its first update placed it by its bottom centre, hopped and made one step.
  EXPECT_EQ(item->sprite.x, 200 - 32);
  // The hop gives -1.55 and the same update adds 0.65 downwards, which leaves -0.9.
  EXPECT_DOUBLE_EQ(item->c_vy, -1.55 + 0.65);
  EXPECT_EQ(item->c_count, 2);
  // The counter already reads 2, so 248 frames bring it to 250. The next update works on 250 and
  // still draws the item.
  frames(248);
  ASSERT_EQ(item->c_count, 250);
  EXPECT_EQ(item->sprite.notDraw, 0);
  frames(1);
  EXPECT_EQ(item->sprite.notDraw, 0);
  frames(1);  // the update at count 251: blinking starts
  EXPECT_EQ(item->sprite.notDraw, 1);
  // The counter now reads 252, so these 99 updates work on 252 to 350, the last values the item
  // survives.
  frames(99);
  EXPECT_FALSE(item->isDead());
  frames(1);  // the update at count 351
  EXPECT_TRUE(item->isDead());
}

TEST_F(ItemTaskTest, ADroppedItemLeavingTheScreenIsGone) {
  ItemTask* item = droppedItem(140, 200, 300);
  // Only the scroll changes, so it is the item's place relative to the view that ends it.
  State().stage.drawValues.scrollX = -1000;
  frames(1);
  EXPECT_TRUE(item->isDead());
}

TEST_F(ItemTaskTest, ExtraLivesStopAtNine) {
  State().player.lives = 9;
  ItemTask* item = mapItem(140, 5, 8);
  frames(3);
  touch(*item);
  frames(1);
  EXPECT_EQ(State().player.lives, 9);
  EXPECT_EQ(item->c_life, 0);
  EXPECT_FALSE(item->isDead());  // a map item stays, inert
}

// The coins taken are the count the score panel shows; the hundredth gives
// a life instead of its sound and starts the count again.
TEST_F(ItemTaskTest, CoinsCountOnTheScorePanelAndTheHundredthGivesALife) {
  State().player.lives = 2;
  const auto takeCoin = [&] {
    ItemTask* coin = mapItem(160, 5, 8);
    touch(*coin);
    frames(1);
    EXPECT_EQ(coin->c_life, 0) << "taken";
  };
  for (int i = 0; i < 47; ++i) takeCoin();
  EXPECT_EQ(State().player.lives, 2);
  // No rule shows the panel: raised here to read the count it draws.
  world.stageData().drawFields.scoreDisplay = 1;
  kit.clearCalls();
  Draw::MapEffect(world, Draw::MapEffectLayer::Short, 0, 0, 0, 0);
  // Digit d is the cell 12 d pixels across the panel's digit row.
  EXPECT_EQ(kit.callsStartingWith({"KitDrawImagePart(296, 55, 48, 46,"}).size(), 1u) << "tens: 4";
  // For 47 coins the source x is 4 * 12 = 48 and 7 * 12 = 84, drawn side by side at 296 and 308.
  EXPECT_EQ(kit.callsStartingWith({"KitDrawImagePart(308, 55, 84, 46,"}).size(), 1u) << "units: 7";

  for (int i = 47; i < 99; ++i) takeCoin();
  EXPECT_EQ(State().player.lives, 2);
  EXPECT_EQ(world.stageData().drawFields.coins, 99);
  takeCoin();
  EXPECT_EQ(world.stageData().drawFields.coins, 0);
  EXPECT_EQ(State().player.lives, 3);
}

TEST_F(ItemTaskTest, ARefillAtTwentySevenGivesOnePointAndEnds) {
  State().player.currentWeapon = 3;
  // One point below 28, so a refill that did not stop there would show as more than one wait.
  State().player.weaponRecords[3].energy = 27.0;
  ItemTask* refill = mapItem(130, 5, 8);
  frames(2);
  touch(*refill);
  kit.clearCalls();
  frames(1);
  EXPECT_EQ(State().stage.drawValues.stopWord, 1);
  frames(3);
  EXPECT_EQ(State().player.weaponRecords[3].energy, 28.0);
  EXPECT_EQ(kit.countOf("KitWaitMs"), 1) << "each point given holds the game a moment: one point";
  EXPECT_EQ(State().stage.drawValues.stopWord, 0);
  EXPECT_EQ(refill->c_life, 0);
}

TEST_F(ItemTaskTest, TheNewWeaponIsTakenStandingOnlyAndWarpsThePlayerOutWithIt) {
  // This has to be a view of the shared voice handles: the value 828 written here is what the
  // played sound is recognised by.
  auto voices = Sound::VoiceGroup(1);
  ASSERT_GT(voices.size(), 28u);
  voices[27] = 827;
  voices[28] = 828;
  auto& player = State().player.record;
  State().player.weaponRecords[11].owned = 0;
  ItemTask* item = mapItem(30, 5, 8);
  frames(2);
  touch(*item);
  // Jump flag and move state contradict each other in both halves of the check, so the result can
  // follow only one of them.
  player.inJumpF = true;
  player.moveState = Player::MoveState::Ground;
  frames(1);
  EXPECT_EQ(item->c_status, 1) << "not taken in a jump";
  player.inJumpF = false;
  player.moveState = Player::MoveState::Airborne;  // only the jump flag counts
  kit.clearCalls();
  // A fixed random answer makes the choice between the two voices repeatable.
  kit.setAnswer("KitRandom", 1);
  frames(1);  // taken, and the sequence's first frame
  kit.clearAnswer("KitRandom");
  ASSERT_EQ(item->c_status, 2);
  EXPECT_TRUE(player.bossEntryF);
  EXPECT_EQ(player.moveState, Player::MoveState::Ground);
  EXPECT_EQ(kit.callsStartingWith({"KitPlaySound(828"}).size(), 1u) << "the second item voice";

  struct Step {
    int frame;
    int modeCount2;
  };
  int frame = 1;
  const double startY = player.y;
  for (const Step& step : {Step{309, 0}, Step{310, 8}, Step{313, 8}, Step{314, 4}, Step{318, 1}, Step{399, 1}}) {
    // Here frame is the number of the next update to run, so this runs up to and including
    // step.frame: first 1 to 309, then 310 alone.
    frames(step.frame - frame + 1);
    frame = step.frame + 1;
    EXPECT_EQ(player.modeCount2, step.modeCount2) << step.frame;
  }
  // The rise covers frames 319 to 399, both included: 81 updates of 16 pixels, 1296 in all.
  EXPECT_EQ(player.y, startY - 16 * (399 - 319 + 1));
  EXPECT_TRUE(player.bossEntryF);
  EXPECT_NE(State().stage.loadState, StageLoadState::LeaveRequested);
  // The ending takes two updates: 400 frees the player and asks to leave the stage, 401 grants the
  // weapon and asks for the restart.
  frames(1);  // frame 400
  EXPECT_FALSE(player.bossEntryF);
  EXPECT_EQ(State().stage.loadState, StageLoadState::LeaveRequested);
  EXPECT_FALSE(world.requests().stageRestart);
  frames(1);  // frame 401
  EXPECT_EQ(State().player.weaponRecords[11].owned, 1);
  EXPECT_TRUE(world.requests().stageRestart);
  EXPECT_EQ(player.modeCount2, 0);
  EXPECT_EQ(item->c_life, 0);
}

TEST_F(ItemTaskTest, ATakenMapItemStaysTakenAfterARestartADroppedOneGoes) {
  ItemTask* taken = mapItem(170, 5, 8);
  ItemTask* dropped = droppedItem(170, 300, 300);
  touch(*taken);
  frames(1);
  EXPECT_EQ(taken->c_life, 0);
  EXPECT_FALSE(taken->isRemovedOnRestart());
  EXPECT_TRUE(dropped->isRemovedOnRestart());
  // The cell stays marked while the inert item lives: the map does not spawn it again.
  EXPECT_FALSE(world.markItemSlotSpawned(5 + 8 * 10000));
}

TEST_F(ItemTaskTest, ItemsFallToTheFloorAndCoinsFloat) {
  ItemTask* points = mapItem(170, 5, 2);
  ItemTask* coin = mapItem(160, 7, 2);
  frames(60);
  // Both started at y 64. The fallen item's lower edge, sprite.y + c_hit_d, rests on the floor's
  // top, while the coin is only a pixel away from its start.
  EXPECT_EQ(points->sprite.y + points->c_hit_d, 320);
  EXPECT_EQ(coin->sprite.y, 65);
}

TEST_F(ItemTaskTest, ACheckpointOnScreenSetsTheRestartPoint) {
  State().stage.drawValues.scrollX = -10.7;
  ItemTask* checkpoint = mapItem(193, 5, 5);
  // No touch is needed: the update run by creation finds the checkpoint in view and uses it up.
  EXPECT_EQ(checkpoint->c_life, 0);
  EXPECT_EQ(world.stageData().entryLandingRow, 3);
  // The scroll of -10.7 is cut towards zero to -10, not rounded down to -11.
  EXPECT_EQ(world.stageData().header.startX, -10);
  EXPECT_EQ(world.stageData().header.startY, 16);
}

}  // namespace
}  // namespace YMB
