#include "app/App.h"

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "app/GameServices.h"
#include "app/Log.h"
#include "app/MissingGameData.h"
#include "app/QuitRequest.h"
#include "app/ShellMessages.h"
#include "app/StartUp.h"
#include "app/replay/ReplayState.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"

namespace YMB {
namespace {

IScene* TopScene() {
  const auto& app = App::instance();
  if (!app || !app->sceneMaster) return nullptr;
  const auto& stack = app->sceneMaster->impl().stack();
  return stack.empty() ? nullptr : stack.back().get();
}

void ShutDown() {
  KitEnd();
  Replay::CloseFile();
  std::remove(Replay::kCacheFile);
  std::remove(Replay::kTemporaryFile);
}

}  // namespace

std::shared_ptr<App::Impl>& App::instance() {
  static std::shared_ptr<Impl> app;
  if (!app) app = std::make_shared<Impl>();
  return app;
}

void App::init(Impl& app, const std::string& commandLine) {
  app.commandLine = std::make_shared<Debug::CommandLine>();
  Debug::ReadCommandLine(*app.commandLine, commandLine);
  if (Start::YMB_Init() != 0) throw std::runtime_error(ShellMessages::kInitFailed);
  IGameServices& services = GameServices::Current();
  app.scriptManager = services.createScriptHost();
  services.registerScriptLibrary();
  app.sceneMaster = std::make_shared<SceneMaster>([](SceneId id) { return GameServices::Current().createScene(id); });
  app.sceneMaster->impl().start();
}

int App::run(const std::string& commandLine) {
  // Nothing of the game can run without its data, and nothing is to be left
  // in a folder it was started in by mistake.
  if (!Start::GameDataFound()) {
    Start::TellGameDataMissing();
    return -1;
  }
  try {
    const std::shared_ptr<Impl> app = instance();
    init(*app, commandLine);
    SceneMaster::Impl& scenes = app->sceneMaster->impl();
    while (KitProcessMessage() == 0 && scenes.update() == 0 && State().shell.quitFlag == 0) {
    }
    ShutDown();
    return 0;
  } catch (const std::exception& error) {
    // Also what is not a runtime_error (an allocation failure), so no error
    // ends the process without a log line.
    Log::Info("WinMain", "%s", error.what());
    return -1;
  }
}

void App::onScreenModeChanged() {
  if (IScene* scene = TopScene()) scene->onScreenModeChanged();
}

void App::onGraphicsRestored() {
  if (IScene* scene = TopScene()) scene->onGraphicsRestored();
}

}  // namespace YMB
