// Fields a script may write that built-in kinds use as table indexes: the
// circling platform's place on its path and the path's end, the count of
// the ping-pong animations, and the time-limit wall's direction. Whatever
// was written, the kind reads inside its table and goes on.
#include <gtest/gtest.h>

#include <utility>

#include "GimmickFixture.h"

namespace YMB {
namespace {

class ScriptWrittenIndexTest : public Testing::GimmickFixture {};

TEST_F(ScriptWrittenIndexTest, ACirclingPlatformKeepsItsPlaceAndEndOnThePath) {
  struct Case {
    const char* name;
    int facing;  // 1 runs forward, 0 backward
    int count;
    int end;
    int wantCount;
    int wantEnd;
  };
  const Case cases[] = {
      {"backward from past the end of the points", 0, 750, 800, 719, 719},
      {"forward from past the end of the points", 1, 750, 800, 1, 719},
      {"backward with a negative end", 0, 0, -5, 719, 719},
      {"backward from a negative place", 0, -40, 359, 359, 359},
      {"forward from a negative place", 1, -40, 359, 1, 359},
      {"a place inside the path is kept", 1, 100, 359, 101, 359},
  };
  for (const Case& c : cases) {
    EnemyStatic* platform = gimmick(512020, 320, 320, c.facing);
    ASSERT_NE(platform, nullptr);
    platform->c_count = c.count;
    platform->fields.nextEnd = static_cast<std::int16_t>(c.end);
    frame();
    EXPECT_EQ(platform->c_count, c.wantCount) << c.name;
    EXPECT_EQ(platform->fields.nextEnd, c.wantEnd) << c.name;
    platform->kill(*world);
    world->container().sweep();
  }
}

TEST_F(ScriptWrittenIndexTest, PingPongAnimationsStartOverFromANegativeCount) {
  // The walker animates while it walks toward a player still far off.
  placePlayer(4000, 4000);
  for (const auto& [kind, walking] : {std::pair{390, 1}, std::pair{460, 5}}) {
    EnemyStatic* enemy = gimmick(kind, 320, 200);
    ASSERT_NE(enemy, nullptr);
    frame();
    enemy->c_status = walking;
    for (int count : {-1, -7, -2147483647}) {
      enemy->c_count = count;
      frame();
      EXPECT_GE(enemy->c_count, 0) << kind << " " << count;
      EXPECT_GE(enemy->sprite.anime, 0) << kind << " " << count;
      EXPECT_LE(enemy->sprite.anime, 2) << kind << " " << count;
    }
    enemy->kill(*world);
    world->container().sweep();
  }
}

TEST_F(ScriptWrittenIndexTest, TheTimeLimitWallTurnsOnFromAnyWrittenDirection) {
  struct Case {
    int written;
    int dx;  // of the next block placed
    int dy;
  };
  // Kept to the four by their remainder: right, down, left, up.
  const Case cases[] = {{4, 32, 0}, {7, 0, -32}, {-1, 0, -32}, {-6, -32, 0}, {2147483647, 0, -32}};
  for (const Case& c : cases) {
    EnemyStatic* limit = gimmick(6100, 64, 64, 0);
    ASSERT_NE(limit, nullptr);
    frame();
    limit->c_status = 2;
    limit->c_count = 0;
    limit->fields.count2 = 1;  // not on a turn
    limit->fields.revcnt = c.written;
    const double x = limit->c_move_x;
    const double y = limit->c_move_y;
    frame();
    EXPECT_GE(limit->fields.revcnt, 0) << c.written;
    EXPECT_LE(limit->fields.revcnt, 3) << c.written;
    EXPECT_DOUBLE_EQ(limit->c_move_x - x, c.dx) << c.written;
    EXPECT_DOUBLE_EQ(limit->c_move_y - y, c.dy) << c.written;
    limit->kill(*world);
    world->forEachTask([&](ITask& task) { task.kill(*world); }, nullptr);
    world->container().sweep();
  }
}

}  // namespace
}  // namespace YMB
