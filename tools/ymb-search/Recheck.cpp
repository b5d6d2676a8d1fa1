/*
 * Replays the options once through Sim::Run and walks the searched digest lines against the fresh
 * ones, stopping at the first mismatch.
 */
#include "Recheck.h"

#include <sstream>

namespace YMB::Search {

RecheckResult Recheck(const Sim::Options& options, const std::vector<std::string>& searched, std::ostream& err) {
  RecheckResult result;
  std::ostringstream out;
  result.outcome = Sim::Run(options, out, err);
  const std::vector<std::string>& fresh = result.outcome.digests;
  for (std::size_t line = 0; line < searched.size(); ++line) {
    if (line >= fresh.size()) {
      result.firstDifference = searched[line] + " / (the run ended)";
      break;
    }
    if (searched[line] != fresh[line]) {
      result.firstDifference = searched[line] + " / " + fresh[line];
      break;
    }
  }
  return result;
}

}  // namespace YMB::Search
