// The entry of every test program. Without GTEST_TOTAL_SHARDS it is
// GoogleTest's own main. With it (CTest runs each program as a few shards),
// this shard's tests are chosen here, whole source files at a time and dealt
// by the run's seed (see ShardPlan.h), instead of GoogleTest's test-by-test
// round robin, which would keep neighbouring tests of one file apart for ever.
// Every failing test is named with the seed and shard that repeat it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/ShardPlan.h"

namespace {

struct Shard {
  int total = 1;
  int index = 0;
};

std::optional<int> EnvironmentNumber(const char* name) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return std::nullopt;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value < 0 || value > 1000000) return std::nullopt;
  return static_cast<int>(value);
}

// Every shard of one run must deal the same way, so a run without a seed of
// its own takes the day of the year (as `make test` does), never the clock.
int RunSeed() {
  int seed = GTEST_FLAG_GET(random_seed);
  if (seed == 0) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    seed = local.tm_yday + 1;
    GTEST_FLAG_SET(random_seed, seed);
  }
  return seed;
}

// Restricts the run to this shard's tests and takes the shard variables away,
// so GoogleTest does not split the shard again (nor a death test's child).
std::optional<Shard> ChooseShardTests() {
  if (!GTEST_FLAG_GET(internal_run_death_test).empty()) return std::nullopt;
  const auto total = EnvironmentNumber("GTEST_TOTAL_SHARDS");
  const auto index = EnvironmentNumber("GTEST_SHARD_INDEX");
  if (!total || !index || *total < 1 || *index >= *total) return std::nullopt;  // GoogleTest reports bad values

  std::vector<YMB::Testing::RegisteredTest> tests;
  const auto& unit = *::testing::UnitTest::GetInstance();
  for (int s = 0; s < unit.total_test_suite_count(); ++s) {
    const auto& suite = *unit.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const auto& info = *suite.GetTestInfo(t);
      tests.push_back({info.file(), std::string(info.test_suite_name()) + "." + info.name(),
                       YMB::Testing::FileShardWeight(info.file())});
    }
  }
  const std::string given = GTEST_FLAG_GET(filter);
  std::string filter;
  for (const auto& name : YMB::Testing::ShardTests(tests, *total, *index, static_cast<unsigned>(RunSeed()))) {
    if (!YMB::Testing::MatchesFilter(name, given)) continue;
    if (!filter.empty()) filter += ':';
    filter += name;
  }
  GTEST_FLAG_SET(filter, filter.empty() ? "-*" : filter);
  unsetenv("GTEST_TOTAL_SHARDS");
  unsetenv("GTEST_SHARD_INDEX");
  return Shard{*total, *index};
}

class RepeatLine : public ::testing::EmptyTestEventListener {
 public:
  RepeatLine(std::optional<Shard> shard, std::string program) : shard_(shard), program_(std::move(program)) {}

  void OnTestEnd(const ::testing::TestInfo& info) override {
    if (!info.result()->Failed()) return;
    const std::string name = std::string(info.test_suite_name()) + "." + info.name();
    if (shard_ || GTEST_FLAG_GET(shuffle))
      std::printf("[  SEED    ] %s failed with seed %d", name.c_str(), GTEST_FLAG_GET(random_seed));
    else
      std::printf("[  SEED    ] %s failed, tests in registration order", name.c_str());
    if (shard_) std::printf(", shard %d of %d", shard_->index, shard_->total);
    std::printf("; alone: make test-one T=%s\n", name.c_str());
    std::fflush(stdout);
  }

  // At the start as well, so a shard that a sanitizer stops still says how
  // to repeat it (its last "[ RUN      ]" line names the case).
  void OnTestProgramStart(const ::testing::UnitTest&) override { PrintRepeat(); }

  void OnTestProgramEnd(const ::testing::UnitTest& unit) override {
    if (!unit.Passed()) PrintRepeat();
  }

 private:
  void PrintRepeat() const {
    if (!shard_) return;
    std::printf("[  REPEAT  ] GTEST_RANDOM_SEED=%d GTEST_SHUFFLE=%d GTEST_TOTAL_SHARDS=%d GTEST_SHARD_INDEX=%d %s\n",
                GTEST_FLAG_GET(random_seed), GTEST_FLAG_GET(shuffle) ? 1 : 0, shard_->total, shard_->index,
                program_.c_str());
    std::fflush(stdout);
  }

  std::optional<Shard> shard_;
  std::string program_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleMock(&argc, argv);
  const auto shard = ChooseShardTests();
  // GoogleTest owns its listeners.
  ::testing::UnitTest::GetInstance()->listeners().Append(new RepeatLine(shard, argc > 0 ? argv[0] : "test"));
  return RUN_ALL_TESTS();
}
