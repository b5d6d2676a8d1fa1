/*
 * Builds and composes 4x4 transforms for points held as row vectors, so translation sits in the
 * bottom row. Products come out in application order: Multiply(a, b) applies a, then b. The
 * functions share no state and return matrices by value.
 */
#include "platform/sdl/graphics/Matrix4.h"

#include <cmath>

namespace YMB::Matrix4 {

KitMatrix Identity() {
  KitMatrix m{};
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  return m;
}

KitMatrix Multiply(const KitMatrix& first, const KitMatrix& then) {
  KitMatrix out{};
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += first.m[row][k] * then.m[k][column];
      out.m[row][column] = sum;
    }
  return out;
}

KitMatrix Translation(float x, float y, float z) {
  KitMatrix m = Identity();
  m.m[3][0] = x;
  m.m[3][1] = y;
  m.m[3][2] = z;
  return m;
}

KitMatrix Scaling(float x, float y, float z) {
  KitMatrix m = Identity();
  m.m[0][0] = x;
  m.m[1][1] = y;
  m.m[2][2] = z;
  return m;
}

namespace {

// Turns axis `from` towards axis `to` in their plane (row vectors, as Translation).
KitMatrix PlaneRotation(int from, int to, float radians) {
  KitMatrix m = Identity();
  const float c = std::cos(radians), s = std::sin(radians);
  m.m[from][from] = c;
  m.m[from][to] = s;
  m.m[to][from] = -s;
  m.m[to][to] = c;
  return m;
}

}  // namespace

KitMatrix RotationX(float radians) { return PlaneRotation(1, 2, radians); }

KitMatrix RotationY(float radians) { return PlaneRotation(2, 0, radians); }

KitMatrix RotationZ(float radians) { return PlaneRotation(0, 1, radians); }

// Element [2][3] copies view z into w for the perspective divide. Depth nearZ gives z/w = -1 and
// farZ gives +1, so the two must differ, and aspect must not be zero.
KitMatrix Perspective(float verticalFovRadians, float aspect, float nearZ, float farZ) {
  const float yScale = 1.0f / std::tan(verticalFovRadians / 2.0f);
  KitMatrix m{};
  m.m[0][0] = yScale / aspect;
  m.m[1][1] = yScale;
  m.m[2][2] = (farZ + nearZ) / (farZ - nearZ);
  m.m[2][3] = 1.0f;
  m.m[3][2] = -2.0f * farZ * nearZ / (farZ - nearZ);
  return m;
}

}  // namespace YMB::Matrix4
