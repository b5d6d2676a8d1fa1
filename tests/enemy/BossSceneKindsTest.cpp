// The pieces around the bosses: the white flash 10310 that waits for the
// player to come down into its room, and the wind zone 100100.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "BossFightFixture.h"
#include "app/resources/CommonResources.h"
#include "app/sound/SoundEffect.h"
#include "app/state/GameState.h"
#include "world/Scroll.h"
#include "world/StageData.h"

namespace YMB {
namespace {

class BossSceneKindsTest : public Testing::BossFightFixture {
 protected:
  // The wind's tests reach the screen's edges: no side walls there.
  void openSides() {
    for (int row = 0; row < kFloorRow; ++row) {
      world->stageMap().setAttribute(world->stageData().header, 0, row, 0);
      world->stageMap().setAttribute(world->stageData().header, kMapWidth - 1, row, 0);
    }
  }
};

TEST_F(BossSceneKindsTest, TheFlashStartsWithThePlayersFeetOnLine399AndWhitensTheScreenForAWhile) {
  EnemyStatic& flash = addBoss(10310, 300, 100);
  EXPECT_EQ(flash.c_layer, 27);
  player().y = 399 - player().hitBottom - 1;
  frames(3);
  EXPECT_EQ(flash.c_status, 3) << "the feet are still above the line";
  player().y = 399 - player().hitBottom;
  frame();
  EXPECT_EQ(flash.c_status, 1);

  int* spark = Start::CommonSoundVariable(Start::CommonSound::S003);
  Sound::LoadEffect("data/common/sound/s003.wav", spark);
  const auto sparkPlays = [&] { return playsOf(*spark); };
  float& white = world->stageData().drawFields.whiteAlpha;
  int sparkFrames = 0;
  int lastSparkCount = -1;
  for (int i = 0; i < 120; ++i) {
    const int count = flash.c_count;
    const int before = sparkPlays();
    frame();
    if (sparkPlays() != before) {
      ++sparkFrames;
      lastSparkCount = count;
      EXPECT_EQ(count % 8, 0);
      EXPECT_GE(particles(1), 50);
    }
    if (count == 99) {
      EXPECT_NEAR(white, 1.0f, 1e-4f);
    }
  }
  EXPECT_EQ(sparkFrames, 15);
  EXPECT_EQ(lastSparkCount, 112);
  EXPECT_EQ(flash.sprite.graphic, 3);
  frames(110);
  EXPECT_EQ(white, 0.0f);
  EXPECT_EQ(flash.c_status, 1) << "it stays";
}

TEST_F(BossSceneKindsTest, TheFlashWaitsWhileThePlayerIsInTheAir) {
  EnemyStatic& flash = addBoss(10310, 300, 100);
  player().y = 399 - player().hitBottom;
  frame();
  ASSERT_EQ(flash.c_status, 1);
  player().moveState = Player::MoveState::Airborne;
  frames(5);
  EXPECT_EQ(flash.c_count, 0);
  EXPECT_EQ(world->stageData().drawFields.whiteAlpha, 0.0f);
}

// A player who walks on out of the flash's room while the screen is white:
// the flash, gone with its cell or lifeless beyond a scroll stop, no longer
// fades it, so the white goes with it, once (a later white is not its own).
struct FlashLeftCase {
  const char* name;
  int scrollX;  // where the view has gone once the flash is up
  int scrollY;
  bool stopBeyond;  // a scroll stop in the cell the room check probes, beyond the left edge
  bool gone;
};

void PrintTo(const FlashLeftCase& given, std::ostream* out) { *out << given.name; }

class FlashLeftBehindTest : public BossSceneKindsTest, public ::testing::WithParamInterface<FlashLeftCase> {};

TEST_P(FlashLeftBehindTest, TakesItsWhiteWithIt) {
  constexpr int kColumn = 3;
  constexpr int kRow = 3;
  constexpr int kOWall = 101;
  const FlashLeftCase& given = GetParam();
  float& white = world->stageData().drawFields.whiteAlpha;
  ITask* task = world->createEnemy({.kind = 10310,
                                    .at = {kColumn * 32, kRow * 32},
                                    .facing = Facing::Left,
                                    .cellId = kColumn + kRow * 10000},
                                   Const::PRIORITY_BOSS);
  ASSERT_NE(task, nullptr);
  const std::weak_ptr<ITask> flash = task->self();
  player().y = 399 - player().hitBottom;
  frames(60);
  ASSERT_GT(white, 0.5f) << "the flash is up, on the screen";

  State().stage.drawValues.scrollX = given.scrollX;
  State().stage.drawValues.scrollY = given.scrollY;
  player().x -= given.scrollX;
  player().y -= given.scrollY;
  // The left probe: the cell above the screen just beyond its left edge.
  const int stopColumn = (-1 - given.scrollX) / 32;
  const int stopRow = (-48 - given.scrollY) / 32;
  if (given.stopBeyond)
    world->stageMap().memory().cell(static_cast<int>(MapLayer::Attribute), stopColumn, stopRow) = kOWall;
  world->setMapScrolled(true);
  frame();
  world->setMapScrolled(false);
  EXPECT_EQ(Testing::Gone(flash), given.gone);
  EXPECT_EQ(white, 0.0f);
  white = 0.75f;
  frames(3);
  EXPECT_EQ(white, 0.75f) << "a white raised by something else stays";
  if (!Testing::Gone(flash)) static_cast<EnemyStatic&>(*flash.lock()).kill(*world);
  frame();
}

INSTANTIATE_TEST_SUITE_P(
    BossSceneKinds, FlashLeftBehindTest,
    ::testing::Values(FlashLeftCase{"TheViewMovesOnPastItsCell", -320, 0, false, true},
                      FlashLeftCase{"TheViewDropsBelowItsCell", 0, -480, false, true},
                      FlashLeftCase{"ItsRoomIsLeftBeyondAScrollStop", -320, -96, true, false}),
    [](const ::testing::TestParamInfo<FlashLeftCase>& info) { return std::string(info.param.name); });

struct WindCase {
  const char* name;
  int way;
  double x;
  Player::MoveState move;
  GameMode mode;
  double wantDx;
};

TEST_F(BossSceneKindsTest, TheWindPushesOnePixelTowardItsFacingUnlessThePlayerCannotGo) {
  // The player's hit box spans x + 34 .. x + 62.
  const WindCase cases[] = {
      {"rightward", 1, 320.0, Player::MoveState::Ground, GameMode::Play, 1.0},
      {"leftward", 0, 320.0, Player::MoveState::Ground, GameMode::Play, -1.0},
      {"on a ladder", 1, 320.0, Player::MoveState::Ladder, GameMode::Play, 0.0},
      {"outside play", 1, 320.0, Player::MoveState::Ground, GameMode::StageClear, 0.0},
      {"at the right edge", 1, 576.0, Player::MoveState::Ground, GameMode::Play, 0.0},
      {"at the left edge", 0, -32.0, Player::MoveState::Ground, GameMode::Play, 0.0},
      {"one short of the right edge", 1, 575.0, Player::MoveState::Ground, GameMode::Play, 1.0},
  };
  openSides();
  for (const WindCase& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyStatic& zone = addBoss(100100, 200, 300, c.way);
    EXPECT_EQ(zone.sprite.notDraw, 1);
    EXPECT_TRUE(zone.c_NotDeleteF);
    standPlayer(c.x);
    State().stage.drawValues.scrollX = 0.0;  // the pushes scroll the view
    player().moveState = c.move;
    State().stage.gameMode = c.mode;
    frame();
    frame();
    EXPECT_EQ(player().x, c.x + 2 * c.wantDx) << "two frames, one pixel each; scroll " << Scroll::X();
    State().stage.gameMode = GameMode::Play;
    zone.kill(*world);
    frame();
  }
}

}  // namespace
}  // namespace YMB
