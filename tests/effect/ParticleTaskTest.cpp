// The particle task's frame gate, gravity and move, drawing and removal.
#include <gtest/gtest.h>

#include <string>

#include "ParticleFixture.h"
#include "effect/ParticleScript.h"
#include "world/create/Spawner.h"

namespace YMB::Testing {
namespace {


// Follows a particle from creation through its later updates to its drawing. Firing a built-in
// particle already runs its set-up, and the step() calls after that meet the gate (scrolls, time
// stops, slow motion) before behaviour, gravity and movement. The tests therefore set flags and
// world state between fire() and step(). The drawing tests further down use their own fixture,
// which counts the calls that reach the kit.
class ParticleTaskTest : public ParticleFixture {};

TEST_F(ParticleTaskTest, ABuiltInParticleMadeDuringAScrollRunsItsSetUpAndDiesAtItsNextUpdateUnlessKept) {
  State().stage.gameMode = GameMode::TransitionLeft;
  // Both particles are held because they are still read after the step that may kill them.
  auto spark = hold(fire(1, 100, 100));  // explosion spark: not kept
  auto ring = hold(fire(5, 100, 100));   // light ring: kept through scrolls
  auto& plain = dynamic_cast<ParticleStatic&>(*spark);
  auto& kept = dynamic_cast<ParticleStatic&>(*ring);
  EXPECT_EQ(plain.c_status, 1);  // the set-up ran
  EXPECT_FALSE(plain.isDead());
  step(plain);
  step(kept);
  EXPECT_TRUE(plain.isDead());
  EXPECT_FALSE(kept.isDead());
  EXPECT_TRUE(plain.isRemovedOnScroll());
  EXPECT_FALSE(kept.isRemovedOnScroll());
}

TEST_F(ParticleTaskTest, AScriptedParticleIsGatedFromItsFirstUpdate) {
  auto made = hold(world.createEffectScript(998, {10, 10}, Facing::Left, {}, moss::Any()));
  ASSERT_NE(made, nullptr);
  auto& scripted = dynamic_cast<ParticleScript&>(*made);
  // The status is already 1 before any update, so no set-up pass shields the scripted particle
  // from the scroll that starts next.
  EXPECT_EQ(scripted.c_status, 1);
  State().stage.gameMode = GameMode::TransitionRight;
  scripted.update(world);
  EXPECT_TRUE(scripted.isDead());
}

TEST_F(ParticleTaskTest, TimeStopsHoldTheParticlesThatAskForThem) {
  struct Case {
    const char* what;
    bool timeStop;
    bool allTimeStop;
    int stopTimeState;
    bool stopped;
    bool held;
  };
  // A stopTimeState of 2 holds particles with c_TimeStop, while a stopped stage holds those with
  // either flag.
  const Case cases[] = {
      {"script stop holds c_TimeStop", true, false, 2, false, true},
      {"script stop leaves the others", false, true, 2, false, false},
      {"world stop holds c_AllTimeStop", false, true, 0, true, true},
      {"world stop holds c_TimeStop", true, false, 0, true, true},
      {"world stop leaves the others", false, false, 0, true, false},
      {"nothing stopped", true, true, 0, false, false},
  };
  for (const Case& c : cases) {
    ParticleStatic* particle = fire(kIdleKind, 100, 100);
    particle->c_TimeStop = c.timeStop;
    particle->c_AllTimeStop = c.allTimeStop;
    // Status 1 puts the particle past its set-up, which the gate does not apply to.
    particle->c_status = 1;
    particle->c_vx = 2.0;
    State().player.record.stopTimeState = c.stopTimeState;
    State().stage.timeStopped = c.stopped ? 1 : 0;
    step(*particle);
    // With a speed of 2, one free step leads from 100 to 102, and a held particle stays at 100.
    EXPECT_EQ(particle->sprite.x, c.held ? 100 : 102) << c.what;
  }
}

TEST_F(ParticleTaskTest, SlowMotionHoldsTimeStoppableParticlesTwoFramesInThree) {
  State().stage.slowMotion = true;
  for (const bool timeStop : {true, false}) {
    ParticleStatic* particle = fire(kIdleKind, 100, 100);
    particle->c_TimeStop = timeStop;
    particle->c_status = 1;
    particle->c_vx = 1.0;
    std::string moved;
    for (int frame = 3; frame <= 8; ++frame) {
      // The frame number is set by hand because slow motion depends on it: a held particle moves
      // on frames 3 and 6, the multiples of three, and rests on the others.
      world.stageData().worldFrame = frame;
      const int before = particle->sprite.x;
      step(*particle);
      moved += particle->sprite.x != before ? 'm' : '.';
    }
    EXPECT_EQ(moved, timeStop ? "m..m.." : "mmmmmm") << timeStop;
  }
}

TEST_F(ParticleTaskTest, TheSetUpStepIsNeverGated) {
  State().stage.timeStopped = 1;
  State().player.record.stopTimeState = 2;
  ParticleStatic* flame = fire(3, 100, 100);  // charge flame: c_TimeStop from its set-up
  EXPECT_EQ(flame->c_status, 1);
  EXPECT_TRUE(flame->c_TimeStop);
  // The size stands in for the behaviour: if it is unchanged after the step, the gate stopped the
  // flame.
  const int size = flame->sprite.sizeX;
  step(*flame);
  EXPECT_EQ(flame->sprite.sizeX, size);
}

TEST_F(ParticleTaskTest, ForPlayerKindTwoTheBossArcsBecomeTimeStoppableAtTheirFirstGatedUpdate) {
  State().player.kind = PlayerKind::Third;
  auto boss = addEnemy(10300, 200, 100);
  makeBoss(boss);
  ParticleStatic* arc = fire(1190, 0, 0);
  EXPECT_FALSE(arc->c_TimeStop);
  // The set-up has already run inside fire() and left the flag off, so it is this first gated
  // update that turns it on.
  step(*arc);
  EXPECT_TRUE(arc->c_TimeStop);
  State().player.kind = PlayerKind::First;
  ParticleStatic* other = fire(1190, 0, 0);
  step(*other);
  EXPECT_FALSE(other->c_TimeStop);
}

TEST_F(ParticleTaskTest, GravityGrowsBy065AndStaysAt18FromThe28thFrame) {
  ParticleStatic* particle = fire(kIdleKind, 100, 100);
  particle->c_flyF = false;
  for (int frame = 1; frame <= 27; ++frame) step(*particle);
  // 27 steps give 17.55, and a 28th would give 18.2, which is over the limit, so the speed becomes
  // 18. The sum of many additions is compared with a tolerance, the limit itself exactly.
  EXPECT_NEAR(particle->c_vy, 27 * 0.65, 1e-9);
  step(*particle);
  EXPECT_EQ(particle->c_vy, 18.0);
  step(*particle);
  EXPECT_EQ(particle->c_vy, 18.0);
}

TEST_F(ParticleTaskTest, NotMoveKeepsThePositionWhileTheFallSpeedGrows) {
  ParticleStatic* particle = fire(kIdleKind, 100, 100);
  particle->c_flyF = false;
  particle->c_NotMoveF = true;
  particle->c_vx = 3.0;
  // Five free steps at speed 3 would have brought x to 115.
  for (int frame = 0; frame < 5; ++frame) step(*particle);
  EXPECT_EQ(particle->sprite.x, 100);
  EXPECT_EQ(particle->sprite.y, 100);
  EXPECT_NEAR(particle->c_vy, 5 * 0.65, 1e-9);
}

TEST_F(ParticleTaskTest, NoMotionAfterTheBehaviourKilledTheParticle) {
  ParticleStatic* spark = fire(1, 100, 100);
  // Almost transparent, so the spark's own behaviour ends it during the next step. Its unchanged
  // c_move_x then shows that the move was skipped in that same update.
  spark->sprite.alpha = 0.01f;
  const double x = spark->c_move_x;
  step(*spark);
  EXPECT_TRUE(spark->isDead());
  EXPECT_EQ(spark->c_move_x, x);
}

TEST_F(ParticleTaskTest, OnlyShotClearsTakeFeathersAndShotAfterimagesAndNoBossDefeatTakesAny) {
  for (int kind : {29, 30, 1, 12}) {
    // Built directly and never added to the world, since the removal questions need nothing but
    // the kind. Kinds 1 and 12 are the counterexamples.
    ParticleStatic particle(kind, 0, 0, 0, 0, 4, {});
    EXPECT_EQ(particle.isRemovedByShotClear(), kind == 29 || kind == 30) << kind;
    EXPECT_FALSE(particle.isRemovedOnBossDefeat());
    EXPECT_TRUE(particle.isRemovedOnRestart());
    EXPECT_TRUE(particle.isRemovedOnWarp());
  }
}

class ParticleDrawTest : public ParticleFixture {
 protected:
  // The sprites keep a pointer to this number, so it is a member of the fixture and outlives the
  // helper that sets it.
  int picture = 7;

  ParticleStatic* box(int x, int drawType = Const::DRAW_FLAT) {
    ParticleStatic* particle = fire(kIdleKind, x, 100);
    particle->sprite.picture = &picture;
    particle->sprite.sizeX = 32;
    particle->sprite.sizeY = 32;
    particle->sprite.drawType = drawType;
    return particle;
  }
  // Counts the kit calls whose names start with KitDraw during one draw. Earlier calls are cleared
  // first, and those of this draw stay recorded, so a test can inspect them until the next
  // draws().
  int draws(ParticleStatic& particle) {
    kit.clearCalls();
    particle.draw(world);
    int count = 0;
    for (const std::string& call : kit.calls()) count += call.rfind("KitDraw", 0) == 0;
    return count;
  }
};

TEST_F(ParticleDrawTest, ALeftEdgeAtScreen640IsDrawnAt641ItIsNot) {
  view(0, 0);
  // The box is 32 wide, so at -32 its right edge just touches the screen's left edge and it is
  // still drawn. One pixel further out on either side it is dropped.
  EXPECT_GT(draws(*box(640)), 0);
  EXPECT_EQ(draws(*box(641)), 0);
  EXPECT_GT(draws(*box(-32)), 0);
  EXPECT_EQ(draws(*box(-33)), 0);
}

TEST_F(ParticleDrawTest, PolygonsAreNeverCulled) {
  view(0, 0);
  // At x 5000 a flat box would be culled, so any draw here comes from the polygon type.
  ParticleStatic* far = box(5000, Const::DRAW_POLYGON);
  EXPECT_GT(draws(*far), 0);
}

TEST_F(ParticleDrawTest, NothingIsDrawnWithoutAPictureOrWhileHidden) {
  ParticleStatic* hidden = box(100);
  hidden->sprite.notDraw = 1;
  EXPECT_EQ(draws(*hidden), 0);
  ParticleStatic* bare = box(100);
  bare->sprite.picture = nullptr;
  EXPECT_EQ(draws(*bare), 0);
}

TEST_F(ParticleDrawTest, DeleteAddDrawsTwiceCutThenAddedAndKeepsItsMode) {
  ParticleStatic* particle = box(100);
  particle->sprite.blend = Const::ALPHA_DELETE_ADD;
  EXPECT_EQ(draws(*particle), 2);
  // Must be read before the next draws(), which clears the record. The order matters: mode 3 for
  // the cut, mode 2 for the added pass, and at the end mode 0 at 255, so later drawing is not
  // affected.
  const std::vector<std::string> blends = kit.callsStartingWith({"KitSetBlendMode"});
  ASSERT_GE(blends.size(), 3u);
  EXPECT_EQ(blends[0].rfind("KitSetBlendMode(3,", 0), 0u) << blends[0];
  EXPECT_EQ(blends[1].rfind("KitSetBlendMode(2,", 0), 0u) << blends[1];
  EXPECT_EQ(blends.back(), "KitSetBlendMode(0, 255)");
  // The sprite's own blend must survive the two passes, or the next frame would draw it
  // differently.
  EXPECT_EQ(particle->sprite.blend, Const::ALPHA_DELETE_ADD);
  ParticleStatic* plain = box(100);
  EXPECT_EQ(draws(*plain), 1);
}

}  // namespace
}  // namespace YMB::Testing
