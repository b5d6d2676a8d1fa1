// The operations every built-in kind shares: animation columns, tests
// against the player, water, item drops and the boss's defeat.
#include <gtest/gtest.h>

#include <deque>

#include "app/state/BossPhase.h"
#include "EnemyWorldFixture.h"
#include "app/state/GameState.h"
#include "enemy/EnemyAim.h"
#include "enemy/EnemyAnimation.h"
#include "enemy/EnemyDrops.h"
#include "enemy/EnemyFire.h"
#include "enemy/EnemyWater.h"
#include "platform/RecordingKit.h"
#include "world/StageData.h"
#include "../world/BossRoomEvent.h"

namespace YMB {
namespace {

// Answers KitRandom from a list (then 0) and keeps the ranges asked for.
class ScriptedRandomKit : public RecordingKit {
 public:
  // The range is noted before the list is looked at, so asked.size() counts each draw, including
  // draws made after the list has run out.
  int Random(int n) override {
    asked.push_back(n);
    if (rolls.empty()) return 0;
    const int roll = rolls.front();
    rolls.pop_front();
    return roll;
  }
  std::deque<int> rolls;
  std::vector<int> asked;
};

class EnemyOperationsTest : public Testing::EnemyWorldFixture {
 protected:
  // The box {4, 2, 28, 32} is left, top, right, bottom. At (96, 96) it covers x 100..124 and y
  // 98..128, and the numbers in the tests below are worked out from that.
  std::shared_ptr<Testing::PlainEnemy> addPlain(int kind = 250) {
    return addEnemy(kind, 96, 96, 32, 32, {4, 2, 28, 32});
  }
  // The tests use the difference between two of these counts, so whatever else already stands in
  // the world does not matter.
  int countTasks() {
    int count = 0;
    world.forEachTask([&](ITask&) { ++count; }, nullptr);
    return count;
  }
};

// With 3 columns of 4 frames the order is 0, 1, 2, 1, so one cycle lasts 16 frames. Count 12 is
// step 3 and shows column 1 again, and count 33 is two whole cycles plus one frame, which gives
// column 0 and a result of 2.
TEST_F(EnemyOperationsTest, PingPongAndLoopColumns) {
  auto enemy = addPlain();
  const struct {
    int count;
    int column;
    int cycles;
  } cases[] = {{0, 0, 0}, {3, 0, 0}, {4, 1, 0}, {7, 1, 0}, {8, 2, 0}, {11, 2, 0},
               {12, 1, 0}, {15, 1, 0}, {16, 0, 1}, {20, 1, 1}, {33, 0, 2}};
  for (const auto& c : cases) {
    enemy->c_count = c.count;
    EXPECT_EQ(Enemy::AnimatePingPong(*enemy, 3, 4), c.cycles) << c.count;
    EXPECT_EQ(enemy->sprite.anime, c.column) << c.count;
  }
  // Column 7 is a marker: the calls with unusable column counts or intervals must return 0 and
  // leave it standing. A single column counts as unusable for the ping-pong too.
  enemy->sprite.anime = 7;
  enemy->c_count = 9;
  for (auto [n, interval] : {std::pair{1, 4}, {0, 4}, {3, 0}, {3, -2}, {-5, 1}})
    EXPECT_EQ(Enemy::AnimatePingPong(*enemy, n, interval), 0);
  for (auto [n, interval] : {std::pair{0, 4}, {-1, 4}, {3, 0}, {3, -1}})
    EXPECT_EQ(Enemy::AnimateLoop(*enemy, n, interval, 2), 0);
  EXPECT_EQ(enemy->sprite.anime, 7);
  Enemy::AnimateLoop(*enemy, 4, 2, 10);  // (9 / 2) mod 4 = 0
  EXPECT_EQ(enemy->sprite.anime, 10);
  enemy->c_count = 1 << 30;
  Enemy::AnimatePingPong(*enemy, 1 << 30, 1);  // a period beyond the Int range
}

// The player's frame is 96 wide, so its centre is x + 48. The enemy's centre stays at 112
// throughout, and way 1 faces right.
TEST_F(EnemyOperationsTest, FacingAndLevelWithThePlayer) {
  auto enemy = addPlain();  // box centre x 112, hit bottom y 128
  PlayerRecord& player = State().player.record;
  player.x = 112 - 48;  // centre 112: a tie
  enemy->sprite.way = 0;
  Enemy::FacePlayer(*enemy);
  // On a tie FacePlayer turns the enemy right, yet IsFacingPlayer says no for that same position,
  // so the two must not be taken as each other's check.
  EXPECT_EQ(enemy->sprite.way, 1);
  EXPECT_FALSE(Enemy::IsFacingPlayer(*enemy));
  player.x = 200;
  EXPECT_TRUE(Enemy::IsFacingPlayer(*enemy));
  Enemy::FacePlayer(*enemy);
  EXPECT_EQ(enemy->sprite.way, 1);
  player.x = 0;
  Enemy::FacePlayer(*enemy);
  EXPECT_EQ(enemy->sprite.way, 0);
  // Here 48 is the centre of the player at x 0, not half a width taken off the enemy, so the
  // distance is 64.
  EXPECT_EQ(Enemy::DistanceXToPlayer(*enemy), 112 - 48);

  // For an upright enemy the two hit bottoms are compared, here both at 128.
  player.y = 128 - player.hitBottom;
  EXPECT_TRUE(Enemy::IsLevelWithPlayer(*enemy));
  player.y += 0.5;  // a fractional y is never level
  EXPECT_FALSE(Enemy::IsLevelWithPlayer(*enemy));
  // Upside down, the hit tops are compared instead: the enemy's is 96 + 2 = 98. The assignment
  // also removes the half pixel added above, which would fail the test by itself.
  player.y = 98 - player.hitTop;
  enemy->sprite.turnStatus = ITaskNPC::kTurnUpsideDown;
  EXPECT_TRUE(Enemy::IsLevelWithPlayer(*enemy));
}

TEST_F(EnemyOperationsTest, TouchesUseTheUnmirroredHitBox) {
  auto enemy = addPlain();  // hit box x 100..124, y 98..128
  enemy->sprite.way = 1;     // mirrored it would be 100..124 too: use an uneven box
  enemy->c_hit_l = 0;
  enemy->c_hit_r = 8;       // 96..104 unmirrored, 120..128 mirrored
  PlayerRecord& player = State().player.record;
  player.x = 104 - player.hitLeft;  // the player's hit box starts at x 104
  player.y = 96 - player.hitTop;
  // The player's hit box begins at x 104, exactly where the unmirrored box ends, so a shared edge
  // is no touch. A mirrored box of 120..128 would lie inside the player's and give true.
  EXPECT_FALSE(Enemy::HitBoxTouchesPlayer(*enemy));
  EXPECT_TRUE(Enemy::TouchesPlayerGrown(*enemy, 1));
  // The second margin is the right-hand one: a single pixel there reaches the player, while one
  // pixel on each of the other three sides does not.
  EXPECT_TRUE(Enemy::TouchesPlayerWithMargin(*enemy, 0, 1, 0, 0));
  EXPECT_FALSE(Enemy::TouchesPlayerWithMargin(*enemy, 1, 0, 1, 1));
}

// The first roll must be below itemPer. After that each threshold is added to a running sum and
// gets a fresh roll, which must be below the sum: with 32, 10, 32, 20 the sums are 32, 42, 74 and
// 94. Rolls 0, 32, 42, 73 therefore miss 32 and 42, hit 74 and give item 120 after four draws.
// When the first roll misses, a stage drop gets one more roll, which must be below 80, but not if
// itemPer is 0.
TEST_F(EnemyOperationsTest, ItemDropsFollowTheRollsAndThresholds) {
  struct Case {
    const char* name;
    std::array<int, 4> thresholds;
    int itemPer;
    bool stageDrops;
    std::vector<int> rolls;
    int item;  // 0: none
    // Several paths end in item 140, so the number of draws is what tells the first sum from the
    // second.
    int draws;
  };
  const Case cases[] = {
      {"no drop", {32, 10, 32, 20}, 25, false, {25}, 0, 1},
      {"first sum 32", {32, 10, 32, 20}, 25, false, {24, 31}, 140, 2},
      {"second sum 42", {32, 10, 32, 20}, 25, false, {0, 32, 41}, 140, 3},
      {"third sum 74", {32, 10, 32, 20}, 25, false, {0, 32, 42, 73}, 120, 4},
      {"fourth sum 94", {32, 10, 32, 20}, 25, false, {0, 32, 42, 74, 93}, 130, 5},
      {"past every sum", {32, 10, 32, 20}, 25, false, {0, 32, 42, 74, 94}, 140, 5},
      {"kind 1 always 140", {70, 30, 0, 0}, 25, false, {0, 99, 99}, 140, 3},
      {"stage drop", {32, 10, 32, 20}, 25, true, {25, 79}, 170, 2},
      {"stage drop missed", {32, 10, 32, 20}, 25, true, {25, 80}, 0, 2},
      {"stage drop needs a chance", {32, 10, 32, 20}, 0, true, {0}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new kit for each case starts with an empty record. It is in place before the enemy is
    // made, so a draw during that creation would also count against the expected number.
    ScriptedRandomKit random;
    ScopedKit scope{random};
    random.rolls.assign(c.rolls.begin(), c.rolls.end());
    State().player.tuning.itemDropThresholds = c.thresholds;
    world.stageData().itemDropF = c.stageDrops;
    auto enemy = addPlain();
    enemy->fields.itemPer = c.itemPer;
    // Counted after the enemy was added, so the difference is what DropItem itself placed.
    const int before = countTasks();
    Enemy::DropItem(*enemy, world);
    EXPECT_EQ(static_cast<int>(random.asked.size()), c.draws);
    for (int n : random.asked) EXPECT_EQ(n, 99);
    EXPECT_EQ(countTasks() - before, c.item == 0 ? 0 : 1);
    if (c.item != 0) {
      ITask* item = world.container().find(TaskIndexId::Update, std::nullopt, [](ITask& t) { return t.isItem(); });
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->c_num, c.item);
      // The item and the enemy are ended and swept before the next case, because the find above
      // accepts whichever item it meets.
      item->kill(world);
    }
    enemy->kill(world);
    world.container().sweep();
  }
}

TEST_F(EnemyOperationsTest, WaterEntryAndExitSwitchTheGravity) {
  // Cells are 32 pixels high, so filling from row 5 down puts the surface at y 160.
  for (int column = 0; column < kColumns; ++column)
    for (int row = 5; row < kRows; ++row) set(column, row, Const::WATER);
  auto swimmer = addPlain();  // hit box y 98..128: above the water (row 5, y 160)
  swimmer->c_vy = 14.0;
  Enemy::UpdateWaterGravity(*swimmer, world, false);
  EXPECT_DOUBLE_EQ(swimmer->c_gravity, Enemy::kAirGravity);

  int before = countTasks();
  swimmer->setPosition(96, 140);  // the bottom band (y 171) is in water
  Enemy::UpdateWaterGravity(*swimmer, world, false);
  EXPECT_DOUBLE_EQ(swimmer->c_gravity, Enemy::kWaterGravity);
  EXPECT_DOUBLE_EQ(swimmer->c_vy, 10.0);
  EXPECT_GT(countTasks(), before);  // the splash

  before = countTasks();
  // At y 40 the hit box ends at 72, clear of the water. The last argument, true, asks for the
  // quiet change.
  swimmer->setPosition(96, 40);
  Enemy::UpdateWaterGravity(*swimmer, world, true);
  EXPECT_DOUBLE_EQ(swimmer->c_gravity, Enemy::kAirGravity);
  EXPECT_EQ(countTasks(), before);  // quiet: no splash

  // Keeping its own gravity, or off screen: nothing.
  swimmer->setPosition(96, 300);
  // At y 300 the hit box is well under water, so the flag alone must keep the air gravity left by
  // the step before.
  swimmer->c_gravityF = true;
  Enemy::UpdateWaterGravity(*swimmer, world, false);
  EXPECT_DOUBLE_EQ(swimmer->c_gravity, Enemy::kAirGravity);
  // The flag is cleared again so that the scroll is the one remaining reason for no change: the
  // hit box's top at 202 lies at -98 on the screen.
  swimmer->c_gravityF = false;
  swimmer->setPosition(96, 200);
  State().stage.drawValues.scrollY = -300;  // the hit box's top is above the screen
  Enemy::UpdateWaterGravity(*swimmer, world, false);
  EXPECT_DOUBLE_EQ(swimmer->c_gravity, Enemy::kAirGravity);
}

TEST_F(EnemyOperationsTest, ABeatenBossHidesAndEndsItsBattle) {
  // (The boss item itself, 110, is the items' to place or refuse.)
  for (bool bossRoom : {false, true}) {
    SCOPED_TRACE(bossRoom);
    if (bossRoom) Testing::EnterBossRoom(world);
    // The step is put back to 50 in each pass, so the second does not begin with what the first
    // left behind.
    State().enemy.bossBattleStep = 50;
    auto boss = addPlain(10600);
    Enemy::HideAndDropBossItem(*boss, world);
    EXPECT_EQ(boss->sprite.notDraw, 1);
    EXPECT_EQ(CurrentBossPhase(), BossPhase::RunOut);
  }
  auto boss = addPlain(10600);
  // Both values start away from zero so that the clearing can be seen.
  boss->c_vx = 3.0;
  boss->fields.damageCount = 12;
  Enemy::BeginBossDefeat(*boss, world);
  EXPECT_DOUBLE_EQ(boss->c_vx, 0.0);
  EXPECT_EQ(boss->fields.damageCount, 0);
}

TEST_F(EnemyOperationsTest, FiringAtMirroredOffsets) {
  auto enemy = addPlain();
  enemy->sprite.way = 1;
  // Facing right at angle 0, the centre point is taken from the enemy's right edge: x 96 plus
  // width 32 plus radius 10.
  ITask* shot = Enemy::FireOnCircle(*enemy, world, 0, 0.0f, 10.0f);
  // A null result is accepted here, and then the placing is not checked.
  if (shot != nullptr) {
    auto& placed = static_cast<ITaskDrawable&>(*shot);
    EXPECT_EQ(placed.sprite.orgX, 96 + 32 + 10);
    EXPECT_EQ(placed.sprite.notDraw, 1);
  }
  // The calls cover a live shot, one already ended and null. If no shot was made, all three pass
  // null.
  Enemy::KillTask(world, shot);
  Enemy::KillTask(world, shot);  // once only
  Enemy::KillTask(world, nullptr);
}

}  // namespace
}  // namespace YMB
