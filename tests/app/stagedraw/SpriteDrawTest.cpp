/*
 * Checks the exact kit calls made for enemy, shot and particle sprites. A test changes a few
 * fields of the fixture's sprite, runs a draw function and compares the recorded list, so the
 * order of blend, filter and image calls counts as much as their values. A plain sprite shows one
 * cell of its picture: the source starts at anime * sizeX, graphic * sizeY, which for the
 * fixture's cell is 1 * 32, 2 * 16.
 */
#include "app/stagedraw/SpriteDraw.h"
#include "app/state/GameState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/DrawingFixture.h"
#include "app/stagedraw/FakeStageDrawContext.h"

namespace YMB {
namespace {

constexpr int kPlainShot = 0;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SpriteDrawTest : public Testing::DrawingFixture {
 protected:
  SpriteDrawTest() {
    sprite.x = 100;
    sprite.y = 50;
    sprite.sizeX = 32;
    sprite.sizeY = 16;
    sprite.anime = 1;
    sprite.graphic = 2;
    sprite.picture = &picture;
    State().graphics.damageEffect = 66;
    State().graphics.weapon00 = 67;
  }

  int picture = 7;
  int blinkPicture = 8;
  SpriteFields sprite;
  Testing::FakeStageDrawContext world;
};

TEST_F(SpriteDrawTest, ABossWithNoLifeLeftIsStillDrawn) {
  sprite.life = 0;
  Draw::EnemySprite(sprite, world);
  EXPECT_THAT(calls(), IsEmpty());
  sprite.boss = 1;
  Draw::EnemySprite(sprite, world);
  EXPECT_THAT(calls(), ElementsAre("KitDrawImagePart(100, 50, 32, 32, 32, 16, 7, 1, 0)"));
}

// A script may set any cell index: the cell's place wraps at 32 bits, so an
// index 2^27 past another (times a width of 32) names the same cell.
TEST_F(SpriteDrawTest, CellIndicesPastTheIntRangeWrap) {
  sprite.boss = 1;
  // With cells of 32 by 16, 2^27 columns or 2^28 rows come to 2^32 pixels, which wrap to 0. The
  // third case goes 2^30 cells below in both directions, 2^35 and 2^34 pixels, which wrap to 0
  // too. A product in plain int would overflow, which C++ leaves undefined.
  const struct {
    int anime;
    int graphic;
  } cases[] = {{1 + (1 << 27), 2}, {1, 2 + (1 << 28)}, {1 - (1 << 27) * 8, 2 - (1 << 28) * 4}};
  for (const auto& c : cases) {
    kit.clearCalls();
    sprite.anime = c.anime;
    sprite.graphic = c.graphic;
    Draw::EnemySprite(sprite, world);
    EXPECT_THAT(calls(), ElementsAre("KitDrawImagePart(100, 50, 32, 32, 32, 16, 7, 1, 0)")) << c.anime;
  }
}

TEST_F(SpriteDrawTest, TheBlinkHidesEveryThirdCounterOrShowsTheSecondPicture) {
  std::vector<int> drawn;
  for (int counter = 0; counter < 6; ++counter) {
    kit.clearCalls();
    sprite.blink = counter;
    Draw::EnemySprite(sprite, world);
    if (!calls().empty()) drawn.push_back(counter);
  }
  EXPECT_THAT(drawn, ElementsAre(0, 1, 3, 4));
  kit.clearCalls();
  // Count 5 is one of the hidden ones (5 mod 3 = 2), but with notBlink and a second picture the
  // sprite is drawn from that picture, 8, instead.
  sprite.notBlink = 1;
  sprite.blinkPicture = &blinkPicture;
  sprite.blink = 5;
  Draw::EnemySprite(sprite, world);
  EXPECT_THAT(calls(), ElementsAre("KitDrawImagePart(100, 50, 32, 32, 32, 16, 8, 1, 0)"));
}

TEST_F(SpriteDrawTest, TheDeleteAddBlendDrawsTwiceAndKeepsItsValue) {
  sprite.drawType = static_cast<int>(DrawType::Flat);
  sprite.blend = ALPHA_DELETE_ADD;
  sprite.alpha = 1.0f;
  Draw::EnemySprite(sprite, world);
  EXPECT_THAT(calls(), ElementsAre("KitSetBlendMode(3, 255)", "KitDrawImagePart(100, 50, 32, 32, 32, 16, 7, 1, 0)",
                                   "KitSetBlendMode(0, 255)", "KitSetBlendMode(2, 255)",
                                   "KitDrawImagePart(100, 50, 32, 32, 32, 16, 7, 1, 0)", "KitSetBlendMode(0, 255)"));
  // The two passes use two blend modes, but the sprite must keep its own, or the next frame would
  // draw differently.
  EXPECT_EQ(sprite.blend, ALPHA_DELETE_ADD);
}

TEST_F(SpriteDrawTest, ASameSizeStretchDrawsFlat) {
  sprite.blend = ALPHA_NORMAL;
  sprite.alpha = 0.5f;
  sprite.drawType = static_cast<int>(DrawType::Flat);
  Draw::EnemySprite(sprite, world);
  const std::vector<std::string> flat = calls();
  kit.clearCalls();
  sprite.drawType = static_cast<int>(DrawType::Stretch);
  sprite.orgX = 32;
  sprite.orgY = 16;
  Draw::EnemySprite(sprite, world);
  EXPECT_EQ(calls(), flat);
  kit.clearCalls();
  // The source y becomes 2 * 8 = 16 while the target stays 32 by 16. Alpha 0.5 * 255 = 127.5 is
  // cut to 127.
  sprite.orgY = 8;  // a real stretch: bilinear, the org cell scaled
  Draw::EnemySprite(sprite, world);
  EXPECT_THAT(calls(), ElementsAre("KitSetTextureFilter(1)", "KitSetBlendMode(1, 127)",
                                   "KitDrawImagePartStretched(100, 50, 132, 66, 32, 16, 32, 8, 7, 1)",
                                   "KitSetTextureFilter(0)", "KitSetBlendMode(0, 255)"));
}

TEST_F(SpriteDrawTest, APlayerShotDrawsThePolygonTypeFlatWithoutBlend) {
  sprite.drawType = static_cast<int>(DrawType::Polygon);
  sprite.blend = ALPHA_ADD;
  Draw::PlayerShotSprite(sprite, kPlainShot, 0);
  EXPECT_THAT(calls(), ElementsAre("KitDrawImagePart(100, 50, 32, 32, 32, 16, 7, 1, 0)"));
}

TEST_F(SpriteDrawTest, TasksOffScreenMakeNoCall) {
  struct Case {
    int x, y;
  };
  State().stage.drawValues.scrollX = -20.0;
  State().stage.drawValues.scrollY = -10;
  // The scroll moves everything 20 left and 10 up: x -13 becomes -33, which with a width of 32
  // ends at -1, and 660 becomes 640, just past the right edge. Below, -12 ends at 0 and is still
  // drawn. The damage values would make an enemy flash, so the flash must stay away too.
  for (const Case& c : {Case{-13, 50}, Case{660, 50}, Case{100, -7}, Case{100, 490}}) {
    sprite.x = c.x;
    sprite.y = c.y;
    sprite.damage = 1;
    sprite.damageCount = 5;
    Draw::EnemySprite(sprite, world);
    Draw::PlayerShotSprite(sprite, kPlainShot, 0);
    Draw::EnemyShotSprite(sprite, 0);
  }
  EXPECT_THAT(calls(), IsEmpty());
  sprite.x = -12;  // touching the left edge
  sprite.y = 50;
  sprite.damage = 0;
  Draw::EnemySprite(sprite, world);
  EXPECT_EQ(calls().size(), 1u);
}

TEST_F(SpriteDrawTest, AFacingEnemyMirrorsItsShiftAndFlashesOnDrawnFrames) {
  sprite.way = 1;
  sprite.shiftX = 4;
  sprite.damage = 1;
  sprite.damageCount = 6;  // the shown phase, no flash
  sprite.damageX = 10;
  Draw::EnemySprite(sprite, world);
  EXPECT_THAT(calls(), ElementsAre("KitDrawImagePart(96, 50, 32, 32, 32, 16, 7, 1, 1)"));
  kit.clearCalls();
  sprite.damageCount = 5;  // hidden, and 5 mod 6 > 5 - 1: the flash alone
  Draw::EnemySprite(sprite, world);
  // 100 + 0 + (32 - 10 - 64) - 4 = 54.
  EXPECT_THAT(calls(), ElementsAre("KitDrawImagePart(54, 50, 0, 0, 64, 64, 66, 1, 0)"));
}

TEST_F(SpriteDrawTest, AnEnemyShotRopeDrawsItsBottomRowsOnly) {
  sprite.string = 1;
  sprite.anime = 0;
  Draw::EnemyShotSprite(sprite, 0);
  EXPECT_THAT(calls(), IsEmpty());
  // Here anime is the number of rows shown: the last 5 of 16, from source row 16 - 5 = 11, drawn
  // at the sprite's own y.
  sprite.anime = 5;
  Draw::EnemyShotSprite(sprite, 0);
  EXPECT_THAT(calls(), ElementsAre("KitDrawImagePart(100, 50, 0, 11, 32, 5, 7, 1, 0)"));
}

TEST_F(SpriteDrawTest, ParticlesDrawTheirFlatTypeAsThePlainCellAndNothingForPlain) {
  sprite.blend = ALPHA_ADD;
  sprite.alpha = 1.0f;
  Draw::Pen pen(CurrentKit());
  // The list ends without a call back to mode 0, so the blend is still set when ParticleSprite
  // returns. The picture is the 9 passed in, not the sprite's own 7.
  Draw::ParticleSprite(pen, sprite, 9, 0, 0);
  EXPECT_THAT(calls(), ElementsAre("KitSetBlendMode(2, 255)"));
  kit.clearCalls();
  sprite.drawType = static_cast<int>(DrawType::Flat);
  sprite.shiftX = 50;  // particles have no shifts
  Draw::ParticleSprite(pen, sprite, 9, 1, 0);
  EXPECT_THAT(calls(), ElementsAre("KitSetBlendMode(2, 255)", "KitDrawImagePart(100, 50, 32, 32, 32, 16, 9, 1, 1)"));
}

TEST_F(SpriteDrawTest, ABackEffectShotScrollsAcrossTheScreen) {
  sprite.backEffect = 1;
  sprite.drawType = static_cast<int>(DrawType::Rotate);
  sprite.sizeX = 64;
  // The 64 source columns are split at o / 10: 160 gives 48 + 16, and 479 gives 17 + 47. The
  // second piece starts where the first stops, at 64 + 48 = 112 and 64 + 17 = 81.
  Draw::PlayerShotSprite(sprite, kPlainShot, 80);  // o = 160, then 479
  EXPECT_THAT(kit.callsStartingWith({"KitDrawImagePartStretched"}),
              ElementsAre("KitDrawImagePartStretched(80, 0, 560, 480, 64, 32, 48, 16, 7, 1)",
                          "KitDrawImagePartStretched(0, 0, 160, 480, 112, 32, 16, 16, 7, 1)",
                          "KitDrawImagePartStretched(239, 0, 400, 480, 64, 32, 17, 16, 7, 1)",
                          "KitDrawImagePartStretched(0, 0, 479, 480, 81, 32, 47, 16, 7, 1)"));
}

}  // namespace
}  // namespace YMB
