// The gimmick kinds' own paths: the dusty conveyor band, the falling block
// of stage 12, the drops, the one-way capsule and the boss entry a capsule
// ends in, the 256-pixel platforms, the small flames of stage 13 and the
// candle that waits for the player, and the stars under a still sky.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GimmickFixture.h"
#include "app/state/BossPhase.h"
#include "effect/ParticleTask.h"
#include "enemy/gimmicks/GimmickKit.h"
#include "enemy/EnemyScript.h"
#include "world/ICtxDraw.h"
#include "world/background/Background.h"
#include "world/map/StageMap.h"

namespace YMB {
namespace {

class GimmickPathsTest : public Testing::GimmickFixture {
 protected:
  int particles(int kind) {
    int count = 0;
    world->forEachTask(
        [&](ITask& task) { count += task.isParticle() && task.c_num == kind && !task.isDead() ? 1 : 0; }, nullptr);
    return count;
  }
  void wideMap(int columns, int rows) {
    world->stageData().header.width = columns;
    world->stageData().header.height = rows;
    world->stageMap().memory().allocateMapMemory(rows, columns);
    world->stageMap().memory().clear();
  }
  BackgroundLayerRecord& layers() { return world->drawContext().backgroundLayers(); }
};

TEST_F(GimmickPathsTest, AConveyorBandThrowsADustCloudUnderItsRiderInADustyStage) {
  // Placed on its cell at y 224, the band is the 16 pixels above it.
  EnemyStatic* band = gimmick(800, 160, 224, 1);
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->sprite.y, 192);
  PlayerRecord& player = State().player.record;
  player.vx = 0.0;
  struct Case {
    int dust;
    int cloud;
  };
  for (const Case c : {Case{0, 0}, Case{1, 20}}) {
    world->stageData().gimmicks.sparks.level = c.dust;
    player.RiverF = false;
    placePlayer(170, 220);
    const double before = player.x;
    const int dust = particles(37);
    frame();
    EXPECT_DOUBLE_EQ(player.x, before + 2.0) << c.dust;
    EXPECT_EQ(particles(37) - dust, c.cloud) << c.dust;
  }
}

TEST_F(GimmickPathsTest, TheBandsDustValueIsTheOneSparkValueOfTheRoomsCodesAndTheScripts) {
  ASSERT_NE(gimmick(800, 160, 224, 1), nullptr);
  PlayerRecord& player = State().player.record;
  player.vx = 0.0;
  const auto cloud = [&] {
    player.RiverF = false;
    placePlayer(170, 220);
    const int dust = particles(37);
    frame();
    return particles(37) - dust;
  };
  EXPECT_EQ(cloud(), 0);
  // Effect code 101 of the room in view raises the sparks.
  Background::ApplyCommand(*world, -101 * 1000, 0, Background::Layer::Long, false);
  EXPECT_EQ(cloud(), 20);
  // A script sees that value and puts the sparks out.
  EnemyScript& script = addEnemy("me.c_count2 = me.c_sd_Spark; me.c_sd_Spark = 0; return 0");
  frame();
  EXPECT_EQ(script.fields.count2, 1);
  EXPECT_EQ(world->stageData().gimmicks.sparks.level, 0);
  EXPECT_EQ(cloud(), 0);
}

TEST_F(GimmickPathsTest, StageTwelvesBlockFallsOnceThePlayerHasPassedIt) {
  State().stage.number = 12;
  EnemyStatic* block = gimmick(9010, 320, 160);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->sprite.sizeY, 64);
  PlayerRecord& player = State().player.record;
  player.x = 200;  // the frame's centre 248, left of the block's 336
  frames(5);
  EXPECT_EQ(block->c_status, 1);
  player.x = 300;  // centre 348
  frame();
  EXPECT_EQ(block->c_status, 2);
  bool shook = false;
  for (int i = 0; i < 30; ++i) {
    frame();
    shook = shook || block->sprite.shiftY != 0;
  }
  EXPECT_TRUE(block->c_flyF) << "it shakes thirty frames first";
  EXPECT_TRUE(shook);
  frame();
  EXPECT_FALSE(block->c_flyF);
  EXPECT_TRUE(block->c_gravityF);
  EXPECT_DOUBLE_EQ(block->c_gravity, 0.23);
  EXPECT_EQ(block->sprite.shiftY, 0);
}

TEST_F(GimmickPathsTest, ADropFormsNearItsHomeAndFallsFromIt) {
  EnemyStatic* drop = gimmick(710, 320, 64);
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->sprite.x, 328) << "eight right of its cell";
  EXPECT_EQ(drop->sprite.y, 96) << "and thirty-two down";
  // Its home is where it was set up, whatever the common script makes of
  // the scroll origin as it attaches.
  EXPECT_EQ(drop->home.x, 328);
  EXPECT_EQ(drop->home.y, 96);
  const int homeX = drop->home.x;
  const std::weak_ptr<ITask> watched = drop->self();
  bool formed = false;
  for (int i = 0; i < 600 && !watched.expired() && !drop->isDead() && !formed; ++i) {
    frame();
    formed = drop->c_status == 1;
  }
  ASSERT_TRUE(formed);
  // Facing left its new x lies from 32 left of home to 63 right of it.
  EXPECT_GE(drop->sprite.x, homeX - 32);
  EXPECT_LE(drop->sprite.x, homeX + 63);
  EXPECT_EQ(drop->sprite.notDraw, 0);
}

TEST_F(GimmickPathsTest, TheOneWayCapsuleCarriesThePlayerThreeThousandPixelsOnAndHoldsTheInput) {
  wideMap(200, 15);
  State().stage.drawValues.scrollX = -1600.0;
  EnemyStatic* capsule = gimmick(1999, 1728, 256);
  ASSERT_NE(capsule, nullptr);
  EXPECT_EQ(capsule->c_status, 1);
  PlayerRecord& player = State().player.record;
  player.moveState = Player::MoveState::Ground;
  placePlayer(1900, 350);
  frame();
  placePlayer(1746, 350);
  const std::weak_ptr<ITask> watched = capsule->self();
  for (int i = 0; i < 200 && !watched.expired(); ++i) frame();
  EXPECT_TRUE(watched.expired());
  EXPECT_DOUBLE_EQ(player.x, 1728 - 16 + 3088);
  EXPECT_EQ(player.way, 0);
  EXPECT_DOUBLE_EQ(State().stage.drawValues.scrollX, -4800.0);
  EXPECT_EQ(player.controlStop, 10);
  EXPECT_FALSE(player.teleportF);
  EXPECT_EQ(State().stage.gameMode, GameMode::Play);
}

TEST_F(GimmickPathsTest, ACapsuleEndingAsABossIsDeclaredHoldsThePlayersShotsAsABossEntry) {
  wideMap(20, 30);
  for (BossPhase phase : {BossPhase::None, BossPhase::Declared}) {
    const std::string text = "a = 0 b = 0 c = 2 d = 3 e = 0\n";
    world->stageMap().capsules().parse(text.data(), text.size());
    PlayerRecord& player = State().player.record;
    player.bossEntryF = false;
    player.moveState = Player::MoveState::Ground;
    EnemyStatic* capsule = gimmick(1900, 128, 256);
    ASSERT_NE(capsule, nullptr);
    placePlayer(300, 350);
    frame();
    placePlayer(146, 350);
    const std::weak_ptr<ITask> watched = capsule->self();
    for (int i = 0; i < 300 && !watched.expired(); ++i) {
      // The declaration comes once the player is on the way back in.
      if (capsule->c_count >= 29) SetBossPhase(phase);
      frame();
    }
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(player.bossEntryF, phase == BossPhase::Declared) << ToInt(phase);
    SetBossPhase(BossPhase::None);
  }
}

TEST_F(GimmickPathsTest, ATwoHundredFiftySixPixelPlatformDrawsTheStagesLargeBlock) {
  int& large = State().stage.fixedResources.variable("floor_large.bmp");
  large = 7;
  // Circling (F 5), size digit T 2, no angle step: a still 256 x 256 block.
  EnemyStatic* platform = gimmick(20510020, 320, 64, 1);
  ASSERT_NE(platform, nullptr);
  EXPECT_EQ(platform->sprite.sizeX, 256);
  EXPECT_EQ(platform->sprite.sizeY, 256);
  EXPECT_EQ(platform->c_hit_r, 256);
  EXPECT_EQ(platform->c_hit_d, 256);
  ASSERT_NE(platform->sprite.picture, nullptr);
  EXPECT_EQ(*platform->sprite.picture, 7);
  large = -1;
}

TEST_F(GimmickPathsTest, SmallFlamesShedAFlameEveryFrameAndStageThirteensAreLarger) {
  struct Case {
    int kind;
    int stage;
    int flame;
    int size;
    float flicker;
  };
  const Case cases[] = {{5070, 1, 65, 64, 0.15f}, {5080, 1, 68, 64, 0.15f}, {5070, 13, 65, 80, 1.0f},
                        {5080, 13, 68, 80, 1.0f}};
  for (const Case& c : cases) {
    State().stage.number = c.stage;
    EnemyStatic* light = gimmick(c.kind, 320, 240);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->sprite.sizeX, c.size) << c.kind << " " << c.stage;
    EXPECT_EQ(light->sprite.sizeY, c.size) << c.kind << " " << c.stage;
    EXPECT_FLOAT_EQ(light->fields.guards[0], c.flicker) << c.kind << " " << c.stage;
    const char* picture = c.stage == 13 ? "effect/white_light_013.bmp" : "effect/white_light.bmp";
    EXPECT_EQ(light->sprite.picture, Gimmick::Picture(picture)) << c.kind << " " << c.stage;
    // Frozen or not, one flame a frame while on the screen.
    State().stage.timeStopped = 1;
    const int before = particles(c.flame);
    frames(3);
    EXPECT_EQ(particles(c.flame) - before, 3) << c.kind << " " << c.stage;
    State().stage.timeStopped = 0;
    light->kill(*world);
    world->forEachTask([&](ITask& task) { if (task.isParticle()) task.kill(*world); }, nullptr);
    world->container().sweep();
  }
}

TEST_F(GimmickPathsTest, TheWaitingCandleLightsOnceThePlayerPassesIt) {
  EnemyStatic* candle = gimmick(5061, 320, 240);
  ASSERT_NE(candle, nullptr);
  EXPECT_EQ(candle->c_status, 22);
  PlayerRecord& player = State().player.record;
  const int candleCentre = candle->sprite.x + candle->sprite.sizeX / 2;
  player.x = candleCentre - player.width / 2;  // centres level: not yet past
  frames(3);
  EXPECT_EQ(candle->c_status, 22);
  State().stage.timeStopped = 1;
  player.x += 1;
  frames(2);
  EXPECT_EQ(candle->c_status, 22) << "a stopped time holds it";
  State().stage.timeStopped = 0;
  frame();
  EXPECT_EQ(candle->c_status, 2);
}

TEST_F(GimmickPathsTest, UnderAStillSkyStarsStayWithTheWorldOnlyInAVerticalScrollIntoAnotherSky) {
  struct Case {
    const char* name;
    GameMode mode;
    int incoming;  // the sky of the room scrolled into
    bool followsWorld;
  };
  const Case cases[] = {
      {"up into another sky", GameMode::TransitionUp, 801, true},
      {"down into another sky", GameMode::TransitionDown, 802, true},
      {"up under the same sky", GameMode::TransitionUp, 800, false},
      {"sideways, as under a moving sky", GameMode::TransitionRight, 801, true},
  };
  for (const Case& c : cases) {
    layers().longLayer.id = 800;
    layers().longLayer.incomingId.fill(c.incoming);
    State().stage.gameMode = GameMode::Play;
    State().stage.drawValues.scrollY = 0;
    EnemyStatic* star = gimmick(6300, 320, 200);
    ASSERT_NE(star, nullptr);
    frames(2);
    ASSERT_EQ(star->c_status, 1) << c.name;
    const int screenY = star->sprite.y;
    // A room transition under way, past its first frame.
    State().stage.transition.frame = 5;
    State().stage.gameMode = c.mode;
    State().stage.drawValues.scrollY = -40;
    frame();
    EXPECT_EQ(star->c_status, c.followsWorld ? 5 : 1) << c.name;
    EXPECT_EQ(star->sprite.y, c.followsWorld ? screenY : screenY + 40) << c.name;
    State().stage.gameMode = GameMode::Play;
    star->kill(*world);
    world->container().sweep();
  }
}

}  // namespace
}  // namespace YMB
