// The digest line of a world frame follows the game's own state: an enemy's
// life counts, and the sprite copy a draw leaves behind does not.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "SimFixture.h"
#include "WorldDigest.h"
#include "player/ITaskNPC.h"
#include "world/TaskSystemImpl.h"

namespace YMB {
namespace {

// An enemy as the world holds it: an NPC whose life is its own field.
class StillEnemy : public ITaskNPC {
 public:
  StillEnemy() : ITaskNPC({}, 20, 1000, 40, 0, 100, 100) { c_life = 5; }
  bool isEnemy() const override { return true; }
  void update(ICtx&) override {}
  // A scroll takes it, as it takes any enemy.
  bool isRemovedOnScroll() const override { return true; }
  void draw(ICtxDraw&) override {}
};

class WorldDigestTest : public Testing::SimFixture {};

TEST_F(WorldDigestTest, AnEnemysLifeCountsAndItsDrawnCopyDoesNot) {
  std::ostringstream messages;
  Sim::Session session(options(), messages);
  ASSERT_TRUE(session.ok()) << messages.str();
  ASSERT_TRUE(session.step());
  TaskSystem::Impl* world = session.world();
  ASSERT_NE(world, nullptr);
  auto enemy = std::make_shared<StillEnemy>();
  world->add(enemy);

  const auto digest = [&] { return Sim::MakeDigest(1, 2, world, {}).hash; };
  const std::uint64_t before = digest();
  enemy->sprite.life = 28;  // as a drawn frame would leave it
  EXPECT_EQ(digest(), before);
  enemy->c_life = 4;
  EXPECT_NE(digest(), before);
}

}  // namespace
}  // namespace YMB
