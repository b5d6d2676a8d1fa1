// Trial room 101 of the sample game, played by its buttons files: scripted
// enemies, shots, particles and a background object that use what a script
// can ask of the game, each room's outcome seen in the player's place and
// life, the game mode and what the scripts tell.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "SimFixture.h"

namespace YMB {
namespace {

class SimScriptTrialTest : public Testing::SimFixture {
 protected:
  Sim::Options room(const char* point) const {
    Sim::Options given = sampleStage(101, std::string("stage101-") + point + "-kind0.txt");
    given.startPoint = point;
    return given;
  }
};

// A digest line: frame scene player_x player_y life game_mode tasks hash.
struct TrialFrame {
  long long frame = 0;
  int scene = 0;
  int x = 0;
  int y = 0;
  int life = 0;
  int mode = 0;
};

std::vector<TrialFrame> TrialFrames(const Sim::Outcome& outcome) {
  std::vector<TrialFrame> frames;
  for (const std::string& line : outcome.digests) {
    std::istringstream fields(line);
    TrialFrame view;
    if (fields >> view.frame >> view.scene >> view.x >> view.y >> view.life >> view.mode) frames.push_back(view);
  }
  return frames;
}

// The frame of the first script line holding `text`, or -1.
long long FrameOf(const std::string& printed, const std::string& text) {
  const std::size_t at = printed.find(text);
  if (at == std::string::npos) return -1;
  const std::size_t line = printed.rfind("script ", at);
  if (line == std::string::npos) return -1;
  return std::stoll(printed.substr(line + 7));
}

int Count(const std::string& printed, const std::string& text) {
  int count = 0;
  for (std::size_t at = printed.find(text); at != std::string::npos; at = printed.find(text, at + 1)) ++count;
  return count;
}

constexpr int kStandingY = 321;
constexpr int kShutterPassageMode = 11;

TEST_F(SimScriptTrialTest, TheWardensSandKillsWhileItLivesAndHoldsThePlayerAliveOnceItIsBeaten) {
  // Straight into the sand while the warden lives: the player dies in it.
  Sim::Options straight = options();
  straight.stage = 101;
  straight.buttonsFile = buttons({{0, 160}, {12, 80}});
  const Sim::Outcome died = run(straight);
  ASSERT_EQ(died.exitCode, 0) << err.str();
  EXPECT_NE(out.str().find("warden: the sand at x=13 is deadly (3024)"), std::string::npos) << out.str();
  EXPECT_EQ(died.life, 0);

  const Sim::Outcome outcome = runRepeated(room("p1"));
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  EXPECT_EQ(outcome.endReason, "input");
  EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
  const std::string printed = out.str();
  for (const char* told : {"warden: the player is in the water", "warden: the player's middle is under the water",
                           "warden: mind the sand, player (3024)", "warden: picks up a pebble, 3 in the pouch"})
    EXPECT_NE(printed.find(told), std::string::npos) << told;
  // Each hit it blinks to the other end of its beat, by each of the ways a
  // script can place it, until it falls.
  EXPECT_EQ(Count(printed, "warden: hit, blinks to x=563, y=353"), 4) << printed;
  EXPECT_EQ(Count(printed, "warden: hit, blinks to x=480, y=353"), 3) << printed;
  const long long beaten = FrameOf(printed, "warden: beaten, the sand is safe (24)");
  ASSERT_GT(beaten, 0) << printed;
  // Then the player walks into the sand and sinks in it, alive.
  int deepest = 0;
  for (const TrialFrame& frame : TrialFrames(outcome))
    if (frame.frame > beaten) deepest = std::max(deepest, frame.y);
  EXPECT_GT(deepest, kStandingY + 24);
  EXPECT_EQ(outcome.life, 28);
}

TEST_F(SimScriptTrialTest, ThePuppeteerMovesThePlayerWithNoButtonHeldAndItsShutterOpensWhenItFalls) {
  const Sim::Outcome outcome = runRepeated(room("p2"));
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  EXPECT_EQ(outcome.endReason, "input");
  EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
  const std::string printed = out.str();
  const long long done = FrameOf(printed, "puppeteer: has done (true)");
  const long long beaten = FrameOf(printed, "puppeteer: beaten, the shutter opens; the player has its boots (true)");
  ASSERT_GT(done, 0) << printed;
  ASSERT_GT(beaten, done) << printed;
  for (const char* told : {"river: pushes the player (true)", "snow: holds the player back (true)",
                           "belt: carries the player (true)", "puppeteer: time goes slowly",
                           "puppeteer: stops time (true)", "puppeteer: drains weapon 0 to 21",
                           "puppeteer: lets go of the player's SHOT (1 to 0)"})
    EXPECT_NE(printed.find(told), std::string::npos) << told;
  // No button is held before it has done, yet the player is marched left,
  // flung and floated up, and stung.
  int leftmost = 1 << 30;
  int highest = 1 << 30;
  int lifeWhenDone = 0;
  int highestWithBoots = 1 << 30;
  int farthest = 0;
  bool passedShutter = false;
  for (const TrialFrame& frame : TrialFrames(outcome)) {
    if (frame.frame < done) {
      leftmost = std::min(leftmost, frame.x);
      highest = std::min(highest, frame.y);
      lifeWhenDone = frame.life;
    }
    // With the boots DOWN and JUMP jump: the player rises.
    if (frame.frame > beaten && frame.frame < beaten + 120) highestWithBoots = std::min(highestWithBoots, frame.y);
    if (frame.frame > beaten) {
      passedShutter = passedShutter || frame.mode == kShutterPassageMode;
      farthest = std::max(farthest, frame.x);
    }
  }
  EXPECT_LT(leftmost, 1400);
  EXPECT_LT(highest, 250);
  EXPECT_EQ(lifeWhenDone, 25);
  EXPECT_LT(highestWithBoots, 250);
  // The shutter it locked lets the player through into the painter's room.
  EXPECT_TRUE(passedShutter);
  EXPECT_GT(farthest, 1920);
  EXPECT_GT(FrameOf(printed, "painter: in stage 101"), beaten);
}

TEST_F(SimScriptTrialTest, ThePainterPaintsAndTheKeepersBattleRunsToTheClear) {
  const Sim::Outcome outcome = runRepeated(room("p3"));
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  EXPECT_EQ(outcome.endReason, "input");
  EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
  const std::string printed = out.str();
  // Six strokes, each once the brush sound of the last is over; three drops
  // a stroke, each splashing in the pool.
  EXPECT_EQ(Count(printed, "painter: stroke "), 6) << printed;
  EXPECT_EQ(Count(printed, "drop: splashes at"), 18) << printed;
  for (const char* told : {"easel: set up by its painter", "painter: hangs another backdrop",
                           "painter: asks for quiet", "painter: goodbye, the view scrolls right (right, frame 0)",
                           "easel: the view has settled", "keeper: beats the jumping player down",
                           "keeper: shoves the player away", "keeper: turns cruel at life 12 (voices muted 1)",
                           "pillar: crumbles", "keeper: warps out; the stage is cleared"})
    EXPECT_NE(printed.find(told), std::string::npos) << told;
  EXPECT_EQ(Count(printed, "spirit: bursts on its keeper"), 3) << printed;
  EXPECT_TRUE(outcome.bossDefeated);
  EXPECT_TRUE(outcome.stageCleared);
  EXPECT_EQ(outcome.life, 28);
}

}  // namespace
}  // namespace YMB
