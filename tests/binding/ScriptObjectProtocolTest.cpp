// The script protocol of a scripted task: set-up, state, tear-down and their
// results; the missing-c_state warning; creation with an argument; dispose;
// the draw protocol's blend, filter and draw-area calls.
#include <gtest/gtest.h>

#include "BindingWorldFixture.h"
#include "binding/ScriptErrorLog.h"
#include "script/runtime/values/Map.h"

namespace YMB {
namespace {

using Testing::BindingWorldFixture;

// Builds tasks from pieces of Moss: a body for the state method, extra methods, and lines for
// initialize. C++ then calls the protocol directly or runs frames, and the scripts leave marks in
// task fields or in a shared map. Results are read from those marks, from the log and from the
// recorded kit calls.
class ScriptProtocolTest : public BindingWorldFixture {};

// One run of callState(): `result` is what it must return, and the two flags say which methods
// must have left their mark.
struct StepCase {
  const char* what;
  const char* init;      // runs in initialize
  const char* snippet;   // the body of "state"
  int result;
  bool stateRan;         // c_count set to 5 by the state body
  bool tearDownRan;      // c_priority set to 9 by "down"
};

TEST_F(ScriptProtocolTest, SetUpStateAndTearDownGiveTheFramesResult) {
  const char* members =
      "method up1() { return 1 }\n method upRaise() { throw RuntimeError(\"no\") }\n"
      "method upHalf() { return 0.5 }\n method down() { _me.c_priority = 9 }";
  // A set-up that gives 1 or raises skips the state and the tear-down, and the frame gives 0.
  // Results lose their fraction towards zero, so a set-up of 0.5 counts as 0 and lets the state
  // run, 2.9 gives 2 and -1.5 gives -1. A state that returns something without to_i gives 0, while
  // one that raises gives -1 and its tear-down is left out.
  const StepCase cases[] = {
      {"set-up 1 skips the frame", "me.c_set_up = \"up1\"; me.c_tear_down = \"down\"", "me.c_count = 5; return 3", 0,
       false, false},
      {"a raising set-up skips it", "me.c_set_up = \"upRaise\"; me.c_tear_down = \"down\"",
       "me.c_count = 5; return 3", 0, false, false},
      {"set-up 0.5 counts as 0", "me.c_set_up = \"upHalf\"; me.c_tear_down = \"down\"", "me.c_count = 5; return 3", 3,
       true, true},
      {"null", "me.c_tear_down = \"down\"", "me.c_count = 5; return null", 0, true, true},
      {"2.9", "", "me.c_count = 5; return 2.9", 2, true, false},
      {"-1.5", "", "me.c_count = 5; return -1.5", -1, true, false},
      {"true has no to_i", "", "me.c_count = 5; return true", 0, true, false},
      {"a Map has no to_i", "", "me.c_count = 5; return [\"a\": 1]", 0, true, false},
      {"a raising state", "me.c_tear_down = \"down\"", "me.c_count = 5; throw RuntimeError(\"no\")", -1, true, false},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.what);
    ParticleScript& particle = addParticle(c.snippet, members, c.init);
    const int priority = particle.c_priority;
    EXPECT_EQ(particle.implementation().callState(), c.result);
    EXPECT_EQ(particle.c_count == 5, c.stateRan);
    EXPECT_EQ(particle.c_priority == 9, c.tearDownRan);
    if (c.tearDownRan == false) {
      // Not being 9 would not be enough; the priority must be the one the task started with.
      EXPECT_EQ(particle.c_priority, priority);
    }
    EXPECT_FALSE(moss::ScriptVM::current().has_pending_exception());
    // Destroys the task so the next case starts alone; `particle` must not be used after this.
    world->killAllTasks();
  }
}

TEST_F(ScriptProtocolTest, AMissingStateShowsOneBoxAStageAndItsRepeatsAreCounted) {
  // The empty name leaves the task without a state to call, so each frame warns again.
  addParticle("return 0", "", "me.c_state = \"\"");
  for (int i = 0; i < 60; ++i) frame();
  // The first of the 60 warnings shows the box, and the other 59 are only counted.
  EXPECT_EQ(warnBoxes(), 1);
  EXPECT_EQ(logCount("/effect/Effect_s007 - c_state"), 1) << "the box's own log line, not one a frame";
  const int every = Script::ScriptErrorLog::kRepeatLineEvery;
  for (int i = 0; i < every; ++i) frame();
  // The count was at 59 and grows by `every`, so it passes the limit once. One line is written for
  // `every` repeats, and 59 are left over.
  EXPECT_EQ(logCount("the same warning again " + std::to_string(every) + " times: [") , 1) << "a line a minute";
  EXPECT_EQ(warnBoxes(), 1);
  // The next stage load writes the rest of the count and shows it again.
  Script::ClearScriptCache();
  // These are the 59 left over from above, written out by the clearing.
  EXPECT_EQ(logCount("the same warning again 59 times: [") , 1);
  frame();
  EXPECT_EQ(warnBoxes(), 2);
}

TEST_F(ScriptProtocolTest, AnEmptyMapArgumentIsNotPassedAndAFilledOneIs) {
  writeScript("/effect/Effect_s007",
              "class P { method initialize(me, a) { me.c_count = a === \"none\" ? 1 : a[\"n\"]; me.c_state = \"s\" }\n"
              " method s() { return 0 } }\nreturn fun(me, a: \"none\") { return P(me, a) }");
  // With an empty map the script's function gets no second argument, so its default "none" applies
  // and c_count becomes 1. The filled map below arrives and gives its own 4.
  moss::AnyRef empty = moss::make_map();
  auto* plain = static_cast<ParticleScript*>(world->createEffectScript(kProbeKind, {0, 0}, Facing::Left, {}, empty));
  moss::AnyRef filled = run("return [\"n\": 4]");
  auto* given = static_cast<ParticleScript*>(world->createEffectScript(kProbeKind, {0, 0}, Facing::Left, {}, filled));
  EXPECT_EQ(plain->c_count, 1);
  EXPECT_EQ(given->c_count, 4);
  // Its own numbered script: c_status 1; no picture: not drawn.
  EXPECT_EQ(given->c_status, 1);
  EXPECT_EQ(given->sprite.notDraw, 1);
}

TEST_F(ScriptProtocolTest, DisposingTwiceSendsDisposeTwiceAndTheGameGoesOn) {
  writeScript("/effect/Effect_s007",
              "class P { _seen: null; method initialize(me, seen) { _seen = seen; me.c_state = \"s\";"
              " me.c_dispose = \"gone\" }\n method s() { return 0 }\n method gone() { _seen[\"n\"] += 1 } }\n"
              "return fun(me, seen) { return P(me, seen) }");
  // The entry is needed for more than counting: an empty map would not be passed to the script at
  // all.
  moss::AnyRef seen = run("return [\"n\": 0]");
  auto* particle = static_cast<ParticleScript*>(world->createEffectScript(kProbeKind, {0, 0}, Facing::Left, {}, seen));
  particle->implementation().dispose(*world);
  particle->implementation().dispose(*world);
  // The script's dispose callback ran for both calls, each adding 1.
  EXPECT_EQ(text(moss::as_map(seen)->find_value(moss::make_interned("n"))), "2");
  EXPECT_TRUE(particle->implementation().object()->disposed);
  // Two calls leave just one such line in the log.
  EXPECT_EQ(logCount("ScriptImpl::dispose"), 1);
  EXPECT_FALSE(moss::ScriptVM::current().has_pending_exception());
}

// A particle with nothing to draw is not drawn at all: the draw tests give
// theirs a picture and a box on screen.
void GivePicture(ParticleScript& particle) {
  // Static because the sprite stores only the address, which has to stay valid after this function
  // returns.
  static const int picture = 5;
  particle.sprite.picture = &picture;
  // A task made without a picture starts as not drawn, so this flag has to be cleared too.
  particle.sprite.notDraw = 0;
  particle.sprite.sizeX = 16;
  particle.sprite.sizeY = 16;
}

struct DrawCase {
  const char* what;
  const char* init;
  // The expected calls in exact order; a missing, extra or swapped call fails the case.
  std::vector<std::string> calls;
};

TEST_F(ScriptProtocolTest, DrawStateSetsBlendAndFilterAroundTheScriptsDraw) {
  // What is switched on is put back in reverse order, so for style 2 the filter encloses the
  // blend. Alpha is scaled to 255 and loses its fraction: 0.5 gives 127. Values are clamped first,
  // so alpha 7.0 gives 255 and a red of -3.0 gives 0. A blend of 9999 sets no mode of its own but
  // still ends with the reset, and style 0 touches only the draw area.
  const DrawCase cases[] = {
      {"style 1, blend kept", "me.c_Draw3D = 1; me.c_blend = 9999",
       {"KitSetBlendMode(0, 255)", "KitSetDrawArea(0, 0, 640, 480)"}},
      {"style 1, blend 2 at half alpha", "me.c_Draw3D = 1; me.c_blend = 2; me.c_alpha = 0.5",
       {"KitSetBlendMode(2, 127)", "KitSetBlendMode(0, 255)", "KitSetDrawArea(0, 0, 640, 480)"}},
      {"style 0", "me.c_Draw3D = 0; me.c_blightF = false", {"KitSetDrawArea(0, 0, 640, 480)"}},
      {"style 2", "me.c_Draw3D = 2; me.c_blend = 1",
       {"KitSetTextureFilter(1)", "KitSetBlendMode(1, 255)", "KitSetBlendMode(0, 255)", "KitSetTextureFilter(0)",
        "KitSetDrawArea(0, 0, 640, 480)"}},
      {"alpha and colours clamped", "me.c_Draw3D = 1; me.c_blend = 1; me.c_alpha = 7.0; me.c_blightF = true;"
       " me.c_r = -3.0; me.c_g = 2.0; me.c_b = 0.5",
       {"KitSetBright(0, 255, 127)", "KitSetBlendMode(1, 255)", "KitSetBlendMode(0, 255)", "KitSetBright(255, 255, 255)",
        "KitSetDrawArea(0, 0, 640, 480)"}},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.what);
    ParticleScript& particle =
        addParticle("return 0", "method paint() { }", std::string("me.c_draw_state = \"paint\"; ") + c.init);
    GivePicture(particle);
    // Drops whatever was recorded while the task was made, so only the draw is compared.
    kit.clearCalls();
    particle.draw(*world);
    EXPECT_EQ(drawStateCalls(), c.calls);
    world->killAllTasks();
  }
}

TEST_F(ScriptProtocolTest, ASkippedFrameMakesNoBlendCallsButResetsTheArea) {
  ParticleScript& particle = addParticle("return 0", "method paint() { }",
                                         "me.c_draw_state = \"paint\"; me.c_Draw3D = 1; me.c_blend = 2");
  GivePicture(particle);
  // Blend 2 would normally set a mode and reset it, so the single call left below is the effect of
  // this flag.
  State().shell.frameSkipFlag = 1;
  kit.clearCalls();
  particle.draw(*world);
  EXPECT_EQ(drawStateCalls(), (std::vector<std::string>{"KitSetDrawArea(0, 0, 640, 480)"}));
}

TEST_F(ScriptProtocolTest, StartOfScrollNamesTheDirectionOfTheGameMode) {
  // The script turns the direction word into a number it can leave in a field: 2 for "up", 0 for
  // an empty word and 1 for anything else.
  BgScript& bg = addBg("return 0",
                       "method scrolled(x, y, way) { _me.c_count = way == \"up\" ? 2 : (way == \"\" ? 0 : 1); "
                       "_me.c_status = x.to_i(); _me.c_layer = y.to_i() }",
                       "me.c_on_start_scroll = \"scrolled\"");
  // x and y are the scroll event's, whatever word comes with the notification.
  world->stageData().scrollEvent = {true, 12.0, -480.0};
  State().stage.gameMode = GameMode::TransitionUp;
  // The direction comes from the game mode set above, not from the 3 passed here.
  bg.onStartScroll(3);
  EXPECT_EQ(bg.c_count, 2);
  EXPECT_EQ(bg.c_status, 12);
  EXPECT_EQ(bg.c_layer, -480);
  State().stage.gameMode = GameMode::IntroScroll;
  bg.onStartScroll(1);
  // The intro scroll has no direction, so the word is empty. The 2 from before was overwritten,
  // which shows the callback ran again.
  EXPECT_EQ(bg.c_count, 0);
}

TEST_F(ScriptProtocolTest, AnEnemyHearsTheScrollEventsPositionToo) {
  // The method takes `way` although it ignores it, since the notification passes three values.
  EnemyScript& enemy = addEnemy("return 0", "method scrolled(x, y, way) { _me.c_status = x.to_i(); _me.c_layer = y.to_i() }",
                                "me.c_on_start_scroll = \"scrolled\"");
  world->stageData().scrollEvent = {true, 1280.0, 512.0};
  State().stage.gameMode = GameMode::TransitionRight;
  enemy.onStartScroll(2);
  // The values are the event's x and y; the 2 passed to onStartScroll appears in neither field.
  EXPECT_EQ(enemy.c_status, 1280);
  EXPECT_EQ(enemy.c_layer, 512);
}

}  // namespace
}  // namespace YMB
