// The hidden sequence on the logo and a title sub-menu closed
// (sample/replays/logo-sequence-kind0.txt): the sequence chooses the second
// character, which the logo answers with its voice and caution line and the
// title with its pictures; the sub-menu opened is closed by CANCEL, and
// EXIT ends the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawLog.h"
#include "Sim.h"
#include "app/scene/SceneId.h"
#include "tools/ymb-sim/SimFixture.h"

namespace YMB::Testing {
namespace {

class SimLogoSequenceTest : public SimFixture {
 protected:
  Sim::Options sequenceRun() const { return sampleStart(Sim::StartScene::Logo, "logo-sequence-kind0.txt"); }
};

TEST_F(SimLogoSequenceTest, TheSequenceChoosesTheSecondCharacterCancelClosesTheSubMenuAndExitQuits) {
  DrawLog kit;
  const Sim::Outcome outcome = Sim::Run(sequenceRun(), out, err, kit);
  ASSERT_EQ(outcome.exitCode, Sim::kExitOk) << err.str();
  EXPECT_EQ(outcome.scenesEntered, (std::vector<int>{ToInt(SceneId::LogoScene), ToInt(SceneId::TitleScene)}));
  EXPECT_EQ(outcome.endReason, "quit");

  // On the logo: the second character's voice once, as the sequence ends,
  // and the caution line drawn after it.
  const DrawLog::Seen voice = kit.heard("data/voice/yvolde/logo.wav");
  EXPECT_EQ(voice.draws, 1);
  const DrawLog::Seen caution = kit.seen("data/common/graphic/title/caution.bmp");
  EXPECT_GT(caution.draws, 60);
  EXPECT_GE(caution.firstRead, voice.firstRead);

  // The title is the second character's, not the first's it was started as.
  EXPECT_GT(kit.seen("data/graphic/title/title_back_g.bmp").draws, 0);
  EXPECT_EQ(kit.loads("data/common/graphic/title/title_back.bmp"), 0);

  // The sub-menu closed with its sound, after the title was entered.
  const DrawLog::Seen closed = kit.heard("data/common/sound/jump.wav");
  EXPECT_EQ(closed.draws, 1);
  EXPECT_GT(closed.firstRead, caution.lastRead + 150);
}

TEST_F(SimLogoSequenceTest, TheRunRepeatsFrameByFrameAtEveryDrawInterval) {
  const Sim::Outcome first = runRepeated(sequenceRun());
  ASSERT_EQ(first.exitCode, Sim::kExitOk) << err.str();
}

}  // namespace
}  // namespace YMB::Testing
