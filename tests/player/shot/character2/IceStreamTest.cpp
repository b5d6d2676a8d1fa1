// Character 2's weapon 0: the ice stream, its shards and the single shard of
// an empty weapon.
#include <gtest/gtest.h>

#include "Character2Fixture.h"

namespace YMB::Testing {
namespace {

// The shot button is held from the start because the stream sends shards only while it is down.
// Tests about a released button override this.
class Character2IceStreamTest : public Character2Fixture {
 protected:
  Character2IceStreamTest() { press(Input::kShot, Input::KEY_HOLD); }
  double energy() const { return State().player.weaponRecords[0].energy; }
};

TEST_F(Character2IceStreamTest, TheControllerIsAnInvisibleUniqueTaskInFrontOfThePlayer) {
  auto stream = fire(0);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->c_priority, Const::PRIORITY_UNIQUE_TALMERN_QUINSEL_PARENT);
  EXPECT_EQ(stream->c_status, 1);
  EXPECT_TRUE(stream->c_NotDeleteF);
  EXPECT_TRUE(stream->c_ScrollDrawF);
  // A second press waits while the first stream lives.
  auto second = fire(0);
  ASSERT_NE(second, nullptr);
  // Status 0 against the first stream's 1 shows that the second controller was made but has not
  // started.
  EXPECT_EQ(second->c_status, 0);
}

TEST_F(Character2IceStreamTest, ShardsFlyAtEighteenWithAttackNineteenAndAtMostFiveLive) {
  auto stream = fire(0);
  run(40);
  const auto shards = shotsOf(20);
  ASSERT_FALSE(shards.empty());
  // A shard is due every sixth frame, so by now about seven sending frames have passed (1, 7, ...
  // 37), more than may live at once.
  EXPECT_LE(shards.size(), 5u);
  for (const auto& shard : shards) {
    EXPECT_EQ(shard->c_attack, 19);
    EXPECT_EQ(shard->c_vx, 18.0);
    EXPECT_EQ(shard->sprite.sizeX, 64);
    EXPECT_EQ(shard->c_priority, Const::PRIORITY_UNIQUE_TALMERN_QUINSEL_CHILD);
  }
  const int x = shards.front()->sprite.x;
  frame();
  EXPECT_EQ(shards.front()->sprite.x, x + 18);
}

TEST_F(Character2IceStreamTest, FourShardsCostAThirdAndAnEmptyWeaponEndsTheStreamTheNextFrame) {
  // Enough for one payment of 0.333333 but not two: the first leaves 0.066667, and the second
  // would go below zero.
  State().player.weaponRecords[0].energy = 0.4;
  auto stream = fire(0);
  int frames = 0;
  while (energy() == 0.4 && frames++ < 100) frame();
  EXPECT_NEAR(energy(), 0.066667, 1e-6);
  // Shards go out on frames 1, 7, 13, ...: the fourth on frame 19.
  EXPECT_EQ(stream->c_count, 20);
  while (energy() > 0.0 && frames++ < 200) frame();
  EXPECT_EQ(energy(), 0.0);  // clamped, not 0.066667 - 0.333333
  // The second group of four ends with the eighth shard, on frame 1 + 7 * 6 = 43, and the count
  // has then moved on to 44.
  EXPECT_EQ(stream->c_count, 44);
  EXPECT_FALSE(stream->isDead());
  frame();
  EXPECT_TRUE(stream->isDead());
}

TEST_F(Character2IceStreamTest, AWeaponChangeEndsTheStreamOnTheNextFrame) {
  auto stream = fire(0);
  run(3);
  State().player.currentWeapon = 1;
  // Changing the weapon kills nothing by itself; the stream notices it in its own next update.
  EXPECT_FALSE(stream->isDead());
  frame();
  EXPECT_TRUE(stream->isDead());
}

TEST_F(Character2IceStreamTest, ReleasedShotParksTheStreamAndSendsNothing) {
  auto stream = fire(0);
  // Released after firing, so the controller already exists and has to park. Running on, it would
  // have sent shards on frames 1, 7, 13 and 19.
  press(Input::kShot, Input::KEY_FREE);
  run(20);
  EXPECT_TRUE(shotsOf(20).empty());
  EXPECT_EQ(stream->c_count, 7);  // held at 6, then counted
  EXPECT_FALSE(stream->isDead());
}

TEST_F(Character2IceStreamTest, AnEmptyWeaponThrowsExactlyOneSlowShardAndNoStream) {
  State().player.weaponRecords[0].energy = 0.0;
  auto stream = fire(0);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->sprite.notDraw, 0);
  frame();
  EXPECT_TRUE(stream->isDead());
  // Long enough for a second shard to show up if the throw repeated, while the first, at 12 pixels
  // a frame, is still inside the 640-pixel room.
  run(10);
  EXPECT_TRUE(shotsOf(20).empty());
  const auto single = shotsOf(30);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single.front()->c_vx, 12.0);
  EXPECT_EQ(single.front()->c_attack, 19);
}

TEST_F(Character2IceStreamTest, AnEmptyWeaponWithShotReleasedThrowsNothing) {
  State().player.weaponRecords[0].energy = 0.0;
  press(Input::kShot, Input::KEY_FREE);
  fire(0);
  run(3);
  EXPECT_TRUE(shotsOf(30).empty());
  // Kind 0 is checked too, so neither a live controller nor a normal shot may remain.
  EXPECT_TRUE(shotsOf(0).empty());
}

}  // namespace
}  // namespace YMB::Testing
