// The shutter passages: a door across the way right (game mode 11) and a
// hatch above a climb (game mode 12), over whole world frames.
#include "PlayerFixture.h"

namespace YMB {
namespace {

using Testing::PlayerFixture;
using Player::MoveState;

constexpr int kDoorColumn = 15;

class PlayerPassagesTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    fillRow(kFloorRow, 0, kWidth - 1, Const::WALL);
    setCell(kDoorColumn, 6, Const::SHUTTER_TOP);
    for (int row = 7; row < kFloorRow; ++row) setCell(kDoorColumn, row, Const::SHUTTER);
    // A door on screen closes with its animation.
    door().onScreen = true;
  }
  Stage::ShutterState& door() { return State().stage.drawValues.shutter; }

  // Walks right from beside the door until the passage starts.
  bool walkIntoDoor() {
    makePlayer(0, kDoorColumn * 32 - 62 - 1, kStandY);
    for (int i = 0; i < 20 && State().stage.gameMode != GameMode::ShutterPassage; ++i) frame({Input::kRight});
    return State().stage.gameMode == GameMode::ShutterPassage;
  }
};

TEST_F(PlayerPassagesTest, TheDoorOpensThePlayerWalksThroughAndTheDoorClosesBehind) {
  ASSERT_TRUE(walkIntoDoor());
  const double atDoor = record().x;
  // Opening: 27 frames standing still, the door's step following the count.
  for (int count = 1; count <= 27; ++count) {
    frame();
    ASSERT_EQ(record().clearWalk, count);
    EXPECT_EQ(door().step, count / 2 + 1);
    EXPECT_EQ(record().x, atDoor);
  }
  // Walking: held at 50 with RIGHT held while the player is right of the middle.
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(record().clearWalk, 50);
  EXPECT_GT(record().x, atDoor);
  EXPECT_EQ(State().stage.gameMode, GameMode::ShutterPassage);
  // The next room: the player stands left of the screen's middle.
  State().stage.drawValues.scrollX = 100 - record().x;
  frame();
  EXPECT_EQ(record().clearWalk, 60);
  EXPECT_EQ(door().step, 14);
  int frames = 1;
  while (State().stage.gameMode == GameMode::ShutterPassage && frames < 100) {
    frame();
    ++frames;
  }
  EXPECT_EQ(frames, 30);  // closing from 60 to 89
  EXPECT_EQ(State().stage.gameMode, GameMode::Play);
  EXPECT_EQ(door().timer, 0);
  EXPECT_EQ(door().step, 0);
  EXPECT_EQ(record().clearWalk, 0);
}

TEST_F(PlayerPassagesTest, WithoutADoorOnScreenThePassageEndsOnceThrough) {
  ASSERT_TRUE(walkIntoDoor());
  for (int i = 0; i < 30; ++i) frame();
  door().onScreen = false;
  State().enemy.bossBattleStep = 10;
  State().stage.drawValues.scrollX = 100 - record().x;
  frame();
  EXPECT_EQ(State().stage.gameMode, GameMode::Play);
  EXPECT_TRUE(record().bossEntryF);
}

TEST_F(PlayerPassagesTest, AHeldShotAndARisingJumpComeBackAtTheEnd) {
  ASSERT_TRUE(walkIntoDoor());
  record().savedRisingF = true;
  record().savedVy = -5.0;
  frame({Input::kShot});
  EXPECT_EQ(State().input.buttons[Input::kShot], Input::KEY_FREE);
  for (int i = 0; i < 30; ++i) frame();
  // Through the door (its cells stop a rise) and into the next room.
  record().x = (kDoorColumn + 2) * 32;
  State().stage.drawValues.scrollX = 100 - record().x;
  for (int i = 0; i < 40 && State().stage.gameMode == GameMode::ShutterPassage; ++i) frame();
  ASSERT_EQ(State().stage.gameMode, GameMode::Play);
  EXPECT_EQ(record().moveState, MoveState::Rising);
  EXPECT_FALSE(record().shotHoldSaveF);
  EXPECT_FALSE(record().savedRisingF);
}

TEST_F(PlayerPassagesTest, ALockedShutterStopsThePlayerLikeAWall) {
  State().stage.shutterLock = true;
  makePlayer(0, kDoorColumn * 32 - 62 - 1, kStandY);
  for (int i = 0; i < 20; ++i) frame({Input::kRight});
  EXPECT_EQ(State().stage.gameMode, GameMode::Play);
  EXPECT_LE(record().x, kDoorColumn * 32 - 62);
}

TEST_F(PlayerPassagesTest, TheUpwardPassageHoldsUpUntilThePlayerStandsThenCloses) {
  makePlayer(0, 200, 100);
  record().moveState = MoveState::Airborne;
  State().stage.gameMode = GameMode::ShutterUp;
  frame();
  EXPECT_EQ(State().player.roomTransitionLock, 1);
  EXPECT_EQ(record().clearWalk, 50);
  int frames = 1;
  while (State().stage.gameMode == GameMode::ShutterUp && frames < 200) {
    frame();
    ++frames;
  }
  EXPECT_EQ(State().stage.gameMode, GameMode::Play);
  EXPECT_EQ(record().moveState, MoveState::Ground);
  EXPECT_GT(frames, 30);
  EXPECT_EQ(door().timer, 0);
}

// What a frame leaves behind of the player, the mode, the scroll and the hatch.
struct PassageFrame {
  double x, y, vx, vy, scrollX;
  int moveState;
  GameMode gameMode;
  int clearWalk, doorTimer, doorStep, besideHatch;
  bool doorActive;
  bool operator==(const PassageFrame&) const = default;
};

class HatchPassageTest : public PlayerFixture {
 protected:
  static constexpr int kHatchColumn = 30;
  static constexpr int kHatchRow = 4;

  // Walks right until the hatch comes into view, through its passage and on;
  // drawing every `interval`th frame (0: never).
  std::vector<PassageFrame> run(int interval) {
    // Each run starts afresh: a new game state, an empty world and map.
    ScopedGameState fresh;
    world.killAllTasks();
    world.stageMap().memory().clear();
    world.stageData().worldFrame = 0;
    fillRow(kFloorRow, 0, kWidth - 1, Const::WALL);
    setCell(kHatchColumn, kHatchRow, Const::SHUTTER_TOP_UP);
    State().player.record.overlayFade = 0.0f;
    world.spawner().addStageChip();
    makePlayer(0, 200, kStandY);
    std::vector<PassageFrame> frames;
    for (int i = 0; i < 260; ++i) {
      frame({Input::kRight});
      State().shell.frameSkipFlag = interval > 0 && i % interval == 0 ? 0 : 1;
      if (interval > 0) world.drawWorld();
      const auto& door = State().stage.drawValues.shutter;
      frames.push_back({record().x, record().y, record().vx, record().vy, State().stage.drawValues.scrollX,
                        static_cast<int>(record().moveState), State().stage.gameMode, record().clearWalk, door.timer, door.step,
                        world.attribute(kHatchColumn + 1, kHatchRow), door.active});
    }
    return frames;
  }
};

TEST_F(HatchPassageTest, ThePassageRunsFrameByFrameAlikeDrawnEveryFrameEveryThirdOrNever) {
  const std::vector<PassageFrame> everyFrame = run(1);
  bool passage = false;
  for (const PassageFrame& f : everyFrame) passage = passage || f.gameMode == GameMode::ShutterUp;
  ASSERT_TRUE(passage);
  EXPECT_EQ(everyFrame.back().gameMode, GameMode::Play);
  EXPECT_EQ(everyFrame.back().besideHatch, Const::WALL);  // closed behind the player
  EXPECT_GT(everyFrame.back().x, everyFrame.front().x + 300);
  for (const int interval : {3, 0}) {
    SCOPED_TRACE(interval);
    const std::vector<PassageFrame> other = run(interval);
    ASSERT_EQ(other.size(), everyFrame.size());
    for (std::size_t i = 0; i < other.size(); ++i) ASSERT_TRUE(other[i] == everyFrame[i]) << "frame " << i;
  }
}

}  // namespace
}  // namespace YMB
