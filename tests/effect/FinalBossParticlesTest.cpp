// The final boss's particles that follow its phase words: the cracking glass
// (machine phase), the energy column (attack phase) and the floating pieces
// (sub-phase).
#include <gtest/gtest.h>

#include <cmath>

#include "ParticleFixture.h"

namespace YMB::Testing {
namespace {

class FinalBossParticlesTest : public ParticleFixture {
 protected:
  void SetUp() override {
    view(0, 0);
    boss = addEnemy(12000, 200, 200);
  }
  // Steps until the particle reaches `status` (at most `limit` steps); the
  // number of steps taken, or -1.
  int stepsUntil(ParticleStatic& particle, int status, int limit = 400) {
    for (int n = 1; n <= limit; ++n) {
      step(particle);
      if (particle.c_status == status) return n;
    }
    return -1;
  }
  std::shared_ptr<ParentEnemyTask> boss;
};

TEST_F(FinalBossParticlesTest, TheGlassCracksWithTheMachinePhaseAndGoesAtSeven) {
  ParticleStatic* glass = fire(39, 0, 0, 0, 0, boss);
  auto keep = hold(glass);
  struct Case {
    int phase;
    bool shown;
    int column;
    int row;
  };
  const Case cases[] = {{0, false, 0, 0}, {0, false, 0, 0}, {1, true, 0, 0}, {3, true, 0, 2}, {5, true, 1, 1}, {6, true, 1, 2}};
  for (const Case& c : cases) {
    boss->fields.machinePhase = static_cast<std::int16_t>(c.phase);
    step(*glass);
    EXPECT_EQ(glass->sprite.notDraw == 0, c.shown) << c.phase;
    if (c.shown) {
      EXPECT_EQ(glass->sprite.anime, c.column) << c.phase;
      EXPECT_EQ(glass->sprite.graphic, c.row) << c.phase;
    }
  }
  boss->fields.machinePhase = 7;
  step(*glass);
  EXPECT_TRUE(glass->isDead());
}

TEST_F(FinalBossParticlesTest, TheEnergyColumnRisesDimsBrightensAndSwellsByTheAttackPhase) {
  ParticleStatic* column = fire(44, 232, 300, 0, 0, boss);
  auto keep = hold(column);
  ASSERT_GT(stepsUntil(*column, 1), 0);  // faded in
  EXPECT_EQ(column->sprite.sizeX, 128);
  EXPECT_FLOAT_EQ(column->sprite.alpha, 1.0f);

  boss->fields.attackPhase = 5;
  step(*column);
  EXPECT_EQ(column->c_status, 5);
  boss->fields.attackPhase = 0;
  ASSERT_GT(stepsUntil(*column, 10), 0);
  EXPECT_LT(column->sprite.y, 100);  // it rose until its top passed screen y 100
  EXPECT_EQ(column->sprite.sizeY, (column->c_init_y - column->sprite.y) / 8);
  ASSERT_GT(stepsUntil(*column, 1), 0);
  EXPECT_NEAR(column->sprite.alpha, 0.7f, 1e-6);

  boss->fields.attackPhase = 11;
  step(*column);
  boss->fields.attackPhase = 0;
  ASSERT_GT(stepsUntil(*column, 1), 0);
  EXPECT_FLOAT_EQ(column->sprite.alpha, 1.0f);

  boss->fields.attackPhase = 22;
  step(*column);
  EXPECT_EQ(column->c_status, 22);
  boss->fields.attackPhase = 0;
  const int swell = stepsUntil(*column, 1);
  EXPECT_EQ(swell, 32);  // one pixel wider a frame, 128 to 160
  EXPECT_EQ(column->sprite.sizeX, 160);
  EXPECT_EQ(column->sprite.x, boss->centerX() - 80);  // still centred on the boss
}

TEST_F(FinalBossParticlesTest, TheFloatingPiecesGatherScatterFallAndDriftBySubPhase) {
  ParticleStatic* piece = fire(46, 0, 0, 1, 0, boss);
  auto keep = hold(piece);
  step(*piece);
  EXPECT_EQ(piece->c_status, 1);

  boss->fields.subPhase = 1;
  step(*piece);
  EXPECT_EQ(piece->c_status, 2);
  boss->fields.subPhase = 0;
  step(*piece);  // aimed at the boss, arriving in 40 frames
  const double speed = std::hypot(piece->c_vx, piece->c_vy);
  EXPECT_GT(speed, 0.0);
  ASSERT_EQ(stepsUntil(*piece, 7, 60), 40);
  EXPECT_EQ(piece->c_vx, 0.0);
  EXPECT_EQ(piece->c_vy, 0.0);
  ASSERT_GT(stepsUntil(*piece, 5, 30), 0);
  EXPECT_NEAR(std::hypot(piece->c_vx, piece->c_vy), 12.0, 1e-9);
  ASSERT_GT(stepsUntil(*piece, 1, 200), 0);  // off the screen: placed anew, hidden
  EXPECT_EQ(piece->sprite.notDraw, 1);

  boss->fields.subPhase = 2;
  step(*piece);
  EXPECT_EQ(piece->c_status, 22);
  EXPECT_EQ(piece->c_vx, 0.0);
  const double limit = piece->c_power;
  EXPECT_GE(limit, 1.0);
  EXPECT_LE(limit, 4.0);
  for (int n = 0; n < 80; ++n) step(*piece);  // from its rise speed down to the limit
  EXPECT_DOUBLE_EQ(piece->c_vy, limit);

  boss->fields.subPhase = 3;
  step(*piece);
  EXPECT_EQ(piece->c_status, 28);
}

TEST_F(FinalBossParticlesTest, WithoutTheBossTheyFadeOrGo) {
  ParticleStatic* piece = fire(46, 0, 0, 2, 0, boss);
  ParticleStatic* column = fire(44, 232, 300, 0, 0, boss);
  auto keepPiece = hold(piece);
  auto keepColumn = hold(column);
  boss->kill(world);
  step(*piece);
  step(*column);
  EXPECT_EQ(piece->c_status, 9);
  EXPECT_EQ(column->c_status, 9);
  EXPECT_GT(stepsToDeath(*piece), 0);
  EXPECT_GT(stepsToDeath(*column), 0);
}

}  // namespace
}  // namespace YMB::Testing
