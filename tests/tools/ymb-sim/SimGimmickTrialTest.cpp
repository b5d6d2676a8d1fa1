// Trial room 94: the gimmicks and enemies no stage places, each where a
// player meets it, played from the room's buttons files; the test looks at
// the stage after every frame and checks what the player sees them do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "SimFixture.h"
#include "SimWatch.h"
#include "app/LoadFailures.h"
#include "app/input/InputButtons.h"
#include "app/state/BossPhase.h"
#include "app/state/GameState.h"
#include "enemy/EnemyStatic.h"
#include "enemy/EnemyTask.h"
#include "enemy/shot/EnemyShotTask.h"
#include "player/Numbers.h"
#include "world/Scroll.h"
#include "world/StageData.h"

namespace YMB {
namespace {

constexpr int kGimmickRoom = 94;
constexpr int kFloorY = 321;  // the player's y standing on the rooms' floor

class SimGimmickTrialTest : public Testing::SimFixture {
 protected:
  Sim::Options room(const std::string& point, int kind, const std::string& file) const {
    Sim::Options given = sampleStage(kGimmickRoom, file);
    given.startPoint = point;
    given.playerKind = kind;
    return given;
  }

  // The kinds of the world's live tasks of one class.
  template <class Task>
  static std::set<int> KindsOf(TaskSystem::Impl& world) {
    std::set<int> kinds;
    for (Task* task : Testing::LiveTasks<Task>(world)) kinds.insert(task->c_num);
    return kinds;
  }

  template <class Task>
  static std::vector<Task*> Kind(TaskSystem::Impl& world, int kind) {
    return Testing::LiveTasks<Task>(world, [kind](const Task& task) { return task.c_num == kind; });
  }

  static bool Held(int button) { return State().input.buttons[button] != Input::KEY_FREE; }

  void expectNothingMissing() const { EXPECT_EQ(System::LoadFailures(), std::vector<std::string>{}); }
};

// A frame of the walk as the test saw it.
struct Step {
  int x = 0;
  int y = 0;
  Player::MoveState move = Player::MoveState::Ground;
  bool right = false;
  bool up = false;
};

// A frame of the carrying flyer's run, the walk's last act: the flyer, the
// word of its director it flies by, the player and the view.
struct FlightFrame {
  int flyerX = 0;
  int flyerTop = 0;  // the top of its hit box, where a rider's feet are
  double flyerVx = 0.0;
  bool carrying = false;
  int directorWord = 0;
  bool madeItsFigures = false;  // 13051 and 13055, made by the flyer
  int playerX = 0;
  int playerY = 0;
  int playerFeet = 0;
  int lock = 0;
  int scroll = 0;
};

constexpr int kCarryingFlyer = 13010;
constexpr int kCarried = 31;  // the flyer's own word while it carries the player
constexpr int kRiderOffset = 112;

FlightFrame WatchFlight(TaskSystem::Impl& world, const EnemyStatic& flyer) {
  const PlayerRecord& player = State().player.record;
  const auto* director = dynamic_cast<const EnemyTask*>(ITask::getParent(flyer));
  FlightFrame frame{.flyerX = flyer.sprite.x,
                    .flyerTop = flyer.sprite.y + flyer.c_hit_u,
                    .flyerVx = flyer.c_vx,
                    .carrying = flyer.fields.revcnt == kCarried,
                    .directorWord = director == nullptr ? -1 : static_cast<int>(director->fields.revcnt),
                    .playerX = Numbers::Trunc(player.x),
                    .playerY = Numbers::Trunc(player.y),
                    .playerFeet = Numbers::Trunc(player.y) + player.height,
                    .lock = player.controlStop,
                    .scroll = Scroll::XInt()};
  std::set<int> made;
  for (const EnemyStatic* figure : Testing::LiveTasks<EnemyStatic>(world, [&](const EnemyStatic& e) {
         return ITask::getParent(e) == &flyer;
       }))
    made.insert(figure->c_num);
  frame.madeItsFigures = made.count(13051) && made.count(13055);
  return frame;
}

// The flyer picks the player up, carries it left as its director's word
// says, stops, and the player jumps off; from the jump's top the event
// lock rises every frame, and the player falls to the floor under it.
void ExpectCarriedOffAndLocked(const std::vector<FlightFrame>& flight) {
  ASSERT_GT(flight.size(), 100u) << "the director made the carrying flyer";
  std::size_t stop = 0;
  while (stop < flight.size() && flight[stop].directorWord != 22) ++stop;
  ASSERT_LT(stop, flight.size()) << "the director's word never stopped the flyer";

  // Carried: on the flyer's top, at its x + 112, moving left with it and the
  // view with them. Once the ledge over the walk, which the flight crosses,
  // pushes the player out of its cells a frame before the flyer takes it
  // clear.
  int offTheFlyer = 0;
  for (std::size_t i = 0; i < stop; ++i) {
    const FlightFrame& f = flight[i];
    EXPECT_TRUE(f.carrying);
    EXPECT_EQ(f.lock, 0);
    EXPECT_LE(std::abs(f.playerFeet - f.flyerTop), 2) << "frame " << i << " of the flight";
    if (f.playerX != f.flyerX + kRiderOffset) ++offTheFlyer;
    if (i > 0) {
      EXPECT_LE(f.playerX, flight[i - 1].playerX);
      EXPECT_GT(f.scroll, flight[i - 1].scroll) << "the view goes left with the flyer";
    }
  }
  EXPECT_LE(offTheFlyer, 1);
  EXPECT_GT(flight.front().playerX - flight[stop].playerX, 500);
  // The director's word 2 slows the flyer from 20 pixels a frame, 5 speeds
  // it up past 20.
  double slowest = -100.0;
  double fastest = 0.0;
  for (std::size_t i = 0; i < stop; ++i) {
    if (flight[i].directorWord == 2) slowest = std::max(slowest, flight[i].flyerVx);
    if (flight[i].directorWord == 5) fastest = std::min(fastest, flight[i].flyerVx);
  }
  EXPECT_EQ(flight.front().flyerVx, -20.0);
  EXPECT_GT(slowest, -20.0);
  EXPECT_LT(slowest, -19.8);
  EXPECT_LT(fastest, -20.5);

  // Stopped: it stays where it is and makes the flight's figures.
  const FlightFrame& stopped = flight[stop];
  EXPECT_TRUE(stopped.madeItsFigures);
  for (std::size_t i = stop; i < flight.size(); ++i) {
    EXPECT_EQ(flight[i].flyerX, stopped.flyerX);
    EXPECT_EQ(flight[i].flyerVx, 0.0);
    EXPECT_EQ(flight[i].playerX, stopped.playerX) << "the player jumps straight up and lands where it was";
  }

  // The jump off, the lock from its top, the landing.
  std::size_t locked = stop;
  while (locked < flight.size() && flight[locked].lock == 0) ++locked;
  ASSERT_LT(locked, flight.size()) << "the lock never rose";
  EXPECT_FALSE(flight[locked].carrying);
  EXPECT_LT(flight[locked].playerFeet, stopped.playerFeet - 100) << "the lock rises at the jump's top";
  for (std::size_t i = locked + 1; i < flight.size(); ++i) EXPECT_EQ(flight[i].lock, flight[i - 1].lock + 1);
  EXPECT_GE(flight.size() - locked, 60u);
  EXPECT_EQ(flight.back().playerY, kFloorY) << "the player lands on the floor";
}

TEST_F(SimGimmickTrialTest, TheSwordsmansWalkMeetsEveryGimmickOnTheWay) {
  std::vector<Step> steps;
  std::vector<FlightFrame> flight;
  std::set<int> enemies;
  std::set<int> shots;
  bool climberClimbs = false;
  bool splashed = false;
  bool platformWrapped = false;
  int lastPlatformX = 0;
  std::set<int> figures;
  bool namePicturesGoWithTheDirectorsStep = true;
  bool flyerCrossesTheTop = false;
  bool wingedFigureLeavesAfterTheWord = false;
  float brightestBand = 0.0f;
  const ITask* lastStar = nullptr;
  int lastStarScreenX = 0;
  int lastScroll = 0;
  int starHeldWhileScrolling = 0;
  int starMovedWhileScrolling = 0;
  Testing::PlayWatching(room("p1", 1, "room94-gimmicks-kind1.txt"), err, [&](TaskSystem::Impl& world) {
    const PlayerRecord& player = State().player.record;
    const auto flyers = Kind<EnemyStatic>(world, kCarryingFlyer);
    if (!flyers.empty()) flight.push_back(WatchFlight(world, *flyers.front()));
    else if (flight.empty())
      steps.push_back({Numbers::Trunc(player.x), Numbers::Trunc(player.y), player.moveState, Held(Input::kRight),
                       Held(Input::kUp)});
    for (int kind : KindsOf<EnemyTask>(world)) enemies.insert(kind);
    for (int kind : KindsOf<EnemyShotTask>(world)) shots.insert(kind);
    for (EnemyStatic* climber : Kind<EnemyStatic>(world, 490)) climberClimbs = climberClimbs || climber->c_vy != 0.0;
    // The drop's splash in the pool: eight droplets at once.
    splashed = splashed || Testing::LiveTasks<ITask>(world, [](const ITask& t) {
                             return t.isParticle() && t.c_num == 501;
                           }).size() >= 8;
    for (EnemyStatic* platform : Kind<EnemyStatic>(world, 30300100)) {
      if (std::abs(platform->sprite.x - lastPlatformX) > 320 && lastPlatformX != 0) platformWrapped = true;
      lastPlatformX = platform->sprite.x;
    }
    // The scene figures the director makes, and how they follow it.
    for (EnemyStatic* figure : Testing::LiveTasks<EnemyStatic>(world, [](const EnemyStatic& e) {
           return e.c_num >= 13000 && e.c_num <= 16999;
         })) {
      figures.insert(figure->c_num);
      const ITask* director = ITask::getParent(*figure);
      if ((figure->c_num == 16020 || figure->c_num == 16021) && figure->c_status != 0 && director != nullptr &&
          director->c_status == 22)
        namePicturesGoWithTheDirectorsStep = false;
      if (figure->c_num == 16030 && figure->sprite.x + Scroll::XInt() > 320) flyerCrossesTheTop = true;
      if (figure->c_num == 16040 && figure->c_status == 9 && !Kind<EnemyStatic>(world, 16051).empty())
        wingedFigureLeavesAfterTheWord = true;
      if (figure->c_num == 14610) brightestBand = std::max(brightestBand, figure->sprite.alpha);
    }
    // Under the still sky a star keeps its place on the screen while the
    // view scrolls (until it is gone with its cell and placed anew).
    const auto stars = Kind<EnemyStatic>(world, 6300);
    const ITask* star = stars.empty() ? nullptr : stars.front();
    const int starScreenX = star == nullptr ? 0 : stars.front()->sprite.x + Scroll::XInt();
    if (star != nullptr && star == lastStar && Scroll::XInt() != lastScroll) {
      if (starScreenX == lastStarScreenX) ++starHeldWhileScrolling;
      else ++starMovedWhileScrolling;
    }
    lastStar = star;
    lastStarScreenX = starScreenX;
    lastScroll = Scroll::XInt();
  });
  expectNothingMissing();
  ASSERT_GT(steps.size(), 900u);
  EXPECT_EQ(State().player.record.life, 28) << "nothing on the walk hurts the swordsman";

  // The collapsing ladder: climbed to its top, it gives way under the
  // climber, who falls back to the floor without letting go of the button.
  std::size_t k = 0;
  while (k < steps.size() && steps[k].move != Player::MoveState::Ladder) ++k;
  ASSERT_LT(k, steps.size()) << "the player never climbed";
  std::size_t top = k;
  while (k < steps.size() && (steps[k].move == Player::MoveState::Ladder || steps[k].y < kFloorY)) {
    if (steps[k].y < steps[top].y) top = k;
    ++k;
  }
  ASSERT_LT(k, steps.size());
  EXPECT_LT(steps[top].y, 100) << "climbed the whole ladder";
  EXPECT_EQ(steps[k].y, kFloorY);
  EXPECT_LT(k - top, 120u) << "and fell back down as it collapsed";

  // The snow in the floor slows the walk from 3 pixels a frame to 2.
  std::set<int> snowPaces;
  std::set<int> plainPaces;
  for (std::size_t i = 1; i < steps.size(); ++i) {
    if (!steps[i].right || steps[i].y != kFloorY || steps[i - 1].y != kFloorY) continue;
    const int feet = steps[i].x + 48;
    const int pace = steps[i].x - steps[i - 1].x;
    if (feet >= 11 * 32 + 16 && feet < 14 * 32 - 16) snowPaces.insert(pace);
    if (feet >= 9 * 32 && feet < 10 * 32) plainPaces.insert(pace);
  }
  EXPECT_EQ(snowPaces, std::set<int>{2});
  EXPECT_EQ(plainPaces, std::set<int>{3});

  // A jump in the down-draught rises less than a jump from the floor outside it.
  std::vector<int> rises;
  for (std::size_t i = 1; i < steps.size(); ++i) {
    if (steps[i - 1].y != kFloorY || steps[i].y >= kFloorY || steps[i].move == Player::MoveState::Ladder) continue;
    int top = steps[i].y;
    for (std::size_t j = i; j < steps.size() && steps[j].y < kFloorY; ++j) top = std::min(top, steps[j].y);
    rises.push_back(kFloorY - top);
  }
  ASSERT_GE(rises.size(), 2u);
  EXPECT_LT(rises[0] + 20, rises[1]) << "the draught pulls the jump down";

  // The swordsman crosses the dip on its block, at the floor's height.
  for (const Step& step : steps)
    if (step.x + 48 >= 19 * 32 && step.x + 48 < 21 * 32 && step.move == Player::MoveState::Ground) {
      EXPECT_EQ(step.y, kFloorY);
    }

  // Standing still, the player rides the platforms: carried right two pixels
  // a frame, then down with the second as it drops away, and down with the
  // falling block.
  int carried = 0;
  int sunk = 0;
  for (std::size_t i = 1; i < steps.size(); ++i) {
    if (steps[i].right || steps[i].up) continue;
    if (steps[i].x - steps[i - 1].x == 2 && steps[i].y == kFloorY) ++carried;
    if (steps[i].x == steps[i - 1].x && steps[i].y > kFloorY && steps[i - 1].y == kFloorY) ++sunk;
  }
  EXPECT_GE(carried, 80);
  EXPECT_GE(sunk, 2);
  EXPECT_TRUE(shots.count(33)) << "the springing platform fires sideways";
  EXPECT_TRUE(std::any_of(steps.begin(), steps.end(), [](const Step& s) { return s.y == kFloorY + 64; }))
      << "the falling block takes the player down two cells";

  // The invisible wall of the outside ends the walk: held right, the player
  // stays where its hit box meets the wall's cell, and never gets past it
  // (the flyer comes on the director's clock, however long it stood there).
  const Step& last = steps.back();
  int heldAtTheWall = 0;
  for (const Step& step : steps) {
    if (step.right && step.x == last.x && step.y == kFloorY) ++heldAtTheWall;
    EXPECT_LE(step.x, last.x);
  }
  EXPECT_GE(heldAtTheWall, 10);
  EXPECT_EQ(last.x + State().player.record.hitRight, 38 * 32);

  // The field enemies no stage places, the gunner firing.
  for (int kind : {330, 390, 400, 490, 710, 810, 850, 890, 1100, 9000, 9050, 60020, 70020, 30300100})
    EXPECT_TRUE(enemies.count(kind)) << kind;
  EXPECT_TRUE(shots.count(11)) << "the gunner fires";
  EXPECT_TRUE(climberClimbs);
  EXPECT_TRUE(splashed) << "the drop splashes into the pool";
  EXPECT_TRUE(platformWrapped) << "the platform leaves the screen on one side and comes back on the other";
  // The scene figures, made by the walk's director and following it.
  for (int kind : {16020, 16021, 16030, 16040, 16051, 15010, 15050, 15060, 14610, 14620, 14661, 14662, 14700,
                   13050, 13051, 13055, kCarryingFlyer})
    EXPECT_TRUE(figures.count(kind)) << kind;
  EXPECT_TRUE(namePicturesGoWithTheDirectorsStep);
  EXPECT_TRUE(flyerCrossesTheTop);
  EXPECT_TRUE(wingedFigureLeavesAfterTheWord) << "the winged figure flies off and drops its bouncing shot";
  EXPECT_EQ(brightestBand, 1.0f) << "a band fades in";
  EXPECT_GE(starHeldWhileScrolling, 30) << "the star keeps its place on the screen as the view scrolls";
  EXPECT_EQ(starMovedWhileScrolling, 0);
  ExpectCarriedOffAndLocked(flight);
}

TEST_F(SimGimmickTrialTest, TheTimeLimitWallsTheClockRoomIn) {
  std::vector<int> blocks;
  int firstSeconds = -1;
  int lastSeconds = -1;
  bool laserBeamed = false;
  Testing::PlayWatching(room("p2", 0, "room94-clock-kind0.txt"), err, [&](TaskSystem::Impl& world) {
    blocks.push_back(static_cast<int>(Kind<EnemyStatic>(world, 6110).size()));
    const StageDrawFields& draw = world.stageData().drawFields;
    if (draw.timer != 0) {
      if (firstSeconds < 0) firstSeconds = draw.timerValue;
      lastSeconds = draw.timerValue;
    }
    laserBeamed = laserBeamed || !Kind<EnemyShotTask>(world, 80000).empty();
  });
  expectNothingMissing();
  EXPECT_EQ(firstSeconds, 60);
  EXPECT_LT(lastSeconds, 27) << "the clock ran past its warning";
  // Once walling starts a block comes every 15 frames.
  const auto first = std::find_if(blocks.begin(), blocks.end(), [](int n) { return n > 0; });
  ASSERT_NE(first, blocks.end());
  EXPECT_GE(blocks.back(), 7);
  EXPECT_LE(blocks.back(), static_cast<int>(blocks.end() - first) / 15 + 1);
  EXPECT_EQ(State().player.record.life, 28) << "the spiral walls in the room's upper half, above the player";
  EXPECT_TRUE(laserBeamed);
}

// The fight in the boss-rush room, and where the player stands after the
// capsule taken last.
struct RushRun {
  int arrivalX = -1;
  bool shutDuringTheFight = false;
  bool openAfterIt = false;
  bool bossBeaten = false;
  int lastX = 0;
};

RushRun WatchRush(TaskSystem::Impl& world, RushRun run) {
  const int x = Numbers::Trunc(State().player.record.x);
  if (run.arrivalX < 0 && x > 5000 && State().stage.gameMode == GameMode::Play) run.arrivalX = x;
  for (EnemyStatic* capsule : Testing::LiveTasks<EnemyStatic>(world, [](const EnemyStatic& e) {
         return e.c_num == 1901 || e.c_num == 1902;
       })) {
    if (CurrentBossPhase() >= BossPhase::Battle && CurrentBossPhase() < BossPhase::Defeated)
      run.shutDuringTheFight = run.shutDuringTheFight || capsule->c_status == 17;
    run.openAfterIt = run.openAfterIt || (run.bossBeaten && capsule->c_status == 4);
  }
  run.bossBeaten = run.bossBeaten || CurrentBossPhase() >= BossPhase::Defeated;
  run.lastX = x;
  return run;
}

TEST_F(SimGimmickTrialTest, TheOneWayCapsuleAndTheBossRushRoomsCapsules) {
  for (const char* file : {"room94-rush-kind0.txt", "room94-rush-on-kind0.txt"}) {
    SCOPED_TRACE(file);
    RushRun run;
    const int start = 2288;
    Testing::PlayWatching(room("p3", 0, file), err, [&](TaskSystem::Impl& world) { run = WatchRush(world, run); });
    // The one-way capsule carries the player 3088 pixels on (and puts it
    // down where it stands in the room five screens right).
    EXPECT_GE(run.arrivalX, start + 3088);
    EXPECT_LT(run.arrivalX, (163 + 20) * 32);
    EXPECT_TRUE(run.shutDuringTheFight);
    // Its defences let the default weapon through, and nothing else.
    EXPECT_TRUE(run.bossBeaten);
    EXPECT_TRUE(run.openAfterIt);
    if (std::string(file) == "room94-rush-kind0.txt") {
      // Back into the rush room, eight cells right of where it went in.
      EXPECT_GE(run.lastX, 163 * 32);
      EXPECT_LT(run.lastX, (163 + 20) * 32);
    } else {
      EXPECT_GE(run.lastX, 184 * 32) << "on into the room beyond";
    }
  }
  expectNothingMissing();
}

TEST_F(SimGimmickTrialTest, BossTenThreeHundredDropsInOnItsMarkerAndWins) {
  bool markerWhileFalling = false;
  bool landed = false;
  int landedAtY = -1;
  bool wonOverTheFallenPlayer = false;
  Testing::PlayWatching(room("pb", 0, "room94-rematch-kind0.txt"), err, [&](TaskSystem::Impl& world) {
    for (EnemyStatic* boss : Kind<EnemyStatic>(world, 10300)) {
      if (boss->c_status == 801) markerWhileFalling = markerWhileFalling || !Kind<EnemyStatic>(world, 6200).empty();
      if (boss->c_status == 802 && !landed) landedAtY = boss->sprite.y + Scroll::Y();
      landed = landed || boss->c_status == 802;
      if (boss->c_status == 8 && State().player.record.life <= 0 && boss->c_life > 0) wonOverTheFallenPlayer = true;
    }
  });
  expectNothingMissing();
  EXPECT_TRUE(markerWhileFalling);
  EXPECT_TRUE(landed);
  // It comes to rest where the room placed it, low on the screen, not above
  // the screen's top.
  EXPECT_GT(landedAtY, 200);
  EXPECT_TRUE(wonOverTheFallenPlayer);
}

TEST_F(SimGimmickTrialTest, BossTenSixHundredWinsOverAPlayerWhoStandsStill) {
  bool won = false;
  Sim::Options given = sampleStage(6, "stage6-boss-wins-kind0.txt");
  given.startPoint = "pb";
  Testing::PlayWatching(given, err, [&](TaskSystem::Impl& world) {
    for (EnemyStatic* boss : Kind<EnemyStatic>(world, 10600))
      won = won || (boss->c_status == 8 && State().player.record.life <= 0 && boss->c_life > 0);
  });
  EXPECT_TRUE(won);
}

// Stage 5 keeps its trigger platforms on the screen: one that carries its
// rider left stops 64 pixels inside it, and then drops away.
TEST_F(SimGimmickTrialTest, StageFivesTriggerPlatformStopsInsideTheScreen) {
  int levelStoppedAt = -1;
  bool carriedLeft = false;
  bool droppedAway = false;
  double lastPlayerX = 0.0;
  Testing::PlayWatching(sampleStage(5, "stage5-platforms-kind0.txt"), err, [&](TaskSystem::Impl& world) {
    for (EnemyStatic* level : Kind<EnemyStatic>(world, 71010)) {
      if (level->c_status == 2 && levelStoppedAt < 0) levelStoppedAt = level->sprite.x + Scroll::XInt();
      if (level->c_status == 5 && State().player.record.x - lastPlayerX == -1.0) carriedLeft = true;
      if (level->c_status == 2 && level->sprite.y > 13 * 32 + 64) droppedAway = true;
    }
    lastPlayerX = State().player.record.x;
  });
  EXPECT_TRUE(carriedLeft);
  EXPECT_EQ(levelStoppedAt, 64);
  EXPECT_TRUE(droppedAway);
}

// A trigger platform that moved up or down in stage 5 goes back to its row:
// the sinking one carries its rider down onto the pit's floor and back up.
TEST_F(SimGimmickTrialTest, StageFivesSinkingPlatformRisesBackToItsRow) {
  constexpr int kRow = 13 * 32;
  int deepest = kRow;
  bool riderCarriedDown = false;
  bool backAtItsRowAfterSinking = false;
  double lastPlayerY = 0.0;
  const Sim::Outcome outcome =
      Testing::PlayWatching(sampleStage(5, "stage5-sinking-kind0.txt"), err, [&](TaskSystem::Impl& world) {
        const double playerY = State().player.record.y;
        for (EnemyStatic* platform : Kind<EnemyStatic>(world, 70100)) {
          const int y = platform->sprite.y;
          if (platform->c_status == 5 && playerY > lastPlayerY) riderCarriedDown = true;
          deepest = std::max(deepest, y);
          if (deepest > kRow && platform->c_status == 1 && y == kRow) backAtItsRowAfterSinking = true;
        }
        lastPlayerY = playerY;
      });
  expectNothingMissing();
  EXPECT_TRUE(riderCarriedDown);
  // It sank until the pit's floor, a cell down, stopped it, inside the screen.
  EXPECT_EQ(deepest, kRow + 32);
  EXPECT_TRUE(backAtItsRowAfterSinking);
  EXPECT_EQ(outcome.life, 28);
  const Sim::Outcome repeated = runRepeated(sampleStage(5, "stage5-sinking-kind0.txt"));
  EXPECT_EQ(repeated.endReason, "input") << err.str();
}

TEST_F(SimGimmickTrialTest, TheWalkRepeatsFrameByFrameAtEveryDrawInterval) {
  const Sim::Outcome first = runRepeated(room("p1", 1, "room94-gimmicks-kind1.txt"));
  ASSERT_EQ(first.exitCode, 0) << err.str();
  EXPECT_EQ(first.endReason, "input");
}

}  // namespace
}  // namespace YMB
