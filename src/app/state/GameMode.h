#pragma once
// The stage's play state. The numbers are part of what scripts and replays
// see (scripts read the mode, digests hash it), so every mode keeps its own.

#include <cstdint>
#include <iosfwd>

namespace YMB {

enum class GameMode : std::int32_t {
  Play = 0,
  LifeOut = 1,
  Ready = 2,
  IntroScroll = 3,
  StageClear = 4,
  FrozenAfterGameOver = 5,
  Frozen = 6,
  TransitionLeft = 7,
  TransitionRight = 8,
  TransitionUp = 9,
  TransitionDown = 10,
  ShutterPassage = 11,  // horizontal, through a shutter the player walked into
  ShutterUp = 12,
  EntryFall = 13,  // falling in without control
};

constexpr int ToInt(GameMode mode) { return static_cast<int>(mode); }

// Modes 7..10: the fifty-frame scroll into the next room.
constexpr bool IsRoomTransition(GameMode mode) {
  return mode >= GameMode::TransitionLeft && mode <= GameMode::TransitionDown;
}

// Writes the number, as logs and test messages show a mode.
std::ostream& operator<<(std::ostream& out, GameMode mode);

}  // namespace YMB
