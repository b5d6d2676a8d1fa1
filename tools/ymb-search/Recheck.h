#pragma once
// The check of a search's result: the written buttons file replayed from
// scratch in a plain run must play the frames the searched processes played.

#include <iosfwd>
#include <string>
#include <vector>

#include "Sim.h"

namespace YMB::Search {

struct RecheckResult {
  Sim::Outcome outcome;
  // The first digest line that differs (the search's, then the run's); empty
  // when every line the search played is the run's.
  std::string firstDifference;
};

// Runs `options` (its buttons file the written one) as ymb-sim would and
// compares its digest lines with `searched`, line by line. The fresh run
// may go on past them (a cleared stage runs on into the next scene).
RecheckResult Recheck(const Sim::Options& options, const std::vector<std::string>& searched, std::ostream& err);

}  // namespace YMB::Search
