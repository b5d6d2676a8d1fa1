/*
 * Checks that a seeded deal of registered tests over a number of shards loses and repeats nothing,
 * keeps a file whole, and balances by count or weight. Most cases build one small sample, ask for
 * every shard index in turn and merge the answers into a map from test name to shard, then compare
 * or query that map. Nothing is run or spawned: a shard is just the list of names returned for an
 * index. The last cases cover the inputs around the deal: declared file weights, bad indexes and
 * name filters.
 */
#include "support/ShardPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace YMB::Testing {
namespace {

// Seven files of one to nine tests each, named "F<file>.T<n>".
std::vector<RegisteredTest> SampleTests() {
  // The sizes add up to 30 with 9 as the largest; the balance case hard-codes both in its bound,
  // so change them together.
  const int sizes[] = {3, 1, 9, 4, 2, 6, 5};
  std::vector<RegisteredTest> tests;
  for (int file = 0; file < 7; ++file)
    for (int n = 0; n < sizes[file]; ++n)
      tests.push_back({"dir/File" + std::to_string(file) + ".cpp", "F" + std::to_string(file) + ".T" + std::to_string(n)});
  return tests;
}

// A test that no shard returned is simply absent from the map: callers notice by comparing sizes,
// or because at() throws.
std::map<std::string, int> ShardOfEachTest(const std::vector<RegisteredTest>& tests, int total, unsigned seed) {
  std::map<std::string, int> shardOf;
  for (int index = 0; index < total; ++index)
    for (const auto& name : ShardTests(tests, total, index, seed)) {
      // Not an ASSERT, which needs a void function; after a repeat the later shard overwrites the
      // earlier one.
      EXPECT_FALSE(shardOf.count(name)) << name << " in two shards";
      shardOf[name] = index;
    }
  return shardOf;
}

TEST(ShardPlan, EveryTestRunsInExactlyOneShardForAnySeedAndCount) {
  const auto tests = SampleTests();
  // Ten shards outnumber the seven files, so some shards must come back empty without losing a
  // test.
  for (int total : {1, 2, 3, 6, 7, 10})
    for (unsigned seed : {1u, 2u, 347u, 99999u}) {
      const auto shardOf = ShardOfEachTest(tests, total, seed);
      EXPECT_EQ(shardOf.size(), tests.size()) << total << " shards, seed " << seed;
    }
}

TEST(ShardPlan, TestsOfOneFileStayTogether) {
  const auto tests = SampleTests();
  for (unsigned seed : {1u, 5u, 77u}) {
    const auto shardOf = ShardOfEachTest(tests, 4, seed);
    std::map<std::string, std::set<int>> shardsOfFile;
    for (const auto& test : tests) shardsOfFile[test.file].insert(shardOf.at(test.name));
    for (const auto& [file, shards] : shardsOfFile) EXPECT_EQ(shards.size(), 1u) << file << ", seed " << seed;
  }
}

TEST(ShardPlan, SameSeedSameDealWhateverTheRegistrationOrder) {
  auto tests = SampleTests();
  const auto first = ShardOfEachTest(tests, 3, 42);
  std::reverse(tests.begin(), tests.end());
  EXPECT_EQ(ShardOfEachTest(tests, 3, 42), first);
}

TEST(ShardPlan, OtherSeedsBringOtherNeighbours) {
  const auto tests = SampleTests();
  const auto first = ShardOfEachTest(tests, 3, 1);
  // The maps compare shard numbers, so the same groups under swapped numbers count as different.
  // Half of the ten seeds may still repeat the first deal by chance.
  int differentDeals = 0;
  for (unsigned seed = 2; seed < 12; ++seed)
    if (ShardOfEachTest(tests, 3, seed) != first) ++differentDeals;
  EXPECT_GE(differentDeals, 5);
}

TEST(ShardPlan, ShardsStayBalancedByTestCount) {
  // 30 tests: no shard of three may hold more than its third plus the largest file.
  const auto tests = SampleTests();
  // Giving each file to the least loaded shard meets this bound: that shard holds at most 10 of
  // the 30 tests beforehand and gains at most 9.
  for (unsigned seed = 1; seed < 20; ++seed)
    for (int index = 0; index < 3; ++index) EXPECT_LE(ShardTests(tests, 3, index, seed).size(), 10u + 9u);
}

TEST(ShardPlan, WeighedFilesGoToDifferentShardsWhateverTheSeed) {
  // Three one-test files that each cost as much as the thirty ordinary tests
  // together: dealt by count they met in one shard for some seeds, which then
  // ran on alone long after the others.
  auto tests = SampleTests();
  // Dropping the four characters of "dir/" and keeping ten gives "WholeGameA.Plays", the name
  // looked up below. The 30 is the weight, which the sample tests leave at its default.
  for (const char* heavy : {"dir/WholeGameA.cpp", "dir/WholeGameB.cpp", "dir/WholeGameC.cpp"})
    tests.push_back({heavy, std::string(heavy).substr(4, 10) + ".Plays", 30});
  for (unsigned seed = 1; seed < 40; ++seed) {
    const auto shardOf = ShardOfEachTest(tests, 3, seed);
    const std::set<int> heavyShards = {shardOf.at("WholeGameA.Plays"), shardOf.at("WholeGameB.Plays"),
                                       shardOf.at("WholeGameC.Plays")};
    EXPECT_EQ(heavyShards.size(), 3u) << "seed " << seed;
  }
}

TEST(ShardPlan, AFileDeclaresItsWeightOnce) {
  EXPECT_EQ(FileShardWeight("no/such/File.cpp"), 1);
  // Weights outlast the call, so the case uses a made-up path; the second declaration replaces the
  // 12.
  SetFileShardWeight("dir/Declared.cpp", 12);
  EXPECT_EQ(FileShardWeight("dir/Declared.cpp"), 12);
  SetFileShardWeight("dir/Declared.cpp", 0);
  EXPECT_EQ(FileShardWeight("dir/Declared.cpp"), 1) << "a weight below one counts as one";
}

TEST(ShardPlan, ShardKeepsRegistrationOrderAndRejectsBadIndexes) {
  const std::vector<RegisteredTest> tests = {{"a.cpp", "A.One"}, {"a.cpp", "A.Two"}, {"a.cpp", "A.Three"}};
  EXPECT_EQ(ShardTests(tests, 1, 0, 9), (std::vector<std::string>{"A.One", "A.Two", "A.Three"}));
  // Valid indexes run from 0 to total - 1, so index 2 of 2 yields an empty list, as does any index
  // of zero shards.
  EXPECT_TRUE(ShardTests(tests, 2, 2, 9).empty());
  EXPECT_TRUE(ShardTests(tests, 0, 0, 9).empty());
  EXPECT_TRUE(ShardTests(tests, 2, -1, 9).empty());
  EXPECT_TRUE(ShardTests({}, 2, 0, 9).empty());
}

TEST(ShardPlan, FilterMatchesAsGoogleTestDoes) {
  struct Case {
    const char* name;
    const char* filter;
    bool matches;
  };
  // Colons separate alternatives, and what follows the dash excludes: in "Suite.*-Other.*:*.Case"
  // the last pattern still belongs to the excluded side, so Suite.Case is dropped. A star may
  // match nothing, a question mark takes exactly one character.
  const Case cases[] = {
      {"Suite.Case", "*", true},
      {"Suite.Case", "", true},
      {"Suite.Case", "Suite.Case", true},
      {"Suite.Case", "Suite.Cas", false},
      {"Suite.Case", "Suite.*", true},
      {"Suite.Case", "*.Case", true},
      {"Suite.Case", "S?ite.C*e", true},
      {"Suite.Case", "Other.*:Suite.*", true},
      {"Suite.Case", "Other.*:Else.*", false},
      {"Suite.Case", "-Suite.Case", false},
      {"Suite.Case", "*-Other.*", true},
      {"Suite.Case", "Suite.*-*.Case", false},
      {"Suite.Case", "Suite.*-Other.*:*.Case", false},
      {"Param/Suite.Case/3", "Param/Suite.*", true},
      {"aaab", "*a*b", true},
      {"ab", "a**b", true},
      {"ab", "a?b", false},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchesFilter(c.name, c.filter), c.matches) << c.name << " / " << c.filter;
}

}  // namespace
}  // namespace YMB::Testing
