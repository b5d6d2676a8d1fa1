// The intro scroll, READY's landing row and picture, the buttons the boss
// phases press for the player, and the scroll requests of the map events.
#include <string>

#include "PlayerFixture.h"
#include "player/PlayerSequences.h"

namespace YMB {
namespace {

using Testing::PlayerFixture;
using Player::MoveState;

// Drives the player's scripted sequences frame by frame and checks the state they leave in the
// shared State() and the player record. Most tests place a player, set a game mode, boss phase or
// map event flag, then run frame() until the sequence clears that mode or flag itself. The loops
// are capped, so a sequence that never ends fails an expectation instead of hanging. SetUp lays
// one wall row as the floor; tests that reallocate the map lose it and must lay their own if they
// need one.
class PlayerSequencesTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    fillRow(kFloorRow, 0, kWidth - 1, Const::WALL);
  }
  // Returned by reference, so a test sets the phase and later reads back what the sequence made of
  // it.
  int& phase() { return State().enemy.bossBattleStep; }
  int button(int which) { return State().input.buttons[static_cast<std::size_t>(which)]; }
};

TEST_F(PlayerSequencesTest, TheIntroScrollRunsTheScreenLeftThenHandsOverWithControlHeld) {
  // A map wide enough for the scroll's 1920 pixels.
  world.stageData().header.width = 120;
  world.stageMap().memory().allocateMapMemory(kHeight, 120);
  // Clearing also removes the floor from SetUp, and none is laid again here.
  world.stageMap().memory().clear();
  world.stageData().header.startX = -100;
  world.stageData().header.startY = 0;
  makePlayer(0, 0, 0);
  State().stage.drawValues.scrollX = -100;
  State().stage.gameMode = GameMode::IntroScroll;
  State().talk.windowState = Talk::WindowState::Opening;
  frame();
  // Screen x is map x plus scrollX, so 2404 comes to screen 384 when the scroll stops at -2020.
  EXPECT_EQ(record().x, 2404);
  EXPECT_EQ(record().y, 193);
  EXPECT_EQ(record().way, 0);
  EXPECT_FLOAT_EQ(record().introFade, 0.99f);
  // Starts at 1 because the frame that the checks above look at has already scrolled.
  int frames = 1;
  while (State().stage.gameMode == GameMode::IntroScroll && frames < 1000) {
    frame();
    ++frames;
  }
  EXPECT_EQ(frames, 320);  // 1920 pixels at 6 per frame
  EXPECT_EQ(State().stage.drawValues.scrollX, -2020);
  EXPECT_EQ(State().stage.gameMode, GameMode::Play);
  EXPECT_EQ(State().talk.windowState, Talk::WindowState::Idle);
  EXPECT_EQ(record().controlStop, 1);
  EXPECT_EQ(record().modeCount, 0);
  EXPECT_EQ(record().introFade, 0.0f);
}

TEST_F(PlayerSequencesTest, ReadyCountsItsPictureAndLandsOnTheRestartRow) {
  makePlayer(0, 200, 0);
  world.stageData().entryLandingRow = 5;
  const int counter = world.stageData().gimmicks.subtitle.counter;
  State().stage.gameMode = GameMode::Ready;
  frame();
  // Started by the ready mode, then counted on by the frame's subtitle step.
  EXPECT_EQ(world.stageData().gimmicks.subtitle.counter, counter + 2);
  // modeCount2 stays 0 until the landing, so this loop stops on the landing frame with the mode
  // still Ready.
  for (int i = 0; i < 200 && record().modeCount2 == 0; ++i) frame();
  EXPECT_EQ(State().stage.gameMode, GameMode::Ready);
  // That is y 113, higher up than the 200 the player was made at, so the ready mode places him
  // itself instead of dropping him from there.
  EXPECT_EQ(record().y, 5 * 32 - 47);
  for (int i = 0; i < 20 && State().stage.gameMode == GameMode::Ready; ++i) frame();
  EXPECT_EQ(State().stage.gameMode, GameMode::Play);
}

TEST_F(PlayerSequencesTest, ALandingTakesTheEffectFrameAndCountsToTwelve) {
  makePlayer(0, 200, kStandY - 16);
  State().stage.gameMode = GameMode::Ready;
  // Starts the count late, so that the frames counted below hold only the fall and the landing.
  record().modeCount = 80;
  int frames = 0;
  while (State().stage.gameMode == GameMode::Ready && frames < 50) {
    frame();
    ++frames;
  }
  // The fall of 16, the landing's effect frame, then 5 up to 12.
  EXPECT_EQ(frames, 1 + 1 + 8);
}

TEST_F(PlayerSequencesTest, BossPhasesPressButtonsForThePlayer) {
  // Buttons in pushed must read KEY_PUSH and those in held KEY_HOLD; buttons in neither list are
  // not checked. next is the phase after one call, equal to phase where the routine stays in it.
  struct Case {
    int character;
    int phase;
    std::vector<int> pushed;
    std::vector<int> held;
    int next;
  };
  const Case cases[] = {
      {0, 2000, {Input::kLeft, Input::kJump, Input::kDown}, {}, 2001},
      {1, 2000, {Input::kLeft, Input::kJump, Input::kWeaponChangeL}, {}, 2001},
      {1, 2010, {Input::kRight, Input::kWeaponChangeL}, {}, 2011},
      {2, 2011, {}, {Input::kWeaponChangeL}, 2011},
      {1, 2001, {}, {Input::kWeaponChangeL, Input::kLeft, Input::kJump}, 2001},
      {0, 2003, {}, {Input::kRight}, 2003},
      {0, 2009, {Input::kShot}, {}, 2012},
      {0, 25, {}, {Input::kRight}, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.character) + " " + std::to_string(c.phase));
    makePlayer(c.character, 200, kStandY);
    State().stage.gameMode = GameMode::Play;
    // Set beforehand so that the 0 expected below shows the routine itself giving control back.
    record().controlStop = 1;
    // The buttons as the routine leaves them, seen from inside the play frame.
    phase() = c.phase;
    Player::PressBossPhaseButtons(*dynamic_cast<PlayerTask*>(world.player()));
    EXPECT_EQ(phase(), c.next);
    EXPECT_EQ(record().controlStop, 0);
    for (int b : c.pushed) EXPECT_EQ(button(b), Input::KEY_PUSH) << b;
    for (int b : c.held) EXPECT_EQ(button(b), Input::KEY_HOLD) << b;
    // The player must be gone before the next case makes its own, since world.player() is looked
    // up anew each time.
    world.killAllTasks();
    world.container().sweep();
  }
}

TEST_F(PlayerSequencesTest, Phase2020WalksThePlayerTowardScreenX162) {
  makePlayer(0, 300, kStandY);
  phase() = 2020;
  for (int i = 0; i < 200; ++i) frame();
  // 48 is half the width of the player's frame, and scrollX is negative once the map has moved
  // left.
  const int centre = static_cast<int>(record().x) + 48 + static_cast<int>(State().stage.drawValues.scrollX);
  EXPECT_NEAR(centre, 162, 4);
  EXPECT_EQ(phase(), 2020);
}

TEST_F(PlayerSequencesTest, TheRecentringEventBringsTheFrameCentreToTheScreenMiddle) {
  makePlayer(0, 600, kStandY);
  State().stage.drawValues.scrollX = -200;  // frame centre at screen 448
  world.stageData().events.flag401 = true;
  std::vector<double> speeds;
  for (int i = 0; i < 60 && world.stageData().events.flag401; ++i) {
    frame();
    speeds.push_back(record().recentreSpeed);
  }
  EXPECT_FALSE(world.stageData().events.flag401);
  // The centre starts 128 pixels right of 320 and must arrive exactly, without the tolerance phase
  // 2020 is given.
  EXPECT_EQ(record().x + 48 + State().stage.drawValues.scrollX, 320.0);
  // Stops the test here if the event ended too early, before speeds[1] is read.
  ASSERT_GE(speeds.size(), 3u);
  // The speed grows by 0.5 a frame towards the left, and reads 0 on the frame that clears the
  // flag.
  EXPECT_EQ(speeds[0], -0.5);
  EXPECT_EQ(speeds[1], -1.0);
  EXPECT_EQ(speeds.back(), 0.0);
}

TEST_F(PlayerSequencesTest, TheSectionAlignEventScrollsUpToTheRoomAbove) {
  makePlayer(0, 300, 600);
  world.stageData().header.height = 30;
  world.stageMap().memory().allocateMapMemory(30, kWidth);
  world.stageMap().memory().clear();
  fillRow(25, 0, kWidth - 1, Const::WALL);
  // The room boundary: a fall chip row above the section.
  fillRow(9, 0, kWidth - 1, Const::FALL_P);
  // Stands him on the floor of row 25: y 705, which is screen y 225 with scrollY at -480.
  record().y = 25 * 32 - 95;
  State().stage.drawValues.scrollY = -480;
  world.stageData().events.flag400 = true;
  for (int i = 0; i < 60 && world.stageData().events.flag400; ++i) frame();
  EXPECT_FALSE(world.stageData().events.flag400);
  // The start value does not pass this: -480 + 16 = -464 leaves a remainder of -16. A stop such as
  // -272 does, as -256 is eight whole rows.
  EXPECT_EQ((State().stage.drawValues.scrollY + 16) % 32, 0);
  // scrollY rises towards 0 as the view moves up the map.
  EXPECT_GT(State().stage.drawValues.scrollY, -480);
}

}  // namespace
}  // namespace YMB
