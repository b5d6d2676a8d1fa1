/*
 * Turns positions, angles and sizes into points or vertices for the kit's 3-D calls. Billboard3D
 * rotates a single point, Polygon3D rotates four corners and then moves them into place, and
 * PolygonSprite builds its tilt from a scale and a depth for each corner. The first two share the
 * rotation matrices, while the last turns its vertices in the plane only. On a frame that is not
 * drawn, each of the three returns before doing any work.
 */
#include "app/draw/Draw3D.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "app/FrameTiming.h"
#include "app/draw/WorkScreens.h"
#include "platform/Kit.h"

namespace YMB::Draw {

namespace {

struct Matrix3 {
  float m[3][3];

  Matrix3 operator*(const Matrix3& other) const {
    // Must start at zero, because the loops add into each entry.
    Matrix3 product{};
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 3; ++column)
        for (int k = 0; k < 3; ++k) product.m[row][column] += m[row][k] * other.m[k][column];
    return product;
  }
};

constexpr Matrix3 kIdentity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

Matrix3 RotationX(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  // In row-vector form, a quarter turn takes (0, 1, 0) to (0, 0, 1).
  return {{{1, 0, 0}, {0, c, s}, {0, -s, c}}};
}

Matrix3 RotationY(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {{{c, 0, -s}, {0, 1, 0}, {s, 0, c}}};
}

Matrix3 RotationZ(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}};
}

// The row vector (x, y, z) times the matrix, in place.
void Transform(const Matrix3& matrix, float& x, float& y, float& z) {
  const float in[3] = {x, y, z};
  float out[3];
  for (int column = 0; column < 3; ++column)
    out[column] = in[0] * matrix.m[0][column] + in[1] * matrix.m[1][column] + in[2] * matrix.m[2][column];
  x = out[0];
  y = out[1];
  z = out[2];
}

Matrix3 RotationInOrder(const QuadSpec& quad) {
  const Matrix3 x = RotationX(quad.rotationX), y = RotationY(quad.rotationY), z = RotationZ(quad.rotationZ);
  // With row vectors the leftmost matrix acts first, so case 0 turns about X, then Y, then Z.
  switch (quad.rotationOrder) {
    case 0: return x * y * z;
    case 1: return x * z * y;
    case 2: return y * x * z;
    case 3: return y * z * x;
    case 4: return z * x * y;
    case 5: return z * y * x;
    default: return kIdentity;
  }
}

std::uint32_t PackColor(const Color4& color) {
  // Truncates and keeps the low eight bits: 0.5 gives 127 and 1.0 gives 255. A fraction above 1
  // wraps instead of stopping at 255, so callers must stay within 0..1.
  const auto byte = [](float fraction) { return static_cast<std::uint32_t>(static_cast<int>(fraction * 255.0f)) & 0xFF; };
  // Alpha takes the top byte, then red, green and blue: opaque red packs to 0xFFFF0000.
  return byte(color.alpha) << 24 | byte(color.red) << 16 | byte(color.green) << 8 | byte(color.blue);
}

// Rotates (a, b) about (centerA, centerB).
void Rotate2D(float& a, float& b, float centerA, float centerB, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  // Both offsets are taken before a is overwritten, since the new b needs the old a.
  const float da = a - centerA, db = b - centerB;
  a = centerA + da * c - db * s;
  b = centerB + da * s + db * c;
}

}  // namespace

void Billboard3D(float x, float y, float z, float rotationX, float rotationY, float rotationZ, int graph,
                 float size, float angle, int transparent, int flip) {
  if (!System::IsFrameDrawn()) return;
  Transform(RotationX(rotationX), x, y, z);
  Transform(RotationY(rotationY), x, y, z);
  Transform(RotationZ(rotationZ), x, y, z);
  // The pair of 0.5 values puts the picture's centre on the rotated point.
  KitDrawBillboard3D(x, y, z, 0.5f, 0.5f, size, angle, graph, transparent, flip);
}

void Polygon3D(const QuadSpec& quad) {
  if (!System::IsFrameDrawn()) return;
  const float w = quad.width, h = quad.height;
  const std::uint32_t diffuse = PackColor(quad.diffuse), specular = PackColor(quad.specular);
  // Corners run top left, top right, bottom left, bottom right. Y grows upwards here while v grows
  // downwards, hence -h beside vOrigin + vSpan.
  const float corners[4][4] = {
      {0, 0, quad.uOrigin, quad.vOrigin},
      {w, 0, quad.uOrigin + quad.uSpan, quad.vOrigin},
      {0, -h, quad.uOrigin, quad.vOrigin + quad.vSpan},
      {w, -h, quad.uOrigin + quad.uSpan, quad.vOrigin + quad.vSpan},
  };
  const Matrix3 rotation = RotationInOrder(quad);
  std::array<KitVertex3D, 4> vertices;
  for (int i = 0; i < 4; ++i) {
    // Centres the quad on the origin before rotating, so it turns about its own middle: width 10
    // puts the sides at -5 and 5.
    float x = corners[i][0] - w / 2, y = corners[i][1] + h / 2, z = 0.0f;
    Transform(rotation, x, y, z);
    // Moved only after the rotation, or the position would swing round the origin too. quad.y is
    // subtracted, so a larger value moves the quad down.
    vertices[i] = {x + quad.x, y + h - quad.y, z + quad.z, quad.normalX, quad.normalY, quad.normalZ,
                   diffuse,    specular,       corners[i][2], corners[i][3]};
  }
  // Two triangles share the diagonal between corners 1 and 2; the second is listed as 3, 2, 1 so
  // that both wind the same way.
  static constexpr std::uint16_t kIndices[6] = {0, 1, 2, 3, 2, 1};
  KitDrawIndexedTriangles3D(vertices.data(), 4, kIndices, 2, quad.graph, 1);
}

void PolygonSprite(int width, int height, int centerX, int centerY, int graph, float alpha, float leftDepth,
                   float rightDepth, float textureAngle, float quadAngle) {
  if (!System::IsFrameDrawn()) return;
  // Depth 0 keeps a corner at full size, 0.25 shrinks it to 0.75, and 1 or -1 collapses it to the
  // centre. The sign affects only z.
  const float kL = 1.0f - std::fabs(leftDepth), kR = 1.0f - std::fabs(rightDepth);
  const int halfW = width / 2, halfH = height / 2;
  const auto whole = [](float value) { return static_cast<float>(static_cast<int>(value)); };
  // Diagonally opposite corners share a scale and take opposite depths. For a 100x100 cell with
  // leftDepth 0.5, the top left lands at (-25, 25, 150) and the bottom right at (25, -25, -150).
  KitVertex topLeft{whole(-halfW * kL), whole(halfH * kL), whole(300 * leftDepth), 0, 0.0f, 0.0f};
  KitVertex topRight{whole(halfW * kR), whole(halfH * kR), whole(300 * rightDepth), 0, 1.0f, 0.0f};
  KitVertex bottomLeft{whole(-halfW * kR), whole(-halfH * kR), whole(-300 * rightDepth), 0, 0.0f, 1.0f};
  KitVertex bottomRight{whole(halfW * kL), whole(-halfH * kL), whole(-300 * leftDepth), 0, 1.0f, 1.0f};
  std::array<KitVertex, 6> vertices{topLeft, topRight, bottomLeft, bottomRight, bottomLeft, topRight};
  // The colour part is white, so only alpha varies: 0.5 gives 0x7FFFFFFF.
  const std::uint32_t color = static_cast<std::uint32_t>(static_cast<int>(alpha * 255.0f) & 0xFF) << 24 | 0xFFFFFF;
  for (KitVertex& vertex : vertices) {
    if (textureAngle != 0.0f) Rotate2D(vertex.u, vertex.v, 0.5f, 0.5f, textureAngle);
    // The quad turns about (0, 0), so this must come before the half-screen shift below; the
    // texture turns about its own middle at (0.5, 0.5).
    if (quadAngle != 0.0f) Rotate2D(vertex.x, vertex.y, 0.0f, 0.0f, quadAngle);
    vertex.color = color;
    vertex.x += Graphic::kScreenWidth / 2;
    vertex.y += Graphic::kScreenHeight / 2;
  }
  KitSetViewportTransform(KitMakeViewportMatrix(static_cast<float>(centerX), static_cast<float>(centerY),
                                                Graphic::kScreenWidth, Graphic::kScreenHeight));
  KitDrawPolygon3D(vertices.data(), 2, graph, 1);
}

}  // namespace YMB::Draw
