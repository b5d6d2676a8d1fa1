#include "binding/ScriptManager.h"

namespace YMB::Script {

void RegisterGameLibrary() {}

}  // namespace YMB::Script
