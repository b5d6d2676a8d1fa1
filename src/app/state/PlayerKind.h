#pragma once
// The three playable characters; the number is what replay headers, the
// command line and the scripts store.

namespace YMB {

enum class PlayerKind : int {
  First = 0,   // "/t"
  Second = 1,  // "/g"
  Third = 2,   // "/f", the start-up default
};

inline constexpr int ToInt(PlayerKind kind) { return static_cast<int>(kind); }

// Kinds outside 0..2 come only from outside data; the caller checks first.
inline constexpr bool IsPlayerKind(int value) { return value >= 0 && value <= 2; }

}  // namespace YMB
