// Weapon 7's storm and weapon 6's time stop, as they meet the stage: the
// storm's veil and rain, the storm a blowing storm leaves no room for, the
// room's fire loop silenced while time stands still, and the transition
// counter that ends every time stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "BuiltinShotFixture.h"
#include "support/TaskGone.h"
#include "world/effects/StageSounds.h"

namespace YMB {
namespace {

using Testing::BuiltinShotFixture;
using Testing::Gone;

// Weapon 7 is selected at a cost of 4.0 a shot, so the energy checks below work in steps of 4:
// 28.0 falls to 24.0 after one storm that is paid for.
class StormTest : public BuiltinShotFixture {
 protected:
  StormTest() {
    State().player.currentWeapon = 7;
    weapon(7).consum = 4.0;
  }
  // The storm shot and the room share this one flag. A storm raises it as it is fired and finds it
  // already raised when another is blowing.
  bool stormBlows() { return world.stageData().gimmicks.storm.on; }
};

// Follows one storm from firing to its end, sampling attack, alpha and the rain flag after each
// frame. The 200-frame bound makes a storm that never ends fail on the last check instead of
// hanging the run.
TEST_F(StormTest, TheVeilRisesStrikesForEightFramesAndFadesWithTheRain) {
  weapon(7).energy = 28.0;
  PlayerShotStatic* storm = fire(7);
  // The raw pointer says nothing about the task's lifetime, so this handle is asked before each
  // read of the storm.
  auto held = storm->self();
  EXPECT_TRUE(stormBlows());
  EXPECT_EQ(storm->c_layer, 66);
  EXPECT_DOUBLE_EQ(weapon(7).energy, 24.0);
  int frame = storm->c_count;
  int strikes = 0;
  float most = 0.0f;
  bool rainStoppedWhileVisible = false;
  while (!Gone(held) && frame < 200) {
    this->frame();
    ++frame;
    // The frame just run may have removed the storm, so the loop leaves before touching the raw
    // pointer again.
    if (Gone(held)) break;
    if (storm->c_attack == 12) ++strikes;
    most = std::max(most, storm->sprite.alpha);
    // Catches the order of the ending: the rain flag has to drop while the shot still exists with
    // an alpha of zero or more, not merely when the task goes.
    if (!stormBlows() && storm->sprite.alpha >= 0.0f) rainStoppedWhileVisible = true;
    // It stays on the screen's top-left corner.
    EXPECT_EQ(storm->sprite.x, 0);
  }
  EXPECT_EQ(strikes, 8);
  EXPECT_FLOAT_EQ(most, 0.5f);
  EXPECT_TRUE(rainStoppedWhileVisible);
  EXPECT_FALSE(stormBlows());
  EXPECT_TRUE(Gone(held));
}

// The flag is raised by hand, so no other storm task is needed. The cost of 4.0 is taken and
// returned: 10.0 must read 10.0 again after one frame, and 4.0 must not stay at 0.0.
TEST_F(StormTest, AStormAlreadyBlowingGivesTheCostBackAndEndsUnseen) {
  struct Case {
    double energy;
    double after;
  };
  // The refund is whole whatever the energy: full stays full.
  for (const Case& c : {Case{28.0, 28.0}, Case{10.0, 10.0}, Case{4.0, 4.0}}) {
    SCOPED_TRACE(c.energy);
    world.stageData().gimmicks.storm.on = true;
    weapon(7).energy = c.energy;
    PlayerShotStatic* storm = fire(7);
    auto held = storm->self();
    EXPECT_EQ(storm->sprite.notDraw, 1);
    EXPECT_EQ(storm->c_attack, 0);
    frame();
    EXPECT_TRUE(Gone(held));
    EXPECT_DOUBLE_EQ(weapon(7).energy, c.after);
    // The other storm's rain blows on.
    EXPECT_TRUE(stormBlows());
    // A refused storm does not own the rain, so its removal must leave the flag raised, even long
    // afterwards.
    frames(100);
    EXPECT_TRUE(stormBlows());
  }
}

// A storm that is killed never reaches its own fade, so the rain flag has to be cleared by another
// path. If it stayed up, each later storm would be refused and refunded.
TEST_F(StormTest, AStormKilledMidwayTakesItsRainAlong) {
  // A room transition kills the storm, which does not scroll along.
  auto storm = fire(7)->self();
  frames(10);
  ASSERT_TRUE(stormBlows());
  world.killAllTasks();
  frame();
  EXPECT_FALSE(stormBlows());
  // So the next storm may blow.
  weapon(7).energy = 28.0;
  PlayerShotStatic* next = fire(7);
  // A refused storm has notDraw 1, so 0 here shows that this one was accepted. The energy of 24.0
  // below confirms it, since a refund would have brought back 28.0.
  EXPECT_EQ(next->sprite.notDraw, 0);
  EXPECT_TRUE(stormBlows());
  frame();
  EXPECT_FALSE(next->isDead());
  EXPECT_DOUBLE_EQ(weapon(7).energy, 24.0);
}

class TimeStopStageTest : public BuiltinShotFixture {
 protected:
  TimeStopStageTest() {
    State().player.currentWeapon = 6;
    weapon(6).energy = 28.0;
    fireLoop = Stage::Loaded(Stage::kFireLoopSound);
  }
  // Counts logged calls by prefix, once with a comma and once with a closing bracket after the
  // sound number. That closing character keeps sound 5 from matching 51, and a call can match just
  // one of the two forms, so nothing is counted twice.
  int callsOnFireLoop(const char* operation) {
    return static_cast<int>(kit.callsStartingWith({operation + ("(" + std::to_string(fireLoop) + ",")}).size() +
                            kit.callsStartingWith({operation + ("(" + std::to_string(fireLoop) + ")")}).size());
  }
  int stopsOfFireLoop() { return callsOnFireLoop("KitStopSound"); }
  int playsOfFireLoop() { return callsOnFireLoop("KitPlaySound"); }
  int fireLoop = -1;
};

// Characters 0 and 1 share one time stop; character 2 has its own.
constexpr PlayerKind kTimeStopCharacters[] = {PlayerKind::First, PlayerKind::Third};

TEST_F(TimeStopStageTest, TheFireLoopIsSilentWhileTheScreenFormRuns) {
  // With -1 as the handle, the call counts below would not refer to a loaded loop.
  ASSERT_NE(fireLoop, -1);
  world.stageData().gimmicks.fire.burning.here = true;
  for (PlayerKind character : kTimeStopCharacters) {
    SCOPED_TRACE(ToInt(character));
    State().player.kind = character;
    weapon(6).energy = 28.0;
    // Cleared for each character, so the previous pass's stop and restart do not add to this one's
    // counts.
    kit.clearCalls();
    auto form = fire(6)->self();
    EXPECT_EQ(stopsOfFireLoop(), 1);
    EXPECT_EQ(playsOfFireLoop(), 0);
    // Emptying the weapon makes the form end by itself, without waiting for a full 28.0 to drain.
    weapon(6).energy = 0.0;
    int frame = 0;
    while (!Gone(form) && frame < 200) {
      this->frame();
      ++frame;
    }
    ASSERT_TRUE(Gone(form));
    EXPECT_EQ(playsOfFireLoop(), 1);
  }
}

// The ramp counts as fire only while it is not being put out, as the last two rows show. The same
// expected value checks both the predicate and the number of stop calls.
TEST_F(TimeStopStageTest, WithoutFireInTheRoomTheLoopIsLeftAlone) {
  struct Case {
    const char* what;
    bool fire100;
    bool ramp300;
    bool fade301;
    bool burns;
  };
  const Case cases[] = {
      {"no fire", false, false, false, false},
      {"fire code", true, false, false, true},
      {"fire ramp", false, true, false, true},
      {"fire ramp put out", false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StageGimmicks& g = world.stageData().gimmicks;
    g.fire.burning.here = c.fire100;
    g.fire.blaze.here = c.ramp300;
    g.fire.blazeRising.here = c.fade301;
    EXPECT_EQ(Stage::FireAmbiencePlays(g.fire), c.burns);
    kit.clearCalls();
    fire(6);
    EXPECT_EQ(stopsOfFireLoop(), c.burns ? 1 : 0);
    // The form must be gone before the next row, because firing again while it lives gives the
    // small shot instead.
    world.killAllTasks();
    frame();
  }
}

TEST_F(TimeStopStageTest, TransitionCounter1000EndsBothForms) {
  world.stageData().gimmicks.fire.burning.here = true;
  for (PlayerKind character : kTimeStopCharacters) {
    SCOPED_TRACE(ToInt(character));
    State().player.kind = character;
    auto form = fire(6)->self();
    frame();
    auto small = fire(6)->self();
    ASSERT_EQ(std::static_pointer_cast<PlayerShotStatic>(small.lock())->c_kind, 1);
    frame();
    ASSERT_EQ(player().stopTimeState, 4);
    kit.clearCalls();
    State().stage.transition.frame = 1000;
    frame();
    EXPECT_TRUE(Gone(form));
    EXPECT_TRUE(Gone(small));
    EXPECT_EQ(State().stage.timeStopped, 0);
    EXPECT_EQ(player().stopTimeState, 0);
    // Two shots ended in that frame, yet the loop may restart only once.
    EXPECT_EQ(playsOfFireLoop(), 1);
    State().stage.transition.frame = 0;
  }
}

TEST_F(TimeStopStageTest, AnyOtherTransitionFrameOnlyHoldsTheDrain) {
  auto form = fire(6)->self();
  // One short of 1000, so a test for "any running transition" would wrongly end the form here.
  State().stage.transition.frame = 999;
  frames(30);
  EXPECT_FALSE(Gone(form));
  EXPECT_DOUBLE_EQ(weapon(6).energy, 28.0);
  EXPECT_EQ(State().stage.timeStopped, 1);
  State().stage.transition.frame = 0;
}

}  // namespace
}  // namespace YMB
