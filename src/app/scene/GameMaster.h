#pragma once
// The game-wide state the scene master owns and every scene receives on entry.

#include <array>

#include "app/state/PlayerKind.h"

namespace YMB {

class GameMaster {
 public:
  struct Impl;
};

struct GameMaster::Impl {
  static constexpr int kKeyHistoryLength = 100;

  Impl() { keyHistory.fill(-1); }

  // The kind the player chose: the start-up shortcut's, toggled by the
  // hidden key sequence. The kind in play is State().player.kind.
  PlayerKind chosenKind = PlayerKind::First;
  std::array<int, kKeyHistoryLength> keyHistory{};
  int historyCount = 0;
  int idleFrames = 0;
};

}  // namespace YMB
