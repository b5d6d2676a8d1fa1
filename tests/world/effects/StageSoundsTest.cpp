// Sounds the stage loads on first use: a missing file is tried and reported
// once per stage, not on every play.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/state/GameState.h"
#include "platform/Kit.h"
#include "platform/RecordingKit.h"
#include "world/effects/StageSounds.h"

namespace YMB {
namespace {

constexpr char kPath[] = "data/common/sound/not_there.wav";

class StageSoundsTest : public ::testing::Test {
 protected:
  long errorLines() const {
    return std::count_if(kit.logLines().begin(), kit.logLines().end(),
                         [](const std::string& line) { return line.find("not_there.wav") != std::string::npos; });
  }
  RecordingKit kit;
  ScopedKit scope{kit};
};

TEST_F(StageSoundsTest, AMissingSoundIsTriedAndReportedOncePerStage) {
  kit.setAnswer("KitLoadSound", -1);
  for (int play = 0; play < 5; ++play) EXPECT_EQ(Stage::Loaded(kPath), -1);
  EXPECT_EQ(kit.countOf("KitLoadSound"), 1);
  EXPECT_EQ(errorLines(), 1);
  // The next stage may bring the file.
  State().stage.fixedResources.forgetFailures();
  kit.setAnswer("KitLoadSound", 12);
  EXPECT_EQ(Stage::Loaded(kPath), 12);
  EXPECT_EQ(Stage::Loaded(kPath), 12);
  EXPECT_EQ(kit.countOf("KitLoadSound"), 2);
  EXPECT_EQ(errorLines(), 1);
}

TEST_F(StageSoundsTest, PlayingAMissingSoundAgainLoadsNothing) {
  kit.setAnswer("KitLoadSound", -1);
  Stage::StartLoopedSound(kPath, 1.0f, 0.1f);
  kit.clearCalls();
  for (int play = 0; play < 3; ++play) Stage::StartLoopedSound(kPath, 1.0f, 0.1f);
  Stage::PlayOnce(kPath);
  EXPECT_EQ(kit.countOf("KitLoadSound"), 0);
  EXPECT_EQ(errorLines(), 1);
}

}  // namespace
}  // namespace YMB
