// What the default sprite draws take from the task itself beside its drawing
// record: an enemy whose script sets c_SyncQuakeF shakes with the screen, a
// player shot's kind picks the basic shot's deflection spark, and a
// screen-layer shot scrolls by its own frame counter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BindingWorldFixture.h"
#include "app/stagedraw/SpriteDraw.h"
#include "player/shot/PlayerShotScript.h"

namespace YMB {
namespace {

constexpr int kQuakeX = 3;
constexpr int kQuakeY = -2;
constexpr int kWeapon00 = 67;

class TaskSpriteDrawTest : public Testing::BindingWorldFixture {
 protected:
  void SetUp() override {
    BindingWorldFixture::SetUp();
    State().stage.gameMode = GameMode::Play;
    State().stage.drawValues.scrollX = 0.0;
    State().stage.drawValues.scrollY = 0;
    State().graphics.weapon00 = kWeapon00;
  }
  // The cells drawn by the world's draw pass alone.
  std::vector<std::string> drawnCells() {
    kit.clearCalls();
    world->drawTasks();
    return cells();
  }
  std::vector<std::string> cells() const {
    return kit.callsStartingWith({"KitDrawImagePart(", "KitDrawImagePartStretched("});
  }
};

TEST_F(TaskSpriteDrawTest, AnEnemyWhoseScriptSetsSyncQuakeShakesWithTheScreen) {
  struct Case {
    const char* init;
    int shiftX;
    int shiftY;
  };
  // The offsets the scene's shake gives the world this frame.
  world->setQuakeOffsets(kQuakeX, kQuakeY);
  for (const Case& c : {Case{"", 0, 0}, Case{"me.set_c_SyncQuakeF(true); ", kQuakeX, kQuakeY}}) {
    SCOPED_TRACE(c.init);
    EnemyScript& enemy = addEnemy("return 0", "",
                                  std::string(c.init) +
                                      "me.set_c_sizes(32, 32); me.c_flyF = true; me.c_load_image(\"e.bmp\"); "
                                      "me.set_c_images(0)");
    frame();
    EXPECT_EQ(drawnCells(), std::vector<std::string>{"KitDrawImagePart(" + std::to_string(100 + c.shiftX) + ", " +
                                                     std::to_string(100 + c.shiftY) + ", 0, 0, 32, 32, -1, 1, 0)"});
    enemy.kill(*world);
    world->container().sweep();
  }
}

// An invincible enemy deflects every shot: the basic shot (kind 100) then
// shows the spark cell of the first weapon's sheet, any other its own cell.
TEST_F(TaskSpriteDrawTest, ADeflectedBasicShotShowsItsSparkInsteadOfItsCell) {
  struct Case {
    int kind;
    bool spark;
  };
  addEnemy("return 0", "",
           "me.set_c_sizes(32, 32); me.set_c_collisions(0, 0, 32, 32); me.c_life = 5; me.c_flyF = true; "
           "me.set_c_deffence_type(\"invincible\")");
  const std::string spark = ", 0, 64, 64, 64, " + std::to_string(kWeapon00) + ", 1, ";
  for (const Case& c : {Case{0, false}, Case{100, true}}) {
    SCOPED_TRACE(c.kind);
    PlayerShotScript& shot = addPlayerShot("return 0", "",
                                           "me.set_c_sizes(16, 16); me.set_c_collisions(0, 0, 16, 16); "
                                           "me.c_flyF = true; me.c_NotDeleteF = true; me.c_attack = 1; "
                                           "me.c_load_image(\"s.bmp\"); me.set_c_images(0)",
                                           108, 108, c.kind);
    frame();
    ASSERT_EQ(shot.sprite.hitStatus, 1) << "deflected";
    int sparks = 0;
    for (const std::string& cell : drawnCells()) sparks += cell.find(spark) != std::string::npos ? 1 : 0;
    EXPECT_EQ(sparks, c.spark ? 1 : 0);
    shot.kill(*world);
    world->container().sweep();
  }
}

// A screen-layer shot of the rotating type scrolls by its own frame counter,
// which the shot task counts each frame: after 80 frames the world draws it
// as its cell at count 80, not as at count 0.
TEST_F(TaskSpriteDrawTest, AScreenLayerShotScrollsByItsOwnCount) {
  PlayerShotScript& shot = addPlayerShot("return 0", "",
                                         "me.set_c_sizes(64, 32); me.c_flyF = true; me.c_NotDeleteF = true; "
                                         "me.c_BackEffectF = true; me.c_Draw3D = 4; me.c_load_image(\"b.bmp\"); "
                                         "me.set_c_images(0)");
  for (int k = 0; k < 80; ++k) frame();
  ASSERT_EQ(static_cast<int>(shot.c_count), 80);
  const std::vector<std::string> drawn = drawnCells();
  const auto cellsAt = [&](int count) {
    kit.clearCalls();
    Draw::PlayerShotSprite(shot.sprite, shot.c_num, count);
    return cells();
  };
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn, cellsAt(80));
  EXPECT_NE(drawn, cellsAt(0));
}

}  // namespace
}  // namespace YMB
