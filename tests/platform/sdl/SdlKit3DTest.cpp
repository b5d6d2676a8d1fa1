// The real kit's 3D drawing: polygons, billboards, lit triangles, fog and models.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/sdl/SdlKitFixture.h"
#include "platform/sdl/graphics/BmpFile.h"

namespace YMB {
namespace {

// Gives each test two freshly loaded pictures, one with four coloured quarters to show orientation
// and one plain white, so that a pixel's colour comes only from vertex colour, light, fog and
// blending.
class SdlKit3D : public SdlKitTest {
 protected:
  void SetUp() override {
    SdlKitTest::SetUp();
    std::vector<std::uint32_t> pixels(400);
    // Rows run from the top: red and green above, blue and white below.
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) pixels[y * 20 + x] = y < 10 ? (x < 10 ? 0xFF0000 : 0x00FF00) : (x < 10 ? 0x0000FF : 0xFFFFFF);
    ASSERT_TRUE(WriteBmp24((folder() / "quadrants.bmp").string(), 20, 20, pixels));
    ASSERT_TRUE(WriteBmp24((folder() / "white.bmp").string(), 2, 2, std::vector<std::uint32_t>(4, 0xFFFFFF)));
    quadrants_ = KitLoadImage("quadrants.bmp", 0);
    white_ = KitLoadImage("white.bmp", 0);
  }

  // A white square of 100 units centred on (cx, cy) at depth z, facing the camera.
  void drawSquare(float cx, float cy, float z) {
    // World y runs up, so the corners at cy + 50 are the upper ones and take the picture's top
    // row, t = 0.
    auto v = [&](float x, float y, float u, float t) { return KitVertex{cx + x, cy + y, z, 0xFFFFFFFFu, u, t}; };
    const KitVertex vertices[6] = {v(-50, 50, 0, 0), v(50, 50, 1, 0), v(50, -50, 1, 1),
                                   v(-50, 50, 0, 0), v(50, -50, 1, 1), v(-50, -50, 0, 1)};
    // The count is of triangles, not vertices: 2 for the six corners.
    EXPECT_EQ(KitDrawPolygon3D(vertices, 2, white_, 0), 0);
  }

  // A shift of 16 picks red, 8 green and 0 blue.
  int channel(int x, int y, int shift) { return static_cast<int>((kit_.readPixel(x, y) >> shift) & 0xFF); }

  int quadrants_ = -1;
  int white_ = -1;
};

TEST_F(SdlKit3D, AQuadAtDepthZeroLandsOnItsPixels) {
  drawSquare(320, 240, 0);
  EXPECT_EQ(kit_.readPixel(320, 240), 0xFFFFFF);
  // The square covers x 270 to 370 and y 190 to 290, so the samples sit just inside its edges and
  // 265 and 295 just outside.
  EXPECT_EQ(kit_.readPixel(272, 192), 0xFFFFFF);
  EXPECT_EQ(kit_.readPixel(367, 287), 0xFFFFFF);
  EXPECT_EQ(kit_.readPixel(265, 240), 0);
  EXPECT_EQ(kit_.readPixel(320, 295), 0);
  // World y runs up: a square higher in the world is higher on the screen.
  KitClearScreen();
  drawSquare(100, 400, 0);
  // World y 400 lands on screen row 480 - 400 = 80.
  EXPECT_EQ(kit_.readPixel(100, 80), 0xFFFFFF);
  // Further away is smaller.
  KitClearScreen();
  drawSquare(320, 240, 400);
  EXPECT_EQ(kit_.readPixel(320, 240), 0xFFFFFF);
  // With the camera 415.7 units before depth 0, the scale at depth 400 is 415.7 / 815.7, about
  // 0.51. The left edge moves in to about 294, leaving 280 dark.
  EXPECT_EQ(kit_.readPixel(280, 240), 0);
}

TEST_F(SdlKit3D, FogBlendsTowardsItsColourByDepth) {
  KitSetFogEnable(1);
  KitSetFogColor(255, 0, 0);
  KitSetFogRange(0.0f, 1000.0f);
  drawSquare(320, 240, 0);
  // The camera is 415.7 units before depth 0: 58.4% of the white is left.
  EXPECT_EQ(channel(320, 240, 16), 255);
  // 0.584 x 255 is about 149. Red stays at 255 because the white and the fog both have it in full.
  EXPECT_NEAR(channel(320, 240, 8), 149, 3);
  EXPECT_NEAR(channel(320, 240, 0), 149, 3);
  KitSetFogRange(0.0f, 100.0f);  // wholly in the fog
  drawSquare(320, 240, 0);
  EXPECT_EQ(kit_.readPixel(320, 240), 0xFF0000);
  KitSetFogEnable(0);
  drawSquare(320, 240, 0);
  EXPECT_EQ(kit_.readPixel(320, 240), 0xFFFFFF);
}

TEST_F(SdlKit3D, ViewportTransformMovesTheView) {
  // The first two arguments place the view's centre, so what stood at (320, 240) now shows at
  // (100, 100), at the same size.
  KitSetViewportTransform(KitMakeViewportMatrix(100.0f, 100.0f, 640.0f, 480.0f));
  drawSquare(320, 240, 0);
  EXPECT_EQ(kit_.readPixel(100, 100), 0xFFFFFF);
  EXPECT_EQ(kit_.readPixel(320, 240), 0);
}

TEST_F(SdlKit3D, BillboardsStandUprightAndTurnClockwise) {
  // The size of 100 spans 50 pixels each way from the centre, so samples 25 away fall in the
  // middle of each quarter.
  EXPECT_EQ(KitDrawBillboard3D(320, 240, 0, 0.5f, 0.5f, 100, 0.0f, quadrants_, 0, 0), 0);
  EXPECT_EQ(kit_.readPixel(295, 215), 0xFF0000);  // the picture's top left at the top left
  EXPECT_EQ(kit_.readPixel(345, 215), 0x00FF00);
  EXPECT_EQ(kit_.readPixel(295, 265), 0x0000FF);
  EXPECT_EQ(kit_.readPixel(380, 240), 0);
  KitClearScreen();
  KitDrawBillboard3D(320, 240, 0, 0.5f, 0.5f, 100, 3.14159265f / 2, quadrants_, 0, 0);
  EXPECT_EQ(kit_.readPixel(345, 215), 0xFF0000);  // a quarter turn clockwise
  KitClearScreen();
  // With the anchor at 0, 0 the picture extends right and down from (320, 240), so (310, 230)
  // stays empty.
  KitDrawBillboard3D(320, 240, 0, 0.0f, 0.0f, 100, 0.0f, quadrants_, 0, 0);  // anchored at its top left
  EXPECT_EQ(kit_.readPixel(330, 250), 0xFF0000);
  EXPECT_EQ(kit_.readPixel(310, 230), 0);
  KitClearScreen();
  KitDrawBillboard3D(320, 240, 0, 0.5f, 0.5f, 100, 0.0f, quadrants_, 0, 1);  // mirrored
  EXPECT_EQ(kit_.readPixel(295, 215), 0x00FF00);
  EXPECT_EQ(kit_.readPixel(345, 215), 0xFF0000);
  EXPECT_EQ(KitDrawBillboard3D(0, 0, 0, 0.5f, 0.5f, 10, 0, -1, 0, 0), -1);
}

TEST_F(SdlKit3D, LitTrianglesFollowTheLightDirection) {
  auto v = [](float x, float y, float u, float t) {
    return KitVertex3D{x, y, 0, 0, 0, -1, 0xFFFFFFFFu, 0, u, t};
  };
  // The corners go top left, top right, bottom left, bottom right. The two triangles share the
  // edge 1-2 and wind the same way, so both show the same face.
  const KitVertex3D vertices[4] = {v(270, 290, 0, 0), v(370, 290, 1, 0), v(270, 190, 0, 1), v(370, 190, 1, 1)};
  const std::uint16_t indices[6] = {0, 1, 2, 3, 2, 1};
  // The normals point to -z, towards the viewer, so light travelling along +z meets them head on.
  KitSetLightDirection(0, 0, 1);  // shining away from the viewer onto the front
  EXPECT_EQ(KitDrawIndexedTriangles3D(vertices, 4, indices, 2, white_, 0), 0);
  EXPECT_EQ(kit_.readPixel(320, 240), 0xFFFFFF);
  KitSetLightDirection(0, 0, -1);  // from behind: only the ambient share
  KitDrawIndexedTriangles3D(vertices, 4, indices, 2, white_, 0);
  // 102 is 0.4 x 255.
  EXPECT_NEAR(channel(320, 240, 8), 102, 2);
  // Index 4 is one past the last of the four vertices, and the draw is refused.
  const std::uint16_t bad[3] = {0, 1, 4};
  EXPECT_EQ(KitDrawIndexedTriangles3D(vertices, 4, bad, 1, white_, 0), -1);
}

TEST_F(SdlKit3D, BlendModeAndBrightnessApplyTo3D) {
  KitDrawBox(0, 0, 640, 480, 0x204060, 1);
  KitSetBlendMode(ALPHA_ADD, 255);
  KitSetBright(64, 64, 64);
  drawSquare(320, 240, 0);
  // Brightness 64 dims the white square to 64 per channel, which is added to the box below: 32 +
  // 64 = 96 in red, 96 + 64 = 160 in blue.
  EXPECT_NEAR(channel(320, 240, 16), 0x20 + 64, 2);
  EXPECT_NEAR(channel(320, 240, 0), 0x60 + 64, 2);
}

TEST_F(SdlKit3D, ModelsLoadPlaceAndDelete) {
  {
    // The inner block closes the stream, so the whole file is on disk before the load reads it.
    std::ofstream obj(folder() / "square.obj");
    obj << "v -50 -50 0\nv 50 -50 0\nv 50 50 0\nv -50 50 0\nvn 0 0 -1\nf 1//1 2//1 3//1 4//1\n";
  }
  const int model = KitLoadModel("square.obj");
  ASSERT_GE(model, 0);
  EXPECT_EQ(KitSetModelPosition(model, 320, 240, 0), 0);
  EXPECT_EQ(KitDrawModel(model), 0);
  EXPECT_NE(kit_.readPixel(320, 240), 0);
  EXPECT_EQ(kit_.readPixel(380, 240), 0);
  KitClearScreen();
  KitSetModelScale(model, 2, 2, 2);
  KitDrawModel(model);
  // Doubled, the right edge moves from 370 to 420 and now covers 380. The position set earlier
  // still holds.
  EXPECT_NE(kit_.readPixel(380, 240), 0);
  KitClearScreen();
  KitSetModelScale(model, 1, 1, 1);
  KitSetModelRotation(model, 0, 0, 0.785398f);  // a diamond: its corners reach further out
  KitDrawModel(model);
  // The corners lie 50 x 1.414 = 70.7 from the centre, so the right one reaches about 390. The
  // point (365, 285) is 45 + 45 = 90 away along the axes, beyond the slanted edge, though the
  // unturned square covered it.
  EXPECT_NE(kit_.readPixel(385, 240), 0);
  EXPECT_EQ(kit_.readPixel(365, 285), 0);
  EXPECT_EQ(KitDeleteModel(model), 0);
  // Once deleted, the handle is refused by every call tried here.
  EXPECT_EQ(KitDeleteModel(model), -1);
  EXPECT_EQ(KitDrawModel(model), -1);
  EXPECT_EQ(KitSetModelPosition(model, 0, 0, 0), -1);
}

TEST_F(SdlKit3D, MissingOrBrokenModelsAnswerMinusOneAndLog) {
  EXPECT_EQ(KitLoadModel("data/model/none.x"), -1);
  {
    std::ofstream junk(folder() / "junk.x", std::ios::binary);
    // The header is well formed but the mesh is not, so the load has to fail while parsing rather
    // than on opening the file.
    junk << "xof 0303txt 0032\nMesh { garbage";
  }
  EXPECT_EQ(KitLoadModel("junk.x"), -1);
  EXPECT_NE(logTextAsUtf8().find("モデルファイル data/model/none.x が読み込めませんでした"), std::string::npos);
  EXPECT_NE(logText().find("junk.x"), std::string::npos);
}

}  // namespace
}  // namespace YMB
