/*
 * Runs the flying ship, with its overlay and guardian, and the marker of a dropping boss through
 * real world frames, then checks their status, position and effect on the player. The ship reads 1
 * while docked, 22 as it falls, 28 once it takes its flying form, 10 while it hovers and 31 under
 * way. Most tests write a status, count or position directly to enter a phase, then step frames,
 * so the order of those writes and steps decides which count is tested. Tasks that may vanish
 * during a step are watched through weak pointers taken beforehand.
 */
#include <gtest/gtest.h>

#include "app/state/GameState.h"
#include "enemy/BossDropIn.h"
#include "enemy/gimmicks/StageProps.h"
#include "GimmickFixture.h"
#include "world/StageData.h"

namespace YMB {
namespace {

constexpr int kShipKind = 2000;
constexpr int kOverlayKind = 2001;
constexpr int kGuardianKind = 2010;

class FlyingShipTest : public Testing::GimmickFixture {
 protected:
  // Returns the last live task of the kind that the walk meets, or null when there is none or it
  // is not an EnemyStatic. Dead tasks are skipped because they can still be listed.
  EnemyStatic* liveTask(int kind) {
    EnemyStatic* found = nullptr;
    world->forEachTask(
        [&](ITask& task) {
          if (task.c_num == kind && !task.isDead()) found = dynamic_cast<EnemyStatic*>(&task);
        },
        nullptr);
    return found;
  }

  // A ship armed with its overlay and guardian, the guardian past its talk
  // (outside the story no talk runs) and waiting to be shot.
  EnemyStatic* armedShip() {
    State().player.record.moveState = Player::MoveState::Ground;
    EnemyStatic* ship = gimmick(kShipKind, 128, 0, 0);
    frames(3);
    return ship;
  }

  // The player's feet just inside the top of the ship's deck.
  static void standOnDeck(const EnemyStatic& ship) {
    // Feet one pixel below the deck's top edge lie inside the hit box, so PlayerOnDeck holds
    // before the ship moves.
    placePlayer(ship.sprite.x + ship.c_hit_l, ship.sprite.y + ship.c_hit_u + 1);
    State().player.record.moveState = Player::MoveState::Ground;
  }

  // Enters the hover without the fall and rise before it. With c_count at 0, the next frame run is
  // hover frame 1.
  static void startHovering(EnemyStatic& ship) {
    ship.c_status = 10;
    ship.c_count = 0;
    ship.fields.revcnt = 1;
    ship.sprite.way = 1;
  }
};

TEST_F(FlyingShipTest, ArmingMakesTheOverlayAndTheGuardianAndHidesTheDockedShip) {
  EnemyStatic* ship = armedShip();
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(ship->c_status, 1);
  EXPECT_EQ(ship->sprite.notDraw, 1) << "the guardian's picture stands for the ship";
  EnemyStatic* guardian = liveTask(kGuardianKind);
  ASSERT_NE(guardian, nullptr);
  EXPECT_NE(liveTask(kOverlayKind), nullptr);
  EXPECT_EQ(guardian->c_status, 28) << "outside the story the talk is over at once";
  EXPECT_EQ(guardian->fields.defence[11], -1000) << "shots of kind 11 pass through it";
  EXPECT_EQ(guardian->sprite.x, ship->sprite.x);
  EXPECT_TRUE(world->stageData().verticalSection());
  EXPECT_TRUE(world->stageData().verticalFollowHeldF);
  EXPECT_EQ(world->stageData().crumbleCounter, 0) << "the hidden docked ship counts nothing";
}

TEST_F(FlyingShipTest, TheShipSinksOnTheFiftySecondFrameAfterItsGuardianFellAndTheGuardianGoesAtSixty) {
  EnemyStatic* ship = armedShip();
  EnemyStatic* guardian = liveTask(kGuardianKind);
  ASSERT_TRUE(ship != nullptr && guardian != nullptr);
  // The guardian is destroyed while the frames run, so its raw pointer may dangle later. The
  // checks test expired() first and read isDead() only if the task still exists.
  const std::weak_ptr<ITask> watched = guardian->self();
  guardian->c_life = 0;
  frames(51);
  EXPECT_EQ(ship->c_status, 1);
  EXPECT_EQ(ship->sprite.notDraw, 0) << "the docked ship shows once the guardian is down";
  EXPECT_EQ(world->stageData().crumbleCounter, 51);
  frame();
  EXPECT_EQ(ship->c_status, 22);
  EXPECT_FALSE(ship->c_flyF) << "it falls";
  EXPECT_FALSE(watched.expired() || guardian->isDead()) << "the guardian's fall is not over";
  // 51 + 1 + 20 makes 72 frames since the guardian's life ran out, well past the sixty its fall
  // takes.
  frames(20);
  EXPECT_TRUE(watched.expired() || guardian->isDead());
}

TEST_F(FlyingShipTest, AShipWhoseGuardianIsGoneCountsItAsDefeated) {
  EnemyStatic* ship = armedShip();
  EnemyStatic* guardian = liveTask(kGuardianKind);
  ASSERT_TRUE(ship != nullptr && guardian != nullptr);
  // Here the guardian is removed outright instead of running out of life, yet the ship falls after
  // the same 52 frames. The pointer must not be used after this.
  guardian->kill(*world);
  frames(52);
  EXPECT_EQ(ship->c_status, 22);
}

TEST_F(FlyingShipTest, AShipFarBelowTheScreenTakesItsFlyingFormAndRises) {
  EnemyStatic* ship = armedShip();
  ship->c_status = 22;
  ship->setPosition(ship->c_move_x, 400);
  // Taken before the step because the flying form changes the picture's width and facing; sprite.x
  // has to shift to keep this edge in place.
  const int hitLeft = ship->sprite.x + ship->c_hit_l;
  frame();
  EXPECT_EQ(ship->c_status, 28);
  EXPECT_EQ(ship->sprite.sizeX, 320);
  EXPECT_EQ(ship->sprite.x + ship->c_hit_l, hitLeft) << "the hit box stays where it was";
  EXPECT_TRUE(ship->c_flyF);
  EXPECT_EQ(ship->sprite.way, 1);
}

TEST_F(FlyingShipTest, OutsideTheStoryTheShipLaunchesOnlyAtCountsEightyOneOneTwentyOneAndOn) {
  struct Case {
    int arrive;  // the hover frame the player steps on the deck
    int launch;  // the hover frame it leaves
  };
  // Launches come at 81 and every 40 counts after it. A player arriving at 82 has just missed 81
  // and waits for 121; one arriving at 121 still makes that count; one arriving at 125 waits for
  // 161.
  const Case cases[] = {{1, 81}, {82, 121}, {121, 121}, {125, 161}};
  for (const Case& c : cases) {
    EnemyStatic* ship = armedShip();
    startHovering(*ship);
    // Far off the deck, so the ship has no rider until the case's arrival frame.
    placePlayer(-500, 0);
    int launched = 0;
    for (int hover = 1; hover <= 200 && launched == 0; ++hover) {
      // The player is put back before every frame, so its own movement cannot take it off the deck
      // while the ship waits.
      if (hover >= c.arrive) standOnDeck(*ship);
      frame();
      if (ship->c_status == 31) launched = hover;
    }
    EXPECT_EQ(launched, c.launch) << "arriving at " << c.arrive;
    EXPECT_EQ(world->stageData().autoScrollX, 16);
    EXPECT_EQ(world->stageData().autoScrollY, -6);
    EXPECT_DOUBLE_EQ(State().player.record.airPushX, 16.0) << "the player is carried along";
    // The ship is removed and a frame run so that the next case does not share the world with it.
    ship->kill(*world);
    frame();
  }
}

TEST_F(FlyingShipTest, InATimeStopTheFlyingShipHoldsStillAndCarriesNothing) {
  EnemyStatic* ship = armedShip();
  startHovering(*ship);
  // The launch is skipped, so the speed it would have given, 16 right and 6 up, is set by hand.
  ship->c_status = 31;
  ship->c_vx = 16.0;
  ship->c_vy = -6.0;
  standOnDeck(*ship);
  // Starts at the carrying value, so the zero below proves that the stopped ship clears the push
  // and does not merely leave it unset.
  State().player.record.airPushX = 16.0;
  State().stage.timeStopped = 1;
  frame();
  EXPECT_TRUE(ship->c_NotMoveF);
  EXPECT_DOUBLE_EQ(State().player.record.airPushX, 0.0);
  EXPECT_DOUBLE_EQ(State().player.record.airPushY, 0.0);
  EXPECT_FALSE(world->stageData().verticalFollowHeldF);
  State().stage.timeStopped = 0;
  standOnDeck(*ship);
  frame();
  EXPECT_FALSE(ship->c_NotMoveF);
  EXPECT_DOUBLE_EQ(State().player.record.airPushX, 16.0);
  EXPECT_TRUE(world->stageData().verticalFollowHeldF) << "near the ship the automatic scroll carries the view";
}

// Standing still on the deck, the player rides: each frame it is lifted
// onto the rising deck and carried 16 pixels right with the ship.
TEST_F(FlyingShipTest, APlayerStandingOnTheDeckRidesUpAndRightWithTheShip) {
  EnemyStatic* ship = armedShip();
  startHovering(*ship);
  // The next frame counts 81, the first at which a ship with a rider launches.
  ship->c_count = 80;
  standOnDeck(*ship);
  // With no speed of its own, the player's 16 pixels a frame can come only from the ship.
  State().player.record.vx = 0.0;
  frame();
  ASSERT_EQ(ship->c_status, 31);
  for (int ride = 0; ride < 4; ++ride) {
    const double shipX = ship->sprite.x;
    const double playerX = State().player.record.x;
    frame();
    const PlayerRecord& player = State().player.record;
    EXPECT_EQ(ship->sprite.x - shipX, 16);
    EXPECT_DOUBLE_EQ(player.x - playerX, 16.0) << "frame " << ride;
    EXPECT_EQ(static_cast<int>(player.y) + player.hitBottom, ship->sprite.y + ship->c_hit_u) << "on the deck";
    EXPECT_TRUE(Gimmick::PlayerOnDeck(*ship, player));
  }
}

TEST_F(FlyingShipTest, TheOverlayCopiesTheShipAndGoesWithIt) {
  EnemyStatic* ship = armedShip();
  EnemyStatic* overlay = liveTask(kOverlayKind);
  ASSERT_NE(overlay, nullptr);
  // The ship is moved and given another picture number by hand; a single frame must bring both to
  // the overlay.
  ship->setPosition(300, 40);
  ship->sprite.graphic = 2;
  frame();
  EXPECT_EQ(overlay->sprite.x, 300);
  EXPECT_EQ(overlay->sprite.graphic, 2);
  EXPECT_EQ(overlay->sprite.picture, nullptr) << "the overlay draws only over the flying ship";
  const std::weak_ptr<ITask> watched = overlay->self();
  ship->kill(*world);
  frame();
  EXPECT_TRUE(watched.expired() || overlay->isDead());
}

// No frame runs here: PlayerOnDeck is asked directly. The player's hit box is 28 wide with an open
// right edge, so from 132 it ends at 160 and misses the deck, while from 133 it covers pixel 160.
// On the other side 219.9 counts as 219 and is on, 220 is off. Feet count from 126 to 221, both
// included.
TEST_F(FlyingShipTest, TheDeckIsTheUnmirroredHitBoxInWholePixels) {
  EnemyStatic* ship = armedShip();
  ship->setPosition(0, 0);
  ship->sprite.way = 1;  // the deck never mirrors
  PlayerRecord& player = State().player.record;
  struct Case {
    double left;  // the player's hit-box left edge
    double feet;
    bool onDeck;
  };
  // The ship's hit box: x 160..219, y 126..221.
  const Case cases[] = {{150, 130, true},  {219, 130, true},   {219.9, 130, true}, {220, 130, false},
                        {132, 130, false}, {133, 130, true},   {180, 125, false},  {180, 126, true},
                        {180, 221, true},  {180, 222, false}};
  for (const Case& c : cases) {
    player.x = c.left - player.hitLeft;
    player.y = c.feet - player.hitBottom;
    EXPECT_EQ(Gimmick::PlayerOnDeck(*ship, player), c.onDeck) << c.left << ", " << c.feet;
  }
}

class BossMarkerTest : public Testing::GimmickFixture {
 protected:
  // The boss's script only returns 0, so the test itself moves the boss through its drop by
  // writing c_status. Its life must be above zero, or the marker would go at once.
  EnemyScript& dropBoss(int kind) {
    EnemyScript& boss = addEnemy("return 0");
    boss.c_num = kind;
    boss.c_life = 10;
    boss.c_status = Enemy::kDropWait;
    return boss;
  }
  EnemyStatic* marker(EnemyScript& boss) {
    return static_cast<EnemyStatic*>(world->createEnemy(
        {.kind = 6200, .at = {200, 300}, .facing = Facing::Left, .parent = boss.self()}, Const::PRIORITY_NONE));
  }
};

TEST_F(BossMarkerTest, TheMarkerRisesWhileItsBossFallsAndFadesOnceItLanded) {
  EnemyScript& boss = dropBoss(10400);
  EnemyStatic* glow = marker(boss);
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->c_status, 1);
  EXPECT_EQ(glow->sprite.x, 200);
  EXPECT_EQ(glow->sprite.y, 300);
  frame();
  EXPECT_EQ(glow->sprite.y, 300) << "held while the boss waits";
  boss.c_status = Enemy::kDropFall;
  // Two steps of twelve frames lift the marker two pixels, from 300 to 298.
  frames(24);
  EXPECT_EQ(glow->sprite.y, 298) << "a pixel every twelfth frame";
  boss.c_status = Enemy::kDropLanded;
  frame();
  EXPECT_EQ(glow->c_status, 9);
  frames(10);
  EXPECT_LT(glow->sprite.sizeX, 96) << "it shrinks with its alpha";
  // The marker starts 96 wide at x 200, so its centre is 200 + 48 = 248 and must stay there as the
  // width shrinks.
  EXPECT_EQ(glow->sprite.x + glow->sprite.sizeX / 2, 248) << "about its centre";
  const std::weak_ptr<ITask> watched = glow->self();
  frames(20);
  EXPECT_TRUE(watched.expired() || glow->isDead());
}

TEST_F(BossMarkerTest, OnlyTheRisingBossLiftsItsMarker) {
  EnemyScript& boss = dropBoss(10600);
  EnemyStatic* glow = marker(boss);
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->sprite.shiftX, -2);
  boss.c_status = Enemy::kDropFall;
  // The same 24 frames lift the marker of kind 10400 by two pixels; for kind 10600 it stays at
  // 300.
  frames(24);
  EXPECT_EQ(glow->sprite.y, 300);
}

TEST_F(BossMarkerTest, AMarkerGoesWithItsBossBeforeReadingIt) {
  struct Case {
    bool removeBoss;
    int life;
  };
  // The marker must go in either case: its boss removed with life left, or still present with
  // none.
  for (const Case c : {Case{true, 10}, Case{false, 0}}) {
    EnemyScript& boss = dropBoss(10400);
    EnemyStatic* glow = marker(boss);
    ASSERT_NE(glow, nullptr);
    const std::weak_ptr<ITask> watched = glow->self();
    // The boss may be gone after the frame, so the cleanup reaches it through this pointer and not
    // through the reference.
    const std::weak_ptr<ITask> bossWatched = boss.self();
    boss.c_life = c.life;
    if (c.removeBoss) boss.kill(*world);
    frame();
    EXPECT_TRUE(watched.expired() || glow->isDead()) << (c.removeBoss ? "boss removed" : "boss out of life");
    // A boss that outlived the frame is removed here, so the next case starts without it; one
    // already dead is not killed twice.
    if (auto left = bossWatched.lock(); left != nullptr && !left->isDead()) left->kill(*world);
    frame();
  }
}

}  // namespace
}  // namespace YMB
