/*
 * Deals whole source files of tests over the shards of a run and decides which test names a filter
 * lets through. Declared weights gather in one process-wide table; the caller copies them into its
 * test list, and ShardTests sums them per file, shuffles the files by the seed and hands each to
 * the lightest shard. MatchesFilter shares no state with the deal.
 */
#include "support/ShardPlan.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <random>
#include <string_view>

namespace YMB::Testing {

namespace {

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // Iterative glob match; '*' backtracks to its last position only.
  std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // Let the last '*' swallow one more character and try again. With "a*c" on "abcc" the star
      // first takes "b", the pattern then ends one character early, and the retry takes "bc" and
      // matches.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool MatchesAny(std::string_view name, std::string_view patterns) {
  while (true) {
    const std::size_t colon = patterns.find(':');
    if (MatchesPattern(name, patterns.substr(0, colon))) return true;
    if (colon == std::string_view::npos) return false;
    patterns.remove_prefix(colon + 1);
  }
}

// Built on first use, because YMB_SHARD_WEIGHT calls arrive from static initialisers of other
// source files, whose order is not fixed.
std::map<std::string, int>& DeclaredWeights() {
  static std::map<std::string, int> weights;
  return weights;
}

}  // namespace

bool SetFileShardWeight(const char* file, int weight) {
  DeclaredWeights()[file] = std::max(weight, 1);
  return true;
}

int FileShardWeight(const std::string& file) {
  const auto found = DeclaredWeights().find(file);
  return found == DeclaredWeights().end() ? 1 : found->second;
}

std::vector<std::string> ShardTests(const std::vector<RegisteredTest>& tests, int total, int index,
                                    unsigned seed) {
  if (total < 1 || index < 0 || index >= total) return {};
  // Files in name order first, so the deal depends on the seed and the list
  // alone, never on the order the linker put the files in.
  struct FileLoad {
    std::size_t load = 0;
    bool weighed = false;
  };
  std::map<std::string, FileLoad> loadByFile;
  for (const auto& test : tests) {
    FileLoad& file = loadByFile[test.file];
    file.load += static_cast<std::size_t>(std::max(test.weight, 1));
    file.weighed = file.weighed || test.weight > 1;
  }
  std::vector<std::pair<std::string, FileLoad>> files(loadByFile.begin(), loadByFile.end());
  std::shuffle(files.begin(), files.end(), std::mt19937(seed));
  // Stable, so the seed's shuffled order survives within both groups.
  std::stable_partition(files.begin(), files.end(), [](const auto& file) { return file.second.weighed; });

  std::vector<std::size_t> load(static_cast<std::size_t>(total), 0);
  std::map<std::string, int> shardOfFile;
  for (const auto& [file, fileLoad] : files) {
    // The first of equal loads wins. With two shards and file loads 5, 3, 1, 1, 1 the totals go
    // 5/0, 5/3, 5/4, 5/5, 6/5.
    const auto lightest = std::min_element(load.begin(), load.end());
    *lightest += fileLoad.load;
    shardOfFile[file] = static_cast<int>(lightest - load.begin());
  }

  std::vector<std::string> names;
  for (const auto& test : tests)
    if (shardOfFile[test.file] == index) names.push_back(test.name);
  return names;
}

bool MatchesFilter(const std::string& name, const std::string& filter) {
  const std::string_view whole(filter);
  const std::size_t dash = whole.find('-');
  const std::string_view positive = whole.substr(0, dash);
  // Without a dash the negative part must be empty: npos + 1 wraps to 0 and would make the whole
  // filter exclude itself.
  const std::string_view negative = dash == std::string_view::npos ? std::string_view() : whole.substr(dash + 1);
  if (!positive.empty() && !MatchesAny(name, positive)) return false;
  return negative.empty() || !MatchesAny(name, negative);
}

}  // namespace YMB::Testing
