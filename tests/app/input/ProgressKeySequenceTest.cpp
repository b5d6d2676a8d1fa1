/*
 * Plays a hidden button sequence into the watcher one frame at a time and checks which player kind
 * it selects. Each code becomes one frame with a pushed button, followed by a chosen number of
 * free frames. The watcher keeps its key history and the chosen kind in the state object passed to
 * it, so entries build on one another within a test.
 */
#include "app/input/ProgressKeySequence.h"
#include "app/state/GameState.h"

#include <gtest/gtest.h>

#include "../DrawingFixture.h"
#include "app/input/InputButtons.h"

namespace YMB {
namespace {

// The index is the code used in the sequence, so the order matters: up sits at index 2 and is
// recorded as 2.
constexpr int kButtonOfCode[8] = {Input::kLeft,          Input::kRight,         Input::kUp,   Input::kDown,
                                  Input::kWeaponChangeL, Input::kWeaponChangeR, Input::kShot, Input::kJump};

class ProgressKeySequenceTest : public Testing::DrawingFixture {
 protected:
  // Pushes each code of the sequence, with the given free frames between them.
  void Enter(int framesBetween) {
    for (int code : Progress::kHiddenSequence) {
      State().input.buttons.fill(Input::KEY_FREE);
      State().input.buttons[static_cast<std::size_t>(kButtonOfCode[code])] = Input::KEY_PUSH;
      Progress::WatchKeySequence(state);
      State().input.buttons.fill(Input::KEY_FREE);
      for (int frame = 0; frame < framesBetween; ++frame) Progress::WatchKeySequence(state);
    }
  }
  GameMaster::Impl state;
};

TEST_F(ProgressKeySequenceTest, TheSequenceSwitchesBetweenTheKinds) {
  Enter(10);
  EXPECT_EQ(state.chosenKind, PlayerKind::Second);
  // A completed sequence empties the history, so the next entry starts afresh.
  EXPECT_EQ(state.historyCount, 0);
  Enter(0);
  EXPECT_EQ(state.chosenKind, PlayerKind::Third);
  // Gaps of 49 free frames still keep the history, while 51 lose it. The kind goes from third back
  // to second, not to first.
  Enter(49);
  EXPECT_EQ(state.chosenKind, PlayerKind::Second);
}

TEST_F(ProgressKeySequenceTest, LongPausesForgetTheButtons) {
  Enter(51);
  EXPECT_EQ(state.chosenKind, PlayerKind::First);
  EXPECT_EQ(state.historyCount, 0);
}

TEST_F(ProgressKeySequenceTest, OtherButtonsBeforeTheSequenceDoNotHideIt) {
  State().input.buttons.fill(Input::KEY_FREE);
  State().input.buttons[Input::kShot] = Input::KEY_PUSH;
  Progress::WatchKeySequence(state);
  // Only one button may be pushed per frame here, so shot is freed before up is pushed.
  State().input.buttons[Input::kShot] = Input::KEY_FREE;
  State().input.buttons[Input::kUp] = Input::KEY_PUSH;
  Progress::WatchKeySequence(state);
  EXPECT_EQ(state.historyCount, 2);
  EXPECT_EQ(state.keyHistory[1], 2);
  // The two earlier codes stay in front, so the match has to look at the latest codes rather than
  // at the start of the history.
  Enter(3);
  EXPECT_EQ(state.chosenKind, PlayerKind::Second);
}

}  // namespace
}  // namespace YMB
