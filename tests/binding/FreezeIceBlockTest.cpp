// `c_freeze` with the sample's own ice block (enemy 39010): the block is made
// over the frozen enemy, stays harmless while it is frozen and goes as it
// thaws or as the enemy goes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "BindingWorldFixture.h"
#include "enemy/EnemyScript.h"

namespace YMB {
namespace {

constexpr int kIceBlock = 39010;

class FreezeIceBlockTest : public Testing::BindingWorldFixture {
 protected:
  void SetUp() override {
    BindingWorldFixture::SetUp();
    std::ifstream shipped(std::string(YMB_SOURCE_DIR) + "/sample/data/script/enemy/Enemy_s39010.moss");
    std::ostringstream source;
    source << shipped.rdbuf();
    ASSERT_FALSE(source.str().empty()) << "the sample ships the ice block's script";
    writeScript("/enemy/Enemy_s39010", source.str());
  }

  // The live ice blocks.
  std::vector<ITaskDrawable*> blocks() {
    std::vector<ITaskDrawable*> found;
    world->forEachTask(
        [&](ITask& task) {
          if (task.c_num == kIceBlock && !task.isDead()) found.push_back(dynamic_cast<ITaskDrawable*>(&task));
        },
        nullptr);
    return found;
  }
};

TEST_F(FreezeIceBlockTest, TheBlockCoversTheFrozenEnemyUntilItThaws) {
  // A flying enemy 64 pixels square whose instance is its own object, frozen
  // for 40 frames on its first frame.
  EnemyScript& enemy = addEnemy("if (me.c_count == 0) me.c_freeze(40)\n me.c_count += 1\n return 0", "",
                                "me.set_c_move_properties(false, true); "
                                "me.set_c_sizes(64, 64); me.set_c_collisions(0, 0, 64, 64); "
                                "me.set_c_script_instance(me)",
                                200, 160);
  frame();
  ASSERT_TRUE(enemy.c_frozen);
  std::vector<ITaskDrawable*> made = blocks();
  ASSERT_EQ(made.size(), 1u) << logLines().size();
  frame();
  // Centred on the enemy's hit box (which is its whole 64-pixel box), as large.
  EXPECT_EQ(made[0]->sprite.x, enemy.sprite.x);
  EXPECT_EQ(made[0]->sprite.y, enemy.sprite.y);
  EXPECT_EQ(made[0]->sprite.sizeX, 64);
  int frames = 2;
  while (enemy.c_frozen && frames < 200) {
    frame();
    ++frames;
    EXPECT_EQ(blocks().size(), enemy.c_frozen ? 1u : blocks().size());
  }
  EXPECT_FALSE(enemy.c_frozen);
  frame();
  EXPECT_TRUE(blocks().empty()) << "the block goes with the thaw";
  EXPECT_EQ(logCount("No such file"), 0);
}

TEST_F(FreezeIceBlockTest, ABlockWhoseEnemyCannotTellItsThawGoesWithTheEnemy) {
  // The usual instance: a script object of its own, which has no c_frozen.
  EnemyScript& enemy = addEnemy("if (me.c_count == 0) me.c_freeze(1000)\n me.c_count += 1\n return 0", "",
                                "me.set_c_sizes(32, 32); me.set_c_collisions(0, 0, 32, 32); "
                                "me.set_c_script_instance(this)");
  frame();
  ASSERT_EQ(blocks().size(), 1u) << logLines().size();
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(blocks().size(), 1u);
  enemy.kill(*world);
  frame();
  frame();
  EXPECT_TRUE(blocks().empty());
}

}  // namespace
}  // namespace YMB
