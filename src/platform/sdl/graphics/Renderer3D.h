#pragma once
// The kit's 3D drawing: billboards, polygons, lit triangles and models, with
// fog and one directional light, into the 2D renderer's current target and
// with its blend mode, brightness, sampler and draw area.
//
// The 3D convention, chosen once for the whole kit:
// - World units are screen pixels at depth 0: x to the right, y up, z away
//   from the viewer (left-handed).
// - The camera sits at (320, 240, -240 / tan 30°) and looks along +z with a
//   60° vertical field of view (near 1, far 20000), so (320, 240, 0) is the
//   centre of the view and a point at z = 0 moves one pixel per unit.
// - The view's unit square is then mapped to pixels by the viewport transform
//   (KitSetViewportTransform; initially the whole 640x480 screen).
// - Billboards face the camera; their angle turns them clockwise on screen.
// - Models are placed by scale, then rotation about x, y and z, then position,
//   and are depth-tested against each other; billboards and polygons draw in
//   call order like sprites.
// - Light: diffuse from one direction (initially (1, -1, 1)) plus an ambient
//   share; fog blends linearly by depth between its start and end.

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/KitTypes.h"
#include "platform/sdl/graphics/GlProgram.h"
#include "platform/sdl/graphics/GlVertex3D.h"
#include "platform/sdl/graphics/Model3D.h"

namespace YMB {

class Renderer2D;
struct GlImage;

class Renderer3D {
 public:
  Renderer3D() = default;
  ~Renderer3D() { shutdown(); }
  Renderer3D(const Renderer3D&) = delete;
  Renderer3D& operator=(const Renderer3D&) = delete;

  bool init(std::string* error);
  void shutdown();

  void setViewport(const KitMatrix& matrix) { viewport_ = matrix; }
  void setFogEnabled(bool enable) { fogEnabled_ = enable; }
  void setFogColor(int red, int green, int blue);
  void setFogRange(float start, float end);
  void setLightDirection(float x, float y, float z);

  void drawBillboard(Renderer2D& renderer, const GlImage& image, float x, float y, float z, float centerX,
                     float centerY, float size, float angle, bool transparent, bool flip);
  void drawPolygons(Renderer2D& renderer, const GlImage& image, const KitVertex* vertices, int triangles,
                    bool transparent);
  // False when an index points past the vertices.
  bool drawIndexed(Renderer2D& renderer, const GlImage& image, const KitVertex3D* vertices, int vertexCount,
                   const std::uint16_t* indices, int triangles, bool transparent);

  // Models from file bytes; -1 when assimp cannot read them.
  int loadModel(const std::vector<std::uint8_t>& bytes, const std::string& path);
  bool deleteModel(int model);
  Model3D* findModel(int model);
  bool drawModel(Renderer2D& renderer, int model);

  // The 3D program's uniforms, looked up once.
  enum Uniform : int {
    kWorld,
    kView,
    kProjectToTarget,
    kLit,
    kLight,
    kAmbient,
    kUse,
    kBright,
    kWeight,
    kMode,
    kFog,
    kFogColor,
    kFogStart,
    kFogEnd,
    kTexture,
    kUniformCount
  };

 private:
  enum class Depth { kOff, kTestAndWrite };
  GLint location(Uniform uniform) const { return locations_[uniform]; }
  void begin(Renderer2D& renderer, GLuint texture, bool transparent, bool lit, Depth depth, const KitMatrix& world);
  void drawVertices(const std::vector<GlVertex3D>& vertices);

  GlProgram program_;
  GLint locations_[kUniformCount] = {};
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  std::vector<GlVertex3D> scratch_;
  KitMatrix viewport_{};
  bool fogEnabled_ = false;
  float fogColor_[3] = {1.0f, 1.0f, 1.0f};
  float fogStart_ = 0.0f;
  float fogEnd_ = 1000.0f;
  float light_[3] = {0.57735f, -0.57735f, 0.57735f};
  std::unordered_map<int, std::unique_ptr<Model3D>> models_;
  int nextModel_ = 1;
};

}  // namespace YMB
