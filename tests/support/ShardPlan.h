#pragma once
// Which tests one shard of a test program runs. A run split into shards deals
// out whole source files, so tests that share a file (and whatever static it
// holds) always meet in one process; the seed decides which files meet, so a
// new seed brings new neighbours.

#include <string>
#include <vector>

namespace YMB::Testing {

struct RegisteredTest {
  std::string file;  // the source file that defines it
  std::string name;  // "Suite.Case", as a filter names it
};

// The names of the tests that shard `index` of `total` runs, in registration
// order. Every test falls in exactly one shard for a given seed and list;
// files are dealt to the shard with the fewest tests so far.
std::vector<std::string> ShardTests(const std::vector<RegisteredTest>& tests, int total, int index,
                                    unsigned seed);

// Whether a full test name passes a GoogleTest filter ("POSITIVE[-NEGATIVE]",
// ':'-separated patterns with '*' and '?'; an empty positive part means "*").
bool MatchesFilter(const std::string& name, const std::string& filter);

}  // namespace YMB::Testing
