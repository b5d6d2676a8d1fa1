/*
 * Holds the one pointer through which the shell reaches the game library; it starts at a
 * do-nothing object and is never null, so Current can always be dereferenced.
 */
#include "app/GameServices.h"

#include "app/IScriptHost.h"
#include "app/scene/IScene.h"

namespace YMB {
namespace {

class NullGameServices : public IGameServices {
 public:
  std::shared_ptr<IScene> createScene(SceneId) override { return nullptr; }
  std::shared_ptr<IScriptHost> createScriptHost() override { return nullptr; }
  void registerScriptLibrary() override {}
  void loadTalkIni() override {}
  void restoreTalkText() override {}
  void resetPlayerState() override {}
  void resetWeapons() override {}
  void resetGameState() override {}
};

NullGameServices nullServices;
IGameServices* installed = &nullServices;

}  // namespace

namespace GameServices {

// Only the pointer is kept: the caller owns the services and must keep them alive until others are
// installed.
void Install(IGameServices* services) { installed = services != nullptr ? services : &nullServices; }

IGameServices& Current() { return *installed; }

}  // namespace GameServices

}  // namespace YMB
