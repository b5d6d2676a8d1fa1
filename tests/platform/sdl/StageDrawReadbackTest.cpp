// The stage drawing routines on the real kit, read back from the screen: what
// the recording kit's call lists promise is what shows.
#include <gtest/gtest.h>

#include <vector>

#include "app/draw/SystemPictures.h"
#include "app/draw/WorkScreens.h"
#include "app/stagedraw/FakeStageDrawContext.h"
#include "app/stagedraw/MapLayer.h"
#include "app/stagedraw/PlayerPose.h"
#include "app/stagedraw/SpriteDraw.h"
#include "app/stagedraw/StageChips.h"
#include "app/state/GameState.h"
#include "platform/sdl/SdlKitFixture.h"
#include "platform/sdl/graphics/BmpFile.h"

namespace YMB {
namespace {

class StageDrawReadback : public SdlKitTest {
 protected:
  // A picture of vertical bands, one colour per band of the given width.
  int loadBands(const char* name, int width, int height, int bandWidth, const std::vector<std::uint32_t>& colours,
                int bandHeight = 0) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const int band = x / bandWidth + (bandHeight > 0 ? (y / bandHeight) * (width / bandWidth) : 0);
        pixels[static_cast<std::size_t>(y * width + x)] = colours[static_cast<std::size_t>(band) % colours.size()];
      }
    }
    EXPECT_TRUE(WriteBmp24((folder() / name).string(), width, height, pixels));
    return KitLoadImage(name, 0);
  }
  std::uint32_t pixel(int x, int y) { return static_cast<std::uint32_t>(kit_.readPixel(x, y)) & 0xFFFFFF; }

  ScopedGameState gameState;
  Testing::FakeStageDrawContext world;
};

TEST_F(StageDrawReadback, AnOpaqueFrontChipHidesTheBackChip) {
  // Sheet: columns 1, 2, 3 green, blue, red; one row of 32-pixel chips.
  world.pictures.chipSheet = loadBands("sheet.bmp", 128, 32, 32, {kRed, kGreen, kBlue, kRed});
  ASSERT_GE(world.pictures.chipSheet, 0);
  world.setChip(Draw::ChipLayer::Back, 1, 1, 3);       // red under ...
  world.setChip(Draw::ChipLayer::Front, 1, 1, 1);      // ... opaque green
  world.setChip(Draw::ChipLayer::Back, 2, 1, 2);       // blue, no front
  KitClearScreen();
  Draw::StageChips(world, 0, 0, 0);
  EXPECT_EQ(pixel(40, 40), kGreen);
  EXPECT_EQ(pixel(70, 40), kBlue);
  EXPECT_EQ(pixel(10, 10), 0u);
}

TEST_F(StageDrawReadback, AWrappedLayerContinuesAtItsSeam) {
  BackgroundLayer& middle = world.layers.middleLayer;
  middle.picture = loadBands("layer.bmp", 640, 480, 320, {kRed, kBlue});
  middle.id = 5;
  middle.width = 640;
  State().stage.drawValues.scrollX = -100.0;
  KitClearScreen();
  Draw::MapLayer(world, Draw::LayerKind::Middle, 0, 0);
  // Source column 100 (red) at x 0, column 320 (blue) at 220, column 0 again at 540.
  EXPECT_EQ(pixel(0, 10), kRed);
  EXPECT_EQ(pixel(219, 10), kRed);
  EXPECT_EQ(pixel(220, 10), kBlue);
  EXPECT_EQ(pixel(539, 10), kBlue);
  EXPECT_EQ(pixel(540, 10), kRed);
}

TEST_F(StageDrawReadback, AFacingEnemyIsMirrored) {
  int picture = loadBands("enemy.bmp", 32, 32, 16, {kRed, kBlue});
  SpriteFields enemy;
  enemy.picture = &picture;
  enemy.x = 100;
  enemy.y = 100;
  enemy.sizeX = enemy.sizeY = 32;
  KitClearScreen();
  Draw::EnemySprite(enemy, world);
  EXPECT_EQ(pixel(102, 110), kRed);
  enemy.way = 1;
  KitClearScreen();
  Draw::EnemySprite(enemy, world);
  EXPECT_EQ(pixel(102, 110), kBlue);
  EXPECT_EQ(pixel(129, 110), kRed);
}

TEST_F(StageDrawReadback, TheBlinkingStandingPoseShowsItsCell) {
  // Cells of 96: frame 0 red, frame 1 green, frame 2 blue on every row.
  State().graphics.playerSheetBuffer = loadBands("player.bmp", 288, 672, 96, {kRed, kGreen, kBlue});
  ASSERT_GE(State().graphics.playerSheetBuffer, 0);
  PlayerRecord& record = State().player.record;
  record.x = 200;
  record.y = 150;
  record.walkAnime = 105;  // a blink
  KitClearScreen();
  Draw::PlayerSprite(world, 0, 0);
  EXPECT_EQ(pixel(240, 190), kGreen);
  record.walkAnime = 10;
  KitClearScreen();
  Draw::PlayerSprite(world, 0, 0);
  EXPECT_EQ(pixel(240, 190), kRed);
  State().graphics.playerSheetBuffer = -1;
}

// A bomb blast reaches past the screen's left edge: its one cell, stretched
// over the blast's length, shows on the part that is on the screen.
TEST_F(StageDrawReadback, AStretchedShotPastTheLeftEdgeShowsItsOnScreenPart) {
  // Four 16-pixel bands: each covers 160 pixels of the 640-long blast.
  int picture = loadBands("blast.bmp", 64, 64, 16, {kRed, kGreen, kBlue, kWhite});
  SpriteFields blast;
  blast.picture = &picture;
  blast.x = -136;
  blast.y = 219;
  blast.sizeX = 640;
  blast.sizeY = 64;
  blast.orgX = blast.orgY = 64;
  blast.drawType = static_cast<int>(DrawType::Stretch);
  blast.blend = ALPHA_NORMAL;
  blast.alpha = 1.0f;
  KitClearScreen();
  Draw::PlayerShotSprite(blast, 32, 0);
  EXPECT_EQ(pixel(2, 250), kRed);
  EXPECT_EQ(pixel(100, 250), kGreen);
  EXPECT_EQ(pixel(260, 250), kBlue);
  EXPECT_EQ(pixel(420, 250), kWhite);
  EXPECT_EQ(pixel(520, 250), 0u) << "the blast ends at 504";
  EXPECT_EQ(pixel(100, 210), 0u) << "the blast starts at 219";
}

// A sprite's cell cut beyond its picture shows nothing: the kit repeats the
// picture's edge there, and a sheet's edge is its transparent colour. (The
// simulator's draw log counts such draws as unseen.)
TEST_F(StageDrawReadback, ACellBeyondItsPictureShowsNothing) {
  std::vector<std::uint32_t> pixels(64 * 32, 0);
  for (int y = 4; y < 28; ++y)
    for (int x = 4; x < 60; ++x) pixels[static_cast<std::size_t>(y * 64 + x)] = kRed;
  ASSERT_TRUE(WriteBmp24((folder() / "sheet.bmp").string(), 64, 32, pixels));
  int picture = KitLoadImage("sheet.bmp", 0);
  ASSERT_GE(picture, 0);
  SpriteFields shot;
  shot.picture = &picture;
  shot.x = 100;
  shot.y = 100;
  shot.sizeX = shot.sizeY = 32;
  KitClearScreen();
  Draw::PlayerShotSprite(shot, 2, 0);
  EXPECT_EQ(pixel(116, 116), kRed) << "column 0 lies on the picture";
  shot.anime = 2;
  KitClearScreen();
  Draw::PlayerShotSprite(shot, 2, 0);
  for (int x : {100, 116, 131})
    for (int y : {100, 116, 131}) EXPECT_EQ(pixel(x, y), 0u) << "column 2 at " << x << ", " << y;
}

}  // namespace
}  // namespace YMB
