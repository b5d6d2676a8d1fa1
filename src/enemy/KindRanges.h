#pragma once
// Which of the built-in enemy's six routines serves a kind number: each
// routine runs its kinds' code only for the numbers listed here, so one kind
// may run in more than one routine, in chain order.

#include <cstdint>

namespace YMB::Enemy {

enum class KindRoutine : std::uint8_t {
  Kinds200 = 0,  // field enemies
  EventKinds,    // event, story and boss-introduction figures
  Kinds1000,     // mid-bosses
  Bosses,        // the built-in bosses and the wind zone
  Kinds700,      // stage gimmicks, lasers and moving platforms
  Kinds2000,     // the flying ship, timers, lights and markers
};
inline constexpr int kKindRoutines = 6;

bool ServesKind(KindRoutine routine, int kind);

}  // namespace YMB::Enemy
