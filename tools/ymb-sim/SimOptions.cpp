#include "SimOptions.h"

#include <charconv>
#include <sstream>

namespace YMB::Sim {
namespace {

// Bits 24 to 31 of a button word are always 0.
constexpr std::uint64_t kButtonWordLimit = 1u << 24;

bool ParseNumber(const std::string& text, long long low, long long high, long long& value) {
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, value);
  return failure == std::errc() && stop == end && !text.empty() && value >= low && value <= high;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

const char* Usage() {
  return "usage: ymb-sim [--data DIR] [--kind 0|1|2] [--stage N] [--frames N]\n"
         "               [--buttons FILE | --replay FILE.rpy] [--record FILE.rpy]\n"
         "               [--draw-interval 1|2|3] [--digest] [--story]\n";
}

bool ParseOptions(const std::vector<std::string>& arguments, Options& options, std::string& error) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    if (name == "--digest") {
      options.digest = true;
      continue;
    }
    if (name == "--story") {
      options.story = true;
      continue;
    }
    if (i + 1 >= arguments.size()) {
      error = name.rfind("--", 0) == 0 ? name + " needs a value" : "unexpected argument " + name;
      return false;
    }
    const std::string& value = arguments[++i];
    long long number = 0;
    if (name == "--data") {
      options.dataDir = value;
    } else if (name == "--buttons") {
      options.buttonsFile = value;
    } else if (name == "--replay") {
      options.replayFile = value;
    } else if (name == "--record") {
      options.recordFile = value;
    } else if (name == "--kind") {
      if (!ParseNumber(value, 0, 2, number)) return error = "--kind takes 0, 1 or 2", false;
      options.playerKind = static_cast<int>(number);
    } else if (name == "--stage") {
      // The stage file names hold three digits.
      if (!ParseNumber(value, 0, 999, number)) return error = "--stage takes 0 to 999", false;
      options.stage = static_cast<int>(number);
    } else if (name == "--frames") {
      if (!ParseNumber(value, 0, 1LL << 40, number)) return error = "--frames takes a count of frames", false;
      options.frames = number;
    } else if (name == "--draw-interval") {
      if (!ParseNumber(value, 1, 3, number)) return error = "--draw-interval takes 1, 2 or 3", false;
      options.drawInterval = static_cast<int>(number);
    } else {
      error = "unknown option " + name;
      return false;
    }
  }
  if (!options.buttonsFile.empty() && !options.replayFile.empty()) {
    error = "--buttons and --replay exclude each other";
    return false;
  }
  if (!options.replayFile.empty() && !options.recordFile.empty()) {
    error = "--record records a run fed by --buttons, not a replay";
    return false;
  }
  return true;
}

bool ParseButtonsText(const std::string& text, std::vector<std::uint32_t>& words, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string word = Trimmed(line.substr(0, line.find('#')));
    if (word.empty()) continue;
    long long value = 0;
    if (!ParseNumber(word, 0, static_cast<long long>(kButtonWordLimit) - 1, value)) {
      error = "line " + std::to_string(number) + ": \"" + word + "\" is no button word (0 to 16777215)";
      return false;
    }
    words.push_back(static_cast<std::uint32_t>(value));
  }
  return true;
}

}  // namespace YMB::Sim
