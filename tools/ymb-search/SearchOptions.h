#pragma once
// ymb-search's command line: its own options, and every other one taken as
// ymb-sim takes it (the game to set up; --buttons is the prefix played
// before the search).
//   ymb-search --out FILE [--moves FILE] [--move-frames K] [--beam B] [--levels N]
//              [--jobs J] [--until GOAL] [--weights W] [--no-check] [ymb-sim options]

#include <string>
#include <vector>

#include "NodeReport.h"
#include "SimOptions.h"

namespace YMB::Search {

struct SearchOptions {
  Sim::Options sim;
  std::string outFile;
  // Empty: the built-in moves, `moveFrames` frames each.
  std::string movesFile;
  int moveFrames = 12;
  int beam = 6;
  int levels = 40;
  // Candidates played at once: each a process at full speed.
  int jobs = 3;
  Goal goal;
  Weights weights;
  // Replay the written file in a fresh run and compare.
  bool check = true;
  bool help = false;
};

// False, with a one-line reason, for an unknown option, a bad value, or a
// ymb-sim option a search cannot take (--replay, --record, --frames, --digest).
bool ParseSearchOptions(const std::vector<std::string>& arguments, SearchOptions& options, std::string& error);

const char* SearchUsage();

}  // namespace YMB::Search
