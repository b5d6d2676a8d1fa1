// Character 2 in water: the carried speed of a jump ramps up and runs down.
#include <cmath>
#include <vector>

#include "PlayerFixture.h"

namespace YMB {
namespace {

using Testing::PlayerFixture;

class WelmiraWaterTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    fillRow(kFloorRow, 0, kWidth - 1, Const::WALL);
    for (int row = 2; row < kFloorRow; ++row) fillRow(row, 0, kWidth - 1, Const::WATER);
  }

  std::vector<double> xSteps(std::initializer_list<int> held, int frames) {
    std::vector<double> steps;
    for (int i = 0; i < frames; ++i) {
      const double before = record().x;
      frame(held);
      steps.push_back(record().x - before);
    }
    return steps;
  }
};

TEST_F(WelmiraWaterTest, AJumpInWaterRampsItsSpeedUpAndCarriesItAfterTheButtonIsLetGo) {
  makePlayer(2, 400, kStandY);
  frame();  // into water gravity
  ASSERT_NE(record().gravity, State().player.tuning.normalGravity);
  frame({Input::kJump});
  const std::vector<double> rising = xSteps({Input::kJump, Input::kRight}, 20);
  double total = 0;
  for (double step : rising) total += step;
  // Walking would cover 1 + 3 x 19 = 58 pixels; the water holds her back.
  EXPECT_GT(total, 0.0);
  EXPECT_LT(total, 30.0);
  EXPECT_GT(rising.back(), 0.0);
  // Let go: the carried speed runs down over frames, not at once.
  const std::vector<double> drift = xSteps({Input::kJump}, 3);
  EXPECT_GT(drift[0] + drift[1] + drift[2], 0.0);
}

TEST_F(WelmiraWaterTest, OutOfWaterTheEasingResets) {
  for (int row = 2; row < kFloorRow; ++row) fillRow(row, 0, kWidth - 1, Const::SPACE);
  makePlayer(2, 400, kStandY);
  frame({Input::kJump});
  const std::vector<double> steps = xSteps({Input::kJump, Input::kRight}, 3);
  EXPECT_EQ(steps, (std::vector<double>{1.0, 3.0, 3.0}));
}

}  // namespace
}  // namespace YMB
