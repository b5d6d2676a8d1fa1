/*
 * Sorts the command line in one pass into options this tool reads itself and words it hands on
 * untouched. The search's own options each take the next word as their value, which is stored,
 * range-checked or parsed as a goal or weights. The collected rest goes to Sim::ParseOptions once
 * the pass is over, and the output file is required last.
 */
#include "SearchOptions.h"

namespace YMB::Search {
namespace {

// Bounds that keep a slip from starting thousands of processes.
constexpr int kMaxBeam = 64;
constexpr int kMaxJobs = 8;
constexpr int kMaxMoveFrames = 600;
constexpr int kMaxLevels = 100000;

// Takes the whole text or nothing: "12x" stops stoll after 2 of 3 characters and is refused, and
// text that is no number or overflows long long throws and ends as false. The range check comes
// before the cast to int, so the cast cannot lose bits. `value` is left alone on failure.
bool ParseBounded(const std::string& text, int low, int high, int& value) {
  std::size_t used = 0;
  long long number = 0;
  try {
    number = std::stoll(text, &used);
  } catch (...) {
    return false;
  }
  if (used != text.size() || number < low || number > high) return false;
  value = static_cast<int>(number);
  return true;
}

}  // namespace

bool ParseSearchOptions(const std::vector<std::string>& arguments, SearchOptions& options, std::string& error) {
  std::vector<std::string> simArguments;
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    const std::string& name = arguments[at];
    // Ends the pass at once, so words after --help are not looked at and --out is not demanded.
    if (name == "--help") {
      options.help = true;
      return true;
    }
    if (name == "--no-check") {
      options.check = false;
      continue;
    }
    const bool ours = name == "--out" || name == "--moves" || name == "--move-frames" || name == "--beam" ||
                      name == "--levels" || name == "--jobs" || name == "--until" || name == "--weights";
    if (!ours) {
      // Refused here, before the words reach ymb-sim's parser.
      if (name == "--replay" || name == "--record" || name == "--frames" || name == "--digest") {
        error = name + " is no search option";
        return false;
      }
      // An option's value lands here as its own word on the next turn, so order is kept for
      // Sim::ParseOptions.
      simArguments.push_back(name);
      continue;
    }
    if (at + 1 >= arguments.size()) {
      error = name + " needs a value";
      return false;
    }
    // Steps over the value so that the loop does not read it as an option name.
    const std::string& value = arguments[++at];
    bool good = true;
    if (name == "--out") options.outFile = value;
    else if (name == "--moves") options.movesFile = value;
    else if (name == "--move-frames") good = ParseBounded(value, 1, kMaxMoveFrames, options.moveFrames);
    else if (name == "--beam") good = ParseBounded(value, 1, kMaxBeam, options.beam);
    else if (name == "--levels") good = ParseBounded(value, 1, kMaxLevels, options.levels);
    else if (name == "--jobs") good = ParseBounded(value, 1, kMaxJobs, options.jobs);
    else if (name == "--until") good = ParseGoal(value, options.goal, error);
    else if (name == "--weights") good = ParseWeights(value, options.weights, error);
    if (!good) {
      // ParseBounded gives no reason of its own, while the goal and weights parsers do; theirs is
      // kept.
      if (error.empty()) error = name + " takes a number in its range (see --help), not " + value;
      return false;
    }
  }
  if (!Sim::ParseOptions(simArguments, options.sim, error)) return false;
  if (options.sim.help) {
    options.help = true;
    return true;
  }
  if (options.outFile.empty()) {
    error = "--out names the buttons file the search writes";
    return false;
  }
  return true;
}

const char* SearchUsage() {
  return "usage: ymb-search --out FILE [--buttons PREFIX] [--moves FILE] [--move-frames K] [--beam B]\n"
         "                  [--levels N] [--jobs J] [--until cleared|defeated|enemy-life=N|x=N]\n"
         "                  [--weights boss=4,enemy=2,life=1,x=0] [--no-check] [ymb-sim options]\n"
         "Plays PREFIX (a buttons file) on the game ymb-sim's options set up, then searches a\n"
         "beam of B nodes a level: every node tries every move (the built-in set, K frames\n"
         "each, default 12, or the lines 'NAME WORD WORD*N ...' of --moves) in a forked\n"
         "process, J at once (default 3); the B best children go on (a child whose player\n"
         "lost a life never does). It stops at the goal (default cleared) or after N levels\n"
         "(default 40), writes PREFIX and the best node's moves to FILE, and replays FILE\n"
         "in a fresh run to check it plays the same frames (unless --no-check).\n"
         "Exit 0 goal reached and checked, 1 goal not reached or check failed, 2 bad input.\n";
}

}  // namespace YMB::Search
