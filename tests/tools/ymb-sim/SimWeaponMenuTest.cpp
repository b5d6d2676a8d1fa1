// The weapon menu and the pause screen over a stage
// (sample/replays/weapon-menu-kind0.txt): the cursor round both columns and
// the tank, a tank refilling life, the weapon taken back into the stage, and
// the pause's question left without quitting.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "DrawLog.h"
#include "Sim.h"
#include "StageStartText.h"
#include "app/scene/SceneId.h"
#include "tools/ymb-sim/SimFixture.h"

namespace YMB::Testing {
namespace {

constexpr const char* kWeaponMenuButtons = "weapon-menu-kind0.txt";

struct DigestLine {
  long long frame = 0;
  int scene = 0;
  int life = 0;
};

DigestLine ReadDigest(const std::string& line) {
  DigestLine read;
  int x = 0, y = 0;
  std::istringstream(line) >> read.frame >> read.scene >> x >> y >> read.life;
  return read;
}

class SimWeaponMenuTest : public SimFixture {
 protected:
  // The start the file's "Play it with:" line names.
  Sim::Options menuRun() const {
    const std::string text = sampleButtonsText(kWeaponMenuButtons);
    Sim::Options given = options();
    given.buttonsFile = std::string(YMB_SAMPLE_REPLAYS_DIR) + "/" + kWeaponMenuButtons;
    const std::string option = "--stage-start \"";
    const std::size_t from = text.find(option);
    const std::size_t to = from == std::string::npos ? from : text.find('"', from + option.size());
    if (to == std::string::npos) {
      ADD_FAILURE() << "no --stage-start in " << kWeaponMenuButtons;
      return given;
    }
    Sim::StageStart start;
    std::string error;
    EXPECT_TRUE(Sim::ParseStageStart(text.substr(from + option.size(), to - from - option.size()), start, error)) << error;
    given.stageStart = start;
    return given;
  }
};

TEST_F(SimWeaponMenuTest, ATankRefillsLifeTheWeaponChangesAndThePauseClosesWithoutQuitting) {
  DrawLog kit;
  const Sim::Outcome outcome = Sim::Run(menuRun(), out, err, kit);
  ASSERT_EQ(outcome.exitCode, Sim::kExitOk) << err.str();
  EXPECT_EQ(outcome.scenesEntered, (std::vector<int>{ToInt(SceneId::MainScene), ToInt(SceneId::MenuScene),
                                                     ToInt(SceneId::PauseScene)}));
  EXPECT_EQ(outcome.lastScene, ToInt(SceneId::MainScene));

  // Hit before the menu (life 26), full after it: one refill sound a point.
  int lifeBefore = 0;
  int lifeAfter = 0;
  bool menuSeen = false;
  for (const std::string& line : outcome.digests) {
    const DigestLine digest = ReadDigest(line);
    if (digest.scene == ToInt(SceneId::MenuScene)) {
      menuSeen = true;
      lifeBefore = digest.life;
    } else if (menuSeen && lifeAfter == 0) {
      lifeAfter = digest.life;
    }
  }
  EXPECT_EQ(lifeBefore, 26);
  EXPECT_EQ(lifeAfter, 28);
  EXPECT_EQ(kit.heard("data/common/sound/life.wav").draws, 2);
  EXPECT_EQ(outcome.life, 28);

  // The menu was drawn with kind 0's pictures; the cursor moved, one sound a
  // step (down three times, right, up, the held down's eleven steps, up; then
  // the pause's down, right and up), and the weapon chosen last, 11, is the
  // one the stage fires: its shot 103 ends on screen.
  EXPECT_GT(kit.seen("data/common/graphic/system/menu.bmp").draws, 60);
  EXPECT_GT(kit.seen("data/common/graphic/system/menugauge.bmp").draws, 60);
  EXPECT_EQ(kit.heard("data/common/sound/cursor.wav").draws, 3 + 1 + 1 + 11 + 1 + 3);
  EXPECT_NE(out.str().find("built-in shot 103 ends"), std::string::npos);

  // The pause showed its texts over the stage and, asked to quit, answered
  // no: no save screen followed and the stage played on after it closed.
  EXPECT_GT(kit.seen("data/common/graphic/system/text.bmp").draws, 30);
  const DigestLine last = ReadDigest(outcome.digests.back());
  EXPECT_EQ(last.scene, ToInt(SceneId::MainScene));
  bool pausedThenPlayed = false;
  for (const std::string& line : outcome.digests)
    if (ReadDigest(line).scene == ToInt(SceneId::PauseScene)) pausedThenPlayed = last.frame > ReadDigest(line).frame + 30;
  EXPECT_TRUE(pausedThenPlayed);
}

TEST_F(SimWeaponMenuTest, TheRunRepeatsFrameByFrameAtEveryDrawInterval) {
  const Sim::Outcome first = runRepeated(menuRun());
  ASSERT_EQ(first.exitCode, Sim::kExitOk) << err.str();
}

}  // namespace
}  // namespace YMB::Testing
