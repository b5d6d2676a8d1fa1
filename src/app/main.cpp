// Process entry of the game.
#include <string>

#include "app/App.h"
#include "app/GameServices.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"
#include "platform/sdl/SdlKit.h"
#include "scene/GameLibraryServices.h"

int main(int argc, char** argv) {
  // The command line as one text, program path first.
  std::string commandLine;
  for (int i = 0; i < argc; ++i) {
    if (i > 0) commandLine += ' ';
    commandLine += argv[i];
  }
  // The game state outlives everything that reads it, the scenes included.
  YMB::ScopedGameState gameState;
  YMB::SdlKit kit;
  YMB::ScopedKit installedKit(kit);
  YMB::GameLibraryServices services;
  YMB::ScopedGameServices installedServices(services);
  const int result = YMB::App::run(commandLine);
  // The application object goes while the kit is still installed: its scenes
  // leave through kit calls.
  YMB::App::instance().reset();
  return result;
}
