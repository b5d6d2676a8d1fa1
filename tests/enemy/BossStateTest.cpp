// The boss as the rest of the game sees it: the gauge's view refreshed from
// the boss, the cruel voice's watch counted in world frames, and the boss item
// of c_end_boss_battle.
#include <gtest/gtest.h>

#include "binding/BindingWorldFixture.h"
#include "binding/actions/ActionFixture.h"
#include "binding/actions/SoundActions.h"
#include "app/draw/GraphicRestore.h"
#include "enemy/BossState.h"
#include "enemy/StandingEnemy.h"
#include "world/GameConstants.h"
#include "scene/talk/TalkDriver.h"
#include "../world/BossRoomEvent.h"
#include "support/TaskContainerProbe.h"

namespace YMB {
namespace {

class BossStateTest : public Testing::BindingWorldFixture {
 protected:
  void SetUp() override {
    BindingWorldFixture::SetUp();
    State().stage.gameMode = GameMode::Play;
  }
  EnemyScript& addBoss(const std::string& snippet = "return 0") {
    return addEnemy(snippet, "", "me.c_flyF = true; me.set_c_boss; me.c_life = 20");
  }
  int itemsMade() const {
    int items = 0;
    TaskContainerProbe::forEachUnswept(world->container(), TaskIndexId::Update,
                                       [&](ITask& task) { items += task.isItem() ? 1 : 0; });
    return items;
  }
};

TEST_F(BossStateTest, TheGaugeViewFollowsTheBossAndEmptiesWhenItGoes) {
  Enemy::RefreshBossView();
  EXPECT_FALSE(State().enemy.currentBoss.present);
  EnemyScript& boss = addBoss();
  boss.c_life = 17;
  boss.fields.cruel = true;
  Enemy::RefreshBossView();
  const Enemy::BossView& view = State().enemy.currentBoss;
  EXPECT_TRUE(view.present);
  EXPECT_EQ(view.kind, kProbeKind);
  EXPECT_EQ(view.life, 17);
  EXPECT_EQ(view.cruelLife, 14);
  EXPECT_EQ(view.cruelFlag, 1);
  EXPECT_EQ(view.cruel, 1);
  boss.kill(*world);
  EXPECT_FALSE(State().enemy.currentBoss.present);
  Enemy::RefreshBossView();
  EXPECT_FALSE(State().enemy.currentBoss.present);
  EXPECT_EQ(State().enemy.currentBoss.life, 0);
}

// The final boss (kind 12600) keeps its form in the third entry of its path
// table. No steps of that boss are built (a standing boss of its kind holds
// the table in their place): the world's view carries the form, and player
// kind 1's sheet follows it, forms 0 and 1 as they are, later forms one
// further on. Another boss's table says nothing.
TEST_F(BossStateTest, TheFinalBossesFormReachesTheViewAndPlayerKindOnesSheet) {
  struct Case {
    int kind;
    int form;
    int view;
    int variant;
  };
  constexpr std::size_t kPathLength = 720;
  State().player.kind = PlayerKind::Second;
  for (const Case& c : {Case{12600, 1, 1, 1}, Case{12600, 3, 3, 4}, Case{10600, 3, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.kind) + " in form " + std::to_string(c.form));
    auto* boss = static_cast<EnemyTask*>(
        world->add(std::make_shared<Testing::StandingEnemy>(c.kind, 300, 100, Const::PRIORITY_BOSS)));
    boss->becomeBoss(*world, 0.65);
    boss->fields.pathX.assign(kPathLength, 0);
    boss->fields.pathX[2] = static_cast<std::int16_t>(c.form);
    world->runWorldStep();
    EXPECT_EQ(State().enemy.currentBoss.form, c.view);
    EXPECT_EQ(Draw::PlayerSheetVariant(), c.variant);
    world->killAllTasks();
    world->container().sweep();
    EXPECT_EQ(Draw::PlayerSheetVariant(), 0) << "the boss gone";
    State().enemy = {};
  }
}

TEST_F(BossStateTest, TheWorldStepRefreshesTheView) {
  EnemyScript& boss = addBoss();
  boss.c_life = 9;
  world->runWorldStep();
  EXPECT_EQ(State().enemy.currentBoss.life, 9);
}

// A voice 1000 ms long: 60 frames after its start are exactly its length, 61
// are past it (the first update sees the frame it started in).
TEST_F(BossStateTest, TheCruelVoiceEndsAfterItsLengthInWorldFrames) {
  EnemyScript& boss = addBoss();
  boss.fields.noVoice = 1;
  EnemyState::CruelVoice& watch = State().enemy.cruelVoice;
  watch.boss = boss.self();
  watch.lengthMs = 1000;
  boss.fields.cruelVoiceStartFrame = world->stageData().worldFrame;
  for (int k = 0; k < 61; ++k) frame();
  EXPECT_EQ(boss.fields.noVoice, 1);
  frame();
  EXPECT_EQ(boss.fields.noVoice, 0);
  EXPECT_TRUE(State().enemy.cruelVoice.boss.expired());
}

TEST_F(BossStateTest, TheCruelVoiceWatchIsTheSameWhateverTheClockSays) {
  EnemyScript& boss = addBoss();
  boss.fields.noVoice = 1;
  EnemyState::CruelVoice& watch = State().enemy.cruelVoice;
  watch.boss = boss.self();
  watch.lengthMs = 500;
  boss.fields.cruelVoiceStartFrame = world->stageData().worldFrame;
  kit.advanceTimeMs(100000);
  frame();
  EXPECT_EQ(boss.fields.noVoice, 1) << "the clock does not count";
  Enemy::TickCruelVoice(boss, boss.fields.cruelVoiceStartFrame + 30);
  EXPECT_EQ(boss.fields.noVoice, 1);
  Enemy::TickCruelVoice(boss, boss.fields.cruelVoiceStartFrame + 31);
  EXPECT_EQ(boss.fields.noVoice, 0);
}

// c_end_cruel_voice takes the voice's length from its data: with sound output
// on (the voice plays, somewhere past its start) or off (it never starts)
// the boss speaks again on the same frame.
TEST_F(BossStateTest, TheCruelVoiceEndsOnTheSameFrameWithSoundOnOrOff) {
  std::vector<int> framesMuted;
  for (const int heard : {1, 0}) {
    SCOPED_TRACE(heard);
    EnemyScript& boss = addBoss();
    int voice = 77;
    Testing::ProbeTarget target(ScriptKind::Enemy, std::dynamic_pointer_cast<ITaskDrawable>(boss.self().lock()),
                                *world);
    target.voiceList = {&voice};
    kit.setAnswer("KitGetSoundLength", 500);
    kit.setAnswer("KitGetSoundPosition", heard ? 420 : 0);
    kit.setAnswer("KitIsSoundPlaying", heard);
    Action::EndCruelVoice(target, 0);
    ASSERT_EQ(boss.fields.noVoice, 1);
    int frames = 0;
    for (; boss.fields.noVoice != 0 && frames < 100; ++frames) frame();
    framesMuted.push_back(frames);
    world->killAllTasks();
  }
  // 500 ms are 30 frames; the first update sees the start frame.
  EXPECT_EQ(framesMuted, (std::vector<int>{32, 32}));
}

TEST_F(BossStateTest, TheBossItemDropsOnlyInTheBossRoom) {
  for (const bool bossRoom : {false, true}) {
    SCOPED_TRACE(bossRoom);
    if (bossRoom) Testing::EnterBossRoom(*world);
    EnemyScript& boss = addBoss();
    const int before = itemsMade();
    callWith(boss.implementation().scriptObject(), "return fun(me) { me.c_end_boss_battle(0) }");
    EXPECT_EQ(itemsMade() - before, bossRoom ? 1 : 0);
    world->killAllTasks();
  }
}

TEST_F(BossStateTest, EndingTheBattleAnswersWhetherTheBurstWasMade) {
  EnemyScript& boss = addBoss();
  moss::AnyRef result =
      callWith(boss.implementation().scriptObject(), "return fun(me) { return me.c_end_boss_battle(2) }");
  EXPECT_EQ(result.to_i(), 1);
  EXPECT_EQ(State().enemy.bossBattleStep, 100);
  EXPECT_EQ(boss.sprite.notDraw, 1);
  result = callWith(boss.implementation().scriptObject(), "return fun(me) { return me.c_end_boss_battle_big() }");
  EXPECT_EQ(result.to_i(), 0);
  EXPECT_TRUE(result.is_int());
}

TEST_F(BossStateTest, TalkAnswersByTheStoryRules) {
  struct Case {
    const char* name;
    bool story;
    bool armed;
    int id;
    int wantResult;
    int wantTalk;  // the talk asked for, -1 none
  };
  const Case cases[] = {
      {"a short talk outside the story", false, true, 3, 3, -1},
      {"a short talk not armed", true, false, 4, 4, -1},
      {"a short talk with a story variant", true, true, 3, 0, 3},
      {"a story boss's talk", true, true, 1040, 0, 1040},
      {"any other long talk", true, true, 2000, 1, 2000},
      {"any other long talk outside the story", false, true, 2000, 0, -1},
  };
  EnemyScript& enemy = addEnemy("return 0");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State().shell.progressFlags.storyMode = c.story ? 1 : 0;
    State().stage.talkArmed = c.armed;
    State().talk = {};
    State().talk.id = -1;
    moss::AnyRef result = callWith(enemy.implementation().scriptObject(),
                                   "return fun(me) { return me.c_talk(" + std::to_string(c.id) + ") }");
    EXPECT_EQ(result.to_i(), c.wantResult);
    EXPECT_EQ(Talk::CurrentTalk(), c.wantTalk);
  }
}

TEST_F(BossStateTest, TalkOneHundredAndTwoIsShownOnce) {
  State().shell.progressFlags.storyMode = 1;
  EnemyScript& enemy = addEnemy("return 0");
  const std::string call = "return fun(me) { return me.c_talk(102) }";
  EXPECT_EQ(callWith(enemy.implementation().scriptObject(), call).to_i(), 0);
  EXPECT_EQ(Talk::CurrentTalk(), 102);
  EXPECT_EQ(callWith(enemy.implementation().scriptObject(), call).to_i(), 102);
}

}  // namespace
}  // namespace YMB
