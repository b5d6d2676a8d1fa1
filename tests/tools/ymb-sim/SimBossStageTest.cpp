// Stages 3, 6 and 8 of the sample game: the mid-bosses' and boss 10300's
// stage, played through the three mid-bosses' fights and the boss's, with the
// boss's entry in its own room, and the stages of bosses 10600 and 10800; each
// boss is fought to its defeat and the stage clear (10600 also in the story,
// where it flies out before its item drops), and each run repeats frame by
// frame; and stage 1's boss is no two-second fight for any kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DrawLog.h"
#include "SimFixture.h"
#include "app/state/GameMode.h"
#include "app/state/GameState.h"
#include "enemy/EnemyTask.h"
#include "app/scene/SceneId.h"

namespace YMB {
namespace {

class SimBossStageTest : public Testing::SimFixture {
 protected:
  Sim::Options bossStage(int stage) const {
    return sampleStage(stage, "stage" + std::to_string(stage) + "-kind0.txt");
  }

  // The run repeats at every draw interval, and its player gets at least
  // as far right as `reach`.
  void expectRepeatsAndReaches(int stage, int reach);
};

void SimBossStageTest::expectRepeatsAndReaches(int stage, int reach) {
  SCOPED_TRACE(stage);
  const Sim::Outcome first = runRepeated(bossStage(stage));
  ASSERT_EQ(first.exitCode, 0) << err.str();
  EXPECT_EQ(first.endReason, "input");
  ASSERT_GT(first.digests.size(), 600u);

  int furthest = 0;
  for (const std::string& line : first.digests) {
    std::istringstream fields(line);
    int frame = 0;
    int scene = 0;
    int x = 0;
    fields >> frame >> scene >> x;
    furthest = std::max(furthest, x);
  }
  EXPECT_GE(furthest, reach);
}

TEST_F(SimBossStageTest, EachBossStageRepeatsFrameByFrameAtEveryDrawInterval) {
  // The gunner, the many-necked body and the claw body beaten, through the
  // boss room's door.
  expectRepeatsAndReaches(3, 2560);
  // Over the windy pit and through the boss room's door.
  expectRepeatsAndReaches(6, 600);
  expectRepeatsAndReaches(8, 600);
}

TEST_F(SimBossStageTest, TheWindCasterIsBeatenUntouchedIntoTheStageClear) {
  const Sim::Outcome outcome = run(bossStage(8));
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  EXPECT_TRUE(outcome.bossDefeated);
  EXPECT_TRUE(outcome.stageCleared);
  // The stage starts at full life: nothing touched the player.
  EXPECT_EQ(outcome.life, 28);
  EXPECT_GE(outcome.bossPhase, 100);
}

TEST_F(SimBossStageTest, TheSwordFighterIsBeatenIntoTheStageClear) {
  Testing::DrawLog kit;
  const Sim::Outcome outcome = Sim::Run(bossStage(6), out, err, kit);
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  // The start room's flash and wind zone and the boss's companion all load.
  EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
  // The companion it calls in on its way is made in play: it is drawn, as
  // the header every stage reads names it, and no line tells of a task
  // made without its pictures.
  EXPECT_GT(kit.seen("data/graphic/enemy/e40650.bmp").draws, 10);
  EXPECT_EQ(err.str().find("noteTaskMadeInPlay"), std::string::npos) << err.str();
  EXPECT_TRUE(outcome.bossDefeated);
  EXPECT_TRUE(outcome.stageCleared);
  EXPECT_GT(outcome.life, 0);
  EXPECT_GE(outcome.bossPhase, 100);
}

TEST_F(SimBossStageTest, TheWallLeaperIsBeatenAfterTheMidBossesIntoTheStageClear) {
  const Sim::Outcome outcome = run(bossStage(3));
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
  EXPECT_TRUE(outcome.bossDefeated);
  EXPECT_TRUE(outcome.stageCleared);
  // It reaches the boss room at life 16, and the boss hits it three times.
  EXPECT_EQ(outcome.life, 2);
  EXPECT_GE(outcome.bossPhase, 100);
}

// In the story the beaten sword fighter has its say, then flies up out of
// the screen; only once it is gone does its item drop and clear the stage,
// so the sky over its room must be open.
TEST_F(SimBossStageTest, TheSwordFighterBeatenInTheStoryFliesOutAndItsItemClearsTheStage) {
  constexpr std::uint32_t kOk = 3u << 20;
  std::string paging = "0 *100\n";
  for (int page = 0; page < 300; ++page) paging += "0\n" + std::to_string(kOk) + "\n";
  paging += "0 *900\n";
  write("story.txt", sampleButtonsText("stage6-kind0.txt") + paging);
  Sim::Options story = bossStage(6);
  story.story = true;
  story.buttonsFile = path("story.txt");
  const Sim::Outcome outcome = run(story);
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  EXPECT_TRUE(outcome.bossDefeated);
  EXPECT_EQ(outcome.talks, std::vector<int>{1060});
  EXPECT_FALSE(outcome.talkPending);
  EXPECT_GE(outcome.bossPhase, 100);
  EXPECT_TRUE(outcome.stageCleared);
  EXPECT_EQ(outcome.lastScene, ToInt(SceneId::ClearScene));
}

// In the story boss 10800, beaten in the air, comes down to the floor before
// it has its say: its talk starts with the boss standing, and after it the
// boss warps out from there and its item clears the stage.
TEST_F(SimBossStageTest, TheWindCasterBeatenInTheStoryLandsBeforeItTalks) {
  constexpr std::uint32_t kOk = 3u << 20;
  std::string paging = "0 *100\n";
  for (int page = 0; page < 300; ++page) paging += "0\n" + std::to_string(kOk) + "\n";
  paging += "0 *900\n";
  write("story.txt", sampleButtonsText("stage8-kind0.txt") + paging);
  Sim::Options story = bossStage(8);
  story.story = true;
  story.buttonsFile = path("story.txt");
  std::ostringstream messages;
  Sim::Session session(story, messages);
  ASSERT_TRUE(session.ok()) << messages.str();
  constexpr int kLandingTalk = 1080;
  bool beaten = false;
  bool airborneWhenBeaten = false;
  int heightWhenBeaten = 0;
  bool talked = false;
  bool airborneWhenTalking = true;
  int heightWhenTalking = 0;
  for (int frame = 0; frame < 20000 && !talked && session.step(); ++frame) {
    const auto boss = std::dynamic_pointer_cast<EnemyTask>(State().enemy.bossTask.lock());
    if (boss == nullptr) continue;
    if (!beaten && boss->c_life <= 0) {
      beaten = true;
      airborneWhenBeaten = boss->c_jump;
      heightWhenBeaten = boss->hitBottom();
    }
    if (beaten && State().talk.id == kLandingTalk) {
      talked = true;
      airborneWhenTalking = boss->c_jump;
      heightWhenTalking = boss->hitBottom();
    }
  }
  ASSERT_TRUE(beaten);
  EXPECT_TRUE(airborneWhenBeaten) << "the route beats it in the air";
  ASSERT_TRUE(talked);
  EXPECT_FALSE(airborneWhenTalking) << "it talks standing on the floor";
  EXPECT_GT(heightWhenTalking, heightWhenBeaten) << "it came down";
  // The talk paged through, it warps out and its stage clears.
  bool cleared = false;
  for (int frame = 0; frame < 3000 && !cleared && session.step(); ++frame)
    cleared = State().stage.gameMode == GameMode::StageClear;
  EXPECT_TRUE(cleared);
}

// Boss 10300 dashes in from above, from wall to wall of its room: the room
// must stop it, or it leaves the map and its entry never ends.
TEST_F(SimBossStageTest, TheWallLeapersEntryDashEndsBetweenItsRoomsWallsAndTheFightBegins) {
  Sim::Options waiting = options();
  waiting.stage = 3;
  waiting.startPoint = "pb";
  waiting.buttonsFile = buttons({{0, 800}});
  const Sim::Outcome outcome = run(waiting);
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
  EXPECT_GE(outcome.bossPhase, 50);
  EXPECT_FALSE(outcome.bossDefeated);
  // Nothing has hit it: the outcome reports its whole life.
  EXPECT_EQ(outcome.bossLife, 28);
  EXPECT_NE(out.str().find(" boss_life=28 missing="), std::string::npos) << out.str().substr(out.str().rfind("outcome "));
}

// Stage 1's boss, met in its room and shot at for two seconds (the weapon
// held the whole time): no kind beats it so soon, and the caster's stream,
// which the sample bosses guard against, takes a point a shard.
TEST_F(SimBossStageTest, NoKindBeatsASampleBossInTwoSecondsOfHeldShot) {
  write("held.txt", "0 *300\n3072 *120\n");
  for (int kind = 0; kind <= 2; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    Sim::Options given = options();
    given.stage = 1;
    given.startPoint = "pb";
    given.playerKind = kind;
    given.buttonsFile = path("held.txt");
    const Sim::Outcome outcome = run(given);
    ASSERT_EQ(outcome.exitCode, 0) << err.str();
    EXPECT_FALSE(outcome.bossDefeated);
    EXPECT_GE(outcome.bossLife, 20);
    if (kind == 2) {
      EXPECT_LT(outcome.bossLife, 28) << "the stream still hurts it";
    }
  }
}

}  // namespace
}  // namespace YMB
