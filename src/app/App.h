#pragma once
// The application object: the single owner of the long-lived services, and the
// process's start-up, main loop and shut-down.

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/IScriptHost.h"
#include "app/scene/SceneMaster.h"

namespace YMB {

class App {
 public:
  // Destroyed in reverse: scene master, then script host, then command line.
  struct Impl {
    std::shared_ptr<Debug::CommandLine> commandLine;
    std::shared_ptr<IScriptHost> scriptManager;
    std::shared_ptr<SceneMaster> sceneMaster;
  };

  // The one application object, created on the first call.
  static std::shared_ptr<Impl>& instance();

  // From the command line to the first scene; throws std::runtime_error when
  // the kit cannot be initialised.
  static void init(Impl& app, const std::string& commandLine);

  // The whole process: start-up, main loop, shut-down. 0 after a normal end,
  // -1 when an error escaped (logged under "WinMain").
  static int run(const std::string& commandLine);

  // The kit's callbacks, forwarded to the top scene.
  static void onScreenModeChanged();
  static void onGraphicsRestored();
};

}  // namespace YMB
