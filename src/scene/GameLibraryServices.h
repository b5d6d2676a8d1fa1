#pragma once
// The game library's answers to the application shell: its scenes, its script
// host, the talk system and the stage resets. The process entry installs them.

#include "app/GameServices.h"

namespace YMB {

class GameLibraryServices : public IGameServices {
 public:
  std::shared_ptr<IScene> createScene(SceneId id) override;
  std::shared_ptr<IScriptHost> createScriptHost() override;
  void registerScriptLibrary() override;
  void loadTalkIni() override;
  void restoreTalkText() override;
  void resetPlayerState() override;
  void resetWeapons() override;
  void resetGameState() override;
};

}  // namespace YMB
