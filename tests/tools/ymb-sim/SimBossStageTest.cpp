// Stage 3 of the sample game: the mid-bosses' and boss 10300's stage, walked
// into the gunner's room; the run repeats frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "SimFixture.h"

namespace YMB {
namespace {

class SimBossStageTest : public Testing::SimFixture {
 protected:
  Sim::Options bossStage() const {
    Sim::Options given = options();
    given.stage = 3;
    given.buttonsFile = std::string(YMB_SAMPLE_REPLAYS_DIR) + "/stage3-kind0.txt";
    return given;
  }
};

TEST_F(SimBossStageTest, TheMidBossStageRepeatsFrameByFrameAtEveryDrawInterval) {
  Sim::Options given = bossStage();
  const Sim::Outcome first = run(given);
  ASSERT_EQ(first.exitCode, 0) << err.str();
  EXPECT_EQ(first.endReason, "input");
  const Sim::Outcome second = run(given);
  EXPECT_EQ(second.digests, first.digests);
  given.drawInterval = 3;
  const Sim::Outcome skipping = run(given);
  EXPECT_EQ(skipping.digests, first.digests);
  ASSERT_GT(first.digests.size(), 900u);

  // The player gets past the start room into the gunner's (x 640 on).
  int furthest = 0;
  for (const std::string& line : first.digests) {
    std::istringstream fields(line);
    int frame = 0;
    int scene = 0;
    int x = 0;
    fields >> frame >> scene >> x;
    furthest = std::max(furthest, x);
  }
  EXPECT_GT(furthest, 640);
}

}  // namespace
}  // namespace YMB
