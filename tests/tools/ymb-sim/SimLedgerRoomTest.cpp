// Trial room 114 of the sample game, played by its buttons file: the clerk
// reads and writes back what a script keeps on each kind of scripted task
// and tells it, and keeps its ledger in a file; what the game makes of
// those fields shows in the player's place, the task count and what the
// clerk tells of a hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScriptRoomRun.h"
#include "SimFixture.h"

namespace YMB {
namespace {

class SimLedgerRoomTest : public Testing::SimFixture {};

constexpr int kLedgerFloorY = 321;     // the player standing on the floor
constexpr int kClerkLeft = 448;  // the clerk's picture, 64 pixels wide
constexpr int kClerkRight = 512;

TEST_F(SimLedgerRoomTest, TheClerkTellsWhatTheGameKeepsOnEachKindOfTaskAndBecomesAWallToStandOn) {
  Sim::Options given = sampleStage(114, "stage114-kind0.txt");
  given.startPoint = "p1";
  const Sim::Outcome outcome = runRepeated(given);
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  EXPECT_EQ(outcome.endReason, "input");
  EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
  EXPECT_EQ(err.str().find("ERROR"), std::string::npos) << err.str();
  const std::string printed = out.str();

  // What the game wrote as it placed the clerk, what the clerk changed
  // (read back through the getters), and what each kind of task it made
  // finds on itself.
  for (const char* told : {
           "clerk: placed with the view at 0,-16, cell 110014, argument -1",
           "clerk: count2 0 -> 7",
           "clerk: damage_x 0 -> 12",
           "clerk: damage_y 0 -> 20",
           "clerk: JumpEndVX false -> true",
           "clerk: ground false -> true",
           "clerk: explosion 0, revived 0, cruel at 0, next end 0, half shift 0",
           "clerk: boss false, cruel false, damaged true, dark false, down hit false, effect false, ground true, "
           "ladder false/false, quake false, no life 0, no inertia false, kept in false, room false, scroll false, "
           "shield false, won false, lost false, harmless false, revives 0, drops 0",
           "clerk: wall kills false, damage 0, outside false, player false, through false, target false, water "
           "false, oil false",
           "clerk: sends: state ledger, set up before, tear down after, lose lost, weak weak",
           "clerk: quiet, not blinking true",
           "clerk: tidied up after its drawing state",
           "clerk: set up before its drawing state",
           "clerk: shifted 2,0 from 0,0",
           "clerk: at 448,353, flying false, layer 42, status 1",
           "clerk: blend 1, 3-D 1, lit false, colour 1,1,1, turned 0",
           "clerk: hidden true",
           "clerk: frozen 0, sand wall true, gravity 0.65 false, gauge steady false, box unturned false, origin -1, "
           "rising 0",
           "clerk: event false, attack 0, box 8,8 to 56,63, kept false, outside time false, snake false, strong "
           "false, walls true",
           "clerk: stage: water 0, scrolls up and down false, candles false, fog false, quake false, sparks 0, "
           "snow 0, music \"stage114\"",
           "pebble: behind false, buffered false 0, effect false, group 0, darkens false, hit 0, kind 0, map check "
           "0, mirrored false, unchanging false, once false, speed 0, pushes false, radius 0, slash false, stopped "
           "0, stretched false, string false, stops at walls false",
           "spark: half 0, parameter 0, stopped false/false, power 0, lit with the view at 0,-16",
           "lamp: talks <null>, ends a battle <null>, ends a great one <null>",
           "pebble: gone",
           // Its own file read from the data; no console to read from.
           "clerk: its file, from byte 4: \"@script\"; the console gives \"\"",
           // A getter called with nothing spread into it, and the development
           // hooks, which answer nothing in the game.
           "clerk: its life, asked with nothing spread: 40; the debug counter 0",
           // What it kept of its pebble, once the pebble is gone.
           "clerk: its pebble, gone: at 0, middle YMB::Vector2: x[0] y[0], over true",
       })
    EXPECT_NE(printed.find(told), std::string::npos) << told << "\n" << printed;

  // Its ledger, kept in a file of its own in the game's folder: the bytes
  // its three kinds of write put there, which it read back.
  const auto ledger = outcome.writtenFiles.find("clerk-ledger.txt");
  ASSERT_NE(ledger, outcome.writtenFiles.end()) << printed;
  EXPECT_EQ(ledger->second, "life 40\ncount2 7\ndamage at 12,20");
  EXPECT_NE(printed.find("clerk: its ledger, written and read back: life 40 / count2 7 / damage at 12,20\n"),
            std::string::npos)
      << printed;

  // With its damage flag set, the first hit starts the damage flash where it
  // said, not a blink.
  EXPECT_NE(printed.find("clerk: hit: life 39, flash 1, blink 0"), std::string::npos) << printed;

  const std::vector<Testing::RoomFrame> frames = Testing::RoomFrames(outcome);
  ASSERT_FALSE(frames.empty());

  // Writing back the gravity it read keeps the clerk in the air's gravity:
  // no splash of fifty drops out of a room without water. The frame it did
  // so adds only what it made (a pebble, a spark, a lamp).
  const long long drawing = Testing::FrameOf(printed, "clerk: frozen 0, sand wall true, gravity 0.65");
  ASSERT_GT(drawing, 0) << printed;
  int before = -1;
  int after = -1;
  for (const Testing::RoomFrame& frame : frames) {
    if (frame.frame == drawing - 1) before = frame.tasks;
    if (frame.frame == drawing + 1) after = frame.tasks;
  }
  ASSERT_GT(before, 0);
  EXPECT_EQ(after, before + 3);

  // Once a wall, it holds back the player walking into it, then carries
  // the player who jumps onto it.
  const long long wall = Testing::FrameOf(printed, "clerk: shows again (true) and is a wall (true)");
  ASSERT_GT(wall, 0) << printed;
  int farthestOnFloor = 0;
  for (const Testing::RoomFrame& frame : frames)
    if (frame.frame > wall && frame.y == kLedgerFloorY) farthestOnFloor = std::max(farthestOnFloor, frame.x);
  EXPECT_LT(farthestOnFloor, kClerkLeft);
  const Testing::RoomFrame& last = frames.back();
  EXPECT_LT(last.y, kLedgerFloorY - 48);
  EXPECT_GE(last.x, kClerkLeft - 32);
  EXPECT_LT(last.x, kClerkRight);
  EXPECT_EQ(last.life, 28);
}

}  // namespace
}  // namespace YMB
