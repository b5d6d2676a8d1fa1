#pragma once
// The developer's command line: "/t", "/g", "/f" choose the player kind; "/s"
// names a start scene ("title", "select", "opening", "epilogue", "stage" n
// point, "get" n point); "/story", "/v" (debug view), "/w" x y (window
// position), "/z" (all weapons); "/c" and "/d" do nothing. Every token is
// logged; the choices fill the start-up shortcut.

#include <istream>
#include <string>

namespace YMB::Debug {

class CommandLine {
 public:
  // Reads and acts on one token (and its arguments).
  void parseCmdLine(std::istream& tokens);
};

// Parses the whole process command line, program path first.
void ReadCommandLine(CommandLine& commandLine, const std::string& text);

}  // namespace YMB::Debug
