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

  // Copied from the start-up shortcut, toggled by the hidden key sequence.
  PlayerKind playerKind = PlayerKind::First;
  std::array<int, kKeyHistoryLength> keyHistory{};
  int historyCount = 0;
  int idleFrames = 0;
};

}  // namespace YMB
