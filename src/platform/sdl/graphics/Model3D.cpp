/*
 * Turns a model file held in memory into GL buffers and textures, and builds the matrix that
 * places it in the world. Load imports the bytes through assimp, then takes each triangle mesh
 * through material lookup, vertex conversion and upload. The finished Model3D owns the GL objects:
 * moving hands them over, and release() deletes them. Loading and releasing both need the GL
 * context to be current.
 */
#include "platform/sdl/graphics/Model3D.h"

#include <assimp/cimport.h>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/sdl/DataFileBytes.h"
#include "platform/sdl/graphics/GlVertex3D.h"
#include "platform/sdl/graphics/ImageDecoder.h"
#include "platform/sdl/graphics/Matrix4.h"

namespace YMB {
namespace {

// Assimp's scene, released however the load ends.
struct SceneHolder {
  const aiScene* scene;
  ~SceneHolder() {
    if (scene != nullptr) aiReleaseImport(scene);
  }
};

// Resolves a material's texture reference, either to an image embedded in the scene or to a file
// relative to the model's folder. Every failure gives nullopt, which leaves the mesh untextured
// instead of failing the load.
std::optional<RgbaImage> DecodeTexture(const aiScene& scene, const std::string& reference, const std::string& folder) {
  if (!reference.empty() && reference[0] == '*') {  // embedded: "*<index>"
    const unsigned index = static_cast<unsigned>(std::strtoul(reference.c_str() + 1, nullptr, 10));
    if (index >= scene.mNumTextures) return std::nullopt;
    const aiTexture& texture = *scene.mTextures[index];
    if (texture.mHeight != 0) return std::nullopt;  // raw texel arrays are not used by the game's models
    // With a height of 0 the texture is a compressed image file, and mWidth is its size in bytes,
    // not a width in texels.
    return DecodeImage(texture.pcData, texture.mWidth);
  }
  // Model files may store Windows separators, so "tex\a.png" beside "models/x" is looked up as
  // "models/tex/a.png".
  std::string relative = reference;
  for (char& c : relative)
    if (c == '\\') c = '/';
  const std::string path = folder.empty() ? relative : folder + "/" + relative;
  const auto bytes = ReadDataFileBytes(path.c_str());
  if (!bytes) return std::nullopt;
  return DecodeImage(bytes->data(), bytes->size());
}

}  // namespace

std::optional<Model3D> Model3D::Load(const std::vector<std::uint8_t>& bytes, const std::string& path) {
  if (bytes.empty()) return std::nullopt;
  const std::string extension = std::filesystem::path(path).extension().string();
  // PreTransformVertices bakes the node transforms into the vertices, so the meshes can be read
  // flat without walking the node tree. ConvertToLeftHanded matches the handedness of
  // Matrix4::Perspective. SortByPType puts points and lines in meshes of their own, which the loop
  // below skips.
  const unsigned flags = aiProcess_Triangulate | aiProcess_GenSmoothNormals | aiProcess_JoinIdenticalVertices |
                         aiProcess_PreTransformVertices | aiProcess_ConvertToLeftHanded | aiProcess_SortByPType;
  // The format hint is passed without its dot: ".obj" becomes "obj". An empty hint leaves assimp
  // to detect the format from the bytes.
  SceneHolder holder{aiImportFileFromMemory(reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<unsigned>(bytes.size()), flags,
                                            extension.empty() ? "" : extension.c_str() + 1)};
  const aiScene* scene = holder.scene;
  if (scene == nullptr || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) != 0 || scene->mNumMeshes == 0)
    return std::nullopt;

  Model3D model;
  const std::string folder = std::filesystem::path(path).parent_path().generic_string();
  // Meshes that name the same texture share one entry in textures_. Only successful decodes are
  // recorded, so a failed reference is tried again by the next mesh that uses it.
  std::map<std::string, int> textureByName;
  std::vector<GlVertex3D> vertices;
  std::vector<std::uint32_t> indices;
  for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
    const aiMesh& mesh = *scene->mMeshes[m];
    if ((mesh.mPrimitiveTypes & aiPrimitiveType_TRIANGLE) == 0 || mesh.mNumVertices == 0) continue;
    // White is the neutral colour, kept when the mesh has no valid material.
    aiColor4D diffuse(1.0f, 1.0f, 1.0f, 1.0f);
    int textureIndex = -1;
    if (mesh.mMaterialIndex < scene->mNumMaterials) {
      const aiMaterial* material = scene->mMaterials[mesh.mMaterialIndex];
      aiGetMaterialColor(material, AI_MATKEY_COLOR_DIFFUSE, &diffuse);
      aiString name;
      if (aiGetMaterialTexture(material, aiTextureType_DIFFUSE, 0, &name) == AI_SUCCESS) {
        const std::string reference = name.C_Str();
        const auto known = textureByName.find(reference);
        if (known != textureByName.end()) {
          textureIndex = known->second;
        } else if (auto image = DecodeTexture(*scene, reference, folder)) {
          model.textures_.push_back(GlImage::Create(image->width, image->height, image->pixels.data()));
          textureIndex = static_cast<int>(model.textures_.size()) - 1;
          textureByName.emplace(reference, textureIndex);
        }
      }
    }
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 128 and 1.0 becomes 255. Clamping first
    // keeps out-of-range colours from overflowing the byte.
    auto channel = [](float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); };
    // Every vertex is reset here, so a mesh without normals or texture coordinates gets
    // GlVertex3D's defaults and not leftovers from the mesh before it.
    vertices.assign(mesh.mNumVertices, GlVertex3D{});
    for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
      GlVertex3D& out = vertices[v];
      out.x = mesh.mVertices[v].x;
      out.y = mesh.mVertices[v].y;
      out.z = mesh.mVertices[v].z;
      if (mesh.mNormals != nullptr) {
        out.nx = mesh.mNormals[v].x;
        out.ny = mesh.mNormals[v].y;
        out.nz = mesh.mNormals[v].z;
      }
      if (mesh.mTextureCoords[0] != nullptr) {
        out.u = mesh.mTextureCoords[0][v].x;
        out.v = mesh.mTextureCoords[0][v].y;
      }
      out.r = channel(diffuse.r);
      out.g = channel(diffuse.g);
      out.b = channel(diffuse.b);
      out.a = channel(diffuse.a);
    }
    indices.clear();
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
      const aiFace& face = mesh.mFaces[f];
      if (face.mNumIndices != 3) continue;
      for (unsigned k = 0; k < 3; ++k)
        if (face.mIndices[k] < mesh.mNumVertices) indices.push_back(face.mIndices[k]);
    }
    indices.resize(indices.size() / 3 * 3);
    // Checked before any GL object is made, so a skipped mesh leaves nothing to delete.
    if (indices.empty()) continue;
    Mesh out;
    out.texture = textureIndex;
    out.indexCount = static_cast<GLsizei>(indices.size());
    glGenVertexArrays(1, &out.vertexArray);
    glGenBuffers(1, &out.vertexBuffer);
    glGenBuffers(1, &out.indexBuffer);
    // The vertex array must be bound first: it records the attribute layout and the index buffer
    // binding made below, so a draw needs only this one object.
    glBindVertexArray(out.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, out.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GlVertex3D)), vertices.data(),
                 GL_STATIC_DRAW);
    SetGlVertex3DLayout();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, out.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    // Unbound so that a later index buffer binding cannot replace the one recorded in this mesh's
    // vertex array.
    glBindVertexArray(0);
    // Mesh is a set of plain handles without a destructor. From here the model owns them.
    model.meshes_.push_back(out);
  }
  // Textures already created are freed by the model's destructor on this path.
  if (model.meshes_.empty()) return std::nullopt;
  return model;
}

// The members have their default values before the body runs, so the release() inside the
// assignment finds nothing to delete.
Model3D::Model3D(Model3D&& other) noexcept { *this = std::move(other); }

// Frees this model's own GL objects before taking the other's. The source's vectors are cleared so
// its destructor cannot delete handles that now belong here.
Model3D& Model3D::operator=(Model3D&& other) noexcept {
  if (this != &other) {
    release();
    meshes_ = std::move(other.meshes_);
    textures_ = std::move(other.textures_);
    other.meshes_.clear();
    other.textures_.clear();
    position_ = other.position_;
    scale_ = other.scale_;
    rotation_ = other.rotation_;
  }
  return *this;
}

// Scales first, then turns about X, Y and Z, then moves, so scale and rotation act around the
// model's own origin. With scale 2, no rotation and position x = 10, a vertex at x = 1 lands at
// 12. Translating earlier would scale and turn the position too.
KitMatrix Model3D::world() const {
  KitMatrix m = Matrix4::Scaling(scale_.x, scale_.y, scale_.z);
  m = Matrix4::Multiply(m, Matrix4::RotationX(rotation_.x));
  m = Matrix4::Multiply(m, Matrix4::RotationY(rotation_.y));
  m = Matrix4::Multiply(m, Matrix4::RotationZ(rotation_.z));
  return Matrix4::Multiply(m, Matrix4::Translation(position_.x, position_.y, position_.z));
}

// Runs from the destructor and from move assignment. Emptying both vectors makes a repeated call
// harmless.
void Model3D::release() {
  for (Mesh& mesh : meshes_) {
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
    glDeleteVertexArrays(1, &mesh.vertexArray);
  }
  meshes_.clear();
  for (GlImage& texture : textures_) texture.release();
  textures_.clear();
}

}  // namespace YMB
