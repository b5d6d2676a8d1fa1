#pragma once
// What the application shell asks of the game library (scenes, script host,
// talk system, stage resets). The game library links above the shell, so it
// installs its answers at start-up; until then the null services answer (no
// scenes, nothing done).

#include <memory>

#include "app/scene/SceneId.h"

namespace YMB {

class IScene;
class IScriptHost;

class IGameServices {
 public:
  virtual ~IGameServices() = default;
  // The scene of an id; null for None and numbers outside the table.
  virtual std::shared_ptr<IScene> createScene(SceneId id) = 0;
  virtual std::shared_ptr<IScriptHost> createScriptHost() = 0;
  // The script root and the game's script library, registered once.
  virtual void registerScriptLibrary() = 0;
  // The talk speaker table; a failure is only logged.
  virtual void loadTalkIni() = 0;
  // Renders the talk window's text again after the graphics were lost, when it is shown.
  virtual void restoreTalkText() = 0;
  virtual void resetPlayerState() = 0;
  virtual void resetWeapons() = 0;
  virtual void resetGameState() = 0;
};

namespace GameServices {

// nullptr restores the null services.
void Install(IGameServices* services);
IGameServices& Current();

}  // namespace GameServices

// Installs services for the lifetime of a scope.
class ScopedGameServices {
 public:
  explicit ScopedGameServices(IGameServices& services) : previous_(&GameServices::Current()) {
    GameServices::Install(&services);
  }
  ~ScopedGameServices() { GameServices::Install(previous_); }
  ScopedGameServices(const ScopedGameServices&) = delete;
  ScopedGameServices& operator=(const ScopedGameServices&) = delete;

 private:
  IGameServices* previous_;
};

}  // namespace YMB
