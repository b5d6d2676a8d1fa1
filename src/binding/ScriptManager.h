#pragma once
// Stand-in for the script host until the script object layer lands: created
// once after the kit is up, it will set up the one script environment.

#include "app/IScriptHost.h"

namespace YMB {

class ScriptManager : public IScriptHost {};

namespace Script {

// The script root and the game's script library, registered once.
void RegisterGameLibrary();

}  // namespace Script

}  // namespace YMB
