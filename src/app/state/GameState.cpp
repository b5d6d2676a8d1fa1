/*
 * State() follows one pointer that nested scopes swap and restore, or a default built on first use
 * while it is null.
 */
#include "app/state/GameState.h"

#include <cassert>

namespace YMB {

namespace {

GameState* installed = nullptr;

GameState& DefaultState() {
  static GameState fallback;
  return fallback;
}

}  // namespace

GameState& State() { return installed != nullptr ? *installed : DefaultState(); }

ScopedGameState::ScopedGameState() : previous_(installed), state_(std::make_unique<GameState>()) { installed = state_.get(); }

ScopedGameState::~ScopedGameState() {
  assert(installed == state_.get() && "game state scopes must end in reverse order");
  // The body runs before state_ is destroyed, so State() stops returning this object first.
  installed = previous_;
}

}  // namespace YMB
