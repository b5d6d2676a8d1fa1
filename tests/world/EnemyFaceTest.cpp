// What the enemy face does with an NPC's own hit box: the hit spark and
// landing dust placed by it.
#include <vector>

#include "../player/PlayerFixture.h"
#include "player/ITaskNPC.h"
#include "effect/ParticleStatic.h"

namespace YMB {
namespace {

using Testing::PlayerFixture;

class StillNpc final : public ITaskNPC {
 public:
  StillNpc(int x, int y) : ITaskNPC({}, 10, 90000, 40, 0, x, y) {
    sprite.sizeX = 64;
    sprite.sizeY = 64;
    c_hit_l = 10;
    c_hit_r = 30;
    c_hit_u = 20;
    c_hit_d = 60;
  }
  void update(ICtx&) override {}
  // A scroll takes it, as it takes any enemy.
  bool isRemovedOnScroll() const override { return true; }
  void draw(ICtxDraw&) override {}
};

class EnemyFaceTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    makePlayer(0, 200, 100);  // frame centre x 248; hit box 234..262 x 150..195
  }
  std::shared_ptr<StillNpc> addNpc(int x, int y) {
    auto npc = std::make_shared<StillNpc>(x, y);
    world.add(npc);
    return npc;
  }
  // (kind, creation point) of every built-in particle.
  struct Made {
    int kind;
    int x;
    int y;
  };
  std::vector<Made> particles() {
    std::vector<Made> made;
    world.container().forEach(TaskIndexId::Update, std::nullopt, [&](ITask& task) {
      if (auto* particle = dynamic_cast<ParticleStatic*>(&task))
        made.push_back({particle->c_num, particle->origin().x, particle->origin().y});
    });
    return made;
  }
};

TEST_F(EnemyFaceTest, TheHitSparkAndTheLandingDustSitOnTheHitBox) {
  auto npc = addNpc(300, 100);
  world.fireHitSpark(*npc);
  world.fireLandingDust(*npc);
  const std::vector<Made> made = particles();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0].kind, 7);
  EXPECT_EQ(made[0].x, 300 + 32);
  EXPECT_EQ(made[0].y, 100 + 20 + (60 - 20) / 2);
  EXPECT_EQ(made[1].kind, 15);
  EXPECT_EQ(made[1].x, 300 + 32);
  EXPECT_EQ(made[1].y, 100 + 60);
}

}  // namespace
}  // namespace YMB
