// Trial rooms 101 and 102 of the sample game, played by their buttons
// files: scripted enemies, shots, particles and a background object that
// use what a script can ask of the game, each room's outcome seen in the
// player's place and life, the game mode, the task count, the scenes and
// what the scripts tell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ScriptRoomRun.h"
#include "SimFixture.h"
#include "SimWatch.h"
#include "player/shot/PlayerShotStatic.h"

namespace YMB {
namespace {

class SimScriptTrialTest : public Testing::SimFixture {
 protected:
  Sim::Options room(const char* point, int stage = 101) const {
    Sim::Options given =
        sampleStage(stage, "stage" + std::to_string(stage) + "-" + std::string(point) + "-kind0.txt");
    given.startPoint = point;
    return given;
  }
};

int Count(const std::string& printed, const std::string& text) {
  int count = 0;
  for (std::size_t at = printed.find(text); at != std::string::npos; at = printed.find(text, at + 1)) ++count;
  return count;
}

constexpr int kStandingY = 321;
constexpr int kShutterPassageMode = 11;

TEST_F(SimScriptTrialTest, TheWardensSandKillsWhileItLivesAndHoldsThePlayerAliveOnceItIsBeaten) {
  // Straight into the sand while the warden lives: the player dies in it.
  Sim::Options straight = options();
  straight.stage = 101;
  straight.buttonsFile = buttons({{0, 160}, {12, 80}});
  const Sim::Outcome died = run(straight);
  ASSERT_EQ(died.exitCode, 0) << err.str();
  EXPECT_NE(out.str().find("warden: the sand at x=13 is deadly (3024)"), std::string::npos) << out.str();
  EXPECT_EQ(died.life, 0);
  EXPECT_NE(out.str().find("warden: the player has fallen (true)"), std::string::npos) << out.str();

  const Sim::Outcome outcome = runRepeated(room("p1"));
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  EXPECT_EQ(outcome.endReason, "input");
  EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
  const std::string printed = out.str();
  for (const char* told : {"warden: the player is in the water", "warden: the player's middle is under the water",
                           "warden: mind the sand, player (3024)", "warden: picks up a pebble, 3 in the pouch"})
    EXPECT_NE(printed.find(told), std::string::npos) << told;
  // Each hit it blinks to the other end of its beat, by each of the ways a
  // script can place it, until it falls.
  EXPECT_EQ(Count(printed, "warden: hit, blinks to x=563, y=353"), 4) << printed;
  EXPECT_EQ(Count(printed, "warden: hit, blinks to x=480, y=353"), 3) << printed;
  const long long beaten = Testing::FrameOf(printed, "warden: beaten, the sand is safe (24)");
  ASSERT_GT(beaten, 0) << printed;
  // Then the player walks into the sand and sinks in it, alive.
  int deepest = 0;
  for (const Testing::RoomFrame& frame : Testing::RoomFrames(outcome))
    if (frame.frame > beaten) deepest = std::max(deepest, frame.y);
  EXPECT_GT(deepest, kStandingY + 24);
  EXPECT_EQ(outcome.life, 28);
}

TEST_F(SimScriptTrialTest, ThePuppeteerMovesThePlayerWithNoButtonHeldAndItsShutterOpensWhenItFalls) {
  const Sim::Outcome outcome = runRepeated(room("p2"));
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  EXPECT_EQ(outcome.endReason, "input");
  EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
  const std::string printed = out.str();
  const long long done = Testing::FrameOf(printed, "puppeteer: has done (true)");
  const long long beaten =
      Testing::FrameOf(printed, "puppeteer: beaten, the shutter opens; the player has its boots (true)");
  ASSERT_GT(done, 0) << printed;
  ASSERT_GT(beaten, done) << printed;
  for (const char* told : {"river: pushes the player (true)", "snow: holds the player back (true)",
                           "belt: carries the player (true)", "puppeteer: time goes slowly",
                           "puppeteer: stops time (true)", "puppeteer: drains weapon 0 to 21",
                           "puppeteer: lets go of the player's SHOT (1 to 0)"})
    EXPECT_NE(printed.find(told), std::string::npos) << told;
  // No button is held before it has done, yet the player is marched left,
  // flung and floated up, and stung.
  int leftmost = 1 << 30;
  int highest = 1 << 30;
  int lifeWhenDone = 0;
  int highestWithBoots = 1 << 30;
  int farthest = 0;
  bool passedShutter = false;
  for (const Testing::RoomFrame& frame : Testing::RoomFrames(outcome)) {
    if (frame.frame < done) {
      leftmost = std::min(leftmost, frame.x);
      highest = std::min(highest, frame.y);
      lifeWhenDone = frame.life;
    }
    // With the boots DOWN and JUMP jump: the player rises.
    if (frame.frame > beaten && frame.frame < beaten + 120) highestWithBoots = std::min(highestWithBoots, frame.y);
    if (frame.frame > beaten) {
      passedShutter = passedShutter || frame.mode == kShutterPassageMode;
      farthest = std::max(farthest, frame.x);
    }
  }
  EXPECT_LT(leftmost, 1400);
  EXPECT_LT(highest, 250);
  EXPECT_EQ(lifeWhenDone, 25);
  EXPECT_LT(highestWithBoots, 250);
  // The shutter it locked lets the player through into the painter's room.
  EXPECT_TRUE(passedShutter);
  EXPECT_GT(farthest, 1920);
  EXPECT_GT(Testing::FrameOf(printed, "painter: in stage 101"), beaten);
}

TEST_F(SimScriptTrialTest, ThePainterPaintsAndTheKeepersBattleRunsToTheClear) {
  const Sim::Outcome outcome = runRepeated(room("p3"));
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  EXPECT_EQ(outcome.endReason, "input");
  EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
  const std::string printed = out.str();
  // Six strokes, each once the brush sound of the last is over; three drops
  // a stroke, each splashing in the pool.
  EXPECT_EQ(Count(printed, "painter: stroke "), 6) << printed;
  EXPECT_EQ(Count(printed, "drop: splashes at"), 18) << printed;
  for (const char* told : {"easel: set up by its painter", "painter: hangs another backdrop",
                           "painter: asks for quiet", "painter: goodbye, the view scrolls right (right, frame 0)",
                           "easel: the view has settled", "keeper: beats the jumping player down",
                           "keeper: shoves the player away", "keeper: turns cruel at life 12 (voices muted 1)",
                           "pillar: crumbles", "keeper: warps out; the stage is cleared"})
    EXPECT_NE(printed.find(told), std::string::npos) << told;
  EXPECT_EQ(Count(printed, "spirit: bursts on its keeper"), 3) << printed;
  EXPECT_TRUE(outcome.bossDefeated);
  EXPECT_TRUE(outcome.stageCleared);
  EXPECT_EQ(outcome.life, 28);
}

// Each time the keeper's spirit (a player's shot of a weapon script) bursts
// on its keeper, the bomb's red spark flares where it burst: a built-in
// player shot of its own, at the spirit's place less 16 and 13 pixels (its
// 64-pixel square over the spirit), drawn half through in light over the
// enemies and fading to nothing in about half a second.
TEST_F(SimScriptTrialTest, TheSpiritBurstsOnItsKeeperInTheBombsRedSpark) {
  constexpr int kSpirit = 180;
  constexpr int kSpark = 142;
  struct Seen {
    int x = 0, y = 0;
    float alpha = 0.0f;
    int frames = 0;
    float firstAlpha = 0.0f;
  };
  std::map<const PlayerShotTask*, Seen> live;  // the sparks of the last frame
  std::vector<Seen> ended;
  std::vector<std::pair<int, int>> spiritsBefore;  // the spirits' places a frame before
  int sparksBorn = 0;
  int bornAtASpirit = 0;
  int fadingStepsWrong = 0;
  int drawnWrong = 0;
  const Sim::Outcome outcome = Testing::PlayWatching(room("p3"), err, [&](TaskSystem::Impl& world) {
    std::map<const PlayerShotTask*, Seen> now;
    for (PlayerShotStatic* spark :
         Testing::LiveTasks<PlayerShotStatic>(world, [](const PlayerShotStatic& s) { return s.c_num == kSpark; })) {
      Seen seen{spark->sprite.x, spark->sprite.y, spark->sprite.alpha, 1, spark->sprite.alpha};
      if (spark->c_layer != 35 || spark->sprite.blend != 2 || spark->sprite.notDraw != 0 ||
          spark->sprite.sizeX != 64 || spark->sprite.picture == nullptr)
        ++drawnWrong;
      const auto before = live.find(spark);
      if (before == live.end() || before->second.alpha < seen.alpha) {
        ++sparksBorn;
        for (const auto& [x, y] : spiritsBefore)
          if (std::abs(x - 16 - seen.x) <= 4 && std::abs(y - 13 - seen.y) <= 4) {
            ++bornAtASpirit;
            break;
          }
      } else {
        if (std::abs(before->second.alpha - 0.015f - seen.alpha) > 1e-4f || seen.x != before->second.x ||
            seen.y != before->second.y)
          ++fadingStepsWrong;
        seen.frames = before->second.frames + 1;
        seen.firstAlpha = before->second.firstAlpha;
      }
      now[spark] = seen;
    }
    for (const auto& [spark, seen] : live)
      if (!now.contains(spark)) ended.push_back(seen);
    live = std::move(now);
    spiritsBefore.clear();
    for (PlayerShotTask* spirit :
         Testing::LiveTasks<PlayerShotTask>(world, [](const PlayerShotTask& s) { return s.c_num == kSpirit; }))
      spiritsBefore.emplace_back(spirit->sprite.x, spirit->sprite.y);
  });
  EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
  EXPECT_EQ(outcome.missingFiles, std::vector<std::string>{}) << err.str();
  // Three bursts on the keeper, three sparks, each where a spirit was.
  EXPECT_EQ(sparksBorn, 3);
  EXPECT_EQ(bornAtASpirit, 3);
  EXPECT_EQ(drawnWrong, 0);
  // Each stays where it flared and fades by 0.015 a frame from half (the
  // first step already in the frame it flares), gone once below nothing:
  // 33 frames seen.
  EXPECT_EQ(fadingStepsWrong, 0);
  ASSERT_EQ(ended.size(), 3u);
  for (const Seen& spark : ended) {
    EXPECT_NEAR(spark.firstAlpha, 0.485f, 1e-4f);
    EXPECT_EQ(spark.frames, 33);
    EXPECT_NEAR(spark.alpha, 0.005f, 1e-4f);
  }
  // The spark hurts nothing: the keeper's battle runs as before.
  EXPECT_TRUE(outcome.bossDefeated);
  EXPECT_EQ(outcome.life, 28);
}

// The herald of room 102 throws two pebbles and freezes itself (an ice
// block forms), thaws two seconds later (the block goes), then ends the
// stage its room's own way.
TEST_F(SimScriptTrialTest, TheHeraldEndsTheStageEachRoomsOwnWay) {
  struct Case {
    const char* point;
    const char* stepsFrom;
    const char* stepsTo;
    const char* told;
    std::vector<SceneId> scenes;
    bool cleared;
  };
  const std::vector<Case> cases = {
      {"p1", "480", "496", "herald 1: sends the player to the select", {SceneId::MainScene, SceneId::SelectScene},
       false},
      {"p2", "1760", "1776", "herald 2: gives up its battle", {SceneId::MainScene}, false},
      {"p3", "3040", "3056", "herald 3: has flown off; the stage is cleared",
       {SceneId::MainScene, SceneId::ClearScene}, true},
      {"pb", "4320", "4336", "herald 4: ends the last stage", {SceneId::MainScene, SceneId::EpilogueScene}, true},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.point);
    const Sim::Outcome outcome = runRepeated(room(each.point, 102));
    ASSERT_EQ(outcome.exitCode, 0) << err.str();
    EXPECT_EQ(outcome.endReason, "input");
    EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
    // Its ice block's picture was loaded with the room (its header names it).
    EXPECT_EQ(err.str().find("noteTaskMadeInPlay"), std::string::npos) << err.str();
    const std::string printed = out.str();
    EXPECT_NE(printed.find("the strips' script is at hand"), std::string::npos) << printed;
    // Half a cell back towards the far wall, as its own place says.
    const std::string stepped = std::string("steps back from YMB::Vector2: x[") + each.stepsFrom +
                                "] y[353] to YMB::Vector2: x[" + each.stepsTo +
                                "] y[353], its step YMB::Vector2: x[0] y[0.5] (in its greet, life 5)";
    EXPECT_NE(printed.find(stepped), std::string::npos) << printed;
    EXPECT_NE(printed.find("throws two pebbles; 2 fly, the first in sight"), std::string::npos) << printed;
    const long long frozen = Testing::FrameOf(printed, ": freezes itself (true)");
    const long long thawed = Testing::FrameOf(printed, ": thawed after 120 frames (false), 2 pebbles lie");
    const long long left = Testing::FrameOf(printed, each.told);
    ASSERT_GT(frozen, 0) << printed;
    EXPECT_EQ(thawed, frozen + 120) << printed;
    EXPECT_GT(left, thawed) << printed;
    // Two pebbles and the ice block come as it freezes; the block melts as it thaws.
    int before = 0, frozenTasks = 0, beforeThaw = 0, thawedTasks = 0, beforeLeaving = 0, leavingTasks = 0;
    int firstX = -1, lastX = -1;
    for (const Testing::RoomFrame& frame : Testing::RoomFrames(outcome)) {
      if (frame.scene != ToInt(SceneId::MainScene)) continue;
      if (frame.frame == frozen - 1) before = frame.tasks;
      if (frame.frame == frozen) frozenTasks = frame.tasks;
      if (frame.frame == thawed - 1) beforeThaw = frame.tasks;
      if (frame.frame == thawed) thawedTasks = frame.tasks;
      if (frame.frame == left - 1) beforeLeaving = frame.tasks;
      if (frame.frame == left) leavingTasks = frame.tasks;
      if (frame.frame > left + 1) {
        if (firstX < 0) firstX = frame.x;
        lastX = frame.x;
      }
    }
    EXPECT_EQ(frozenTasks, before + 3);
    EXPECT_EQ(thawedTasks, beforeThaw - 1);
    EXPECT_EQ(outcome.stageCleared, each.cleared);
    EXPECT_EQ(outcome.life, 28);
    std::vector<int> ids;
    for (SceneId scene : each.scenes) ids.push_back(ToInt(scene));
    EXPECT_EQ(outcome.scenesEntered, ids);
    if (std::string(each.point) == "p2") {
      // Given up, the battle sweeps away the herald's two pebbles (the
      // herald stays, its battle over), and the player walks the room.
      EXPECT_EQ(leavingTasks, beforeLeaving - 2);
      EXPECT_NE(firstX, lastX);
      EXPECT_EQ(outcome.lastScene, ToInt(SceneId::MainScene));
    }
  }
}

}  // namespace
}  // namespace YMB
