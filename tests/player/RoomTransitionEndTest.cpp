// A fall out of the bottom of the map: a room below starts a downward
// transition that ends after its 50 frames; with no room below the stage clamp
// would undo every slide, so the player is lost as in a pit instead of the
// transition starting again every frame.
#include <algorithm>

#include "PlayerFixture.h"

namespace YMB {
namespace {

using Testing::PlayerFixture;

class RoomTransitionEndTest : public PlayerFixture {
 protected:
  // The longest run of consecutive frames spent in a downward transition.
  int longestDownTransition(int frames) {
    int run = 0;
    int longest = 0;
    for (int i = 0; i < frames; ++i) {
      frame();
      run = State().stage.gameMode == GameMode::TransitionDown ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    return longest;
  }
};

TEST_F(RoomTransitionEndTest, AFallOutOfTheLastRoomIsLostAsInAPitAndStartsNoTransition) {
  struct Case {
    int noDamage;
    int lifeAfter;
    int noDamageAfter;
  };
  for (const Case c : {Case{0, 0, 0}, Case{1, 28, 2}}) {
    makePlayer(0, 200, kStandY);  // no floor anywhere: the map is one screen tall
    record().noDamage = c.noDamage;
    EXPECT_EQ(longestDownTransition(200), 0) << c.noDamage;
    if (c.lifeAfter == 0) EXPECT_LT(record().life, 1);
    else EXPECT_EQ(record().life, c.lifeAfter);
    EXPECT_EQ(record().noDamage, c.noDamageAfter);
    EXPECT_EQ(State().stage.drawValues.scrollY, 0);
    world.killAllTasks();
    world.container().sweep();
  }
}

TEST_F(RoomTransitionEndTest, AFallIntoARoomBelowEndsItsTransitionAfterFiftyFrames) {
  constexpr int kTallHeight = 32;  // two rooms of 512 pixels
  world.stageData().header.height = kTallHeight;
  world.stageMap().memory().allocateMapMemory(kTallHeight, kWidth);
  world.stageMap().memory().clear();
  fillRow(kTallHeight - 2, 0, kWidth - 1, Const::WALL);
  makePlayer(0, 200, kStandY);
  EXPECT_EQ(longestDownTransition(200), 50);
  EXPECT_EQ(State().stage.drawValues.scrollY, -512);
  EXPECT_EQ(State().stage.gameMode, GameMode::Play);
  EXPECT_EQ(record().life, 28);
}

}  // namespace
}  // namespace YMB
