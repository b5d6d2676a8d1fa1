// The map effects on the real kit, read back from the screen. With
// YMB_STAGEDRAW_LOOK set to a folder, each test also leaves its screen there
// as a BMP to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/stagedraw/FakeStageDrawContext.h"
#include "app/stagedraw/MapEffect.h"
#include "app/stagedraw/MapLayer.h"
#include "app/state/GameState.h"
#include "platform/sdl/SdlKitFixture.h"
#include "platform/sdl/graphics/BmpFile.h"

namespace YMB {
namespace {

class MapEffectReadback : public SdlKitTest {
 protected:
  void TearDown() override {
    if (const char* look = std::getenv("YMB_STAGEDRAW_LOOK")) {
      const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
      const std::string path = (std::filesystem::path(look) / (name + ".bmp")).string();
      KitSaveDrawScreen(0, 0, 640, 480, path.c_str());
    }
    SdlKitTest::TearDown();
  }

  // A picture painted by a function of the pixel.
  template <typename Paint>
  int load(const char* name, int width, int height, Paint paint) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) pixels[static_cast<std::size_t>(y * width + x)] = paint(x, y);
    }
    EXPECT_TRUE(WriteBmp24((folder() / name).string(), width, height, pixels));
    return KitLoadImage(name, 0);
  }
  int solid(const char* name, int width, int height, std::uint32_t colour) {
    return load(name, width, height, [colour](int, int) { return colour; });
  }
  std::uint32_t pixel(int x, int y) { return static_cast<std::uint32_t>(kit_.readPixel(x, y)) & 0xFFFFFF; }
  static int red(std::uint32_t colour) { return static_cast<int>(colour >> 16 & 0xFF); }
  static int green(std::uint32_t colour) { return static_cast<int>(colour >> 8 & 0xFF); }
  static int blue(std::uint32_t colour) { return static_cast<int>(colour & 0xFF); }

  ScopedGameState gameState;
  Testing::FakeStageDrawContext world;
};

TEST_F(MapEffectReadback, SideBandsHangFromTheTopAndRiseFromTheBottom) {
  world.pictures.sideBand = solid("band.bmp", 256, 192, 0x303060);
  world.fields.sideBands = {1, 0, 1, 0};
  KitClearScreen();
  Draw::MapEffect(world, Draw::MapEffectLayer::Middle, 0, 0, 0, 0);
  // Three bands added over each other near the edges, none in the middle.
  constexpr int kOne = 0x60 * 204 / 255;
  EXPECT_NEAR(blue(pixel(300, 10)), 3 * kOne, 4);
  EXPECT_EQ(pixel(300, 230), 0u);
  EXPECT_NEAR(blue(pixel(300, 470)), 3 * kOne, 4);
  // The fastest band's lower edge at 120, the top edge of the rising one at 336.
  EXPECT_NEAR(blue(pixel(300, 125)), 2 * kOne, 4);
  EXPECT_NEAR(blue(pixel(300, 330)), 2 * kOne, 4);
}

TEST_F(MapEffectReadback, TheScorePanelShowsItsClampedDigits) {
  // Digit d is a cell 12 wide whose grey level is 20 x (d + 1).
  world.pictures.score = load("score.bmp", 192, 64, [](int x, int y) -> std::uint32_t {
    if (y < 46) return 0x800000;
    const std::uint32_t level = 20u * static_cast<std::uint32_t>(x / 12 + 1);
    return level << 16 | level << 8 | level;
  });
  world.fields.scoreDisplay = 1;
  world.fields.score = 2000000;
  world.fields.time = 305;
  KitClearScreen();
  Draw::MapEffect(world, Draw::MapEffectLayer::Short, 0, 0, 0, 0);
  const auto digitAt = [&](int x) { return green(pixel(x + 6, 64)) / 20 - 1; };
  for (int i = 0; i < 6; ++i) EXPECT_EQ(digitAt(124 + 12 * i), 9) << i;
  EXPECT_EQ(digitAt(296), 0);
  EXPECT_EQ(digitAt(308), 0);
  EXPECT_EQ(digitAt(513), 3);
  EXPECT_EQ(digitAt(525), 0);
  EXPECT_EQ(digitAt(537), 5);
}

TEST_F(MapEffectReadback, FogAndHighCloudsScrollAsPairsOverTheScreen) {
  world.pictures.fog = load("fog.bmp", 256, 192, [](int x, int y) -> std::uint32_t {
    const auto level = static_cast<std::uint32_t>(120 + 100 * std::sin(x / 40.7) * std::sin(y / 61.1));
    return level << 16 | level << 8 | level;
  });
  world.pictures.highCloud = load("clouds.bmp", 256, 180, [](int x, int y) -> std::uint32_t {
    return (x / 32 + y / 30) % 2 == 0 ? 0xF0F0FF : 0x000000;
  });
  world.fields.fog = 1;
  world.fields.highCloud = 1;
  State().stage.drawValues.animationCounter = 30;
  State().stage.drawValues.effectCounters.fog = 100;
  KitClearScreen();
  Draw::MapEffect(world, Draw::MapEffectLayer::Long, 0, 0, 0, 0);
  Draw::MapEffect(world, Draw::MapEffectLayer::Middle, 0, 0, 0, 0);
  // Nothing above the clouds' top edge but the fog; the pair covers the width.
  EXPECT_NE(pixel(5, 50), 0u);
  EXPECT_NE(pixel(635, 400), 0u);
}

TEST_F(MapEffectReadback, TheSpecialBackgroundScrollsThroughItself) {
  world.layers.longLayer = {.picture = load("special.bmp", 640, 480, [](int, int y) -> std::uint32_t {
                              return y < 240 ? 0xFF0000 : 0x0000FF;
                            }),
                            .id = 6,
                            .width = 640};
  KitClearScreen();
  Draw::MapLayerSpecial(world, world.layers.longLayer.picture, -1, 100, 1.0f);
  // Rows 380..479 (blue) on top, then rows 0.. (red) from y 100.
  EXPECT_EQ(pixel(10, 50), 0x0000FFu);
  EXPECT_EQ(pixel(10, 150), 0xFF0000u);
  EXPECT_EQ(pixel(10, 400), 0x0000FFu);
}

TEST_F(MapEffectReadback, RisingWavesRiseFromTheBottomEdge) {
  world.pictures.risingWave = load("wave.bmp", 640, 240, [](int x, int y) -> std::uint32_t {
    return x < 320 && y < 239 ? 0x2060C0 : 0x000000;
  });
  world.fields.risingWaves = {1, 0};
  world.fields.flickerAfterMiddle = 1.0f;  // the flicker as the middle layer's step left it
  world.fields.risingWaveAlpha = 0.5f;
  for (int frame = 0; frame < 20; ++frame) {
    KitClearScreen();
    Draw::AdvanceMiddleEffects(world, 0);
    Draw::MapEffect(world, Draw::MapEffectLayer::Middle, 0, 0, 0, 0);
  }
  // Twenty steps of 8 rows: the bands reach 160 rows above the bottom edge.
  EXPECT_NE(pixel(320, 470), 0u);
  EXPECT_NE(pixel(320, 330), 0u);
  EXPECT_EQ(pixel(320, 300), 0u);
}

TEST_F(MapEffectReadback, PerspectiveLinesSpreadFromTheHorizon) {
  world.pictures.perspective = load("lines.bmp", 320, 240, [](int x, int) -> std::uint32_t {
    return x % 40 < 4 ? 0x80FF80 : 0x000000;
  });
  world.fields.perspectiveLines = 1;
  world.fields.perspectiveFade = 1.0f;
  State().stage.drawValues.animationCounter = 20;
  KitClearScreen();
  Draw::MapEffect(world, Draw::MapEffectLayer::Long, 0, 0, 0, 0);
  // Every strip is stretched about the screen's middle column, so source
  // column 160 (a line) lands on x 320 in all of them. At the horizon row only
  // strip 4 (m = 4, three times wide) shows: source column 153 at x 300, dark.
  EXPECT_NE(pixel(320, 240), 0u);
  EXPECT_NE(pixel(320, 5), 0u);
  EXPECT_EQ(pixel(300, 240), 0u);
}

}  // namespace
}  // namespace YMB
