#pragma once
// The members of the five script-object classes as the binders define them,
// written as the Markdown section of docs/scripting.md: the callbacks, the
// properties (each a getter and a "set_" setter) with their types and the
// kinds that have them, and the other natives with their parameters. Read
// from the classes the game makes, so the page follows the binding.

#include <string>

namespace YMB::ScriptApi {

// The section's text; needs a script environment with the game's library
// registered (a ScriptManager and Script::RegisterGameLibrary).
std::string ListingText();

}  // namespace YMB::ScriptApi
