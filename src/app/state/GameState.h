#pragma once
// The game state: every module-level value the shell and the game share, held
// in one object by owner. The application creates it at start-up; a test makes
// a fresh one with ScopedGameState. A reset is a freshly constructed object.
//
// Each member is a plain struct declared beside its owner's other shell-facing
// types. Add new shared values here as members, never as `extern` variables.

#include <memory>

#include "app/resources/CommonResourceState.h"
#include "app/state/EnemyState.h"
#include "app/state/MenuState.h"
#include "app/draw/GraphicsState.h"
#include "app/input/InputState.h"
#include "app/state/PlayerState.h"
#include "app/replay/ReplayState.h"
#include "app/state/ShellState.h"
#include "app/sound/SoundState.h"
#include "app/state/StageState.h"
#include "app/state/TalkState.h"

namespace YMB {

struct GameState {
  PlayerState player;
  EnemyState enemy;
  StageState stage;
  MenuState menu;
  ReplayState replay;
  SoundState sound;
  GraphicsState graphics;
  InputState input;
  ShellState shell;
  CommonResourceState common;
  TalkState talk;
};

// The installed game state. Before anything installs one (a tool, a fuzz
// target) a process-wide default object answers.
GameState& State();

// Installs a fresh game state for its lifetime and puts the previous one back
// when it ends. Scopes nest; they must end in reverse order of creation.
class ScopedGameState {
 public:
  ScopedGameState();
  ~ScopedGameState();
  ScopedGameState(const ScopedGameState&) = delete;
  ScopedGameState& operator=(const ScopedGameState&) = delete;

 private:
  GameState* previous_;
  std::unique_ptr<GameState> state_;
};

}  // namespace YMB
