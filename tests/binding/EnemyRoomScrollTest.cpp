// The room and scroll check an enemy runs before anything else of its frame:
// nothing acts during READY or while the screen scrolls to another section;
// once a section scroll has finished, an enemy the map placed leaves when its
// cell is off the screen, and one beyond a scroll stop stays lifeless so the
// map does not place it again.
#include <gtest/gtest.h>

#include "BindingWorldFixture.h"

namespace YMB {
namespace {

using Testing::Gone;

constexpr int kRow = 3;
constexpr int kOnScreenColumn = 5;
constexpr int kOffScreenColumn = 21;  // left edge 672: beyond the screen's right edge
constexpr int kOWall = 101;

class EnemyRoomScrollTest : public Testing::BindingWorldFixture {
 protected:
  void SetUp() override {
    BindingWorldFixture::SetUp();
    State().stage.gameMode = GameMode::Play;
    State().stage.drawValues.scrollX = 0.0;
    State().stage.drawValues.scrollY = 0;
    writeScript("/enemy/Enemy_s007", probeSource("me.c_count += 1; return 0", "",
                                                 "me.set_c_sizes(32, 32); me.c_flyF = true"));
  }

  // A counting enemy placed from the map cell (column, kRow), or from no cell.
  EnemyScript& addPlaced(int column, bool fromMap = true) {
    const int cellId = fromMap ? column + kRow * 10000 : -1;
    return *static_cast<EnemyScript*>(world->createEnemyScript({.kind = kProbeKind,
                                                                .at = {column * 32, kRow * 32},
                                                                .facing = Facing::Left,
                                                                .cellId = cellId,
                                                                .roomFlag = false},
                                                               moss::null_value(), -1));
  }

  // A world frame in which a section scroll has just finished.
  void frameAfterScroll() {
    world->setMapScrolled(true);
    frame();
    world->setMapScrolled(false);
  }
};

TEST_F(EnemyRoomScrollTest, NothingActsDuringReadyOrWhileTheScreenScrolls) {
  for (GameMode mode : {GameMode::Ready, GameMode::TransitionRight}) {
    SCOPED_TRACE(mode);
    EnemyScript& enemy = addPlaced(kOnScreenColumn);
    State().stage.gameMode = mode;
    frame();
    EXPECT_EQ(enemy.c_count, 0);
    State().stage.gameMode = GameMode::Play;
    frame();
    EXPECT_EQ(enemy.c_count, 1);
    enemy.kill(*world);
    world->container().sweep();
  }
}

TEST_F(EnemyRoomScrollTest, AnEnemyThatManagesTheScrollActsWhileItRuns) {
  EnemyScript& enemy = addPlaced(kOnScreenColumn);
  enemy.fields.scrollManageF = true;
  State().stage.gameMode = GameMode::TransitionRight;
  frame();
  EXPECT_EQ(enemy.c_count, 1);
}

TEST_F(EnemyRoomScrollTest, AfterAScrollAnEnemyWhoseCellIsOffTheScreenLeaves) {
  const std::weak_ptr<ITask> away = addPlaced(kOffScreenColumn).self();
  const std::weak_ptr<ITask> here = addPlaced(kOnScreenColumn).self();
  frame();
  EXPECT_FALSE(Gone(away));  // only a finished scroll asks
  frameAfterScroll();
  EXPECT_TRUE(Gone(away));
  EXPECT_FALSE(Gone(here));
}

TEST_F(EnemyRoomScrollTest, EnemiesNotFromTheMapBossesAndRoomEnemiesStay) {
  // While a boss fights the far-away removal reaches a screen further out, so
  // only the room check can take these enemies just beyond the right edge.
  State().enemy.shotRemovalRangeFactor = 1;
  EnemyScript& free = addPlaced(kOffScreenColumn, false);
  EnemyScript& boss = addPlaced(kOffScreenColumn + 1);
  boss.fields.bossF = true;
  EnemyScript& room = addPlaced(kOffScreenColumn + 2);
  room.fields.roomF = true;
  const std::weak_ptr<ITask> tasks[] = {free.self(), boss.self(), room.self()};
  frameAfterScroll();
  for (const std::weak_ptr<ITask>& task : tasks) {
    ASSERT_FALSE(Gone(task));
    EXPECT_EQ(static_cast<EnemyScript&>(*task.lock()).c_count, 1);
  }
}

TEST_F(EnemyRoomScrollTest, BeyondAScrollStopTheEnemyStaysLifelessInItsCell) {
  // The right probe: the cell above the screen just inside its right edge.
  State().stage.drawValues.scrollY = -96;
  world->stageMap().memory().cell(static_cast<int>(MapLayer::Attribute), 577 / 32, (96 - 48) / 32) = kOWall;
  EnemyScript& enemy = addPlaced(kOffScreenColumn);
  enemy.c_life = 3;
  frameAfterScroll();
  EXPECT_FALSE(enemy.isDead());
  EXPECT_EQ(enemy.c_life, 0);
  EXPECT_EQ(enemy.c_count, 0);
}

}  // namespace
}  // namespace YMB
