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
  int weight = 1;    // what one of its file's tests costs, in ordinary tests
};

// A file whose tests each cost many ordinary ones (a whole game played
// through) says so with YMB_SHARD_WEIGHT(n) at namespace scope: the deal then
// spreads such files over the shards before the others, so no shard gets two
// of them by chance and runs on alone long after the rest.
bool SetFileShardWeight(const char* file, int weight);
// The weight a file declared, 1 if none.
int FileShardWeight(const std::string& file);

#define YMB_SHARD_WEIGHT_NAME2(n) ymbShardWeight##n
#define YMB_SHARD_WEIGHT_NAME(n) YMB_SHARD_WEIGHT_NAME2(n)
#define YMB_SHARD_WEIGHT(n) \
  [[maybe_unused]] static const bool YMB_SHARD_WEIGHT_NAME(__COUNTER__) = ::YMB::Testing::SetFileShardWeight(__FILE__, n)

// The names of the tests that shard `index` of `total` runs, in registration
// order. Every test falls in exactly one shard for a given seed and list;
// files are dealt, the weighed ones first, each to the shard with the least
// weight so far (a test weighs its file's weight).
std::vector<std::string> ShardTests(const std::vector<RegisteredTest>& tests, int total, int index,
                                    unsigned seed);

// Whether a full test name passes a GoogleTest filter ("POSITIVE[-NEGATIVE]",
// ':'-separated patterns with '*' and '?'; an empty positive part means "*").
bool MatchesFilter(const std::string& name, const std::string& filter);

}  // namespace YMB::Testing
