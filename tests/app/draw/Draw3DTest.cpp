/*
 * Checks the geometry that the 3-D draws compute before it reaches the kit. A kit installed over
 * the fixture's own copies the vertices of the latest draw and still records the call, so a test
 * can check both the call text and the numbers behind it. Quads arrive as indexed vertices,
 * sprites as plain triangle lists, and a billboard as arguments in the call text.
 */
#include "app/draw/Draw3D.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <numbers>
#include <vector>

#include "../DrawingFixture.h"

namespace YMB {
namespace {

using ::testing::ElementsAre;

// Keeps the vertices the 3-D draws hand to the kit.
class VertexKit : public RecordingKit {
 public:
  // The recorded call shows a pointer only as "ptr", so the vertices are copied here first. There
  // are three per triangle with none shared, and assign replaces what an earlier draw left.
  int DrawPolygon3D(const KitVertex* vertices, int triangles, int graph, int transparent) override {
    sprite.assign(vertices, vertices + 3 * triangles);
    return RecordingKit::DrawPolygon3D(vertices, triangles, graph, transparent);
  }
  // Corners are shared here, so the vertex count comes separately and the indices number three per
  // triangle: two triangles give 6 indices for 4 vertices.
  int DrawIndexedTriangles3D(const KitVertex3D* vertices, int vertexCount, const std::uint16_t* indices,
                             int triangles, int graph, int transparent) override {
    quad.assign(vertices, vertices + vertexCount);
    quadIndices.assign(indices, indices + 3 * triangles);
    return RecordingKit::DrawIndexedTriangles3D(vertices, vertexCount, indices, triangles, graph, transparent);
  }
  std::vector<KitVertex> sprite;
  std::vector<KitVertex3D> quad;
  std::vector<std::uint16_t> quadIndices;
};

class Draw3DTest : public Testing::DrawingFixture {
 protected:
  VertexKit vertexKit;
  // Must stay below vertexKit: members are built in order and destroyed in reverse, so the kit
  // exists for as long as it is installed.
  ScopedKit vertexKitInstalled{vertexKit};
};

// The tolerance is needed because sine and cosine of a float quarter turn are not exactly 0 and 1.
void ExpectPosition(const KitVertex3D& vertex, float x, float y, float z) {
  EXPECT_NEAR(vertex.x, x, 1e-4);
  EXPECT_NEAR(vertex.y, y, 1e-4);
  EXPECT_NEAR(vertex.z, z, 1e-4);
}

TEST_F(Draw3DTest, AQuadIsCentredOnItsPositionAndRotatedInTheGivenOrder) {
  Draw::QuadSpec quad{.x = 100, .y = 50, .z = 5, .normalX = 0, .normalY = 1, .normalZ = 0,
                      .rotationX = std::numbers::pi_v<float> / 2, .rotationY = std::numbers::pi_v<float> / 2,
                      .graph = 7, .width = 10, .height = 20, .uSpan = 0.5f, .vSpan = 0.25f, .uOrigin = 0.5f,
                      .diffuse = {1.0f, 0.5f, 0.0f, 1.0f}, .specular = {0, 0, 0, 0}, .rotationOrder = 9};
  // Rotation order 9 applies no turn, although both angles are set to a quarter turn.
  Draw::Polygon3D(quad);
  EXPECT_THAT(vertexKit.calls(), ElementsAre("KitDrawIndexedTriangles3D(ptr, 4, ptr, 2, 7, 1)"));
  ASSERT_EQ(vertexKit.quad.size(), 4u);
  EXPECT_THAT(vertexKit.quadIndices, ElementsAre(0, 1, 2, 3, 2, 1));
  // No rotation: the corners land around (100, 20 - 50, 5).
  ExpectPosition(vertexKit.quad[0], 95, -20, 5);
  // Corner 3 is half a size from the centre: 100 + 5 across and -30 - 10 down.
  ExpectPosition(vertexKit.quad[3], 105, -40, 5);
  // Channels are packed as alpha, red, green, blue, and 0.5 becomes 127, or 7F.
  EXPECT_EQ(vertexKit.quad[0].diffuse, 0xFFFF7F00u);
  EXPECT_EQ(vertexKit.quad[0].specular, 0u);
  // The far edge is origin plus span: 0.5 + 0.5 = 1 for u and 0 + 0.25 for v.
  EXPECT_FLOAT_EQ(vertexKit.quad[3].u, 1.0f);
  EXPECT_FLOAT_EQ(vertexKit.quad[3].v, 0.25f);
  EXPECT_FLOAT_EQ(vertexKit.quad[2].ny, 1.0f);

  // The corner (-5, 10, 0): X then Y gives (10, 0, 5); Y then X gives (0, -5, 10).
  quad.rotationOrder = 0;
  Draw::Polygon3D(quad);
  // The turned corner (10, 0, 5) is added to the centre (100, -30, 5).
  ExpectPosition(vertexKit.quad[0], 110, -30, 10);
  quad.rotationOrder = 2;
  Draw::Polygon3D(quad);
  ExpectPosition(vertexKit.quad[0], 100, -35, 15);
}

TEST_F(Draw3DTest, ABillboardPointTurnsAboutXThenYThenZ) {
  // (0, 0, 10) about Y by a quarter turn lands on the x axis; then about Z by a
  // quarter turn on the y axis.
  const float quarter = std::numbers::pi_v<float> / 2;
  Draw::Billboard3D(0, 0, 10, 0, quarter, quarter, 8, 2.5f, 0.25f, 1, 0);
  ASSERT_EQ(vertexKit.calls().size(), 1u);
  float x, y, z, centerX, centerY, size, angle;
  int graph, transparent, flip;
  // The call text is parsed back into numbers because rounding leaves tiny remainders that an
  // exact text match would reject. The assertion on 10 fields stops the test before unset
  // variables are read.
  ASSERT_EQ(std::sscanf(vertexKit.calls()[0].c_str(), "KitDrawBillboard3D(%f, %f, %f, %f, %f, %f, %f, %d, %d, %d)", &x,
                        &y, &z, &centerX, &centerY, &size, &angle, &graph, &transparent, &flip),
            10);
  EXPECT_NEAR(x, 0.0f, 1e-4);
  EXPECT_NEAR(y, 10.0f, 1e-4);
  EXPECT_NEAR(z, 0.0f, 1e-4);
  EXPECT_EQ(centerX, 0.5f);
  EXPECT_EQ(size, 2.5f);
  EXPECT_EQ(graph, 8);
  EXPECT_EQ(flip, 0);
}

TEST_F(Draw3DTest, AFlatSpriteCoversItsCellAroundTheScreenCentre) {
  Draw::PolygonSprite(32, 16, 100, 120, 5, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_THAT(vertexKit.calls(), ElementsAre("KitSetViewportTransform(matrix)", "KitDrawPolygon3D(ptr, 2, 5, 1)"));
  ASSERT_EQ(vertexKit.sprite.size(), 6u);
  struct Expected {
    float x, y, u, v;
  };
  // The corners lie 16 and 8 away from (320, 240), not around the position (100, 120) that was
  // passed in. The second triangle repeats corners 2 and 1 of the first, and v 0 belongs to the
  // larger y.
  const Expected corners[6] = {{304, 248, 0, 0}, {336, 248, 1, 0}, {304, 232, 0, 1},
                               {336, 232, 1, 1}, {304, 232, 0, 1}, {336, 248, 1, 0}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_FLOAT_EQ(vertexKit.sprite[i].x, corners[i].x) << i;
    EXPECT_FLOAT_EQ(vertexKit.sprite[i].y, corners[i].y) << i;
    EXPECT_FLOAT_EQ(vertexKit.sprite[i].z, 0.0f) << i;
    EXPECT_FLOAT_EQ(vertexKit.sprite[i].u, corners[i].u) << i;
    EXPECT_FLOAT_EQ(vertexKit.sprite[i].v, corners[i].v) << i;
    // An opacity of 0.5 becomes 127, or 7F, in the top byte above white.
    EXPECT_EQ(vertexKit.sprite[i].color, 0x7FFFFFFFu) << i;
  }
}

TEST_F(Draw3DTest, DepthPullsASideTowardTheViewer) {
  Draw::PolygonSprite(32, 16, 320, 240, 5, 1.0f, 0.5f, 0.0f, 0.0f, 0.0f);
  const KitVertex& topLeft = vertexKit.sprite[0];
  const KitVertex& bottomRight = vertexKit.sprite[3];
  // With depth 0.5 the half width shrinks from 16 to 8 and the half height from 8 to 4, while the
  // left and right sides get opposite z values.
  EXPECT_FLOAT_EQ(topLeft.x, 320 - 8);
  EXPECT_FLOAT_EQ(topLeft.y, 240 + 4);
  EXPECT_FLOAT_EQ(topLeft.z, 150);
  EXPECT_FLOAT_EQ(bottomRight.x, 320 + 8);
  EXPECT_FLOAT_EQ(bottomRight.z, -150);
}

}  // namespace
}  // namespace YMB
