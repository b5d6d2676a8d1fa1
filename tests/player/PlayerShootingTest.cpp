// Firing: presses, charges and releases of the SHOT button, the energy and
// state gates, and character 1's slash combo.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "app/sound/SoundVoice.h"
#include "player/weapon/WeaponRecords.h"

namespace YMB {
namespace {

using Testing::PlayerFixture;
constexpr int kShot = Input::kShot;

class PlayerShootingTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    fillRow(10, 0, kWidth - 1, Const::WALL);
  }

  void start(int character, int weapon = 0) {
    // The shots of an earlier case would still hold their weapons' slots.
    world.forEachTask(
        [&](ITask& task) {
          if (task.isPlayerShot()) task.kill(world);
        },
        nullptr);
    world.container().sweep();
    Weapons::ResetForNewGame(static_cast<PlayerKind>(character));
    State().player.currentWeapon = weapon;
    State().player.record.previousWeapon = weapon;
    makePlayer(character, 200, 225);
    frame();
    takeShots();  // character 2 starts with its companion shot
  }

  // The player shots made since the last call, by c_num, in creation order;
  // not the children the shots make themselves, even once their creator has
  // ended. A shot that ends at its set-up and leaves a shot in its place
  // (never seen by a frame) counts as that shot.
  std::vector<int> takeShots() {
    std::vector<int> kinds;
    world.forEachTask(
        [&](ITask& task) {
          if (!task.isPlayerShot() || seen_.count(&task) != 0) return;
          const ITask* parent = ITask::getParent(task);
          if (parent != nullptr && parent->isPlayerShot()) return;
          if (everLived_.count(task.parent()) != 0) return;
          seen_.insert(&task);
          kept_.push_back(task.self().lock());
          kinds.push_back(task.c_num);
        },
        nullptr);
    return kinds;
  }

  // Presses SHOT, holds it for `frames` frames in all, and lets go: the
  // shots of the press and those of the release.
  struct PressAndRelease {
    std::vector<int> press;
    std::vector<int> release;
  };
  PressAndRelease holdShot(int frames) {
    PressAndRelease shots;
    frame({kShot});
    shots.press = takeShots();
    for (int i = 1; i < frames; ++i) {
      frame({kShot});
      noteLiveShots();
    }
    const std::vector<int> during = takeShots();
    shots.press.insert(shots.press.end(), during.begin(), during.end());
    frame();
    shots.release = takeShots();
    return shots;
  }

 private:
  void noteLiveShots() {
    world.forEachTask(
        [&](ITask& task) {
          if (task.isPlayerShot()) everLived_.insert(task.self());
        },
        nullptr);
  }

  std::set<const ITask*> seen_;
  // Every player shot a held frame saw, kept by owner so that a child can
  // still be told from a fired shot after its creator is gone.
  std::set<std::weak_ptr<ITask>, std::owner_less<>> everLived_;
  std::vector<std::shared_ptr<ITask>> kept_;
};

TEST_F(PlayerShootingTest, CharacterZeroFiresOnThePressAndByTheChargeOnTheRelease) {
  struct Case {
    int heldFrames;
    std::vector<int> release;
  };
  for (const Case& c : {Case{10, {}}, Case{30, {99}}, Case{90, {100}}, Case{1, {}}}) {
    SCOPED_TRACE(c.heldFrames);
    start(0);
    const PressAndRelease shots = holdShot(c.heldFrames);
    EXPECT_EQ(shots.press, std::vector<int>{0});
    EXPECT_EQ(shots.release, c.release);
    EXPECT_EQ(record().chargeCount, 0);
    EXPECT_EQ(record().shotMotion, 1);
  }
}

TEST_F(PlayerShootingTest, TheChargeGlowsAndSoundsNotWhileTheBossEnters) {
  struct Case {
    int bossStep;
    bool glows;
  };
  // The boss enters from its declaration (10, where the player is held and
  // charges nothing) to the last entry step (49).
  for (const Case& c : {Case{0, true}, Case{30, false}, Case{49, false}, Case{50, true}}) {
    SCOPED_TRACE(c.bossStep);
    start(0);
    State().enemy.bossBattleStep = c.bossStep;
    kit.clearCalls();
    for (int i = 0; i < 30; ++i) frame({kShot});
    EXPECT_GE(record().chargeCount, 21);
    EXPECT_EQ(record().chargeGlow.level >= 0, c.glows);
    EXPECT_EQ(!kit.callsStartingWith({"KitPlaySound"}).empty(), c.glows);
  }
}

TEST_F(PlayerShootingTest, AWeaponWithoutEnergyFiresNothing) {
  start(0, 3);
  State().player.weaponRecords[3].energy = 0.0;
  const PressAndRelease shots = holdShot(90);
  EXPECT_TRUE(shots.press.empty());
  EXPECT_TRUE(shots.release.empty());

  start(0, 3);
  State().player.weaponRecords[3].energy = 0.5;  // below consum 1
  EXPECT_TRUE(holdShot(1).press.empty());
  State().player.weaponRecords[3].energy = 1.0;
  EXPECT_EQ(holdShot(1).press, std::vector<int>{3});
}

TEST_F(PlayerShootingTest, AFullChargeNeedsTheChargeCostAndFiresTheChargedForm) {
  start(0, 3);
  State().player.weaponRecords[3].energy = 3.0;  // below charge_consum 4
  EXPECT_TRUE(holdShot(90).release.empty());
  // The press's own shot costs 1 of it.
  State().player.weaponRecords[3].energy = 5.0;
  EXPECT_EQ(holdShot(90).release, std::vector<int>{103});
  EXPECT_TRUE(holdShot(40).release.empty()) << "only weapon 0 has a half charge";
}

// The frame's weapon cycling puts a stray weapon number right, so the
// firing step is run on its own here.
TEST_F(PlayerShootingTest, ACurrentWeaponOutsideTheRecordsFiresNothing) {
  for (int weapon : {-1, 12, 1000}) {
    SCOPED_TRACE(weapon);
    start(0, 0);
    State().player.currentWeapon = weapon;
    State().input.buttons[kShot] = Input::KEY_PUSH;
    Player::FireWeapons(world.playerContext());
    record().chargeCount = 90;
    State().input.buttons[kShot] = Input::KEY_PULL;
    Player::FireWeapons(world.playerContext());
    EXPECT_TRUE(takeShots().empty());
    EXPECT_EQ(record().chargeCount, 0);
  }
}

TEST_F(PlayerShootingTest, ACompanionChargeWithoutAChargedFormFiresANormalShot) {
  start(0, Weapons::kCompanionWeapon);
  const PressAndRelease shots = holdShot(40);
  EXPECT_EQ(shots.press, std::vector<int>{11});
  // The release fires 11 again; with the companion out, that shot makes a
  // normal shot and ends at once.
  EXPECT_EQ(shots.release, std::vector<int>{0});
}

TEST_F(PlayerShootingTest, CharacterTwoChargesOnlyWithWeaponsFourAndFive) {
  start(2, 2);
  State().player.weaponRecords[2].maxblid = 3;
  State().player.weaponRecords[2].chargeFrames = 81;
  const PressAndRelease shots = holdShot(100);
  EXPECT_EQ(shots.press, std::vector<int>{2});
  EXPECT_TRUE(shots.release.empty());

  start(2, 4);
  auto& four = State().player.weaponRecords[4];
  four.maxblid = 3;
  four.chargeFrames = 81;
  four.charge_consum = 1.0;
  // The charged lance 104 ends at its set-up, leaving its five lances.
  EXPECT_EQ(holdShot(100).release, (std::vector<int>{114, 124, 134, 144, 154}));
}

TEST_F(PlayerShootingTest, APressWhileSlidingFiresNothing) {
  for (int character : {0, 2}) {
    SCOPED_TRACE(character);
    start(character);
    frame({Input::kDown});
    frame({Input::kDown, Input::kJump});
    ASSERT_EQ(record().moveState, Player::MoveState::Slide);
    frame({Input::kDown, kShot});
    EXPECT_TRUE(takeShots().empty());
    EXPECT_EQ(record().chargeCount, 0);
  }
}

TEST_F(PlayerShootingTest, CharacterOneCombosGroundSlashesByTheTimeBetweenPresses) {
  start(1);
  auto pressAfter = [&](int frames) {
    for (int i = 1; i < frames; ++i) frame();
    frame({kShot});
    return takeShots();
  };
  EXPECT_EQ(pressAfter(1), std::vector<int>{20});
  EXPECT_EQ(pressAfter(5), std::vector<int>{30});
  EXPECT_EQ(pressAfter(19), (std::vector<int>{40, 120}));
  EXPECT_TRUE(pressAfter(23).empty()) << "the third step holds the next slash off";
  EXPECT_EQ(pressAfter(2), std::vector<int>{20});
  EXPECT_TRUE(pressAfter(4).empty()) << "too soon after a slash";
  EXPECT_EQ(pressAfter(2), std::vector<int>{30}) << "six frames after the first";
  EXPECT_EQ(pressAfter(20), std::vector<int>{20}) << "the combo lapsed";
}

TEST_F(PlayerShootingTest, CharacterOneSlashesByMovementState) {
  start(1);
  frame({Input::kRight, kShot});
  EXPECT_EQ(takeShots(), std::vector<int>{70});
  for (int i = 0; i < 30; ++i) frame();
  frame({Input::kJump});
  frame({Input::kJump, kShot});
  EXPECT_EQ(takeShots(), std::vector<int>{50});
}

TEST_F(PlayerShootingTest, CharacterOneSlashVoicesDrawTheirChanceAndVoiceWithinTheirRanges) {
  auto voices = Sound::VoiceGroup(1);
  ASSERT_GT(voices.size(), 20u);
  for (std::size_t entry = 0; entry < voices.size(); ++entry) voices[entry] = 700 + static_cast<int>(entry);
  struct Case {
    std::vector<int> held;
    int drawnVoice;  // the draw that picks one of the voices
    int firstVoice;
  };
  for (const Case& c : {Case{{Input::kRight, kShot}, 2, 14}, Case{{kShot}, 2, 11}}) {
    start(1);
    for (int i = 0; i < 30; ++i) frame();
    if (c.firstVoice == 11) {  // the third step of the ground combo
      frame({kShot});
      for (int i = 0; i < 5; ++i) frame();
      frame({kShot});
      for (int i = 0; i < 5; ++i) frame();
    }
    kit.clearCalls();
    kit.setAnswer("KitRandom", c.drawnVoice);
    frame(c.held);
    kit.clearAnswer("KitRandom");
    std::vector<std::string> draws = kit.callsStartingWith({"KitRandom("});
    if (c.firstVoice == 14) {
      ASSERT_GE(draws.size(), 2u);
      EXPECT_EQ(draws[0], "KitRandom(99)") << "40 in 100, as every percentage chance";
      EXPECT_EQ(draws[1], "KitRandom(2)") << "one of three voices";
    } else {
      ASSERT_GE(draws.size(), 1u);
      EXPECT_EQ(draws[0], "KitRandom(2)");
    }
    EXPECT_EQ(kit.callsStartingWith({"KitPlaySound(" + std::to_string(700 + c.firstVoice + 2)}).size(), 1u);
    EXPECT_TRUE(kit.callsStartingWith({"KitPlaySound(" + std::to_string(700 + c.firstVoice + 3)}).empty());
  }
}

TEST_F(PlayerShootingTest, CharacterOneFullChargeFiresTheChargedSlash) {
  start(1);
  const PressAndRelease shots = holdShot(90);
  EXPECT_EQ(shots.press, std::vector<int>{20});
  EXPECT_EQ(shots.release, std::vector<int>{90});
  EXPECT_EQ(record().lastSlash, 90);
  EXPECT_EQ(record().slashTimer, 20);
}

TEST_F(PlayerShootingTest, TheActionTimerHoldsTheDirectionsUntilAJumpEndsIt) {
  start(0);
  record().actionTimer = 10;
  const double x = record().x;
  for (int i = 0; i < 6; ++i) frame({Input::kRight});
  EXPECT_EQ(record().x, x);
  EXPECT_EQ(State().input.buttons[Input::kRight], Input::KEY_HOLD) << "the mask gives the buttons back";
  frame({Input::kRight, Input::kJump});
  EXPECT_EQ(record().actionTimer, 0);
  EXPECT_EQ(record().moveState, Player::MoveState::Rising);
}

// The bomb she carries raises the no-charge flag each frame; the next firing
// step neither charges nor releases a charge while it is set.
TEST_F(PlayerShootingTest, ACarriedBombKeepsTheChargeFromCounting) {
  start(0, 2);
  EXPECT_EQ(holdShot(1).press, std::vector<int>{2});
  for (int i = 0; i < 10; ++i) frame();  // the bomb comes to rest at her feet
  for (int i = 0; i < 60; ++i) frame({kShot});  // the push lifts it, holding carries it
  EXPECT_EQ(record().chargeCount, 0);
  EXPECT_TRUE(takeShots().empty());
}

TEST_F(PlayerShootingTest, TheFiringStepClearsTheBombFlags) {
  start(0);
  record().bombTouchF = true;
  record().noChargeF = true;
  record().bombLiftedF = true;
  frame({kShot});
  EXPECT_TRUE(takeShots().empty()) << "a bomb waiting to be lifted holds the shot";
  EXPECT_FALSE(record().bombTouchF);
  EXPECT_FALSE(record().noChargeF);
  EXPECT_FALSE(record().bombLiftedF);
}

}  // namespace
}  // namespace YMB
