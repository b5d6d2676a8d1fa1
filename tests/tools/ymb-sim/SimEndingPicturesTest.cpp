// The second character's ending shows its own pictures: the staff plate,
// the eight texts and the four pictures its director calls up one after
// the other, before the closing lettering, as the ending plays after the
// epilogues.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "DrawLog.h"
#include "Sim.h"
#include "tools/ymb-sim/SimFixture.h"

namespace YMB::Testing {
namespace {

constexpr const char* kEd = "data/common/graphic/ed/";

std::string Ed(const char* name, int number = -1) {
  char text[64];
  std::snprintf(text, sizeof text, name, number);
  return std::string(kEd) + text + ".bmp";
}

class SimEndingPicturesTest : public SimFixture {};

TEST_F(SimEndingPicturesTest, TheSecondEndingShowsItsPlateTextsAndPicturesInTurn) {
  Sim::Options given = sampleStart(Sim::StartScene::Epilogue, "ending-kind1.txt");
  given.playerKind = 1;
  given.digest = false;
  DrawLog kit;
  const Sim::Outcome outcome = Sim::Run(given, out, err, kit);
  ASSERT_EQ(outcome.exitCode, Sim::kExitOk) << err.str();
  ASSERT_EQ(outcome.lastScene, ToInt(SceneId::EndScene));

  // Each fades in over some fifty frames and stays for a step of the
  // director (600 frames) or two.
  constexpr int kShownFrames = 300;
  const DrawLog::Seen plate = kit.seen(Ed("staff_g"));
  EXPECT_GE(plate.draws, kShownFrames);
  int previous = plate.firstRead;
  for (int text = 1; text <= 8; ++text) {
    SCOPED_TRACE("text " + std::to_string(text));
    const DrawLog::Seen seen = kit.seen(Ed("p_ed%02d", text));
    EXPECT_GE(seen.draws, kShownFrames);
    EXPECT_GT(seen.firstRead, previous);
    previous = seen.firstRead;
  }
  previous = plate.firstRead;
  for (int picture = 1; picture <= 4; ++picture) {
    SCOPED_TRACE("picture " + std::to_string(picture));
    const DrawLog::Seen seen = kit.seen(Ed("p_edpic%02d", picture));
    EXPECT_GE(seen.draws, 2 * kShownFrames);
    EXPECT_GT(seen.firstRead, previous);
    previous = seen.firstRead;
  }
  // The lettering closes it, after the last text.
  EXPECT_GT(kit.seen(Ed("presented")).firstRead, kit.seen(Ed("p_ed08")).firstRead);
  // The first ending's pictures are not the second's.
  EXPECT_EQ(kit.seen(Ed("staff")).draws, 0);
}

}  // namespace
}  // namespace YMB::Testing
