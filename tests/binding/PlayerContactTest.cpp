// Enemies and enemy shots hurt the player they touch: by their attack, only
// in play, never while the player blinks after a hit or is protected, and
// not when the enemy dies in the same frame; a moving wall the player stands
// on carries rather than hurts.
#include <gtest/gtest.h>

#include "BindingWorldFixture.h"

namespace YMB {
namespace {

// The player's hit box with the fixture's record: x 354..381, y 274..318.
constexpr int kOnPlayerX = 360;
constexpr int kOnPlayerY = 280;
constexpr int kFullLife = 28;

class PlayerContactTest : public Testing::BindingWorldFixture {
 protected:
  void SetUp() override {
    BindingWorldFixture::SetUp();
    State().player.record.life = kFullLife;
    State().stage.gameMode = GameMode::Play;
  }

  // A flying 32 x 32 enemy whose whole box hits, with the given attack.
  EnemyScript& addToucher(int x, int y, int attack, const std::string& init = "",
                          const std::string& snippet = "return 0") {
    return addEnemy(snippet, "",
                    "me.set_c_sizes(32, 32); me.set_c_collisions(0, 0, 32, 32); me.c_flyF = true; me.c_life = 5; "
                    "me.c_attack = " + std::to_string(attack) + "; " + init,
                    x, y);
  }

  // A standing 16 x 16 shot of attack 3 whose hit box is its right half.
  EnemyShotScript& addShot(int x, int y, int way, const std::string& init = "") {
    writeScript("/shot/Shot_s007",
                probeSource("return 0", "",
                            "me.set_c_sizes(16, 16); me.set_c_collisions(8, 0, 16, 16); me.c_flyF = true; "
                            "me.c_attack = 3; " + init));
    return *static_cast<EnemyShotScript*>(
        world->createEnemyShotScript(kProbeKind, {x, y}, FacingOf(way), {}, moss::null_value()));
  }

  static int life() { return State().player.record.life; }
};

TEST_F(PlayerContactTest, AnEnemyTouchingThePlayerHurtsItByItsAttackOnce) {
  addToucher(kOnPlayerX, kOnPlayerY, 4);
  frame();
  EXPECT_EQ(life(), kFullLife - 4);
  EXPECT_EQ(State().player.record.damageCount, 1);
  // Still touching, but the player blinks after the hit.
  frame();
  EXPECT_EQ(life(), kFullLife - 4);
}

TEST_F(PlayerContactTest, NoHurtWithoutAnAttackingTouchInPlay) {
  struct Case {
    const char* name;
    int x;
    int attack;
    const char* init;
    GameMode gameMode;
    int damageCount;
  };
  const Case cases[] = {
      {"apart", 100, 4, "", GameMode::Play, 0},
      {"no attack", kOnPlayerX, 0, "", GameMode::Play, 0},
      {"not attacking", kOnPlayerX, 4, "me.c_NotAttackF = true", GameMode::Play, 0},
      {"stage clear", kOnPlayerX, 4, "", GameMode::StageClear, 0},
      {"room scroll", kOnPlayerX, 4, "", GameMode::TransitionRight, 0},
      {"player blinking", kOnPlayerX, 4, "", GameMode::Play, 20},
      // Its hit box ends one pixel short of the player's left edge (354).
      {"edge apart", 354 - 32, 4, "", GameMode::Play, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State().player.record.life = kFullLife;
    State().player.record.damageCount = c.damageCount;
    State().stage.gameMode = c.gameMode;
    EnemyScript& enemy = addToucher(c.x, kOnPlayerY, c.attack, c.init);
    frame();
    EXPECT_EQ(life(), kFullLife);
    enemy.kill(*world);
    world->container().sweep();
  }
}

TEST_F(PlayerContactTest, AnEnemyThatDiesInTheFrameHurtsNoOne) {
  addToucher(kOnPlayerX, kOnPlayerY, 4, "", "me.c_life = 0; return 0");
  frame();
  EXPECT_EQ(life(), kFullLife);
}

TEST_F(PlayerContactTest, AMovingWallThePlayerStandsOnCarriesWithoutHurting) {
  // The wall's top at the player's feet (y 224 + 95 - 1 = 318).
  addToucher(kOnPlayerX, 318, 4, "me.c_MoveWallF = true");
  frame();
  EXPECT_EQ(life(), kFullLife);
  // The same wall a pixel higher has the player's feet inside it.
  addToucher(kOnPlayerX, 317, 4, "me.c_MoveWallF = true");
  frame();
  EXPECT_EQ(life(), kFullLife - 4);
}

TEST_F(PlayerContactTest, AnEnemyShotTouchingThePlayerHurtsItByItsAttack) {
  addShot(kOnPlayerX, kOnPlayerY, 0);
  frame();
  EXPECT_EQ(life(), kFullLife - 3);
  EXPECT_EQ(State().player.record.damageCount, 1);
}

TEST_F(PlayerContactTest, AShotsHitBoxIsMirroredByItsFacing) {
  // The hit box is the right half facing left, the left half facing right:
  // with the box's left at the player's right edge only the right-facing
  // shot reaches into the player.
  EnemyShotScript& left = addShot(374, kOnPlayerY, 0);
  frame();
  EXPECT_EQ(life(), kFullLife);
  left.kill(*world);
  world->container().sweep();
  addShot(374, kOnPlayerY, 1);
  frame();
  EXPECT_EQ(life(), kFullLife - 3);
}

TEST_F(PlayerContactTest, AShotHurtsOnlyInPlayAndWhileThePlayerIsUnprotected) {
  struct Case {
    const char* name;
    GameMode gameMode;
    bool hazardImmune;
    int attack;
  };
  const Case cases[] = {
      {"stage clear", GameMode::StageClear, false, 3},
      {"protected after the boss", GameMode::Play, true, 3},
      {"harmless", GameMode::Play, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State().stage.gameMode = c.gameMode;
    State().player.record.hazardImmuneF = c.hazardImmune;
    EnemyShotScript& shot = addShot(kOnPlayerX, kOnPlayerY, 0, "me.c_attack = " + std::to_string(c.attack));
    frame();
    EXPECT_EQ(life(), kFullLife);
    shot.kill(*world);
    world->container().sweep();
  }
}

TEST_F(PlayerContactTest, AShotHeldByStoppedTimeStillHurts) {
  EnemyShotScript& shot = addShot(kOnPlayerX, kOnPlayerY, 0);
  State().stage.timeStopped = 1;
  frame();
  EXPECT_EQ(shot.c_count, 0);
  EXPECT_EQ(life(), kFullLife - 3);
}

TEST_F(PlayerContactTest, AShotWhoseLifeRanOutLeavesWithoutHurting) {
  const std::weak_ptr<ITask> shot = addShot(kOnPlayerX, kOnPlayerY, 0, "me.c_life = 0").self();
  frame();
  EXPECT_TRUE(shot.expired() || shot.lock()->isDead());
  EXPECT_EQ(life(), kFullLife);
}

}  // namespace
}  // namespace YMB
