// `c_freeze` with the sample's own ice block (enemy 39010): the block is made
// over the frozen enemy, stays while it is frozen and goes as it thaws or as
// the enemy goes, whatever the enemy keeps as its script instance.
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

// Whatever the frozen enemy keeps as its script instance (none, as most
// scripts; its own object; an instance of its class), the block covers it
// while it is frozen and goes as it thaws.
TEST_F(FreezeIceBlockTest, TheBlockCoversTheFrozenEnemyUntilItThawsWhateverItsInstance) {
  const struct {
    const char* what;
    const char* instance;  // the line of initialize that sets it; "" none
  } cases[] = {
      {"no instance", ""},
      {"its own object", "me.set_c_script_instance(me)"},
      {"an instance of its class", "me.set_c_script_instance(this)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A flying enemy 64 pixels square, frozen for 40 frames on its first frame.
    EnemyScript& enemy = addEnemy("if (me.c_count == 0) me.c_freeze(40)\n me.c_count += 1\n return 0", "",
                                  std::string("me.set_c_move_properties(false, true); "
                                              "me.set_c_sizes(64, 64); me.set_c_collisions(0, 0, 64, 64); ") +
                                      c.instance,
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
    int framesWithoutBlock = 0;
    while (enemy.c_frozen && frames < 200) {
      if (blocks().size() != 1u) ++framesWithoutBlock;
      frame();
      ++frames;
    }
    EXPECT_EQ(framesWithoutBlock, 0);
    EXPECT_EQ(frames, 41) << "the freeze's own frame and its 40";
    frame();
    EXPECT_TRUE(blocks().empty()) << "the block goes with the thaw";
    EXPECT_EQ(logCount("No such file"), 0);
    enemy.kill(*world);
    frame();
  }
}

TEST_F(FreezeIceBlockTest, ABlockGoesWithItsEnemy) {
  EnemyScript& enemy = addEnemy("if (me.c_count == 0) me.c_freeze(1000)\n me.c_count += 1\n return 0", "",
                                "me.set_c_sizes(32, 32); me.set_c_collisions(0, 0, 32, 32)");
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
