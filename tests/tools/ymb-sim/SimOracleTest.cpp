// The recorded digests of the sample stage's clears: every player kind's
// buttons file, run at draw intervals 1 and 3, prints exactly the lines kept
// in oracle/ (which say when and why they may be re-recorded).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "SimFixture.h"

namespace YMB {
namespace {

std::vector<std::string> ReadLines(const std::string& fileName) {
  std::ifstream file(fileName);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

class SimOracleTest : public Testing::SimFixture {};

TEST_F(SimOracleTest, EveryClearPrintsItsRecordedDigestsAtEveryDrawInterval) {
  for (int kind : {0, 1, 2}) {
    const std::vector<std::string> expected =
        ReadLines(std::string(YMB_SIM_ORACLE_DIR) + "/stage1-kind" + std::to_string(kind) + ".digest");
    ASSERT_FALSE(expected.empty()) << "no recorded digests for kind " << kind;
    for (int interval : {1, 3}) {
      SCOPED_TRACE("kind " + std::to_string(kind) + ", draw interval " + std::to_string(interval));
      Sim::Options given = options();
      given.playerKind = kind;
      given.drawInterval = interval;
      given.buttonsFile = std::string(YMB_SAMPLE_REPLAYS_DIR) + "/stage1-kind" + std::to_string(kind) + ".txt";
      const Sim::Outcome outcome = run(given);
      ASSERT_EQ(outcome.exitCode, 0) << err.str();
      const std::vector<std::string>& printed = outcome.digests;
      const std::size_t common = std::min(printed.size(), expected.size());
      for (std::size_t line = 0; line < common; ++line)
        ASSERT_EQ(printed[line], expected[line]) << "first differing digest, line " << line + 1;
      EXPECT_EQ(printed.size(), expected.size()) << "the run printed a different number of digests";
    }
  }
}

}  // namespace
}  // namespace YMB
