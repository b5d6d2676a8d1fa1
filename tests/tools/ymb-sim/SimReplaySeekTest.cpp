// A replay's playback seeked and stopped, fed by
// sample/replays/replay-seek.txt: weapon change L during the playback shows
// the seek bar with its clock over the recorded game; START while the
// stage fades in ends the playback there, cuts the fade short at full
// brightness and brings the list back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawLog.h"
#include "SimFixture.h"
#include "app/scene/SceneId.h"

namespace YMB {
namespace {

using Testing::DrawLog;

// The draw log, and beside it the brightness the kit was left at and
// whether a fade dimmed it on the way.
class BrightnessLog : public DrawLog {
 public:
  int SetBright(int red, int green, int blue) override {
    full = red == 255 && green == 255 && blue == 255;
    if (!full) ++dimmed;
    return DrawLog::SetBright(red, green, blue);
  }
  bool full = true;
  int dimmed = 0;
};

class SimReplaySeekTest : public Testing::SimFixture {
 protected:
  Sim::Options seekOptions() const {
    Sim::Options given = sampleStart(Sim::StartScene::Title, "replay-seek.txt");
    given.playerKind = 0;
    return given;
  }
};

constexpr const char* kSeekText = "Die Zeit vergeht schnell.";

TEST_F(SimReplaySeekTest, TheSeekBarShowsOverThePlaybackAndStartEndsItMidFade) {
  BrightnessLog kit;
  const Sim::Outcome outcome = Sim::Run(seekOptions(), out, err, kit);
  ASSERT_EQ(outcome.exitCode, Sim::kExitOk) << err.str();
  EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
  // The seek bar from weapon change L until the playback ended: some sixty
  // frames, none after.
  const DrawLog::Seen bar = kit.written(kSeekText);
  EXPECT_GE(bar.draws, 50);
  EXPECT_LE(bar.draws, 70);
  // Its bar picture: the frame and the filled part, each frame it shows.
  EXPECT_GE(kit.seen("data/common/graphic/system/bar.bmp").draws, 2 * bar.draws);
  // The playback reached the stage and ended in its fade: the list is back,
  // and the screen was left at full brightness.
  EXPECT_EQ(outcome.scenesEntered,
            (std::vector<int>{ToInt(SceneId::TitleScene), ToInt(SceneId::ReplayScene), ToInt(SceneId::OpeningScene),
                              ToInt(SceneId::PrologueScene), ToInt(SceneId::MainScene), ToInt(SceneId::ReplayScene)}));
  EXPECT_EQ(outcome.lastScene, ToInt(SceneId::ReplayScene));
  EXPECT_FALSE(outcome.stageCleared);
  EXPECT_GT(kit.dimmed, 0);
  EXPECT_TRUE(kit.full);
}

TEST_F(SimReplaySeekTest, TheSeekedPlaybackPlaysTheSameTwiceAndAtEveryThirdFrame) {
  const Sim::Outcome outcome = runRepeated(seekOptions());
  EXPECT_EQ(outcome.exitCode, Sim::kExitOk) << err.str();
  EXPECT_EQ(outcome.lastScene, ToInt(SceneId::ReplayScene));
}

}  // namespace
}  // namespace YMB
