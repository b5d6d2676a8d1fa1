#pragma once
// The talk system's values the shell reads. Held by the game state.

namespace YMB {

struct TalkState {
  // Set while the talk window's text is shown: a restored screen renders it again.
  bool textShown = false;
  // The talk window's state (0: no window); the end of the intro scroll closes it.
  int windowState = 0;
};

}  // namespace YMB
