// What waits for a talk: the end of a lost life in story mode, the new
// weapon's sequence, and c_get_talk while a talk is pending or running.
#include "../../player/PlayerFixture.h"
#include "TalkFixture.h"
#include "binding/actions/StageActions.h"
#include "player/item/ItemTask.h"

namespace YMB {
namespace {

using Testing::Sjis;

// A player on a floor in a world with the talk task, talk files in the working folder.
class TalkCallersTest : public Testing::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    fillRow(10, 0, kWidth - 1, Const::WALL);
    State().shell.progressFlags.storyMode = 1;
    folder.write("data/common/scenario/talk.ini", Sjis(Testing::kSampleIni));
    folder.write("data/common/scenario/talk.txt",
                 Sjis("*OPゲームオーバー ボス まだだ。 @c @end *ウィッベ入手 リナ 新しい力！ @c @end "
                      "*OP戦闘後 リナ あ @c @end"));
    Talk::LoadTalkIni();
    world.spawner().addTalkTask();
  }
  // A world frame and its draw, with the buttons held.
  void step(std::initializer_list<int> held = {}) {
    frame(held);
    world.drawWorld();
  }

  Testing::TestWorkingFolder folder{"talk_callers"};
};

TEST_F(TalkCallersTest, TheLoseTalkHoldsTheEndOfALostLifeUntilItCloses) {
  makePlayer(0, 200, 225);
  State().player.lives = 0;
  State().enemy.bossBattleStep = 50;
  State().stage.number = 1;
  record().life = 0;
  for (int i = 0; i < 400; ++i) step();
  EXPECT_EQ(Talk::CurrentTalk(), 3010);
  EXPECT_EQ(State().talk.windowState, Talk::WindowState::WaitingForOk);
  EXPECT_EQ(record().deathCount, 240);
  EXPECT_EQ(State().player.lives, 0);
  step({Input::kOk});
  for (int i = 0; i < 60 && Talk::IsTalkActive(); ++i) step();
  EXPECT_FALSE(Talk::IsTalkActive());
  // The death goes on: the scene fades out, then the game is over.
  for (int i = 0; i < 3 && State().player.lives == 0; ++i) step();
  EXPECT_EQ(State().player.lives, -1);
}

TEST_F(TalkCallersTest, TheNewWeaponsSequenceGoesOnAfterItsTalk) {
  makePlayer(0, 200, 225);
  for (int i = 0; i < 5; ++i) step();
  auto* item = static_cast<ItemTask*>(world.createItem(30, {230, 250}, -1, false, {}));
  ASSERT_NE(item, nullptr);
  // It falls onto the player.
  for (int i = 0; i < 60 && !Talk::IsTalkActive(); ++i) step();
  EXPECT_EQ(Talk::CurrentTalk(), 20000);
  for (int i = 0; i < 200; ++i) step();
  EXPECT_EQ(State().talk.windowState, Talk::WindowState::WaitingForOk);
  EXPECT_EQ(item->sprite.notDraw, 0);  // the sequence has not begun
  step({Input::kStart});
  EXPECT_FALSE(Talk::IsTalkActive());
  step();
  EXPECT_EQ(item->sprite.notDraw, 1);
  EXPECT_EQ(record().controlStop, 1);
}

TEST_F(TalkCallersTest, GetTalkGivesTheIdWhilePendingOrRunning) {
  EXPECT_EQ(Action::GetTalk(), -1);
  Talk::RequestTalk(101);
  EXPECT_EQ(Action::GetTalk(), 101);  // pending
  for (int i = 0; i < 60; ++i) step();
  EXPECT_EQ(State().talk.windowState, Talk::WindowState::WaitingForOk);
  EXPECT_EQ(Action::GetTalk(), 101);  // running
  step({Input::kStart});
  EXPECT_EQ(Action::GetTalk(), -1);
}

}  // namespace
}  // namespace YMB
