#pragma once
// Helpers the registration of the game's script library shares: the game's
// namespaces in "lib" are plain classes named by their string.

#include "script/runtime/objects/Class.h"

namespace YMB::ScriptLibrary {

moss::AnyRef MakeNamespace(const char* name);
moss::Class& AsClass(const moss::Any& space);
// Defines a member of "lib"; a name it holds already raises MRE1011.
void DefineInLib(const char* name, const moss::Any& value);

}  // namespace YMB::ScriptLibrary
