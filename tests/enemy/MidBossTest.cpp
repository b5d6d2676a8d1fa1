// The mid-bosses 1000, 1010 and 1060: the drop from above, the fight walls,
// the gunner's volleys, the heads' circles and necks, the claw's round trip,
// the common defeat, and pieces whose partner is gone.
#include <gtest/gtest.h>

#include <vector>

#include "BossFightFixture.h"
#include "app/state/GameState.h"
#include "enemy/EnemyFire.h"
#include "enemy/MoveWalls.h"
#include "enemy/field/FieldKit.h"
#include "enemy/midbosses/MidBossKinds.h"
#include "platform/Kit.h"

namespace YMB {
namespace {

// Each mid-boss brings pieces that the tests look up by kind: 1001, 1090 and 1091 for the gunner,
// heads 1020 to 1023 with neck segments from 1030 to 1039 for the necked one, and 1070 for the
// claw.
constexpr int kGunner = 1000;
constexpr int kNecked = 1010;
constexpr int kClawBody = 1060;

// The tests steer a fight by writing the fields the enemies themselves use: c_status is the step,
// c_count the clock within it, and the claw's revcnt and count2 carry orders and answers between
// claw and body.
class MidBossTest : public Testing::BossFightFixture {
 protected:
  void SetUp() override {
    BossFightFixture::SetUp();
    standPlayer(40.0);
  }

  // The first live enemy of `kind` (whose parent is `parent`, when given).
  EnemyStatic* find(int kind, const ITask* parent = nullptr) const {
    EnemyStatic* found = nullptr;
    world->forEachTask(
        [&](ITask& task) {
          // The walk goes on after a match, so the check on found keeps the first one. A task that
          // is no EnemyStatic leaves found null and the search continues.
          if (found != nullptr || task.c_num != kind || task.isDead()) return;
          if (parent != nullptr && ITask::getParent(task) != parent) return;
          found = dynamic_cast<EnemyStatic*>(&task);
        },
        nullptr);
    return found;
  }

  // A mid-boss standing on the floor at x 300, through its entry and into its fight.
  EnemyStatic& fightingMidBoss(int kind, int sizeY) {
    EnemyStatic& boss = addBoss(kind, 300, kFloorY - sizeY);
    // An EXPECT, because the ASSERT macros return without a value and cannot stand in a function
    // that returns a reference. A failed entry is therefore reported and the test still runs on.
    EXPECT_TRUE(runUntilStep(boss, 1, 200));
    return boss;
  }

  // The death starts as the common update starts it.
  static void fell(EnemyStatic& enemy) {
    // This only sets the state; the explosion and the fall of the pieces begin in the frames the
    // caller runs next.
    enemy.c_life = 0;
    enemy.c_count = 0;
  }
};

TEST_F(MidBossTest, EachMidBossStartsFourHundredAndEightyHigherAndIsBackAtItsPlaceOnFrameThirty) {
  // Each stands on the floor once down: a mid-boss left in the air falls after its drop.
  for (auto [kind, sizeY] : {std::pair{kGunner, 256}, std::pair{kNecked, 224}, std::pair{kClawBody, 256}}) {
    SCOPED_TRACE(kind);
    const int place = kFloorY - sizeY;
    EnemyStatic& boss = addBoss(kind, 200, place);
    EXPECT_EQ(boss.sprite.y, place - 480);
    EXPECT_TRUE(boss.fields.notAttackF) << "no contact damage while it drops";
    EXPECT_EQ(boss.fields.explosion, 105);
    EXPECT_TRUE(boss.fields.notBlinkF);
    EXPECT_NE(boss.fields.damagePicture, nullptr);
    // The drop covers 480 pixels in 30 frames, 16 a frame: after 29 frames it has come down 464
    // and is 16 short of its place.
    frames(29);
    EXPECT_EQ(boss.sprite.y, place - 16);
    EXPECT_EQ(boss.c_status, 10);
    frame();
    // Back down, the walkers take their weight on the same frame and settle
    // one pixel in, where the map probe (one pixel inside the hit box) meets
    // the floor; the gunner hovers.
    EXPECT_EQ(boss.sprite.y, kind == kGunner ? place : place + 1);
    EXPECT_EQ(boss.c_status, 11);
    // The boss is removed and a frame run before the next kind is placed at the same x, so that no
    // two mid-bosses share the world.
    Enemy::KillTask(*world, &boss);
    frame();
  }
}

TEST_F(MidBossTest, TheGunnerRaisesAWallAtTheLeftEdgeAndOneThroughItsCentre) {
  EnemyStatic& gunner = fightingMidBoss(kGunner, 256);
  EXPECT_FALSE(gunner.fields.notAttackF);
  ASSERT_NE(find(1001, &gunner), nullptr);
  EnemyStatic* left = find(1090, &gunner);
  EnemyStatic* centre = find(1091, &gunner);
  ASSERT_NE(left, nullptr);
  ASSERT_NE(centre, nullptr);
  EXPECT_EQ(left->sprite.x, -32);
  // The gunner is 224 wide, so its centre lies 112 in; taking off 16, half of a wall 32 wide,
  // gives the wall's left edge.
  EXPECT_EQ(centre->sprite.x, gunner.sprite.x + 224 / 2 - 16);
  EXPECT_EQ(centre->sprite.y, -480);
  EXPECT_EQ(centre->sprite.sizeY, 1440);
  EXPECT_EQ(centre->c_priority, Const::PRIORITY_MOVEWALL);
  EXPECT_TRUE(centre->fields.moveWallOutSideF);

  const int middle = gunner.sprite.x + 112;
  EXPECT_TRUE(MoveWall::IsSolidForPlayer(*centre, {middle - 4, 300, middle + 4, 400}));
  EXPECT_TRUE(MoveWall::IsSolidForPlayer(*left, {-4, 300, 4, 400}));
  EXPECT_FALSE(MoveWall::IsSolidForPlayer(*left, {40, 300, 136, 400})) << "the player's own room stays open";
}

TEST_F(MidBossTest, TheGunnerThrowsStonesEveryHundredAndEightyFramesAndFiresFourShotsLateInEachThreeHundred) {
  EnemyStatic& gunner = fightingMidBoss(kGunner, 256);
  std::vector<int> stones;
  std::vector<int> shotsFired;
  for (int i = 0; i < 300; ++i) {
    // The count is read before the frame because that is the value the gunner's update acts on;
    // read afterwards, the expected numbers would no longer be the ones that trigger the throw.
    const int count = gunner.c_count;
    const int stonesBefore = enemies(2810);
    const int shotsBefore = shots(103);
    frame();
    // Only a rise in the number is noted, so several stones thrown in one frame would give a
    // single entry.
    if (enemies(2810) > stonesBefore) stones.push_back(count);
    if (shots(103) > shotsBefore) shotsFired.push_back(count);
  }
  EXPECT_EQ(stones, (std::vector<int>{0, 180}));
  EXPECT_EQ(shotsFired, (std::vector<int>{220, 240, 260, 280}));
}

TEST_F(MidBossTest, TheFallenGunnerExplodesForItsOwnTimeWhileBothWallsGoAtOnce) {
  EnemyStatic& gunner = fightingMidBoss(kGunner, 256);
  fell(gunner);
  frame();
  EXPECT_EQ(enemies(1090), 0);
  EXPECT_EQ(enemies(1091), 0);
  EXPECT_EQ(enemies(1001), 1) << "the part stays through the explosion";
  // Starts at 1 because the frame above was already the first of the explosion. The total must
  // match the 105 the boss was given on entry, and the limit of 300 ends the loop if the explosion
  // never runs out.
  int exploding = 1;
  while (gunner.fields.explosion > 0 && exploding < 300) {
    frame();
    if (gunner.fields.explosion > 0) ++exploding;
  }
  EXPECT_EQ(exploding, 105);
  frame();
  EXPECT_EQ(enemies(1001), 0) << "then the part goes";
}

TEST_F(MidBossTest, TheHeadsLayTheirCirclesAndRunThemOneWayOrTheOther) {
  EnemyStatic& body = fightingMidBoss(kNecked, 224);
  EXPECT_EQ(body.sprite.picture, Enemy::Field::Picture("e1010.bmp"));
  struct HeadCase {
    int kind;
    int lastPoint;
    int direction;
  };
  constexpr HeadCase kHeads[] = {{1020, 119, 1}, {1021, 102, -1}, {1022, 179, -1}, {1023, 143, 1}};
  // All the indices are taken before the frame, since that one frame moves every head.
  std::vector<int> before;
  for (const HeadCase& c : kHeads) {
    EnemyStatic* head = find(c.kind, &body);
    ASSERT_NE(head, nullptr) << c.kind;
    EXPECT_EQ(head->fields.nextEnd, c.lastPoint) << c.kind;
    before.push_back(head->fields.count2);
  }
  frame();
  for (std::size_t i = 0; i < std::size(kHeads); ++i) {
    const HeadCase& c = kHeads[i];
    // The last point is an index, so the path has one point more. Adding that number before the
    // remainder keeps a backward step from going negative: with 103 points, 0 - 1 + 103 gives 102.
    const int points = c.lastPoint + 1;
    EXPECT_EQ(find(c.kind, &body)->fields.count2, (before[i] + c.direction + points) % points) << c.kind;
  }

  const EnemyStatic& first = *find(1020, &body);
  EXPECT_EQ(first.fields.pathX[0], first.sprite.orgX + 12);
  EXPECT_EQ(first.fields.pathY[0], first.sprite.orgY);
  // Head 1020 has 120 points, so index 30 is a quarter of its circle: the offset of 12 has passed
  // from x to y, which grows downwards.
  EXPECT_EQ(first.fields.pathX[30], first.sprite.orgX) << "a quarter round";
  EXPECT_EQ(first.fields.pathY[30], first.sprite.orgY + 12);

  EnemyStatic& lone = addBoss(1024, 100, 100);
  EXPECT_EQ(lone.fields.nextEnd, 719);
  EXPECT_EQ(lone.fields.pathX[719], lone.sprite.orgX);
  EXPECT_EQ(lone.fields.pathY[719], lone.sprite.orgY);
}

TEST_F(MidBossTest, ANeckSegmentFollowsItsShareOfTheHeadsSwing) {
  EnemyStatic& body = fightingMidBoss(kNecked, 224);
  EnemyStatic& head = *find(1020, &body);
  struct SegmentCase {
    int kind;
    int dx;
    int dy;
  };
  // The share falls by a tenth with each kind from 1030 on: for a swing of (50, 20), 1030 takes
  // all of it, 1035 half, (25, 10), and 1039 a tenth, (5, 2).
  constexpr SegmentCase kSegments[] = {{1030, 50, 20}, {1035, 25, 10}, {1039, 5, 2}};
  head.sprite.x = head.sprite.orgX + 50;
  head.sprite.y = head.sprite.orgY + 20;
  for (const SegmentCase& c : kSegments) {
    EnemyStatic* segment = find(c.kind, &head);
    ASSERT_NE(segment, nullptr) << c.kind;
    EXPECT_EQ(segment->c_priority, Const::PRIORITY_MOVEWALL);
    // The routine is called directly because a whole frame would also run the head and move it
    // from where the test put it. The segment answers with a speed, so its position plus that
    // speed is the point it is heading for.
    Enemy::MidBosses::NeckSegment1030(*segment, world->enemyContext());
    EXPECT_EQ(segment->sprite.x + segment->c_vx, segment->fields.pathX[0] + c.dx) << c.kind;
    EXPECT_EQ(segment->sprite.y + segment->c_vy, segment->fields.pathY[0] + c.dy) << c.kind;
  }
}

TEST_F(MidBossTest, HeadsAndSegmentsFallWithTheBody) {
  EnemyStatic& body = fightingMidBoss(kNecked, 224);
  fell(body);
  // The fall has two generations to pass through, from the body to its heads and from each head to
  // its segments.
  frames(2);
  int standing = 0;
  world->forEachTask(
      [&](ITask& task) {
        const auto* piece = dynamic_cast<const EnemyTask*>(&task);
        // Remaining life is what counts here, not presence: a fallen piece may still be in the
        // world while it explodes.
        if (piece != nullptr && !task.isDead() && task.c_num >= 1020 && task.c_num <= 1039 && piece->c_life > 0)
          ++standing;
      },
      nullptr);
  EXPECT_EQ(standing, 0);
}

TEST_F(MidBossTest, AHeadKeepsItsPathIndexInsideThePathWhateverTheScriptWrote) {
  EnemyStatic& body = fightingMidBoss(kNecked, 224);
  EnemyStatic& head = *find(1020, &body);
  struct Written {
    int index;
    int end;
  };
  // The pairs cover both values too high, a negative index with a good end, a negative end, and
  // the highest pair allowed. Index 719 is the last point of the longest path, that of kind 1024.
  constexpr Written kWrites[] = {{5000, 3000}, {-40, 119}, {300, -5}, {719, 719}};
  for (const Written& w : kWrites) {
    head.fields.count2 = w.index;
    head.fields.nextEnd = static_cast<std::int16_t>(w.end);
    frame();
    EXPECT_GE(head.fields.nextEnd, 0);
    EXPECT_LE(head.fields.nextEnd, 719);
    EXPECT_GE(head.fields.count2, 0);
    EXPECT_LE(head.fields.count2, head.fields.nextEnd);
  }
}

TEST_F(MidBossTest, TheClawBodyFiresOnARollBelowEightyAndOtherwiseLaunchesItsClaw) {
  EnemyStatic& body = fightingMidBoss(kClawBody, 256);
  EnemyStatic* claw = find(1070, &body);
  ASSERT_NE(claw, nullptr);
  EXPECT_EQ(body.c_count, -20);
  bool fired = false;
  bool launched = false;
  for (std::uint32_t s = 1; s <= 60 && !(fired && launched); ++s) {
    body.c_status = 1;
    // The body makes its roll at count 50, so the count is set rather than waited for from -20.
    // Body and claw are both put back to step 1 because the previous seed left them in the middle
    // of an attack.
    body.c_count = 50;
    claw->c_status = 1;
    claw->fields.revcnt = 0;
    // Seeding, drawing once and seeding again shows the test the roll the body is about to get.
    // This holds only while the body's draw is the first one in the frame.
    KitSeedRandom(s);
    const int roll = KitRandom(99);
    KitSeedRandom(s);
    const int shotsBefore = shots(24);
    frame();
    if (roll < 80) {
      EXPECT_EQ(body.c_status, 2);
      EXPECT_EQ(claw->fields.revcnt, 1) << "the claw opens";
      frame();
      EXPECT_EQ(shots(24), shotsBefore + 1);
      fired = true;
    } else {
      EXPECT_EQ(body.c_status, 4);
      EXPECT_EQ(claw->fields.revcnt, 2) << "the claw is launched";
      launched = true;
    }
  }
  EXPECT_TRUE(fired);
  EXPECT_TRUE(launched);
}

TEST_F(MidBossTest, TheClawGripsWhereThePlayerStoodAndComesBackToItsExactStart) {
  EnemyStatic& body = fightingMidBoss(kClawBody, 256);
  EnemyStatic& claw = *find(1070, &body);
  // The start is taken after a few frames, once the claw has settled beside its body, and is
  // compared exactly: any pixel lost on the round trip would add up over repeated launches.
  frames(5);
  const Point start{claw.sprite.x, claw.sprite.y};
  body.c_status = 4;
  claw.fields.count2 = 0;
  claw.fields.revcnt = 2;
  bool gripped = false;
  // Step 1 alone would not do as the end, since a claw waiting to be launched is in it too; count2
  // at 1 is its report that it has returned.
  for (int i = 0; i < 600 && !(claw.c_status == 1 && claw.fields.count2 == 1); ++i) {
    // The life is refilled each frame so that the claw's hits cannot kill the player and cut the
    // trip short.
    player().life = 28;
    frame();
    gripped = gripped || claw.c_status == 5;
  }
  EXPECT_TRUE(gripped);
  EXPECT_EQ(claw.c_status, 1);
  EXPECT_EQ((Point{claw.sprite.x, claw.sprite.y}), start);
  frame();
  EXPECT_EQ(body.c_status, 1) << "the body takes the claw's word that it is back";
}

TEST_F(MidBossTest, ATimeStopHoldsTheClawWithoutRemovingIt) {
  EnemyStatic& body = fightingMidBoss(kClawBody, 256);
  EnemyStatic& claw = *find(1070, &body);
  claw.c_status = 2;
  // The claw is given a speed first, so that standing still can only come from the time stop; the
  // same speed must move it again afterwards.
  claw.c_vx = -6.0;
  const int x = claw.sprite.x;
  State().stage.timeStopped = 1;
  frames(3);
  EXPECT_FALSE(claw.isDead());
  EXPECT_EQ(claw.sprite.x, x);
  State().stage.timeStopped = 0;
  frame();
  EXPECT_LT(claw.sprite.x, x);
}

TEST_F(MidBossTest, TheClawLeavesWhenTheBodysExplosionEnds) {
  EnemyStatic& body = fightingMidBoss(kClawBody, 256);
  EnemyStatic& claw = *find(1070, &body);
  fell(body);
  frame();
  EXPECT_FALSE(claw.isDead());
  EXPECT_EQ(claw.c_attack, 0);
  for (int i = 0; i < 300 && body.fields.explosion > 0; ++i) {
    frame();
    // The claw is checked only while the explosion is still running after the frame; on the frame
    // that ends it, the claw may already be leaving.
    if (body.fields.explosion > 0) {
      EXPECT_EQ(enemies(1070), 1);
    }
  }
  frame();
  EXPECT_EQ(enemies(1070), 0);
}

TEST_F(MidBossTest, PiecesWhosePartnerWasRemovedGoOnOrGoThemselves) {
  EnemyStatic& gunner = fightingMidBoss(kGunner, 256);
  Enemy::KillTask(*world, &gunner);  // as a section clear would
  frame();
  EXPECT_EQ(enemies(1001), 0);
  EXPECT_EQ(enemies(1090), 0);
  EXPECT_EQ(enemies(1091), 0);

  EnemyStatic& body = fightingMidBoss(kClawBody, 256);
  Enemy::KillTask(*world, find(1070, &body));
  // Step 4 is where the body waits for its claw to return, so without this case it could wait for
  // ever.
  body.c_status = 4;
  frame();
  EXPECT_EQ(body.c_status, 1) << "a claw that is no more counts as back";
  // Count 50 brings on the next roll, and the body must get through its attack with no claw to
  // command.
  body.c_count = 50;
  frames(3);
  Enemy::KillTask(*world, &body);
  frame();
  EXPECT_EQ(enemies(1090) + enemies(1091), 0);

  EnemyStatic& necked = fightingMidBoss(kNecked, 224);
  EnemyStatic* head = find(1021, &necked);
  ASSERT_NE(head, nullptr);
  EnemyStatic* segment = find(1030, head);
  ASSERT_NE(segment, nullptr);
  Enemy::KillTask(*world, head);
  frame();
  EXPECT_LE(segment->c_life, 0);
  // A segment without life must also stop being a wall, or the player could still stand on or be
  // blocked by a fallen neck.
  EXPECT_FALSE(segment->fields.moveWallF);
  Enemy::KillTask(*world, &necked);
  frame();
  // The head may be gone or still present without life; both count as fallen.
  EXPECT_LE(find(1020) == nullptr ? 0 : find(1020)->c_life, 0);
}

}  // namespace
}  // namespace YMB
