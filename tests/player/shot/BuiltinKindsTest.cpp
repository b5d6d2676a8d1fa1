// The built-in shot kinds of characters 0 and 1: where each kind starts, how
// it moves, what it costs and when it ends, worked out from the player's
// position, facing, life and the weapons' energies.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BuiltinShotFixture.h"
#include "support/TaskGone.h"
#include "app/input/InputButtons.h"
#include "player/shot/IShotTask.h"
#include "app/resources/CommonResources.h"

namespace YMB {
namespace {

using Testing::BuiltinShotFixture;
using Testing::Gone;

class BuiltinKindsTest : public BuiltinShotFixture {
 protected:
  // Searches the lines of both output functions, so a message is counted whichever of the two it
  // went through.
  int logCount(const std::string& fragment) const {
    int count = 0;
    for (const std::string& line : kit.callsStartingWith({"KitLogAdd(", "KitDebugOutput("}))
      if (line.find(fragment) != std::string::npos) ++count;
    return count;
  }
};

TEST_F(BuiltinKindsTest, EachKindStartsWhereItsRowPutsIt) {
  struct Case {
    const char* what;
    int kind;
    int way;
    int life;
    int x, y;
    double vx, vy;
    int attack;
  };
  // Positions include the first motion step. The normal shot is set up at x 248 facing right and
  // 200 facing left, which gives 258 and 190. Both sword waves are set up at 222: 222 + 7 = 229 at
  // full life and 222 + 14 = 236 at life 2.
  const Case cases[] = {
      // Attach runs one update: the set-up and one motion step.
      {"normal shot facing right", 0, 1, 28, 258, 138, 10.0, 0.0, 1},
      {"normal shot facing left", 0, 0, 28, 190, 138, -10.0, 0.0, 1},
      {"half-charged shot", 99, 1, 28, 264, 138, 10.0, 0.0, 1},
      {"half-charged shot facing left", 99, 0, 28, 186, 138, -10.0, 0.0, 1},
      {"full-charged shot", 100, 1, 28, 234, 138, 10.0, 0.0, 3},
      {"sword wave at full life", 5, 1, 28, 229, 116, 7.0, 0.0, 1},
      {"sword wave at life 2", 5, 1, 2, 236, 116, 14.0, 0.0, 14},
      {"special item 9", 9, 1, 28, 286, 154, 0.0, 0.0, 0},
      {"special item 10", 10, 1, 28, 278, 154, 0.0, 0.0, 0},
      {"special item 9 facing left", 9, 0, 28, 146, 154, 0.0, 0.0, 0},
      {"eight-way shot ahead", 4, 1, 28, 270, 152, 10.0, 0.0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player().way = c.way;
    player().life = c.life;
    PlayerShotStatic* shot = fire(c.kind, c.way);
    ASSERT_NE(shot, nullptr);
    EXPECT_FALSE(shot->isDead());
    EXPECT_EQ(shot->c_status, 1);
    EXPECT_EQ(shot->sprite.x, c.x);
    EXPECT_EQ(shot->sprite.y, c.y);
    EXPECT_DOUBLE_EQ(shot->c_vx, c.vx);
    EXPECT_DOUBLE_EQ(shot->c_vy, c.vy);
    EXPECT_EQ(shot->c_attack, c.attack);
    world.killAllTasks();
  }
}

TEST_F(BuiltinKindsTest, ANormalShotFliesTenPixelsAFrame) {
  PlayerShotStatic* shot = fire(0);
  frames(3);
  // Firing ran one step and the loop three more, so the shot has gone 4 * 10 pixels from its
  // set-up at 248. The counter includes the firing's step too.
  EXPECT_EQ(shot->sprite.x, 288);
  EXPECT_EQ(shot->c_count, 4);
}

// A number no weapon has is a fault of whoever fired it: told, and the shot
// ends at its set-up.
TEST_F(BuiltinKindsTest, AKindNoTableListsEndsAtItsSetUp) {
  for (int kind : {500, -3}) {
    SCOPED_TRACE(kind);
    PlayerShotStatic* shot = fire(kind);
    ASSERT_NE(shot, nullptr);
    // The caller still gets an object back, but it is already dead and was not entered as
    // registered, so a caller has to test isDead() and not only for null.
    EXPECT_TRUE(shot->isDead());
    EXPECT_FALSE(shot->isRegistered);
    EXPECT_EQ(logCount("no built-in shot kind " + std::to_string(kind) + " for player kind 0; the shot ends"), 1);
  }
}

// Kind 12, which the one-way capsule fires, is no weapon of any character
// and no fault: the shot is made, unseen and harmless, for the frame it is
// made in, and ends by itself on its next step, untold.
TEST_F(BuiltinKindsTest, TheCapsulesBodilessShotLivesItsFrameAndEndsUntold) {
  for (PlayerKind kind : {PlayerKind::First, PlayerKind::Second, PlayerKind::Third}) {
    SCOPED_TRACE(ToInt(kind));
    State().player.kind = kind;
    PlayerShotStatic* shot = fire(12);
    ASSERT_NE(shot, nullptr);
    EXPECT_FALSE(shot->isDead());
    EXPECT_TRUE(shot->isRegistered);
    EXPECT_EQ(shot->sprite.notDraw, 1);
    EXPECT_EQ(shot->c_attack, 0);
    frame();
    EXPECT_EQ(liveCount(12), 0);
  }
  // Counted once after the loop, so a message logged for any of the three characters fails the
  // test.
  EXPECT_EQ(logCount("no built-in shot kind"), 0);
}

TEST_F(BuiltinKindsTest, TheSwordWaveGrowsStrongerAndSplitsAtLowLife) {
  struct Case {
    int life;
    int extraWaves;
    int lastFrame;  // the frame that ends it: the first past 12 - life / 16
  };
  // The division is a whole-number one: life 28 gives 12 - 1 = 11, so frame 12 ends the wave;
  // lives 14 and 2 give 12 - 0, so frame 13 does.
  for (const Case& c : {Case{28, 0, 12}, Case{14, 2, 13}, Case{2, 2, 13}}) {
    SCOPED_TRACE(c.life);
    player().life = c.life;
    // A handle is kept instead of the raw pointer, because the loop goes on asking about the wave
    // after it may have been freed.
    auto wave = fire(5)->self();
    EXPECT_EQ(liveCount(35) + liveCount(45), c.extraWaves);
    int lived = 0;
    while (!Gone(wave) && lived < 40) {
      frame();
      ++lived;
    }
    EXPECT_EQ(lived, c.lastFrame);
    world.killAllTasks();
  }
}

TEST_F(BuiltinKindsTest, TheUpwardWaveRisesByLife) {
  player().life = 8;
  fire(5);
  ASSERT_EQ(liveCount(45), 1);
  EXPECT_DOUBLE_EQ(live(45)[0]->c_vy, -12.0);
  ASSERT_EQ(liveCount(35), 1);
  // At life 8 the speed is 12. Kind 45 puts all of it into the climb, while kind 35 divides it by
  // 1.5 on both axes, 8 across and 8 up.
  EXPECT_DOUBLE_EQ(live(35)[0]->c_vx, 12.0 / 1.5);
  EXPECT_DOUBLE_EQ(live(35)[0]->c_vy, -12.0 / 1.5);
}

TEST_F(BuiltinKindsTest, TheEightWayShotFollowsTheDirectionInput) {
  struct Case {
    std::vector<int> held;
    double vx, vy;
  };
  // Diagonals move 7.5 on each axis, about 10.6 along the path, so they are slightly faster than
  // the straight shots at 10.
  const Case cases[] = {
      {{}, 10.0, 0.0},
      {{Input::kUp}, 0.0, -10.0},
      {{Input::kDown}, 0.0, 10.0},
      {{Input::kLeft}, -10.0, 0.0},
      {{Input::kRight, Input::kUp}, 7.5, -7.5},
      {{Input::kLeft, Input::kDown}, -7.5, 7.5},
  };
  for (const Case& c : cases) {
    // A direction still held from the case before would mix into this one. The buttons must be set
    // before firing, since the set-up already reads them.
    State().input.buttons.fill(Input::KEY_FREE);
    for (int button : c.held) State().input.buttons[static_cast<std::size_t>(button)] = Input::KEY_HOLD;
    PlayerShotStatic* shot = fire(4);
    EXPECT_DOUBLE_EQ(shot->c_vx, c.vx);
    EXPECT_DOUBLE_EQ(shot->c_vy, c.vy);
    world.killAllTasks();
  }
}

// The stream needs weapon 1 selected to stay alive and SHOT held to give off shards, so both are
// set before anything is fired.
class IceStreamTest : public BuiltinShotFixture {
 protected:
  IceStreamTest() {
    State().player.currentWeapon = 1;
    State().input.buttons[Input::kShot] = Input::KEY_HOLD;
  }
};

TEST_F(IceStreamTest, EveryFourthShardCostsAThirdUntilTheEnergyIsGone) {
  // Enough for one full charge only: the fourth shard leaves 0.4 - 0.333333 = 0.066667, and the
  // eighth takes that rest and stops at 0 instead of going negative.
  weapon(1).energy = 0.4;
  auto stream = fire(1)->self();
  int shards = 0;
  // This counter hides the fixture's method of the same name, which is why the loop calls it
  // through this.
  int frame = 0;
  double afterFour = -1.0;
  while (!Gone(stream) && frame < 200) {
    // A new shard shows as a rise in the number of live ones. That holds only while no older shard
    // ends in the same frame.
    const int before = liveCount(31);
    this->frame();
    ++frame;
    if (liveCount(31) > before) ++shards;
    if (shards == 4 && afterFour < 0.0) afterFour = weapon(1).energy;
    if (shards == 8) break;
  }
  EXPECT_NEAR(afterFour, 0.066667, 1e-9);
  EXPECT_EQ(shards, 8);
  EXPECT_EQ(weapon(1).energy, 0.0);
  // Spending the last energy does not end the stream in that same frame; its next update finds the
  // weapon empty and does.
  EXPECT_FALSE(Gone(stream));
  this->frame();
  EXPECT_TRUE(Gone(stream));
}

TEST_F(IceStreamTest, AWeaponChangeEndsTheStreamTheNextFrame) {
  auto stream = fire(1)->self();
  frames(3);
  EXPECT_FALSE(Gone(stream));
  State().player.currentWeapon = 0;
  frame();
  EXPECT_TRUE(Gone(stream));
}

TEST_F(IceStreamTest, AReleasedButtonParksTheStreamWithoutShards) {
  auto* stream = fire(1);
  State().input.buttons[Input::kShot] = Input::KEY_FREE;
  frames(12);
  EXPECT_EQ(liveCount(31), 0);
  // Twelve frames have run, yet the counter stands at 7: the stream waits there, alive and
  // undrawn.
  EXPECT_EQ(stream->c_count, 7);
  EXPECT_EQ(stream->sprite.notDraw, 1);
}

TEST_F(IceStreamTest, ShardsFlyAtEighteenAndHitForNineteen) {
  fire(1);
  frames(2);
  ASSERT_EQ(liveCount(31), 1);
  PlayerShotStatic* shard = live(31)[0];
  EXPECT_DOUBLE_EQ(shard->c_vx, 18.0);
  EXPECT_EQ(shard->c_attack, 19);
  EXPECT_EQ(shard->c_priority, Const::PRIORITY_UNIQUE_TALMERN_QUINSEL_CHILD);
}

class BombTest : public BuiltinShotFixture {
 protected:
  BombTest() {
    // A floor under the player's feet.
    for (int column = 0; column < kColumns; ++column) setCell(column, 7, 1);
    State().player.currentWeapon = 2;
  }
};

TEST_F(BombTest, ABombLeftAloneExplodesAfter145Frames) {
  auto bomb = fire(2)->self();
  int lived = 0;
  while (!Gone(bomb) && lived < 400) {
    frame();
    ++lived;
  }
  EXPECT_EQ(lived, 145);
  // The explosion leaves two blasts, kind 32 lying flat at 640 by 64 and kind 42 upright at 64 by
  // 640.
  EXPECT_EQ(liveCount(32), 1);
  EXPECT_EQ(liveCount(42), 1);
}

TEST_F(BombTest, ABlastSetsOffAnotherBombAtOnce) {
  auto first = fire(2)->self();
  auto second = fire(2)->self();
  // Only the first one's fuse has run out.
  std::dynamic_pointer_cast<PlayerShotStatic>(first.lock())->c_count = 145;
  frame();
  EXPECT_TRUE(Gone(first));
  // The second bomb's own fuse has run for only a few of its 145 frames, so an end this early must
  // come from the blast.
  frames(3);
  EXPECT_TRUE(Gone(second));
}

TEST_F(BombTest, TheBlastHitsFromItsSecondFrameAndFades) {
  auto bomb = fire(2);
  // Putting the counter at the end of the fuse skips the wait; the next update explodes the bomb.
  bomb->c_count = 145;
  frame();
  ASSERT_EQ(liveCount(32), 1);
  PlayerShotStatic* blast = live(32)[0];
  EXPECT_EQ(blast->c_attack, 0);
  EXPECT_EQ(blast->c_layer, 58);
  frame();
  EXPECT_EQ(blast->c_attack, 10);
  // Taken while the blast still lives, because the raw pointer must not be used once the blast has
  // ended.
  auto held = blast->self();
  frames(60);
  EXPECT_TRUE(Gone(held));
}

class OrbitTest : public BuiltinShotFixture {
 protected:
  OrbitTest() { State().player.currentWeapon = 8; }
};

TEST_F(OrbitTest, TheRingReachesRadius40InFiveFrames) {
  fire(8);
  ASSERT_EQ(liveCount(38), 6);
  ASSERT_EQ(liveCount(48), 6);
  // The radius grows by 8 a frame: 4 * 8 = 32 here and 40 one frame later, where it stays.
  frames(4);
  EXPECT_FLOAT_EQ(live(38)[0]->c_radius, 32.0f);
  frame();
  for (PlayerShotStatic* orb : live(38)) EXPECT_FLOAT_EQ(orb->c_radius, 40.0f);
  // The six orbs of kind 48 are checked one frame after those of kind 38. They reach the same
  // radius but are not drawn.
  frame();
  EXPECT_FLOAT_EQ(live(48)[0]->c_radius, 40.0f);
  EXPECT_EQ(live(48)[0]->sprite.notDraw, 1);
  EXPECT_EQ(live(38)[0]->sprite.notDraw, 0);
}

TEST_F(OrbitTest, OneLostOrbEndsTheRing) {
  auto ring = fire(8)->self();
  frames(2);
  // The loss travels in two steps: the ring ends at its next update, and the orbs that are left go
  // in the frame after that.
  live(38)[0]->kill(world);
  frame();
  EXPECT_TRUE(Gone(ring));
  frame();
  EXPECT_EQ(liveCount(38) + liveCount(48), 0);
}

TEST_F(OrbitTest, AChargedBurstEndsARunningRing) {
  auto ring = fire(8)->self();
  frame();
  auto burst = fire(108)->self();
  // No frame has run since the burst was fired, so it is the burst's set-up that ends the ring.
  // The ring's orbs follow one frame later.
  EXPECT_TRUE(Gone(ring));
  EXPECT_EQ(liveCount(138), 12);
  frame();
  EXPECT_EQ(liveCount(38) + liveCount(48), 0);
  // The burst orbs grow by 12 a frame and end beyond 640.
  int lived = 1;
  // After 53 steps of 12 an orb is at 636, still within 640; the 54th brings it to 648. The count
  // starts at 1 for the frame already run above.
  while (!Gone(burst) && lived < 100) {
    frame();
    ++lived;
  }
  // Its orbs pass 640 in their 54th frame; the burst ends in the next.
  EXPECT_EQ(lived, 55);
}

class TimeStopTest : public BuiltinShotFixture {
 protected:
  TimeStopTest() { State().player.currentWeapon = 6; }
};

TEST_F(TimeStopTest, TheScreenFormDrains84TimesFrom28) {
  weapon(6).energy = 28.0;
  auto form = fire(6)->self();
  EXPECT_EQ(State().stage.timeStopped, 1);
  // With 0.333333 a drain, 84 drains take 27.999972 and leave 0.000028. One more drain clears
  // that, and it is not counted because it starts with less than a third.
  int drains = 0;
  double last = weapon(6).energy;
  int frame = 0;
  while (!Gone(form) && frame < 2000) {
    this->frame();
    ++frame;
    // Drains that find a third left; the last one only empties the rest.
    if (weapon(6).energy < last && last >= 0.333333) ++drains;
    last = weapon(6).energy;
    // The frame that ends the form also resets the player's state, so 4 can be asked for only
    // while the form lives.
    if (!Gone(form)) {
      EXPECT_EQ(player().stopTimeState, 4);
    }
  }
  EXPECT_EQ(drains, 84);
  EXPECT_EQ(weapon(6).energy, 0.0);
  EXPECT_EQ(player().stopTimeState, 0);
  EXPECT_EQ(State().stage.timeStopped, 0);
}

TEST_F(TimeStopTest, ASecondShotIsTheSmallFormAndAnEmptyWeaponFiresNothing) {
  fire(6);
  // The first form is still running, and that is what turns this one into the small form, marked
  // by c_kind 1.
  PlayerShotStatic* small = fire(6);
  ASSERT_FALSE(small->isDead());
  EXPECT_EQ(small->c_kind, 1);
  EXPECT_DOUBLE_EQ(small->c_vx, 10.0);
  world.killAllTasks();
  // The running forms were removed above, so the empty weapon alone is the reason that this shot
  // is dead on return.
  weapon(6).energy = 0.0;
  EXPECT_TRUE(fire(6)->isDead());
}

TEST_F(TimeStopTest, ThePlayerAndItsShotsMoveWhileTheFormRuns) {
  fire(6);
  frame();
  ASSERT_EQ(player().stopTimeState, 4);
  PlayerShotStatic* shot = fire(0);
  // Read after firing, which has already moved the shot one step, so the next frame adds exactly
  // one more step of 10.
  const int x = shot->sprite.x;
  frame();
  EXPECT_EQ(shot->sprite.x, x + 10);
}

class SlashTest : public BuiltinShotFixture {
 protected:
  SlashTest() { State().player.kind = PlayerKind::Second; }
};

TEST_F(SlashTest, SlashesHitFromTheirSecondFrameAndEndAfterTheirSixth) {
  struct Case {
    int kind;
    int attack;
    int hitsFrom;
    int lastFrame;
  };
  // Kind 40 is the slow one: it is harmless until frame 6 and lives through frame 11, while the
  // others hit from frame 2 and live through frame 5.
  for (const Case& c : {Case{20, 3, 2, 5}, Case{90, 4, 2, 5}, Case{40, 4, 6, 11}}) {
    SCOPED_TRACE(c.kind);
    auto slash = fire(c.kind)->self();
    // Frame f sees c_count f (the attach counted the first).
    int frame = 1;
    // Leaves the loop in the frame that finds the slash gone, so frame ends one above the last one
    // lived: 6 for kind 20 and 12 for kind 40.
    for (; frame < 30; ++frame) {
      this->frame();
      if (Gone(slash)) break;
      const auto* shot = static_cast<PlayerShotStatic*>(slash.lock().get());
      EXPECT_EQ(shot->c_attack, frame >= c.hitsFrom ? c.attack : 0) << frame;
    }
    EXPECT_EQ(frame, c.lastFrame + 1);
    world.killAllTasks();
  }
}

TEST_F(SlashTest, AHitEndsTheSlowBlow) {
  auto slash = fire(40)->self();
  // Untouched, this slash would live through frame 11, so an end in the very next frame can only
  // come from the knockback.
  player().knockbackCount = 1;
  frame();
  EXPECT_TRUE(Gone(slash));
}

TEST_F(SlashTest, AfterImagesReadTheirEntryModulo20) {
  player().dashF = true;
  PlayerShotStatic* image = fire(195);
  // Entry 47 wraps to 47 % 20 = 7, the trail entry filled below, and then moves on to 8 and not to
  // 48.
  image->c_kind = 47;
  image->trail[IShotTask::TrailX][7] = 321;
  frame();
  EXPECT_EQ(image->sprite.x, 321);
  EXPECT_EQ(image->c_kind, 8);
  // A negative entry must not reach outside the trail either; it moves on to 0.
  image->c_kind = -1;
  frame();
  EXPECT_EQ(image->c_kind, 0);
}

TEST_F(SlashTest, SlashesSwingAsTheyStrike) {
  // Character 1's own set holds the swing sounds.
  State().player.kind = PlayerKind::First;
  // The kind was set back to First just above, so this call makes a real change of character and
  // brings in the second one's sounds.
  Start::ChangePlayerKind(PlayerKind::Second);
  const int* swing = Start::KindSoundVariable("swing.wav");
  const int* charged = Start::KindSoundVariable("swing_charge.wav");
  ASSERT_NE(swing, nullptr);
  ASSERT_NE(charged, nullptr);
  // The plays are counted by handle, which says something only if the sound was really loaded.
  ASSERT_NE(*swing, -1);
  // The comma closes the number in the searched text: without it a handle of 8 would also match a
  // call for 82.
  const auto plays = [this](const int* sound) {
    return static_cast<int>(kit.callsStartingWith({"KitPlaySound(" + std::to_string(*sound) + ","}).size());
  };
  struct Case {
    int kind;
    int swingsAtSetUp;
    int chargedAtSetUp;
    int swingsBy12;  // the slow blow swings when it strikes, at frame 6
  };
  // Kind 90 plays both sounds at its set-up. Kind 40 is silent there and has swung once by frame
  // 12, since its sound waits for the strike.
  for (const Case& c : {Case{20, 1, 0, 1}, Case{70, 1, 0, 1}, Case{90, 1, 1, 1}, Case{40, 0, 0, 1}}) {
    SCOPED_TRACE(c.kind);
    kit.clearCalls();
    fire(c.kind);
    EXPECT_EQ(plays(swing), c.swingsAtSetUp);
    EXPECT_EQ(plays(charged), c.chargedAtSetUp);
    frames(12);
    EXPECT_EQ(plays(swing), c.swingsBy12);
    world.killAllTasks();
    frame();
  }
}

TEST_F(BuiltinKindsTest, TheFullChargedShotAndItsTrailAreDrawnForEveryCharacter) {
  // What start-up loads for character 0.
  Start::LoadSystemGraphics();
  for (PlayerKind character : {PlayerKind::First, PlayerKind::Second}) {
    SCOPED_TRACE(ToInt(character));
    Start::ChangePlayerKind(character);
    const int* picture = Start::SystemPictureVariable("shot/yvorde_shot_p.bmp");
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(*picture, -1);
    for (int kind : {100, 120}) {
      PlayerShotStatic* shot = fire(kind);
      // The sprite holds the address of the picture variable, so this checks that it is the same
      // variable and not just an equal handle.
      EXPECT_EQ(shot->sprite.picture, picture) << kind;
    }
    // Two frames are enough for the flying shots to leave trail pieces, which are kind 130.
    frames(2);
    ASSERT_FALSE(live(130).empty());
    EXPECT_EQ(live(130).front()->sprite.picture, picture);
    world.killAllTasks();
    frame();
  }
}

// The kinds drawn stretched put one cell of their picture over their whole
// box: the bomb's blasts their one square cell over their length, the
// charged fountain's wall and the charged sword wave their small cell. Drawn
// as a cell of the box's size, only a corner of the picture reached the box.
TEST_F(BuiltinKindsTest, TheStretchedKindsDrawOneCellOverTheirWholeBox) {
  Start::LoadSystemGraphics();
  struct Case {
    int kind;
    const char* picture;
    int width, height;  // the box
    int cellWidth, cellHeight;
  };
  const Case cases[] = {
      {32, "shot/s310.bmp", 640, 64, 64, 64},
      {42, "shot/s311.bmp", 64, 640, 64, 64},
      {103, "shot/weapon03b.bmp", 320, 488, 32, 48},
      {105, "shot/s620.bmp", 640, 32, 64, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const int* picture = Start::SystemPictureVariable(c.picture);
    ASSERT_NE(picture, nullptr);
    PlayerShotStatic* shot = fire(c.kind);
    ASSERT_NE(shot, nullptr);
    kit.clearCalls();
    frame();
    std::vector<std::vector<int>> draws;
    for (const std::string& call : kit.callsStartingWith({"KitDrawImage"})) {
      std::vector<int> numbers;
      std::string rest = call.substr(call.find('(') + 1);
      // Reads the arguments one by one: stoi reports where the number ended, and the text goes on
      // one character later, past the comma. After the last number that skips the closing bracket
      // and leaves an empty text. An argument that is no number would make stoi throw.
      for (std::size_t end = 0; !rest.empty(); rest = end < rest.size() ? rest.substr(end + 1) : "")
        numbers.push_back(std::stoi(rest, &end));
      // Arguments 0 to 3 are the corners of the box, 4 to 7 the cell inside the picture and 8 the
      // picture's handle, which sorts out the draws of other things.
      if (call.starts_with("KitDrawImagePartStretched(") && numbers[8] == *picture) draws.push_back(numbers);
    }
    ASSERT_EQ(draws.size(), 1u);
    const std::vector<int>& draw = draws.front();
    // The absolute value accepts the corners in either order, as long as the distance between them
    // is the full box.
    EXPECT_EQ(std::abs(draw[2] - draw[0]), c.width);
    EXPECT_EQ(std::abs(draw[3] - draw[1]), c.height);
    const std::vector<int> cell(draw.begin() + 4, draw.begin() + 8);
    EXPECT_EQ(cell, (std::vector<int>{0, 0, c.cellWidth, c.cellHeight}));
    world.killAllTasks();
    frame();
  }
}

class SpecialKindsTest : public BuiltinShotFixture {};

TEST_F(SpecialKindsTest, ASpecialItemBlocksWeaponChangesUntilItsEnemyDies) {
  PlayerShotStatic* item = fire(9);
  ASSERT_FALSE(item->children().empty());
  // Locking keeps the enemy's object alive for the checks and for the kill further down.
  auto enemy = item->children().front().lock();
  auto held = item->self();
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->c_num, 3900);
  // The count is raised while the item lives and must fall back to 0 with its end, or the block on
  // weapon changes would outlast the item.
  EXPECT_EQ(world.shotRegistry().exclusiveShots(), 1);
  frame();
  EXPECT_FALSE(Gone(held));
  enemy->kill(world);
  frame();
  EXPECT_TRUE(Gone(held));
  EXPECT_EQ(world.shotRegistry().exclusiveShots(), 0);
}

TEST_F(SpecialKindsTest, TheFirstPressSummonsTheCompanionTheNextFiresTheNormalShot) {
  State().player.currentWeapon = 11;
  PlayerShotStatic* companion = fire(11);
  ASSERT_FALSE(companion->isDead());
  EXPECT_EQ(companion->c_priority, Const::PRIORITY_UNIQUE_WIBBE_PS);
  // The press is turned into another shot: the returned one of kind 11 is dead, and a normal shot
  // of kind 0 is alive in its place.
  EXPECT_TRUE(fire(11)->isDead());
  EXPECT_EQ(liveCount(0), 1);
  world.killAllTasks();
  // No companion is out any more, yet 1.5 is too little energy to summon one, so the press again
  // gives the normal shot.
  weapon(11).energy = 1.5;
  EXPECT_TRUE(fire(11)->isDead());
  EXPECT_EQ(liveCount(0), 1);
}

TEST_F(SpecialKindsTest, ATiredCompanionFliesBackAndFades) {
  State().player.currentWeapon = 11;
  auto companion = fire(11)->self();
  frame();
  weapon(11).energy = 1.0;
  frame();
  auto* shot = static_cast<PlayerShotStatic*>(companion.lock().get());
  EXPECT_EQ(shot->c_status, 9);
  int frame = 0;
  // Gone is asked first because the raw pointer may be read only while the companion lives. The
  // limit of 200 keeps a companion that never arrives from hanging the test.
  while (!Gone(companion) && shot->c_status == 9 && frame < 200) {
    this->frame();
    ++frame;
  }
  ASSERT_FALSE(Gone(companion));
  // Status 9 is the flight back and 13 the fading that follows it.
  EXPECT_EQ(shot->c_status, 13);
  const float alpha = shot->sprite.alpha;
  this->frame();
  EXPECT_NEAR(shot->sprite.alpha, alpha - 0.02f, 1e-6);
  // At 0.02 a frame a fully opaque companion needs 50 frames to fade, so 60 are enough.
  frames(60);
  EXPECT_TRUE(Gone(companion));
}

TEST_F(SpecialKindsTest, TheReturningCompanionIsCappedByItsDistance) {
  State().player.currentWeapon = 11;
  struct Case {
    int distance;
    double most;
  };
  // Over 20 frames a free gain of 0.1 would take the speed from 5.0 to 7.0, so staying within 6.0
  // shows the cap at distance 100. At 300 the exact gain is checked instead, and the 1000.0 is not
  // compared with anything.
  for (const Case& c : {Case{100, 6.0}, Case{300, 1000.0}}) {
    SCOPED_TRACE(c.distance);
    PlayerShotStatic* shot = fire(11);
    // The anchor lies 48 behind the player's centre: (200 + 48 - 48, 148).
    shot->sprite.x = 200 - 16;
    shot->sprite.y = 148 - 16 - c.distance;
    // The position is held twice, in the sprite and in c_move_x and c_move_y. Both are set alike
    // so that the motion starts from the place chosen here.
    shot->c_move_x = shot->sprite.x;
    shot->c_move_y = shot->sprite.y;
    // Puts the companion straight into its return, without waiting for the states before it.
    shot->c_status = 5;
    shot->c_org_v = 5.0;
    double previous = shot->c_org_v;
    for (int i = 0; i < 20; ++i) {
      frame();
      if (c.distance == 300) {
        EXPECT_NEAR(shot->c_org_v, previous + 0.1, 1e-9);
      } else {
        EXPECT_LE(shot->c_org_v, c.most);
      }
      previous = shot->c_org_v;
    }
    world.killAllTasks();
  }
}

}  // namespace
}  // namespace YMB
