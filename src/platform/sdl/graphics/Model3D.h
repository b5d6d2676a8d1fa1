#pragma once
// One 3D model loaded through assimp: its meshes in GL buffers with their
// material colour and texture, and the placement the game gives it.

#include <epoxy/gl.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/KitTypes.h"
#include "platform/sdl/graphics/ImageStore.h"

namespace YMB {

class Model3D {
 public:
  struct Mesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    int texture = -1;  // index into textures_, or -1 for none
  };

  // Reads the bytes (the path's extension tells assimp the format; textures
  // are looked up beside it); nothing when assimp cannot make a model of them.
  static std::optional<Model3D> Load(const std::vector<std::uint8_t>& bytes, const std::string& path);

  Model3D() = default;
  ~Model3D() { release(); }
  Model3D(Model3D&& other) noexcept;
  Model3D& operator=(Model3D&& other) noexcept;
  Model3D(const Model3D&) = delete;
  Model3D& operator=(const Model3D&) = delete;

  void setPosition(float x, float y, float z) { position_ = {x, y, z}; }
  void setScale(float x, float y, float z) { scale_ = {x, y, z}; }
  void setRotation(float x, float y, float z) { rotation_ = {x, y, z}; }
  KitMatrix world() const;

  const std::vector<Mesh>& meshes() const { return meshes_; }
  const GlImage* texture(int index) const { return index < 0 ? nullptr : &textures_[static_cast<std::size_t>(index)]; }

 private:
  struct Vec3 {
    float x, y, z;
  };
  void release();

  std::vector<Mesh> meshes_;
  std::vector<GlImage> textures_;
  Vec3 position_{0, 0, 0};
  Vec3 scale_{1, 1, 1};
  Vec3 rotation_{0, 0, 0};
};

}  // namespace YMB
