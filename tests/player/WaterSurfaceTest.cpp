// The water surface at the player's feet, and the splashes of wading through
// it and landing in it.
#include <optional>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "app/resources/CommonResources.h"
#include "app/sound/SoundEffect.h"
#include "player/PlayerGeometry.h"
#include "effect/ParticleStatic.h"
#include "world/effects/StageSounds.h"

namespace YMB {
namespace {

using Testing::PlayerFixture;

constexpr int kSurfaceRow = 8;  // surface chips over one row of water
// All on the first screen: a player beyond its edge would leave the room.
constexpr int kPoolFrom = 10;
constexpr int kPoolTo = 19;
constexpr int kPuddleFrom = 1;  // surface chips straight on the floor
constexpr int kPuddleTo = 6;
constexpr int kDryColumn = 7;
constexpr char kWadeSound[] = "data/common/sound/mizu.wav";

struct Splash {
  int x;
  int y;
};

class WaterSurfaceTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    fillRow(kFloorRow, 0, kWidth - 1, Const::WALL);
    fillRow(kSurfaceRow, kPoolFrom, kPoolTo, Const::WATER_UP);
    fillRow(kSurfaceRow + 1, kPoolFrom, kPoolTo, Const::WATER);
    fillRow(kFloorRow - 1, kPuddleFrom, kPuddleTo, Const::WATER_UP);
    ASSERT_EQ(Sound::LoadEffect("data/common/sound/water.wav",
                                Start::CommonSoundVariable(Start::CommonSound::Water)),
              0);
    wadeSound = Stage::Loaded(kWadeSound);
    waterSound = *Start::CommonSoundVariable(Start::CommonSound::Water);
  }

  // The kind-36 splashes fired since the last call; every particle is cleared.
  std::vector<Splash> takeSplashes() {
    std::vector<Splash> splashes;
    world.container().forEach(TaskIndexId::Update, std::nullopt, [&](ITask& task) {
      auto* particle = dynamic_cast<ParticleStatic*>(&task);
      if (particle == nullptr) return;
      if (particle->c_num == 36) splashes.push_back({particle->origin().x, particle->origin().y});
      particle->kill(world);
    });
    world.container().sweep();
    return splashes;
  }
  int plays(int handle) {
    const std::string prefix = "KitPlaySound(" + std::to_string(handle) + ",";
    int count = 0;
    for (const std::string& call : kit.calls()) count += call.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
  }

  int wadeSound = -1;
  int waterSound = -1;
};

TEST_F(WaterSurfaceTest, TheSurfaceLiesWhereTheSurfaceChipsMeetTheWaterOrAtTheFixedLevel) {
  makePlayer(0, kPoolFrom * 32, 0);
  setCell(kPoolFrom + 1, kSurfaceRow - 1, Const::WALL);  // a surface row under a ceiling
  struct Case {
    int column;
    int level;
    int y0;
    int surface;
  };
  const int top = kSurfaceRow * 32;
  for (const Case& c : {
           Case{kPoolFrom, 0, top + 1, -1},       // surface chips above and below the probe
           Case{kPoolFrom, 0, top + 24, -1},      // still surface chips 7 below
           Case{kPoolFrom, 0, top + 25, top + 24},  // water 7 below
           Case{kPoolFrom, 0, top + 32, top + 31},
           Case{kPoolFrom, 0, top + 33, -1},      // below the surface row
           Case{kPoolFrom, 0, top - 10, -1},      // above the water
           Case{kPoolFrom + 1, 0, top + 1, top},  // a ceiling over the surface row
           Case{kPoolFrom, 300, 268, -1},         // a fixed level ignores the map
           Case{kPoolFrom, 300, 269, 268},
           Case{kPoolFrom, 300, 300, 299},
           Case{kPoolFrom, 300, 301, -1},
           Case{kPoolFrom, -200, -200, -201},
           Case{kPoolFrom, -200, -232, -1},
       }) {
    // The hit box spans 34..62 of the frame: its centre column is the case's.
    record().x = c.column * 32 - 34;
    world.stageData().drawFields.waterLevel = c.level;
    EXPECT_EQ(Player::WaterSurfaceAt(c.y0, world), c.surface) << c.column << " " << c.level << " " << c.y0;
    record().y = 40;
    EXPECT_EQ(Player::WaterSurfaceAt(c.y0 - 40, world), c.surface) << "shifted by the player's y";
    record().y = 0;
  }
}

TEST_F(WaterSurfaceTest, WadingSplashesToTheMovingSideAndSoundsEveryFifteenFrames) {
  makePlayer(0, kPoolFrom * 32 + 64, kStandY);
  frame();
  takeSplashes();
  kit.clearCalls();
  int wadeFrames = 0;
  for (int i = 0; i < 40; ++i) {
    // The world step counts its frame before the player moves.
    const bool soundFrame = (world.stageData().worldFrame + 1) % 15 == 0;
    const int centre = PlayerGeometry::CenterX(record());
    frame({Input::kRight});
    const std::vector<Splash> splashes = takeSplashes();
    if (PlayerGeometry::CenterX(record()) == centre) {
      EXPECT_TRUE(splashes.empty()) << i;
      continue;
    }
    ASSERT_EQ(splashes.size(), 1u) << i;
    EXPECT_EQ(splashes[0].x, centre + 24) << i;
    EXPECT_EQ(splashes[0].y, kSurfaceRow * 32 + 24) << i;
    wadeFrames += soundFrame ? 1 : 0;
  }
  EXPECT_GE(wadeFrames, 2);
  EXPECT_EQ(plays(wadeSound), wadeFrames);

  std::vector<Splash> left;
  int centre = 0;
  for (int i = 0; i < 8 && left.empty(); ++i) {
    centre = PlayerGeometry::CenterX(record());
    frame({Input::kLeft});
    left = takeSplashes();
  }
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].x, centre - 24);

  // Standing still, and on dry floor, nothing splashes.
  for (int i = 0; i < 8; ++i) frame();
  takeSplashes();
  frame();
  EXPECT_TRUE(takeSplashes().empty());
  world.killAllTasks();
  makePlayer(0, kDryColumn * 32 - 24, kStandY);
  for (int i = 0; i < 10; ++i) frame({Input::kRight});
  EXPECT_TRUE(takeSplashes().empty());
}

TEST_F(WaterSurfaceTest, AFirstSlideFrameThroughTheSurfaceSoundsOfWater) {
  makePlayer(0, kPuddleFrom * 32, kStandY);
  record().way = 1;
  frame();
  takeSplashes();
  kit.clearCalls();
  frame({Input::kDown, Input::kJump});
  ASSERT_EQ(record().moveState, Player::MoveState::Slide);
  EXPECT_EQ(plays(waterSound), 1);
  EXPECT_EQ(takeSplashes().size(), 1u);
  frame({Input::kDown});
  frame({Input::kDown});
  EXPECT_EQ(plays(waterSound), 1);
  EXPECT_EQ(takeSplashes().size(), 2u);
}

TEST_F(WaterSurfaceTest, LandingInTheWaterSplashesTenAtTheFeet) {
  makePlayer(0, kPoolFrom * 32 + 64, kStandY - 100);
  record().moveState = Player::MoveState::Airborne;
  record().vy = 0.0;
  int landingFrame = -1;
  std::vector<Splash> landing;
  for (int i = 0; i < 40 && landingFrame < 0; ++i) {
    const bool wasAirborne = record().moveState != Player::MoveState::Ground;
    kit.clearCalls();
    frame();
    if (wasAirborne && record().moveState == Player::MoveState::Ground) landingFrame = i;
  }
  ASSERT_GE(landingFrame, 0);
  takeSplashes();
  kit.clearCalls();
  // The step after the landing throws the splash.
  frame();
  landing = takeSplashes();
  ASSERT_EQ(landing.size(), 10u);
  for (const Splash& splash : landing) {
    EXPECT_EQ(splash.x, PlayerGeometry::CenterX(record()));
    EXPECT_EQ(splash.y, kSurfaceRow * 32 + 24);
  }
  EXPECT_EQ(plays(wadeSound), 1);
  frame();
  EXPECT_TRUE(takeSplashes().empty());

  // Landing on dry floor throws none.
  world.killAllTasks();
  makePlayer(0, kDryColumn * 32 - 24, kStandY - 100);
  record().moveState = Player::MoveState::Airborne;
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_TRUE(takeSplashes().empty());
}

}  // namespace
}  // namespace YMB
