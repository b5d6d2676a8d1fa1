// The built-in kinds at their edges: fades, sizes, the step a particle dies
// in, and the kinds that hang on a parent or the boss.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ParticleFixture.h"
#include "effect/kinds/KindSupport.h"

namespace YMB::Testing {
namespace {

// Pins the built-in particles to exact frame counts, sizes, speeds and places. A test sets the
// shared state a kind reads (scroll, boss, player, frame timing, random answer), fires the
// particle, which also runs its set-up, and then steps it alone while reading its sprite and
// fields. Counts therefore start at the first update after the set-up, and state that the set-up
// reads must be in place before the particle is fired. Tests that look at a particle after its
// death hold a shared pointer to it first.
class ParticleKindsTest : public ParticleFixture {};

TEST_F(ParticleKindsTest, FadesSubtractInDoubleAndStoreAFloat) {
  struct Case {
    double fade;
    int steps;  // the step in which the alpha reaches 0 from 1.0
  };
  // Rounding to float after each subtraction decides the last step. A fade of 0.05 ends in 20
  // steps as plain division says, but 0.025 leaves a trace above zero after 40 and needs a 41st.
  for (const Case& c : {Case{0.05, 20}, Case{0.04, 25}, Case{0.1, 10}, Case{0.025, 41}, Case{0.02, 51},
                        Case{0.01, 101}, Case{0.005, 201}, Case{0.0025, 401}}) {
    // Built directly and never added to the world: FadeBy works on the sprite's alpha alone here.
    ParticleStatic particle(9999, 0, 0, 0, 0, 4, {});
    particle.sprite.alpha = 1.0f;
    int step = 0;
    while (!Particle::FadeBy(particle, c.fade)) ++step;
    // The loop counts only the calls that answered false, so the call that finished the fade is
    // added.
    EXPECT_EQ(step + 1, c.steps) << c.fade;
  }
}

TEST_F(ParticleKindsTest, KindsEndInTheirStep) {
  view(0, 0);
  struct Case {
    int kind;
    int param;
    int diesIn;  // updates after the set-up (the arcs and the charge slash show a frame in their set-up)
  };
  // Kind 28 lives shorter with a larger parameter: 289 updates for 10, 202 for 20.
  const Case cases[] = {
      {7, 0, 20},   {310, 1, 20}, {13, 0, 41}, {23, 0, 32}, {3, 0, 8},  {5, 0, 20},
      {1100, 0, 12}, {1090, 1, 6}, {1001, 0, 10}, {25, 0, 13}, {28, 10, 289}, {28, 20, 202},
  };
  for (const Case& c : cases) {
    ParticleStatic* particle = fire(c.kind, 300, 200, c.param);
    auto keep = hold(particle);
    EXPECT_EQ(stepsToDeath(*particle), c.diesIn) << c.kind << " " << c.param;
  }
}

// The width changes by 20 an update: ten updates take it from 16 to 216, and nine more bring it
// down to 36. The twentieth update ends it, so the loop stops one short.
TEST_F(ParticleKindsTest, KindSevenGrowsFrom16To216AndShrinksBack) {
  ParticleStatic* ring = fire(7, 300, 200);
  EXPECT_EQ(ring->sprite.sizeX, 16);
  int largest = 0;
  for (int n = 0; n < 19; ++n) {
    step(*ring);
    largest = std::max(largest, ring->sprite.sizeX);
  }
  EXPECT_EQ(largest, 216);
  EXPECT_EQ(ring->sprite.sizeX, 36);
}

TEST_F(ParticleKindsTest, KindThirteensLastBoxIs1616Wide) {
  ParticleStatic* flash = fire(13, 300, 200);
  auto keep = hold(flash);
  int last = 0;
  while (!flash->isDead()) {
    // Read before the step, so it keeps the width of the last frame the particle was alive in.
    // Forty updates of 40 pixels on top of 16 make 1616, and the 41st kills it.
    last = flash->sprite.sizeX;
    step(*flash);
  }
  EXPECT_EQ(last, 16 + 40 * 40);
}

TEST_F(ParticleKindsTest, DeathBurst123UsesTheThirdPictureTheFastUnitAndHeadsDownLeft) {
  ParticleStatic* burst = fire(12, 300, 200, 123);
  // The unit applies to each axis, so this diagonal burst moves 3.5 left and 3.5 down a frame and
  // is faster than one heading straight along an axis.
  EXPECT_EQ(burst->c_vx, -3.5);
  EXPECT_EQ(burst->c_vy, 3.5);
  EXPECT_EQ(burst->c_layer, 62);
  EXPECT_EQ(burst->sprite.sizeX, 64);
  EXPECT_EQ(burst->sprite.picture, Particle::EffectPicture("effect_dead_003.bmp"));
  // Parameter 4 takes the slower unit, 2.5, and goes straight left.
  ParticleStatic* slow = fire(12, 300, 200, 4);
  EXPECT_EQ(slow->c_vx, -2.5);
  EXPECT_EQ(slow->c_vy, 0.0);
}

TEST_F(ParticleKindsTest, ConvergingLightArrivesAfterTwentyMovesAndDiesInTheNext) {
  ParticleStatic* light = fire(27, 300, 200, 1);
  auto keep = hold(light);
  for (int n = 0; n < 19; ++n) step(*light);
  const int centreX = light->sprite.x + light->sprite.sizeX / 2;
  const int centreY = light->sprite.y + light->sprite.sizeY / 2;
  // The tolerance leaves room for whole-pixel positions and the halved size.
  EXPECT_NEAR(centreX, 300, 2);
  EXPECT_NEAR(centreY, 200, 2);
  EXPECT_NE(light->c_vx, 0.0);
  // Arrival and death are separate updates: the twentieth only zeroes the speed, and the next one
  // kills.
  step(*light);
  EXPECT_EQ(light->c_vx, 0.0);
  EXPECT_FALSE(light->isDead());
  step(*light);
  EXPECT_TRUE(light->isDead());
}

TEST_F(ParticleKindsTest, Kind401StopsWithTheControlsAndNeverFades) {
  // Set before the particle is fired, so the first update already finds the controls stopped and
  // moves it to status 9.
  State().player.record.stopControlF = true;
  ParticleStatic* flake = fire(401, 300, 200, 1);
  step(*flake);
  EXPECT_EQ(flake->c_status, 9);
  const float alpha = flake->sprite.alpha;
  // Long enough for even a fade of 0.0025 a step to run out, and the alpha is compared exactly
  // because nothing may be taken from it.
  for (int n = 0; n < 500; ++n) step(*flake);
  EXPECT_FALSE(flake->isDead());
  EXPECT_EQ(flake->sprite.alpha, alpha);
}

TEST_F(ParticleKindsTest, ABlockFragmentWithParam13ShowsCell30AndDoesNotMoveSideways) {
  ParticleStatic* fragment = fire(38, 300, 200, 13);
  EXPECT_EQ(fragment->sprite.anime, 3);
  EXPECT_EQ(fragment->sprite.graphic, 0);
  EXPECT_EQ(fragment->c_vx, 0.0);
  const int x = fragment->sprite.x;
  // One step is enough to tell the axes apart: x stays where it was while the downward speed is
  // already above zero.
  step(*fragment);
  EXPECT_EQ(fragment->sprite.x, x);
  EXPECT_GT(fragment->c_vy, 0.0);
}

TEST_F(ParticleKindsTest, ASecondFogBankDiesInItsSetUp) {
  auto first = hold(fire(103, 0, 0));
  // No step is run, so the second bank must find the first and die while being made. Kind 104 is
  // not blocked by a living 103.
  auto second = hold(fire(103, 0, 0));
  EXPECT_FALSE(first->isDead());
  EXPECT_TRUE(second->isDead());
  auto other = hold(fire(104, 0, 0));
  EXPECT_FALSE(other->isDead());
}

TEST_F(ParticleKindsTest, DriftingSpark300StartsAtHalfAlphaAndDiesInIts201stUpdate) {
  view(0, 0);
  ParticleStatic* spark = fire(102, 300, 200, 300);
  auto keep = hold(spark);
  // The set-up has already taken the first fade from 0.5. That is why 200 further updates complete
  // the 201.
  EXPECT_NEAR(spark->sprite.alpha, 0.5f - 0.0025f, 1e-6);
  EXPECT_EQ(stepsToDeath(*spark), 200);
}

TEST_F(ParticleKindsTest, SnowBlowsLeftOnceWhenTheBossFallsToLife14) {
  view(0, 0);
  world.stageData().gimmicks.fields.snow = 0;
  auto boss = addEnemy(10300, 200, 100);
  makeBoss(boss);
  // Life above the threshold first, to show that the flake is left alone until the boss falls to
  // 14.
  boss->c_life = 20;
  State().enemy.bossBattleStep = 50;
  ParticleStatic* flake = fire(107, 0, 100, 2);
  step(*flake);
  EXPECT_EQ(flake->c_half, 0);
  boss->c_life = 14;
  // The gust is measured from the speed just before it: it adds 3.0 downward and pushes left past
  // -2.
  const double vy = flake->c_vy;
  step(*flake);
  EXPECT_LT(flake->c_vx, -2.0);
  EXPECT_NEAR(flake->c_vy, vy + 3.0, 1e-9);
  // c_half works as the mark that the gust has been given. With it at 1 the next update leaves vx
  // as it is, though the boss's life is still 14.
  EXPECT_EQ(flake->c_half, 1);
  const double vx = flake->c_vx;
  step(*flake);
  EXPECT_EQ(flake->c_vx, vx);
}

TEST_F(ParticleKindsTest, HangingStarHidesTwoOfEveryThreeFramesWithBlinkPeriodTwo) {
  State().shell.frameTiming.blinkPeriod = 2;
  auto enemy = addEnemy(100, 300, 200);
  ParticleStatic* star = fire(504, 0, 0, 0, 0, enemy);
  // The star needs some updates to reach its hanging place, 2 pixels left of and 16 below the
  // enemy's position, before the blink is counted.
  for (int n = 0; n < 25; ++n) step(*star);
  EXPECT_EQ(star->sprite.x, 298);
  EXPECT_EQ(star->sprite.y, 216);
  int shown = 0;
  // Thirty is a multiple of the three-frame cycle, so ten are shown wherever in the cycle the
  // count starts.
  for (int n = 0; n < 30; ++n) {
    step(*star);
    shown += star->sprite.notDraw == 0;
  }
  EXPECT_EQ(shown, 10);
  // The enemy task itself is not killed; life at zero is enough to end the star.
  enemy->c_life = 0;
  step(*star);
  EXPECT_TRUE(star->isDead());
}

// The warning ring fades from whichever alpha its blink left and sizes itself
// from its alpha: its life follows the blink period, never the frames drawn.
TEST_F(ParticleKindsTest, TheWarningRingLivesByTheBlinkPeriodWhateverFramesAreDrawn) {
  struct Case {
    int blinkPeriod;
    int diesIn;
  };
  // With period 1 the blink leaves it at 0.6, so its fade is the shorter.
  for (const Case& c : {Case{1, 43}, Case{2, 51}, Case{3, 51}}) {
    std::vector<int> sizes[2];
    for (int interval : {1, 3}) {
      // The timing is set before the ring is made, so its set-up and its updates see the same
      // blink period and draw interval.
      State().shell.frameTiming.blinkPeriod = c.blinkPeriod;
      State().shell.frameTiming.drawInterval = interval;
      ParticleStatic* ring = fire(55, 300, 200);
      auto keep = hold(ring);
      std::vector<int>& seen = sizes[interval == 1 ? 0 : 1];
      // The cap turns a ring that never dies into a failed comparison instead of an endless loop.
      while (!ring->isDead() && seen.size() < 200) {
        step(*ring);
        seen.push_back(ring->sprite.sizeX);
      }
    }
    // Compares the width after every update, not just the length of life, between drawing each
    // frame and every third.
    EXPECT_EQ(sizes[1], sizes[0]) << c.blinkPeriod;
    EXPECT_EQ(static_cast<int>(sizes[0].size()), c.diesIn) << c.blinkPeriod;
  }
}

TEST_F(ParticleKindsTest, KindsThatFollowAParentDieAtOnceWithoutOne) {
  auto shotless = addEnemy(100, 300, 200);  // an enemy where a shot is wanted
  for (int kind : {30, 82, 504, 505, 39, 40, 41, 44, 47, 48, 49, 50, 202}) {
    auto alone = hold(fire(kind, 100, 100));
    // These kinds may end in their set-up or in their first update, so one step is given. The two
    // loops below give none and require death in the set-up.
    step(*static_cast<ParticleStatic*>(alone.get()));
    EXPECT_TRUE(alone->isDead()) << kind << " without a parent";
  }
  // Having a parent is not enough for these kinds; it must be of the right sort.
  for (int kind : {30, 47, 49}) {
    auto wrong = hold(fire(kind, 100, 100, 0, 0, shotless));
    EXPECT_TRUE(wrong->isDead()) << kind << " with an enemy for a shot";
  }
  // The enemy above is in the world but was never made the boss, so these still find none.
  for (int kind : {1190, 1191, 1192, 1193, 1194, 1200}) {
    auto arc = hold(fire(kind, 100, 100));
    EXPECT_TRUE(arc->isDead()) << kind << " without a boss";
  }
}

TEST_F(ParticleKindsTest, ScriptValuesOutsideTheTablesEndTheParticleAtItsSetUp) {
  auto enemy = addEnemy(100, 300, 200);
  struct Case {
    int kind;
    int param;
    bool dies;
  };
  // The accepted values of kind 46 are not one unbroken range: 7 is refused while 102 is taken.
  for (const Case& c : {Case{202, 8, true}, Case{202, -1, true}, Case{202, 3, false}, Case{46, 7, true},
                        Case{46, -3, true}, Case{46, 102, false}}) {
    auto made = hold(fire(c.kind, 0, 0, c.param, 0, enemy));
    EXPECT_EQ(made->isDead(), c.dies) << c.kind << " " << c.param;
  }
}

TEST_F(ParticleKindsTest, DripPointThreeStartsUnderItsPoint) {
  auto enemy = addEnemy(100, 300, 200);
  ParticleStatic* drop = fire(202, 0, 0, 3, 0, enemy);
  // The point lies 192 right of and 375 below the parent's position, and the drop's left edge is 8
  // pixels left of it: 484 and 575.
  EXPECT_EQ(drop->sprite.x, 300 + 192 - 8);
  EXPECT_EQ(drop->sprite.y, 200 + 375);
}

TEST_F(ParticleKindsTest, ACircleWithANegativeWidthDrawsMirroredAtItsMagnitude) {
  struct Case {
    int param;
    int width;
    int height;
    int way;
    bool hidden;
  };
  // The width is packed in the hundred thousands, so 6405030 gives a circle 64 wide and 32 high.
  // Negating the whole number keeps both sizes and sets way to 1, while 30 leaves a width of 0 and
  // hides the circle.
  for (const Case& c : {Case{64 * 100000 + 5 * 1000 + 30, 64, 32, 0, false},
                        Case{-(64 * 100000 + 5 * 1000 + 30), 64, 32, 1, false}, Case{30, 0, 0, 0, true}}) {
    ParticleStatic* circle = fire(43, 300, 200, c.param);
    EXPECT_EQ(circle->sprite.sizeX, c.width) << c.param;
    EXPECT_EQ(circle->sprite.sizeY, c.height) << c.param;
    EXPECT_EQ(circle->sprite.way, c.way) << c.param;
    EXPECT_EQ(circle->sprite.notDraw != 0, c.hidden) << c.param;
  }
}

TEST_F(ParticleKindsTest, SplashesWithANegativeSpreadBehaveAsWithNone) {
  // With the random answer fixed, the starting place depends on the spread alone.
  kit.setAnswer("KitRandom", 0);
  for (int spread : {-5, 0, 1}) {
    ParticleStatic* drop = fire(35, 300, 200, spread);
    EXPECT_EQ(drop->origin().x, 300);
    EXPECT_EQ(drop->sprite.x, 300 - spread / 2 - 3) << spread;
  }
}

TEST_F(ParticleKindsTest, OffsetsFromAScriptsParameterWrapAt32Bits) {
  kit.setAnswer("KitRandom", 0);
  // Rain splash 19 sits 24 pixels left a step of its parameter, the jump
  // flash 16 32, the emerald spark 22 4, the light spark 24 12 right: a
  // script may pass any int, and the sums wrap as ints do.
  struct Case {
    int kind;
    int param;
    std::uint32_t step;
  };
  // Negative steps are held as their 32-bit unsigned equals. Worked out: -2147483648 times -24
  // wraps to 0, 2147483647 times -32 to 32, and 2147483647 times 12 to -12.
  for (const Case& c : {Case{19, -2147483647 - 1, static_cast<std::uint32_t>(-24)},
                        Case{16, 2147483647, static_cast<std::uint32_t>(-32)},
                        Case{22, -2147483647 - 1, static_cast<std::uint32_t>(-4)},
                        Case{24, 2147483647, 12u}}) {
    // The same kind at the same place with parameter 0 is the baseline, so the kind's fixed offset
    // cancels out of the difference.
    const ParticleStatic* plain = fire(c.kind, 300, 200, 0);
    const ParticleStatic* far = fire(c.kind, 300, 200, c.param);
    // Unsigned arithmetic wraps by definition, whereas the same signed subtraction could overflow,
    // which is undefined.
    EXPECT_EQ(static_cast<std::uint32_t>(far->sprite.x) - static_cast<std::uint32_t>(plain->sprite.x),
              static_cast<std::uint32_t>(c.param) * c.step)
        << c.kind;
  }
}

// An anchored flame's place less the scroll it was anchored to wraps as
// ints do, wherever a script put it.
TEST_F(ParticleKindsTest, AnAnchoredFlameAtTheIntEdgeWraps) {
  // Anchored 112 pixels up, then carried past the top of the range by the
  // rise a parameter of -2^31 gives it.
  State().stage.drawValues.scrollY = -112;
  // The scroll must be set before this, because the flame takes it as its anchor when it is made.
  ParticleStatic* flame = fire(62, 300, 2147483647, -2147483647 - 1);
  auto keep = hold(flame);
  step(*flame);
  // Past the range, the place is the truncated move less the anchor, wrapped.
  EXPECT_EQ(flame->c_init_y, -112);
  // Subtracting the anchor of -112 adds 112, done unsigned so that the expected value wraps as
  // well.
  EXPECT_EQ(static_cast<std::uint32_t>(flame->sprite.y),
            static_cast<std::uint32_t>(Particle::Truncate(flame->c_move_y)) + 112u);
}

// A script's parameter picks the sign; any int is taken, 1 - p wrapping as
// the game's ints do.
TEST(ParticleSignTest, AnyParameterPicksASignWithoutOverflow) {
  // The result is not limited to plus or minus the unit. Parameters 0, 1, 2 and 2147483647 follow
  // (2p - 1) * 2.0, giving -2, 2, 6 and 8589934586; the lowest int comes out at -2.0, as 0 does.
  const struct {
    int parameter;
    double expected;
  } cases[] = {{1, 2.0}, {0, -2.0}, {2, 6.0}, {-2147483647 - 1, -2.0}, {2147483647, 8589934586.0}};
  for (const auto& c : cases) EXPECT_EQ(Particle::SignBy(c.parameter, 2.0), c.expected) << c.parameter;
}

TEST_F(ParticleKindsTest, AConvergingLightFromAnyDistanceStartsWithinTheIntRange) {
  kit.setAnswer("KitRandom", 0);
  // Its start lies a step of 64 pixels a parameter away: the largest
  // parameters put it past the range, and the sums wrap as ints do.
  for (int at : {0, 300}) {
    for (int param : {2147483647, -2147483647 - 1}) {
      const ParticleStatic* light = fire(27, at, at, param);
      // fire gives null when the world did not make a built-in particle, so the test stops here
      // before reading the status.
      ASSERT_NE(light, nullptr) << param;
      EXPECT_EQ(light->c_status, 1) << param;
    }
  }
}

TEST_F(ParticleKindsTest, AWarpColumnGrowsTo156HoldsAndCloses) {
  view(0, 0);
  ParticleStatic* column = fire(602, 300, 0, 0);
  auto keep = hold(column);
  int grows = 0;
  // The count includes the update that changes the status, here and in the hold below, so 21 holds
  // means the 21st update leaves status 5.
  while (column->c_status == 1) {
    step(*column);
    ++grows;
  }
  EXPECT_EQ(column->sprite.sizeX, 156);
  int holds = 0;
  while (column->c_status == 5) {
    step(*column);
    ++holds;
  }
  EXPECT_EQ(holds, 21);
  // Closing takes 6 pixels off in its first update, from 156 to 150.
  step(*column);
  EXPECT_EQ(column->sprite.sizeX, 150);
  EXPECT_GT(grows, 20);
}

TEST_F(ParticleKindsTest, AZeroParallaxRateCountsAsOne) {
  view(-3, 0);
  // A rate of 0 used as a divisor would throw the flake's place far out of range. The bounds are
  // wide because they only have to catch that.
  world.backgroundLayers().longLayer.rate = 0.0f;
  ParticleStatic* flake = fire(107, 200, 100, 0);
  for (int n = 0; n < 5; ++n) step(*flake);
  EXPECT_GT(flake->sprite.x, -1000);
  EXPECT_LT(flake->sprite.x, 2000);
  ParticleStatic* bat = fire(109, 200, 100, 0);
  // Zeroed after the set-up, so it is the update that has to cope with it.
  bat->c_power = 0.0f;
  step(*bat);
  EXPECT_LT(std::abs(bat->sprite.x), 100000);
}

}  // namespace
}  // namespace YMB::Testing

namespace YMB::Testing {
namespace {

// Covers effects tied to the player, on the same fixture; the player's record has to be filled in
// before an effect is fired.
class WeaponEffectsTest : public ParticleFixture {};

TEST_F(WeaponEffectsTest, TheSwingArcsAndTheChargeSlashTurnOverWithThePlayersGravity) {
  PlayerRecord& player = State().player.record;
  player.width = 96;
  player.height = 96;
  player.x = 200;
  player.y = 200;
  for (int kind : {1090, 1091, 1092, 1093, 1094, 1100}) {
    // Set before the effect is made, since the first check comes with no step run: the set-up
    // itself must read the gravity. The later check shows that an update reads it again.
    player.reversedGravityF = true;
    ParticleStatic* effect = fire(kind, 300, 200, 1);
    ASSERT_NE(effect, nullptr) << kind;
    auto keep = hold(effect);
    EXPECT_EQ(effect->sprite.turnStatus, 2) << kind << " drawn upside down from its first frame";
    player.reversedGravityF = false;
    step(*effect);
    EXPECT_EQ(effect->sprite.turnStatus, 1) << kind << " and back the frame gravity returns";
    // Ends this effect so the next kind starts without it alive in the world.
    effect->kill(world);
  }
}

}  // namespace
}  // namespace YMB::Testing
