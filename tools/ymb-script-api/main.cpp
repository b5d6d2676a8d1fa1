// ymb-script-api: prints the script-object classes' members as the Markdown
// section that docs/scripting.md carries between its "generated" marks.
#include <iostream>
#include <string>

#include "ScriptApiListing.h"
#include "binding/ScriptManager.h"

int main(int argc, char** argv) {
  if (argc > 1) {
    std::cerr << "usage: ymb-script-api  (prints the script classes' members as Markdown)\n";
    return std::string(argv[1]) == "--help" ? 0 : 2;
  }
  YMB::ScriptManager manager;
  YMB::Script::RegisterGameLibrary();
  std::cout << YMB::ScriptApi::ListingText();
  return std::cout ? 0 : 1;
}
