// The opening played in a stage: its candles, its talks, its scene request
// and the figures that act by its words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "EventFixture.h"
#include "StandingEnemy.h"
#include "enemy/events/OpeningStage.h"
#include "support/TaskGone.h"

namespace YMB {
namespace {

constexpr int kStageOpening = 17000;

class OpeningStageTest : public Testing::EventFixture {
 protected:
  void SetUp() override {
    EventFixture::SetUp();
    PlayerRecord& player = State().player.record;
    player.way = 1;
    player.vy = 0.0;
    world->stageData().drawFields.darkAlpha = 1.0f;
  }

  struct Run {
    std::vector<int> talks;
    int sceneRequests = 0;
  };

  Run run(int frames, const std::function<void()>& each = {}) {
    Run result;
    for (int frame = 0; frame < frames; ++frame) {
      update();
      if (each) each();
      if (State().talk.id != -1) {
        result.talks.push_back(State().talk.id);
        endTalk();
      }
      if (world->sceneRequest().raised) {
        ++result.sceneRequests;
        world->sceneRequest() = {};
      }
    }
    return result;
  }
};

TEST_F(OpeningStageTest, TheCandlesStandAtTheHallsPlaces) {
  const std::vector<Event::CandlePlace> places = Event::CandlePlaces();
  ASSERT_EQ(places.size(), 23u);
  EXPECT_EQ(places[0].x, 58 - 860);
  EXPECT_EQ(places[0].y, 308);
  EXPECT_EQ(places[4].x, 138 - 860);
  EXPECT_EQ(places[4].y, 268);
  EXPECT_EQ(places[8].y, 215);
  EXPECT_EQ(places[9].x, -219 - 58);
  EXPECT_EQ(places[17].x, -219 - 282);
  EXPECT_EQ(places[17].y, 215);
  EXPECT_EQ(places[18].x, 180 - 1500);
  EXPECT_EQ(places[21].x, 504 - 1500);
  EXPECT_EQ(places[22].x, 1408 - 1500);
  EXPECT_EQ(places[22].y, 246);
}

// The candles lie on the hall's far wall: they take the scroll of 1500 as
// their origin while the director creates them, and then move at the long
// layer's rate. With a hall wall that scrolls at 1/2.5 of the view the two
// mirrored rows of nine stand on the screen, lit, once the view has come to
// rest; the other five belong to views this opening never shows.
TEST_F(OpeningStageTest, TheCandlesStandOnTheHallsWallAtTheLongLayersRate) {
  world->backgroundLayers().longLayer.rate = 2.5f;
  State().player.record.overlayFade = 0.0f;
  ASSERT_NE(createEvent(kStageOpening), nullptr);
  std::vector<EnemyTask*> candles;
  world->forEachTask(
      [&](ITask& task) {
        if (task.c_num == Event::kCandle) candles.push_back(dynamic_cast<EnemyTask*>(&task));
      },
      nullptr);
  ASSERT_EQ(candles.size(), 23u);
  for (const EnemyTask* candle : candles) {
    ASSERT_NE(candle, nullptr);
    EXPECT_EQ(candle->fields.initScrollX, 1500) << "the origin taken inside the creation";
  }
  run(400);
  const double scroll = State().stage.drawValues.scrollX;
  ASSERT_EQ(scroll, -200.0) << "the view at rest over the hall";
  int shown = 0;
  for (const EnemyTask* candle : candles) {
    const int screenX = candle->sprite.x + static_cast<int>(scroll);
    if (screenX + candle->sprite.sizeX > 0 && screenX < 640 && candle->sprite.angle > 0.5f) ++shown;
  }
  EXPECT_EQ(shown, 18);
  // The first of the left row: 58 - 860 placed, centred, seen from 1500, and
  // 1700 pixels of view travelled at 1/2.5.
  EXPECT_EQ(candles[0]->sprite.x + static_cast<int>(scroll), 58 - 860 - 32 + 1500 - 680);
}

TEST_F(OpeningStageTest, SetsUpTheHallWithItsFiguresAndCandles) {
  EnemyStatic* director = createEvent(kStageOpening);
  ASSERT_NE(director, nullptr);
  EXPECT_EQ(countKind(5063), 23) << "every candle is created";
  EXPECT_EQ(countKind(17050), 1);
  EXPECT_EQ(countKind(17030), 1);
  EXPECT_EQ(State().stage.drawValues.scrollX, -350.0 + 1) << "the first camera step taken";
  EXPECT_EQ(State().stage.drawValues.backgroundOrigin.x, 1500);
  EXPECT_EQ(State().enemy.events.cameraStep, -1);
  EXPECT_EQ(State().player.record.y, 401.0 - 96);
  EXPECT_EQ(State().player.record.x, 620 - 48) << "the hero's double takes the player's place";
  EXPECT_EQ(State().player.record.frame, -1);
}

TEST_F(OpeningStageTest, WithTalksRefusedItRunsToOneSceneRequest) {
  EnemyStatic* director = createEvent(kStageOpening);
  ASSERT_NE(director, nullptr);
  const Run result = run(6000);
  EXPECT_EQ(result.sceneRequests, 1);
  EXPECT_EQ(director->c_status, 305);
}

TEST_F(OpeningStageTest, AsksForItsFourTalksInOrder) {
  grantTalks();
  ASSERT_NE(createEvent(kStageOpening), nullptr);
  const Run result = run(6000);
  EXPECT_EQ(result.talks, (std::vector<int>{10011, 10012, 10013, 10014}));
  EXPECT_EQ(result.sceneRequests, 1);
}

TEST_F(OpeningStageTest, ARunningTalkHoldsTheCounterUntilItsFlagComes) {
  grantTalks();
  EnemyStatic* director = createEvent(kStageOpening);
  ASSERT_NE(director, nullptr);
  director->c_status = 411;
  director->c_count = 40;
  Talk::RequestTalk(10011);
  for (int i = 0; i < 30; ++i) update();
  EXPECT_EQ(director->c_count, 49) << "held while the talk runs";
  State().talk.flags[0] = 1;
  update();
  EXPECT_EQ(director->c_count, 50);
  update();
  EXPECT_EQ(director->fields.revival, 28);
}

TEST_F(OpeningStageTest, TheCandlesGoInOnePassAsTheBridgeDarkens) {
  EnemyStatic* director = createEvent(kStageOpening);
  ASSERT_NE(director, nullptr);
  std::vector<std::weak_ptr<ITask>> candles;
  for (int i = 0; i < 3; ++i) {
    auto candle = std::make_shared<Testing::StandingEnemy>(Event::kCandle, 100 + 40 * i, 200);
    candle->c_layer = 14;
    world->add(candle);
    candles.push_back(candle);
  }
  bool stoodUntilTheBridge = true;
  bool onTheBridge = false;
  run(6000, [&] {
    onTheBridge = onTheBridge || director->c_status == 502;
    if (!onTheBridge)
      for (const auto& candle : candles) stoodUntilTheBridge = stoodUntilTheBridge && !Testing::Gone(candle);
  });
  EXPECT_TRUE(onTheBridge);
  EXPECT_TRUE(stoodUntilTheBridge);
  for (const auto& candle : candles) EXPECT_TRUE(Testing::Gone(candle));
  EXPECT_EQ(world->backgroundLayers().longLayer.id, 1);
  EXPECT_EQ(world->backgroundLayers().longLayer.width, 640);
}

TEST_F(OpeningStageTest, TheFiguresGoWhenTheDirectorSaysSo) {
  EnemyStatic* director = createEvent(kStageOpening);
  ASSERT_NE(director, nullptr);
  run(6000);
  EXPECT_EQ(countKind(17050), 0) << "the final boss leaves on 305";
  EXPECT_EQ(countKind(17020), 0);
  EXPECT_EQ(countKind(17010), 1) << "the puppet stays with the world";
}

TEST_F(OpeningStageTest, FiguresWithoutTheirDirectorStandStill) {
  EnemyStatic* director = createEvent(kStageOpening);
  ASSERT_NE(director, nullptr);
  director->kill(*world);
  world->container().sweep();
  const int player = static_cast<int>(State().player.record.x);
  for (int i = 0; i < 50; ++i) update();
  EXPECT_EQ(countKind(17050), 1);
  EXPECT_EQ(static_cast<int>(State().player.record.x), player);
}

// The same opening with the player task and the stage's whole world step:
// the view goes where the director sends it, left of the map's edge too.
class OpeningStageViewTest : public OpeningStageTest {
 protected:
  void SetUp() override {
    OpeningStageTest::SetUp();
    world->createPlayer(0);
    ASSERT_NE(world->player(), nullptr);
  }

  struct Frame {
    int step;
    double scrollX;
    double playerX;
    double playerY;
    double playerVx;
    GameMode mode;
  };
  // The frames until the scene request; a director that is gone (a room
  // transition clears it) shows as step -1.
  std::vector<Frame> play(EnemyStatic& director, int frames) {
    const std::weak_ptr<ITask> held = director.self();
    std::vector<Frame> seen;
    for (int frame = 0; frame < frames && !world->sceneRequest().raised; ++frame) {
      world->runWorldStep();
      const std::shared_ptr<ITask> alive = held.lock();
      const PlayerRecord& player = State().player.record;
      seen.push_back({alive ? alive->c_status : -1, State().stage.drawValues.scrollX, player.x, player.y, player.vx,
                      State().stage.gameMode});
    }
    return seen;
  }
  static bool Transition(GameMode mode) {
    const int value = static_cast<int>(mode);
    return value >= 7 && value <= 10;
  }
};

TEST_F(OpeningStageViewTest, TheViewPansToTheHallAndStopsThere) {
  EnemyStatic* director = createEvent(kStageOpening);
  ASSERT_NE(director, nullptr);
  EXPECT_EQ(State().stage.drawValues.scrollX, -349.0);
  const std::vector<Frame> frames = play(*director, 600);
  double previous = -349.0;
  for (const Frame& frame : frames) {
    if (frame.step != 1 && frame.step != 411) break;
    const double expected = std::min(previous + 1.0, -200.0);
    ASSERT_EQ(frame.scrollX, expected) << "one pixel a frame, then held";
    previous = frame.scrollX;
  }
  EXPECT_EQ(previous, -200.0);
}

TEST_F(OpeningStageViewTest, ThePlayerWalksInFromBeyondTheViewWithoutARoomTransition) {
  EnemyStatic* director = createEvent(kStageOpening);
  ASSERT_NE(director, nullptr);
  const std::vector<Frame> frames = play(*director, 1200);
  const auto walk = std::find_if(frames.begin(), frames.end(), [](const Frame& f) { return f.step == 22; });
  ASSERT_NE(walk, frames.end());
  EXPECT_LT(walk->playerX, 0.0) << "the player starts left of the map's edge";
  EXPECT_LT(walk->playerX + walk->scrollX, -150.0) << "far off the view's left side";
  double last = walk->scrollX;
  for (auto frame = walk; frame != frames.end() && frame->step == 22; ++frame) {
    EXPECT_FALSE(Transition(frame->mode));
    EXPECT_LE(frame->scrollX - last, 2.0) << "the camera steps two pixels a frame";
    last = frame->scrollX;
  }
  EXPECT_EQ(last, 0.0) << "the pan ends at the map's edge";
}

TEST_F(OpeningStageViewTest, TheBridgeIsPlayedLeftOfTheMapToTheSceneRequest) {
  EnemyStatic* director = createEvent(kStageOpening);
  ASSERT_NE(director, nullptr);
  const std::vector<Frame> frames = play(*director, 8000);
  EXPECT_TRUE(world->sceneRequest().raised);
  double widest = 0.0;
  bool transition = false;
  for (const Frame& frame : frames) {
    widest = std::max(widest, frame.scrollX);
    transition = transition || Transition(frame.mode);
  }
  EXPECT_FALSE(transition);
  // It pans until the player, who walks in from 400 pixels left of the map,
  // is past the view's middle.
  EXPECT_GT(widest, 320.0 - 48 + 400) << "the view pans on past the map's left edge";
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.back().step, 305);
}

// The puppet moves the player by its speed once a frame; the player task
// adds nothing of its own.
TEST_F(OpeningStageViewTest, ThePuppetMovesThePlayerOnceAFrame) {
  State().player.record.vy = 1.0;  // a grounded player's pull toward its floor
  EnemyStatic* director = createEvent(kStageOpening);
  ASSERT_NE(director, nullptr);
  const std::vector<Frame> frames = play(*director, 8000);
  int walked = 0;
  for (std::size_t i = 1; i < frames.size(); ++i) {
    const Frame& before = frames[i - 1];
    const Frame& now = frames[i];
    if (before.step != now.step || (now.step != 22 && now.step != 300)) continue;
    EXPECT_EQ(now.playerX - before.playerX, now.playerVx) << "frame " << i << " step " << now.step;
    EXPECT_EQ(now.playerY, before.playerY) << "a level walk: frame " << i << " step " << now.step;
    if (now.playerVx != 0.0) ++walked;
  }
  EXPECT_GT(walked, 100);
}

TEST_F(OpeningStageViewTest, OnTheBridgeThePlayerStandsOnItsFloor) {
  EnemyStatic* director = createEvent(kStageOpening);
  ASSERT_NE(director, nullptr);
  const std::vector<Frame> frames = play(*director, 8000);
  const auto bridge = std::find_if(frames.begin(), frames.end(), [](const Frame& f) { return f.step == 502; });
  ASSERT_NE(bridge, frames.end());
  EXPECT_LE(bridge->playerX, -399.0) << "it enters from beyond the map's left edge";
  int onTheBridge = 0;
  for (auto frame = bridge; frame != frames.end() && frame->step != 11 && frame->step != 305; ++frame) {
    ASSERT_EQ(frame->playerY, 321.0 - 96) << "step " << frame->step;
    ++onTheBridge;
  }
  EXPECT_GT(onTheBridge, 200);
}

// The stage's own player is the figure the puppet poses: hidden while the
// double stands in its place, then drawn in the cell the puppet gives it
// (walking in on row 1, dashing on row 3, leaving by warp on row 6), and by
// its own pose rule again once the puppet lets go (row 100): standing, row 0.
TEST_F(OpeningStageViewTest, TheStagePlayerShowsThePuppetsCells) {
  State().graphics.playerSheetBuffer = 30;
  EnemyStatic* director = createEvent(kStageOpening);
  ASSERT_NE(director, nullptr);
  const std::weak_ptr<ITask> held = director->self();
  constexpr int kNothing = -1;
  std::map<int, std::set<int>> rowsByPuppetWord;
  std::set<int> rowsBeforeThePuppet;
  bool puppetSeen = false;
  for (int frame = 0; frame < 8000 && !world->sceneRequest().raised; ++frame) {
    world->runWorldStep();
    const std::shared_ptr<ITask> alive = held.lock();
    ASSERT_NE(alive, nullptr);
    kit.clearCalls();
    auto* figure = dynamic_cast<ITaskDrawable*>(world->player());
    ASSERT_NE(figure, nullptr);
    figure->draw(*world);
    const std::vector<std::string> drawn = kit.callsStartingWith({"KitDrawImagePart"});
    int row = kNothing;
    if (!drawn.empty()) {
      int x = 0, y = 0, left = 0, top = 0;
      ASSERT_EQ(std::sscanf(drawn.front().c_str(), "KitDrawImagePart(%d, %d, %d, %d", &x, &y, &left, &top), 4);
      row = top / 96;
    }
    puppetSeen = puppetSeen || countKind(17010) > 0;
    if (!puppetSeen) rowsBeforeThePuppet.insert(row);
    else rowsByPuppetWord[static_cast<EnemyTask&>(*alive).fields.revcnt].insert(row);
  }
  EXPECT_EQ(rowsBeforeThePuppet, std::set<int>{kNothing}) << "the double stands in for the player";
  EXPECT_EQ(rowsByPuppetWord[5], std::set<int>{1}) << "walking";
  EXPECT_EQ(rowsByPuppetWord[10], std::set<int>{3}) << "dashing";
  EXPECT_EQ(rowsByPuppetWord[22], std::set<int>{0}) << "let go: standing by its own rule";
  EXPECT_EQ(rowsByPuppetWord[11], (std::set<int>{0, 6})) << "the warp's flash while standing, then its own row";
}

}  // namespace
}  // namespace YMB
