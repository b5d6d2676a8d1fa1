#pragma once
// The archive tool's command line: a command, its operands and the options.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "archive/ScrambleKey.h"

namespace ymbarchive {

struct ToolOptions {
  std::string command;
  std::vector<std::string> operands;
  std::uint16_t version = 4;
  bool compress = false;
  YMB::Archive::ScrambleKey key;  // from --key or --key-bytes, else the game's key
};

// The options, or nullopt with the reason in `error`.
std::optional<ToolOptions> ParseToolOptions(int argc, char** argv, std::string& error);

}  // namespace ymbarchive
