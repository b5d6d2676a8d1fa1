#pragma once
// The coordinator of a search: it starts the root worker (the game after the
// prefix), then level by level has the beam's nodes fork one child per move,
// a few at a time, ranks the children by their reports and keeps the best,
// killing the rest. See SearchWorker.h for the workers' side.

#include <iosfwd>
#include <string>
#include <vector>

#include "Moves.h"
#include "NodeReport.h"
#include "SearchOptions.h"

namespace YMB::Search {

struct SearchResult {
  // The root worker came up and played the prefix.
  bool started = false;
  bool reached = false;
  // The node the search ends with, the names of the moves that led there,
  // the words they pressed (repeat form) and every digest line of its run.
  NodeReport best;
  std::vector<std::string> moveNames;
  std::string foundButtons;
  std::vector<std::string> digests;
  int levels = 0;
  long long candidates = 0;
  long long candidateFrames = 0;
  double seconds = 0;
};

// The prefix is the options' buttons file. `folder` is the search's own
// temporary folder (the node pipes, the saved result). The calling process
// becomes the workers' subreaper.
SearchResult RunBeamSearch(const SearchOptions& options, const std::vector<Move>& moves, const std::string& folder,
                           std::ostream& log);

}  // namespace YMB::Search
