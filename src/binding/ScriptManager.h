#pragma once
// The script host: the one Moss environment of the game, started on the main
// thread with the game's host libraries (Shift-JIS characters, threads,
// files through the data-file layer, standard streams over the debug
// console), the game's error texts and "data/script" on lib's load path. It
// owns the script cache, which it empties before the environment ends.

#include <memory>

#include "app/IScriptHost.h"
#include "script/runtime/PlatformLibs.h"

namespace YMB {

class ScriptManager : public IScriptHost {
 public:
  // The game's own streams (MossCStdioStdStreamLib).
  ScriptManager();
  explicit ScriptManager(std::unique_ptr<moss::StdStreamLib> streams);
  ~ScriptManager() override;
  ScriptManager(const ScriptManager&) = delete;
  ScriptManager& operator=(const ScriptManager&) = delete;

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

namespace Script {

// The script root and the game's script library in "lib", registered once
// right after the manager is made: the namespaces "math", "ymb", "graphic",
// "pc", "debug", the value types and "bp".
void RegisterGameLibrary();

}  // namespace Script

}  // namespace YMB
