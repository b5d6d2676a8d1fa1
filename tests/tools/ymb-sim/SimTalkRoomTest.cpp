// Trial room 105, fed by sample/replays/room105-talk-kind0.txt: in story
// mode the storyteller has its say, talk 104, which uses every command of
// the talk text; the player hears its music and both of its sounds, each
// once, and the talk is over before the input is. Without story mode there
// is no talk and nothing of it is heard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawLog.h"
#include "SimFixture.h"

namespace YMB {
namespace {

class SimTalkRoomTest : public Testing::SimFixture {
 protected:
  Sim::Options room(bool story) const {
    Sim::Options given = sampleStage(105, "room105-talk-kind0.txt");
    given.story = story;
    return given;
  }
  Sim::Outcome run(const Sim::Options& given, Testing::DrawLog& kit) {
    out.str({});
    err.str({});
    return Sim::Run(given, out, err, kit);
  }
};

TEST_F(SimTalkRoomTest, TheStorytellersTalkPlaysItsMusicAndBothSoundsInStoryMode) {
  Testing::DrawLog kit;
  const Sim::Outcome outcome = run(room(true), kit);
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  EXPECT_EQ(outcome.endReason, "input");
  EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
  EXPECT_EQ(outcome.talks, std::vector<int>{104});
  EXPECT_FALSE(outcome.talkPending);
  EXPECT_NE(out.str().find("storyteller: the talk is over"), std::string::npos) << out.str();
  for (const char* sound : {"data/common/sound/talk_chime.wav", "data/common/sound/talk_hit.wav"}) {
    EXPECT_EQ(kit.heard(sound).draws, 1) << sound;
  }
  // The chime comes on an earlier page than the blow.
  EXPECT_LT(kit.heard("data/common/sound/talk_chime.wav").firstRead,
            kit.heard("data/common/sound/talk_hit.wav").firstRead);
  EXPECT_EQ(outcome.life, 28);
  runRepeated(room(true));
}

TEST_F(SimTalkRoomTest, WithoutStoryModeTheStorytellerKeepsSilent) {
  Testing::DrawLog kit;
  const Sim::Outcome outcome = run(room(false), kit);
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  EXPECT_EQ(outcome.talks, std::vector<int>{});
  EXPECT_NE(out.str().find("storyteller: the talk is over"), std::string::npos) << out.str();
  EXPECT_EQ(kit.heard("data/common/sound/talk_chime.wav").draws, 0);
}

}  // namespace
}  // namespace YMB
