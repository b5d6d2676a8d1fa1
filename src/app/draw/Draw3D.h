#pragma once
// Pictures placed in 3-D: billboards, textured quads and sprites drawn in
// perspective. Angles are in radians; rotation matrices act on row vectors
// (a point is multiplied on the left), as the kit's matrices do.

namespace YMB::Draw {

// The point (x, y, z) rotated about X, then Y, then Z, with the picture drawn
// there facing the camera, centred, at the given size and angle.
void Billboard3D(float x, float y, float z, float rotationX, float rotationY, float rotationZ, int graph,
                 float size, float angle, int transparent, int flip);

struct Color4 {
  float red = 1.0f, green = 1.0f, blue = 1.0f, alpha = 1.0f;  // 0..1
};

struct QuadSpec {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float normalX = 0.0f, normalY = 0.0f, normalZ = -1.0f;
  float rotationX = 0.0f, rotationY = 0.0f, rotationZ = 0.0f;
  int graph = -1;
  float width = 0.0f, height = 0.0f;
  float uSpan = 1.0f, vSpan = 1.0f, uOrigin = 0.0f, vOrigin = 0.0f;
  Color4 diffuse;
  Color4 specular;
  // 0 X.Y.Z, 1 X.Z.Y, 2 Y.X.Z, 3 Y.Z.X, 4 Z.X.Y, 5 Z.Y.X; others: no rotation.
  int rotationOrder = 0;
};

// A textured quad centred on its position, rotated in the given order.
void Polygon3D(const QuadSpec& quad);

// A sprite cell tilted in depth: each side's depth (-1..1) pulls it toward or
// away from the viewer; the texture and the quad may be turned.
void PolygonSprite(int width, int height, int centerX, int centerY, int graph, float alpha, float leftDepth,
                   float rightDepth, float textureAngle, float quadAngle);

}  // namespace YMB::Draw
