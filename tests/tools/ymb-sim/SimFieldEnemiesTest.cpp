// Stage 4 of the sample game: the field enemies' room, crossed from end to
// end, and a run of it repeats frame by frame.
#include <gtest/gtest.h>

#include <string>

#include "SimFixture.h"

namespace YMB {
namespace {

class SimFieldEnemiesTest : public Testing::SimFixture {
 protected:
  Sim::Options field() const {
    Sim::Options given = options();
    given.stage = 4;
    given.buttonsFile = std::string(YMB_SAMPLE_REPLAYS_DIR) + "/stage4-kind0.txt";
    return given;
  }
};

TEST_F(SimFieldEnemiesTest, TheFieldRepeatsFrameByFrameAtEveryDrawInterval) {
  Sim::Options given = field();
  const Sim::Outcome first = run(given);
  ASSERT_EQ(first.exitCode, 0) << err.str();
  EXPECT_EQ(first.endReason, "input");
  const Sim::Outcome second = run(given);
  EXPECT_EQ(second.digests, first.digests);
  given.drawInterval = 3;
  const Sim::Outcome skipping = run(given);
  EXPECT_EQ(skipping.digests, first.digests);
  ASSERT_GT(first.digests.size(), 2000u);
}

}  // namespace
}  // namespace YMB
