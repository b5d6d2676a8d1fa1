// The game modes of the player's main routine: the end of life, READY and
// the stage-clear routing.
#include <gmock/gmock.h>

#include <string>

#include "PlayerFixture.h"
#include "app/sound/SoundEffect.h"
#include "app/sound/SoundVoice.h"
#include "support/TestWorkingFolder.h"

namespace YMB {
namespace {

using Testing::PlayerFixture;

class PlayerModesTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    fillRow(10, 0, kWidth - 1, Const::WALL);
  }
  // Frames until the death sequence ends (the lives change), or -1.
  int runUntilRestart(int limit) {
    // Compares against the lives at the time of the call, so a loss and a game over both end the
    // wait. The result counts from 1.
    const int lives = State().player.lives;
    for (int i = 0; i < limit; ++i) {
      frame();
      if (State().player.lives != lives) return i + 1;
    }
    return -1;
  }
};

TEST_F(PlayerModesTest, DyingWithOneLifeRestartsWithNoneAndWithNoneEndsTheGame) {
  makePlayer(0, 200, 225);
  State().player.lives = 1;
  record().life = 0;
  // The death sequence counts to 240 before the lives change, so an earlier end would mean it was
  // cut short.
  EXPECT_GT(runUntilRestart(300), 240);
  EXPECT_EQ(State().player.lives, 0);
  EXPECT_NE(State().stage.gameMode, GameMode::FrozenAfterGameOver);

  // A new player resets the whole record, including the death count of the first run. The lives
  // are not part of it and stay at 0, so this second death takes them to -1.
  makePlayer(0, 200, 225);
  record().life = 0;
  EXPECT_GT(runUntilRestart(300), 240);
  EXPECT_EQ(State().player.lives, -1);
  EXPECT_TRUE(world.sceneRequest().raised);
  EXPECT_EQ(world.sceneRequest().sceneId, SceneId::GameoverScene);
}

TEST_F(PlayerModesTest, APendingLoseTalkHoldsTheEndOfTheDeathSequence) {
  makePlayer(0, 200, 225);
  State().player.lives = 0;
  State().shell.progressFlags.storyMode = 1;
  State().enemy.bossBattleStep = 50;
  State().stage.number = 5;
  record().life = 0;
  // 400 frames are well past the 240 of the sequence, yet the count must stand at 240 with the
  // player still there, because the talk has not ended.
  for (int i = 0; i < 400; ++i) frame();
  EXPECT_EQ(State().talk.id, 3050);
  EXPECT_EQ(record().deathCount, 240);
  ASSERT_NE(world.player(), nullptr);
  EXPECT_FALSE(world.player()->isDead());
  // An id of -1 means no talk is pending, which releases the held sequence.
  State().talk.id = -1;
  // The scene is asked to fade out first; the restart comes on the next frame.
  frame();
  EXPECT_EQ(State().stage.loadState, StageLoadState::LeaveRequested);
  EXPECT_EQ(State().player.lives, 0);
  frame();
  EXPECT_EQ(State().player.lives, -1);
}

TEST_F(PlayerModesTest, TheLoseTalksOfTheLaterStagesFollowTheBossForm) {
  struct Case {
    int stage;
    int bossKind;
    bool cruel;
    int talk;
  };
  // The expected ids fit 3000 plus ten times the stage, plus 1 when the boss has its cruel flag:
  // stage 12 gives 3120 or 3121, stage 17 with the flag gives 3171. In stage 16 the kind decides
  // too, as 41602 raises no talk at all.
  for (const Case& c : {Case{12, 10400, false, 3120}, Case{12, 10400, true, 3121}, Case{16, 41600, false, 3160},
                        Case{16, 41602, false, -1}, Case{17, 10400, true, 3171}}) {
    makePlayer(0, 200, 225);
    State().player.lives = 0;
    State().shell.progressFlags.storyMode = 1;
    State().enemy.bossBattleStep = 50;
    State().stage.number = c.stage;
    // Cleared for each case, or the row that expects no talk would still see the id left by the
    // row before it.
    State().talk.id = -1;
    auto& boss = State().enemy.currentBoss;
    boss.present = true;
    boss.kind = c.bossKind;
    boss.life = 10;
    boss.cruel = c.cruel ? 1 : 0;
    record().life = 0;
    // The talk is raised early in the death sequence, so 60 frames are enough and the 240-frame
    // end is never reached.
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(State().talk.id, c.talk) << c.stage << " " << c.bossKind;
    world.killAllTasks();
    world.container().sweep();
  }
}

TEST_F(PlayerModesTest, ReadyUsesTheFallbackImageSizeAndFallsOntoTheFloor) {
  makePlayer(0, 200, 0);
  State().stage.gameMode = GameMode::Ready;
  frame();
  EXPECT_EQ(record().readyImageWidth, 320);
  EXPECT_EQ(record().readyImageHeight, 64);
  // The player starts at y 0 and has to fall to 225, where the feet rest on row 10 (10 * 32 - 95).
  // READY gives way to play within the frame limit.
  for (int i = 0; i < 120 && State().stage.gameMode == GameMode::Ready; ++i) frame();
  EXPECT_EQ(State().stage.gameMode, GameMode::Play);
  EXPECT_EQ(record().moveState, Player::MoveState::Ground);
  EXPECT_EQ(record().y, 225.0);
}

// Every world names its stage's music after the stage; READY's first frame
// plays it unless the stage keeps the music already playing.
TEST_F(PlayerModesTest, ReadyPlaysTheMusicNamedAfterTheStage) {
  const Testing::TestWorkingFolder folder("ready_music");
  folder.write("data/bgm/stage001.ogg", "music");
  EXPECT_EQ(world.stageData().bgmBaseName, "stage001");
  makePlayer(0, 200, 0);
  State().stage.gameMode = GameMode::Ready;
  frame();
  EXPECT_THAT(kit.callsStartingWith({"KitLoadSoundBuffered"}),
              ::testing::ElementsAre("KitLoadSoundBuffered(\"data/bgm/stage001.ogg\", 3, -1)"));

  world.stageData().keepBgm = 1;
  makePlayer(0, 200, 0);
  State().stage.gameMode = GameMode::Ready;
  frame();
  // The calls were not cleared, so a count of 1 is the load from the first READY and shows that
  // the second added none.
  EXPECT_EQ(kit.countOf("KitLoadSoundBuffered"), 1);

  // The number is set before the new world is built, because the music name is already in place
  // once construction is done. It is padded to three digits.
  State().stage.number = 12;
  TaskSystem later;
  EXPECT_EQ(later.impl().stageData().bgmBaseName, "stage012");
}

TEST_F(PlayerModesTest, TheDeathVoiceVariantComesAFrameLateOverTheSoundsPlaying) {
  auto voices = Sound::VoiceGroup(1);
  ASSERT_GT(voices.size(), 8u);
  // The three death voices.
  voices[6] = 601;
  voices[7] = 602;
  voices[8] = 603;
  int playing = -1;
  // Gives the looping sound a handle of its own, so a stop of 300 in the call log can only mean
  // that sound.
  kit.setAnswer("KitLoadSound", 300);
  ASSERT_EQ(Sound::LoadEffect("data/common/sound/stage_loop.wav", &playing), 0);
  struct Case {
    int flag;
    int value;
    int voiceFrame;
    bool stopped;
  };
  // Only flag 1 with a negative value delays the voice to the second frame and leaves the other
  // sounds playing. Flag 1 with value 0, and flag 2 with a negative value, behave like no flag at
  // all.
  for (const Case& c : {Case{0, 0, 1, true}, Case{1, -1, 2, false}, Case{1, 0, 1, true}, Case{2, -5, 1, true}}) {
    makePlayer(0, 200, 225);
    world.stageData().deathVoiceVariant = static_cast<std::uint8_t>(c.flag);
    world.stageData().deathVoiceValue = c.value;
    record().life = 0;
    int voiceFrame = -1;
    bool stopped = false;
    for (int f = 1; f <= 3; ++f) {
      // Clearing before each frame ties every call found below to frame f.
      kit.clearCalls();
      frame();
      for (const std::string& call : kit.calls()) {
        // The prefix 60 matches 601, 602 and 603, so the test holds whichever of the three voices
        // is played.
        if (voiceFrame < 0 && call.rfind("KitPlaySound(60", 0) == 0)
          voiceFrame = f;
        if (call.rfind("KitStopSound(300", 0) == 0) stopped = true;
      }
    }
    EXPECT_EQ(voiceFrame, c.voiceFrame) << c.flag << " " << c.value;
    EXPECT_EQ(stopped, c.stopped) << c.flag << " " << c.value;
    world.killAllTasks();
    world.container().sweep();
  }
}

TEST_F(PlayerModesTest, BelowStageTenTheClearedPlayerWalksToTheMiddleOverABlockAndJumpsThere) {
  makePlayer(0, 100, 225);
  // Column 8 of row 9 stands directly on the floor and covers x 256 to 287, between the start and
  // the middle of the screen.
  setCell(8, 9, Const::WALL);  // a block on the way
  State().stage.number = 3;
  State().stage.gameMode = GameMode::StageClear;
  int jumpedAt = -1;
  bool overTheBlock = false;
  for (int i = 0; i < 200 && jumpedAt < 0; ++i) {
    frame();
    // The jump at the middle moves the clear on to its second step.
    if (record().clearStep == 2) jumpedAt = static_cast<int>(record().x) + 48;
    // x + 34 is the left edge of the hit box. Once it passes 288 the whole box is beyond the
    // block.
    overTheBlock = overTheBlock || record().x + 34 > 9 * 32;
  }
  EXPECT_TRUE(overTheBlock);
  // The centre, x + 48, has to be near the screen middle of 320. The few pixels of room allow for
  // walking in steps larger than one.
  EXPECT_GE(jumpedAt, 316);
  EXPECT_LE(jumpedAt, 323);
  // From stage 10 on the player stays where the clear found it.
  world.killAllTasks();
  makePlayer(0, 100, 225);
  State().stage.number = 10;
  State().stage.gameMode = GameMode::StageClear;
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(record().x, 100.0);
  EXPECT_GE(record().clearStep, 20);
}

struct Routing {
  int stage;
  bool cleared10, cleared11, cleared12, cleared13;
  int nextStage;
  int scene;  // 1 clear, 2 final-boss opening, 3 map, 4 get
};

TEST_F(PlayerModesTest, ClearingAStageRoutesToTheNextScene) {
  // Clearing 13 with 10, 11 and 12 done leads to the final-boss opening, although the flag of 13
  // itself is still false. Clearing 12 leads to the clear scene while any of the other three is
  // missing: 13 in the second row, 10 in the last.
  for (const Routing& c : {Routing{13, true, true, true, false, 14, 2}, Routing{12, true, true, false, false, 12, 1},
                           Routing{14, false, false, false, false, 15, 3}, Routing{3, false, false, false, false, 3, 4},
                           Routing{12, false, true, true, true, 12, 1}}) {
    makePlayer(0, 200, 225);
    auto& flags = State().shell.progressFlags;
    flags.cleared10 = c.cleared10;
    flags.cleared11 = c.cleared11;
    flags.cleared12 = c.cleared12;
    flags.cleared13 = c.cleared13;
    State().stage.number = c.stage;
    State().stage.gameMode = GameMode::StageClear;
    record().clearStep = 0;
    for (int i = 0; i < 800 && !world.sceneRequest().raised; ++i) frame();
    EXPECT_TRUE(world.sceneRequest().raised) << c.stage;
    EXPECT_EQ(State().stage.number, c.nextStage) << c.stage;
    const SceneId expected = c.scene == 1   ? SceneId::ClearScene
                             : c.scene == 2 ? SceneId::ZerlaStartScene
                             : c.scene == 3 ? SceneId::MapScene
                                            : SceneId::GetScene;
    EXPECT_EQ(world.sceneRequest().sceneId, expected) << c.stage;
    world.killAllTasks();
    world.container().sweep();
    // A request left raised would end the next row's loop before its first frame and pass on the
    // old scene.
    world.sceneRequest() = {};
  }
}

}  // namespace
}  // namespace YMB
