// Stage 4's companion encounter (kind 980, behind the start): a kind-0
// player who walks back into it is held for the event and goes on; the
// cell never places it again; the second character never meets it.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "SimFixture.h"
#include "app/input/InputButtons.h"

namespace YMB {
namespace {

using Testing::Held;

constexpr int kEventMode = 13;

// The game mode and task count of each digest line ("frame scene x y life
// mode tasks hash").
struct FrameView {
  int mode = 0;
  int tasks = 0;
};
std::vector<FrameView> Frames(const Sim::Outcome& outcome) {
  std::vector<FrameView> frames;
  for (const std::string& line : outcome.digests) {
    std::istringstream fields(line);
    long long frame = 0;
    int scene = 0, x = 0, y = 0, life = 0;
    FrameView view;
    if (fields >> frame >> scene >> x >> y >> life >> view.mode >> view.tasks) frames.push_back(view);
  }
  return frames;
}

std::vector<int> GameModes(const Sim::Outcome& outcome) {
  std::vector<int> modes;
  for (const FrameView& view : Frames(outcome)) modes.push_back(view.mode);
  return modes;
}

int CountOf(const std::vector<int>& values, int wanted) {
  int count = 0;
  for (int value : values) count += value == wanted;
  return count;
}

class SimEncounterTest : public Testing::SimFixture {
 protected:
  // The entry, back left past the encounter's place, right and left over
  // it once more.
  Sim::Options walkBackAndForth(int kind) {
    Sim::Options given = options();
    given.stage = 4;
    given.playerKind = kind;
    given.buttonsFile = buttons({{0, 130},
                                 {Held(Input::kLeft), 150},
                                 {0, 20},
                                 {Held(Input::kRight), 60},
                                 {Held(Input::kLeft), 80},
                                 {0, 20}});
    return given;
  }
};

TEST_F(SimEncounterTest, TheFirstCharacterMeetsTheCompanionOnceAndGoesOn) {
  Sim::Options given = walkBackAndForth(0);
  const Sim::Outcome first = run(given);
  ASSERT_EQ(first.exitCode, 0) << err.str();
  EXPECT_EQ(first.endReason, "input");
  const std::vector<int> modes = GameModes(first);
  // Outside story mode the talk is refused: the event ends the frame after
  // the touch, and the cleared cell places nothing on the way back.
  ASSERT_EQ(CountOf(modes, kEventMode), 1);
  // The encounter removes itself as the event ends.
  const std::vector<FrameView> frames = Frames(first);
  const auto event = std::find(modes.begin(), modes.end(), kEventMode) - modes.begin();
  ASSERT_LT(event + 1, static_cast<long>(frames.size()));
  EXPECT_EQ(frames[event + 1].mode, 0);
  EXPECT_EQ(frames[event + 1].tasks, frames[event].tasks - 1);
  EXPECT_EQ(first.life, 28);

  const Sim::Outcome second = run(given);
  EXPECT_EQ(second.digests, first.digests);
  given.drawInterval = 3;
  const Sim::Outcome skipping = run(given);
  EXPECT_EQ(skipping.digests, first.digests);
}

TEST_F(SimEncounterTest, InStoryModeTheCompanionsTalkHoldsTheEventUntilItsPagesAreRead) {
  Sim::Options given = options();
  given.stage = 4;
  given.story = true;
  // Back into the encounter, a wait, then OK for each page and on again.
  given.buttonsFile = buttons({{0, 130},
                               {Held(Input::kLeft), 150},
                               {0, 60},
                               {Held(Input::kOk), 2},
                               {0, 38},
                               {Held(Input::kOk), 2},
                               {0, 38},
                               {Held(Input::kOk), 2},
                               {0, 38},
                               {Held(Input::kRight), 60}});
  const Sim::Outcome outcome = run(given);
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  EXPECT_EQ(outcome.talks, std::vector<int>{102});
  EXPECT_FALSE(outcome.talkPending);
  const std::vector<int> modes = GameModes(outcome);
  // Held for the talk's length, not one frame; over once it is read.
  EXPECT_GT(CountOf(modes, kEventMode), 60);
  EXPECT_EQ(modes.back(), 0);
}

TEST_F(SimEncounterTest, TheSecondCharacterNeverMeetsIt) {
  const Sim::Outcome outcome = run(walkBackAndForth(1));
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  EXPECT_EQ(CountOf(GameModes(outcome), kEventMode), 0);
}

}  // namespace
}  // namespace YMB
