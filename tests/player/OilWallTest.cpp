// The player in a moving wall of oil: the oil test, the oil splash sound, no
// bubbles, and character 2 held back. No enemy kind built so far is an oil
// wall, so a fake moving wall stands in for one.
#include <string>

#include "PlayerFixture.h"
#include "enemy/EnemyScriptFields.h"
#include "player/ITaskNPC.h"
#include "world/effects/StageEffects.h"

namespace YMB {
namespace {

using Testing::PlayerFixture;

class FakeMoveWall final : public ITaskNPC, public Enemy::IScriptFieldsHolder {
 public:
  FakeMoveWall(int x, int y, bool oil) : ITaskNPC({}, Const::PRIORITY_MOVEWALL, 90000, 40, 0, x, y) {
    sprite.sizeX = 128;
    sprite.sizeY = 128;
    setHitRect(0, -1, 0, -1);
    fields_.moveWallF = true;
    fields_.moveWallOilF = oil;
  }
  void update(ICtx&) override {}
  // A scroll takes it, as it takes any enemy.
  bool isRemovedOnScroll() const override { return true; }
  void draw(ICtxDraw&) override {}
  bool isEnemy() const override { return enemy; }
  Enemy::ScriptFields& enemyFields() override { return fields_; }

  bool enemy = true;

 private:
  Enemy::ScriptFields fields_;
};

class OilWallTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    fillRow(10, 0, kWidth - 1, Const::WALL);
  }
  // A wall whose box covers the player standing at x 200.
  std::shared_ptr<FakeMoveWall> addWall(int x, bool oil) {
    auto wall = std::make_shared<FakeMoveWall>(x, 180, oil);
    world.add(wall);
    return wall;
  }
  bool oilLoaded() const {
    for (const std::string& call : kit.calls())
      if (call.find("KitLoadSound") == 0 && call.find("data/sound/enemy/oil.wav") != std::string::npos) return true;
    return false;
  }
};

TEST_F(OilWallTest, OnlyALiveOverlappingEnemyWallWithTheOilFlagCounts) {
  struct Case {
    int wallX;
    bool oil;
    bool enemy;
    bool dead;
    bool inOil;
  };
  for (const Case& c : {Case{200, true, true, false, true}, Case{200, false, true, false, false},
                        Case{600, true, true, false, false}, Case{200, true, false, false, false},
                        Case{200, true, true, true, false}, Case{200 + 62, true, true, false, false},
                        Case{200 + 61, true, true, false, true}}) {
    makePlayer(0, 200, kStandY);
    auto wall = addWall(c.wallX, c.oil);
    wall->enemy = c.enemy;
    if (c.dead) wall->kill(world);
    EXPECT_EQ(Player::InOilWall(world), c.inOil) << c.wallX << " " << c.oil << " " << c.enemy << " " << c.dead;
    world.killAllTasks();
  }
}

TEST_F(OilWallTest, ASplashInOilSoundsOfOilAndRaisesNoBubbles) {
  makePlayer(0, 200, kStandY);
  Player::WaterSplash(world, true, 2.0);
  EXPECT_FALSE(oilLoaded());
  addWall(200, true);
  Player::WaterSplash(world, true, 2.0);
  EXPECT_TRUE(oilLoaded());

  // In water gravity the bubbles rise, but not inside the oil.
  for (int row = 2; row < 10; ++row) fillRow(row, 0, kWidth - 1, Const::WATER);
  record().gravity = State().player.tuning.waterGravity;
  Player::CheckGround(world, *dynamic_cast<PlayerTask*>(world.player()));
  EXPECT_TRUE(State().player.effectState.bubble.hidden);
  world.killAllTasks();
  makePlayer(0, 200, kStandY);
  record().gravity = State().player.tuning.waterGravity;
  Player::CheckGround(world, *dynamic_cast<PlayerTask*>(world.player()));
  EXPECT_FALSE(State().player.effectState.bubble.hidden);
}

TEST_F(OilWallTest, CharacterTwoIsHeldBackInOil) {
  struct Case {
    double vx, vy;
    double wantVx, wantVy;
  };
  for (const Case& c : {Case{4.0, 3.0, 2.0, 2.0}, Case{-3.0, 1.0, -1.5, 1.2}, Case{0.0, 1.3, 0.0, 1.3},
                        Case{1.0, -6.0, 0.5, -5.8}}) {
    auto* player = dynamic_cast<PcWelmiraTask*>(makePlayer(2, 200, kStandY));
    ASSERT_NE(player, nullptr);
    addWall(200, true);
    record().vx = c.vx;
    record().vy = c.vy;
    player->specialStep(world);
    EXPECT_DOUBLE_EQ(record().vx, c.wantVx) << c.vx << " " << c.vy;
    EXPECT_DOUBLE_EQ(record().vy, c.wantVy) << c.vx << " " << c.vy;
    world.killAllTasks();
  }
  // Out of the oil nothing changes.
  makePlayer(2, 200, kStandY);
  record().vx = 4.0;
  record().vy = 3.0;
  dynamic_cast<PcWelmiraTask*>(world.player())->specialStep(world);
  EXPECT_EQ(record().vx, 4.0);
  EXPECT_EQ(record().vy, 3.0);
}

}  // namespace
}  // namespace YMB
