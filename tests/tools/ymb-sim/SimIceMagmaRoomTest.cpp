// Trial room 106 of the sample game, the ice and the magma, played through
// real frames: the ice carries a player who let go of left on to the wall,
// and a player who falls into the magma while it blinks sinks through the
// magma and the pit under it at a pixel a frame, the magma pit, and is lost
// there with its box still on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "SimFixture.h"
#include "app/input/InputButtons.h"
#include "app/state/GameState.h"
#include "world/TaskSystemImpl.h"

namespace YMB {
// Named: the sim tests are compiled together, and their helpers' names meet.
namespace ice_magma_room {

using SimIceMagmaRoomTest = Testing::SimFixture;

constexpr char kButtons[] = "room106-ice-magma-kind0.txt";
constexpr int kFloorTop = 416;  // the floor's first row, 13: the magma's row
constexpr int kPitTop = 448;    // the pit's first row, under the magma
constexpr int kScreenHeight = 480;

struct Frame {
  double x = 0.0;
  double y = 0.0;
  int boxTop = 0;
  int boxBottom = 0;
  int life = 0;
  bool leftHeld = false;
  GameMode mode = GameMode::Play;
};

std::vector<Frame> Play(const Sim::Options& given, std::string& messages) {
  std::vector<Frame> frames;
  std::ostringstream err;
  Sim::Session session(given, err);
  messages = err.str();
  if (!session.ok()) return frames;
  while (!session.inputRanOut() && session.step()) {
    if (session.world() == nullptr) continue;
    const PlayerRecord& record = State().player.record;
    Frame frame;
    frame.x = record.x;
    frame.y = record.y;
    frame.boxTop = static_cast<int>(record.y) + record.hitTop;
    frame.boxBottom = static_cast<int>(record.y) + record.hitBottom;
    frame.life = record.life;
    frame.leftHeld = State().input.buttons[Input::kLeft] != Input::KEY_FREE;
    frame.mode = State().stage.gameMode;
    frames.push_back(frame);
  }
  return frames;
}

TEST_F(SimIceMagmaRoomTest, TheIceSlidesOnAndTheMagmaPitSinksTheBlinkingPlayerAtEveryDrawInterval) {
  const Sim::Outcome walked = runRepeated(sampleStage(106, kButtons));
  ASSERT_EQ(walked.exitCode, 0) << err.str();
  EXPECT_EQ(walked.endReason, "input");
  EXPECT_EQ(walked.loadErrors, std::vector<std::string>{});
  EXPECT_EQ(walked.life, 0);

  std::string messages;
  const std::vector<Frame> frames = Play(sampleStage(106, kButtons), messages);
  ASSERT_FALSE(frames.empty()) << messages;

  // The ice: once left is let go the player slides on, leftward, for many
  // frames, up to the room's left wall (a floor of plain rock stops it at once).
  std::size_t letGo = 0;
  for (std::size_t k = 1; k < frames.size(); ++k) {
    if (frames[k - 1].leftHeld && !frames[k].leftHeld && frames[k].mode == GameMode::Play) {
      letGo = k;
      break;
    }
  }
  ASSERT_GT(letGo, 0u) << "left was never held in play";
  double slid = 0.0;
  std::size_t k = letGo;
  while (k + 1 < frames.size() && frames[k + 1].x < frames[k].x) {
    slid += frames[k].x - frames[k + 1].x;
    ++k;
  }
  EXPECT_GT(slid, 100.0) << "the ice carries the player on after left is let go";
  EXPECT_LT(frames[k].x, 32.0) << "as far as the wall";

  // The needles: hurt in the air over the pool, then sinking.
  const auto hurt = std::find_if(frames.begin(), frames.end(), [](const Frame& f) { return f.life > 0 && f.life < 28; });
  ASSERT_NE(hurt, frames.end()) << "the hanging needles hurt the jumping player";
  // In the magma and the pit under it the blinking player sinks a pixel a
  // frame: a pit with no magma over it lets the player fall free, off the
  // screen's bottom.
  const auto intoPit = std::find_if(hurt, frames.end(), [](const Frame& f) { return f.boxBottom - 4 >= kPitTop; });
  ASSERT_NE(intoPit, frames.end()) << "the player reaches the pit under the magma";
  const auto lost = std::find_if(intoPit, frames.end(), [](const Frame& f) { return f.life == 0; });
  ASSERT_NE(lost, frames.end());
  ASSERT_GT(lost - intoPit, 10) << "the player sank on in the pit before the magma took it";
  for (auto f = intoPit + 1; f != lost; ++f) {
    EXPECT_EQ(f->y - (f - 1)->y, 1.0) << "sinking at frame " << (f - frames.begin());
    EXPECT_GE(f->boxBottom, kFloorTop);
  }
  EXPECT_LE(lost->boxTop, kScreenHeight) << "lost in the magma pit, still on the screen";
  EXPECT_EQ(lost->life, 0);
}

}  // namespace ice_magma_room
}  // namespace YMB
