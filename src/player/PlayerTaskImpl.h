#pragma once
// The player task's private part: only a back pointer to its task (the state
// is the player record) and the main per-frame routine.

#include "player/PlayerTask.h"

namespace YMB {

class PlayerTask::Impl {
 public:
  explicit Impl(int character) : character(character) {}

  // The main routine: game modes, buttons into motion, damage, firing.
  void update(ICtxPlayer& ctx);

  PlayerTask* task = nullptr;  // set by onAttach
  int character;
};

}  // namespace YMB
