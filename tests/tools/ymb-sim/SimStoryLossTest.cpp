// Stage 12's boss room in story mode: a player who loses its last life in
// the fight hears the boss's talk for a loss to its plain form before the
// game is over. The buttons file stands still through three lives and pages
// the talk with OK; its pages clear the faces and ring the talk's chime.
// Without OK the talk holds the end of the death, and outside story mode
// there is no talk to wait for.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "DrawLog.h"
#include "SimFixture.h"
#include "app/scene/SceneId.h"

namespace YMB {
namespace {

class SimStoryLossTest : public Testing::SimFixture {
 protected:
  Sim::Options lossOptions() const {
    Sim::Options given = sampleStage(12, "stage12-lose-kind0.txt");
    given.startPoint = "pb";
    given.story = true;
    return given;
  }
  // The buttons with every OK press taken out.
  std::string withoutOk() {
    std::ifstream in(lossOptions().buttonsFile);
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) out << (line.rfind(kOkHeld, 0) == 0 ? "0" : line) << '\n';
    const std::string file = path("no-ok.txt");
    std::ofstream(file) << out.str();
    return file;
  }
  static constexpr char kOkHeld[] = "3145728";
};

TEST_F(SimStoryLossTest, TheLastLifeLostToThePlainBossWaitsForItsTalkBeforeTheGameIsOver) {
  const Sim::Outcome paged = runRepeated(lossOptions());
  ASSERT_EQ(paged.exitCode, 0) << err.str();
  EXPECT_EQ(paged.loadErrors, std::vector<std::string>{});
  EXPECT_FALSE(paged.bossDefeated);
  EXPECT_EQ(paged.lastScene, ToInt(SceneId::GameoverScene));
  Testing::DrawLog kit;
  const Sim::Outcome heard = Sim::Run(lossOptions(), out, err, kit);
  ASSERT_EQ(heard.digests, paged.digests);
  EXPECT_EQ(kit.heard("data/common/sound/talk_chime.wav").draws, 1);

  // The sample holds the talk of a loss to the plain form only: the boss,
  // never hurt, is plain, and its talk holds the death until paged through.
  Sim::Options held = lossOptions();
  held.buttonsFile = withoutOk();
  const Sim::Outcome waiting = run(held);
  ASSERT_EQ(waiting.exitCode, 0) << err.str();
  EXPECT_NE(waiting.lastScene, ToInt(SceneId::GameoverScene));
  EXPECT_EQ(waiting.lives, 0);

  held.story = false;
  const Sim::Outcome plain = run(held);
  ASSERT_EQ(plain.exitCode, 0) << err.str();
  EXPECT_EQ(plain.lastScene, ToInt(SceneId::GameoverScene));
}

}  // namespace
}  // namespace YMB
