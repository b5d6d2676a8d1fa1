/*
 * Draws billboards, loose triangles, indexed triangles and models with one shader program into the
 * 2D renderer's current target. Each draw call gathers its vertices in world units and then runs
 * begin, which ends the 2D batch and sets the program, uniforms and GL state. After that comes the
 * draw itself, from scratch_ through drawVertices or from a model's own vertex arrays. Fog, light
 * and viewport are kept as members and read by begin, so a setter affects later draws and not
 * earlier ones. init must have succeeded before the first draw, and a GL context must be current
 * for init, drawing and shutdown.
 */
#include "platform/sdl/graphics/Renderer3D.h"

#include <cmath>
#include <iterator>
#include <numbers>

#include "platform/Kit.h"
#include "platform/sdl/graphics/GlBlend.h"
#include "platform/sdl/graphics/Matrix4.h"
#include "platform/sdl/graphics/Renderer2D.h"

namespace YMB {
namespace {

constexpr float kFieldOfView = std::numbers::pi_v<float> / 3.0f;
// Both planes count from the camera, which stands about 415.7 units in front of z = 0. Points
// nearer than z = -414.7 or farther than about z = 19584 are therefore clipped.
constexpr float kNear = 1.0f;
constexpr float kFar = 20000.0f;
constexpr float kAmbientShare = 0.4f;

// The normal is transformed with w = 0 so that the world matrix's translation does not bend it.
// uLight points the way the light travels, hence the minus sign. With an ambient share of 0.4, a
// face turned away keeps 0.4 of its colour, one at 60° to the light gets 0.4 + 0.5 = 0.9, and
// anything from a cosine of 0.6 upwards is capped at 1. Vertices with a zero normal skip lighting,
// since normalize would divide by zero.
constexpr const char* kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aTexel;
uniform mat4 uWorld;
uniform mat4 uView;
uniform mat4 uProjectToTarget;
uniform int uLit;
uniform vec3 uLight;
uniform float uAmbient;
out vec2 vTexel;
out vec4 vColor;
out float vDepth;
void main() {
  vec4 eye = uView * (uWorld * vec4(aPosition, 1.0));
  vDepth = eye.z;
  vTexel = aTexel;
  vColor = aColor;
  vec3 normal = (uWorld * vec4(aNormal, 0.0)).xyz;
  if (uLit != 0 && dot(normal, normal) > 1e-12)
    vColor.rgb *= min(1.0, uAmbient + max(dot(normalize(normal), -uLight), 0.0));
  gl_Position = uProjectToTarget * eye;
}
)";

// Ends before main on purpose: init puts the shared GLSL functions between this head and
// kFragmentMain, because GLSL needs a function declared before it is called.
constexpr const char* kFragmentHead = R"(#version 330 core
in vec2 vTexel;
in vec4 vColor;
in float vDepth;
uniform sampler2D uTexture;
uniform uint uUse;
uniform vec3 uBright;
uniform float uWeight;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 outColor;
)";

// Fog is mixed in after brightness, so uBright does not dim the fog colour, and alpha is left
// alone by fog. The 1e-6 floor keeps an equal start and end from dividing by zero; such a range
// becomes a hard step from clear to full fog.
constexpr const char* kFragmentMain = R"(
void main() {
  vec4 texel = texture(uTexture, vTexel);
  float alpha = texelAlpha(texel, uUse);
  vec3 colour = texel.rgb * vColor.rgb * uBright;
  if (uFog != 0) {
    float visible = clamp((uFogEnd - vDepth) / max(uFogEnd - uFogStart, 1e-6), 0.0, 1.0);
    colour = mix(uFogColor, colour, visible);
  }
  outColor = shade(colour, alpha * vColor.a * uWeight);
}
)";

// Pixels of the current target (rows from the top) to GL's clip square.
KitMatrix PixelsToTarget(int width, int height) {
  // With a width of 640, x = 0, 320 and 640 become -1, 0 and 1. Row 0 goes to -1, GL's lower edge,
  // so the top row is the first one stored in the target. The offsets sit in row 3, which a row
  // vector multiplies by w, so they are still exactly -1 after the perspective divide.
  KitMatrix m = Matrix4::Identity();
  m.m[0][0] = 2.0f / static_cast<float>(width);
  m.m[1][1] = 2.0f / static_cast<float>(height);
  m.m[3][0] = -1.0f;
  m.m[3][1] = -1.0f;
  return m;
}

KitMatrix CameraView() {
  // Half the 480-pixel height is 240, and tan 30° is about 0.577, giving a distance of about
  // 415.7. At that depth the field of view spans exactly 480 units, which makes one unit one
  // pixel.
  const float distance = 240.0f / std::tan(kFieldOfView / 2.0f);
  return Matrix4::Translation(-320.0f, -240.0f, distance);
}

// In the order of Renderer3D::Uniform.
constexpr const char* kUniformNames[] = {"uWorld",  "uView", "uProjectToTarget", "uLit",      "uLight",
                                         "uAmbient", "uUse", "uBright",          "uWeight",   "uMode",
                                         "uFog",     "uFogColor", "uFogStart",   "uFogEnd",   "uTexture"};
// Only the number of names is checked here; a name out of step with the enum would compile and
// send values to the wrong uniform.
static_assert(std::size(kUniformNames) == Renderer3D::kUniformCount);

}  // namespace

bool Renderer3D::init(std::string* error) {
  const std::string fragment = std::string(kFragmentHead) + kShadeGlsl + kTexelAlphaGlsl + kFragmentMain;
  if (!program_.build(kVertexSource, fragment.c_str(), error)) return false;
  for (int i = 0; i < kUniformCount; ++i) locations_[i] = program_.uniform(kUniformNames[i]);
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  // Attribute pointers record whichever buffer is bound when they are set, so both objects have to
  // be bound before the layout call.
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  SetGlVertex3DLayout();
  glBindVertexArray(0);
  // A viewport set before init is overwritten here.
  viewport_ = KitMakeViewportMatrix(320.0f, 240.0f, 640.0f, 480.0f);
  return true;
}

// Also called by the destructor. The ids are zeroed after deletion, so a second call has no GL
// objects of its own left to delete.
void Renderer3D::shutdown() {
  models_.clear();
  if (vertexBuffer_ != 0) glDeleteBuffers(1, &vertexBuffer_);
  if (vertexArray_ != 0) glDeleteVertexArrays(1, &vertexArray_);
  vertexBuffer_ = vertexArray_ = 0;
  program_.reset();
}

// Out-of-range components are clamped before scaling: 300 becomes 1.0 and -5 becomes 0.
void Renderer3D::setFogColor(int red, int green, int blue) {
  fogColor_[0] = std::clamp(red, 0, 255) / 255.0f;
  fogColor_[1] = std::clamp(green, 0, 255) / 255.0f;
  fogColor_[2] = std::clamp(blue, 0, 255) / 255.0f;
}

// Distances are measured from the camera, not from z = 0. With the initial range of 0 to 1000, a
// point at z = 0 has depth 415.7 and keeps (1000 - 415.7) / 1000, about 58%, of its own colour.
void Renderer3D::setFogRange(float start, float end) {
  fogStart_ = start;
  fogEnd_ = end;
}

void Renderer3D::setLightDirection(float x, float y, float z) {
  const float length = std::sqrt(x * x + y * y + z * z);
  // The shader expects a unit vector, so (3, -4, 0) is stored as (0.6, -0.8, 0). Written as a
  // negated comparison, the test also turns away NaN; a rejected direction leaves the previous
  // light in force.
  if (!(length > 0.0f)) return;
  light_[0] = x / length;
  light_[1] = y / length;
  light_[2] = z / length;
}

void Renderer3D::begin(Renderer2D& renderer, GLuint texture, bool transparent, bool lit, Depth depth,
                       const KitMatrix& world) {
  // Pending 2D work has to go out before the state changes below, both to keep call order and
  // because it relies on the 2D program and textures.
  renderer.flush();
  renderer.invalidateState();
  renderer.bindTarget();
  const GlImage& target = renderer.target();
  // Row vectors apply the leftmost matrix first: eye space, perspective, viewport pixels, then the
  // target's clip square. The last step depends on the target's size, so the product is rebuilt
  // for each begin.
  const KitMatrix projectToTarget =
      Matrix4::Multiply(Matrix4::Multiply(Matrix4::Perspective(kFieldOfView, 640.0f / 480.0f, kNear, kFar), viewport_),
                        PixelsToTarget(target.width, target.height));
  const KitMatrix view = CameraView();
  glUseProgram(program_.id());
  // Row-major matrices handed over as they are read as their transposes,
  // which turns GLSL's M * v into the row-vector product v * M.
  glUniformMatrix4fv(location(Uniform::kWorld), 1, GL_FALSE, &world.m[0][0]);
  glUniformMatrix4fv(location(Uniform::kView), 1, GL_FALSE, &view.m[0][0]);
  glUniformMatrix4fv(location(Uniform::kProjectToTarget), 1, GL_FALSE, &projectToTarget.m[0][0]);
  glUniform1i(location(Uniform::kLit), lit ? 1 : 0);
  glUniform3fv(location(Uniform::kLight), 1, light_);
  glUniform1f(location(Uniform::kAmbient), kAmbientShare);
  glUniform1ui(location(Uniform::kUse), transparent ? kTexelTransparent : kTexelOpaque);
  glUniform3fv(location(Uniform::kBright), 1, renderer.bright());
  glUniform1f(location(Uniform::kWeight), renderer.blendWeight());
  glUniform1i(location(Uniform::kMode), renderer.blendMode());
  glUniform1i(location(Uniform::kFog), fogEnabled_ ? 1 : 0);
  glUniform3fv(location(Uniform::kFogColor), 1, fogColor_);
  glUniform1f(location(Uniform::kFogStart), fogStart_);
  glUniform1f(location(Uniform::kFogEnd), fogEnd_);
  glUniform1i(location(Uniform::kTexture), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  // A bound sampler object overrides the texture's own filter and wrap settings, so 3D draws
  // sample the way the 2D renderer currently does.
  glBindSampler(0, renderer.sampler());
  ApplyBlendState(renderer.blendMode());
  // Alpha still takes part in blending, but the target's stored alpha stays as it was.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  glDisable(GL_CULL_FACE);
  if (depth == Depth::kTestAndWrite) {
    glEnable(GL_DEPTH_TEST);
    // Equal depths pass, so of two coincident surfaces the one drawn later shows.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
  } else {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
  }
}

// Expects begin to have run, since it sets only the vertex array and buffer. The buffer's storage
// is replaced at each call, so nothing from an earlier draw remains, and an empty list draws
// nothing.
void Renderer3D::drawVertices(const std::vector<GlVertex3D>& vertices) {
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GlVertex3D)), vertices.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void Renderer3D::drawBillboard(Renderer2D& renderer, const GlImage& image, float x, float y, float z, float centerX,
                               float centerY, float size, float angle, bool transparent, bool flip) {
  const float width = size;
  // Size is the width, and the height follows the picture's proportions: size 100 with a 64x32
  // image gives 100x50. The image width must not be zero.
  const float height = size * static_cast<float>(image.height) / static_cast<float>(image.width);
  const float cosine = std::cos(angle), sine = std::sin(angle);
  auto corner = [&](float u, float v) {
    // Texture v runs down the picture, world y up; a positive angle turns clockwise on screen.
    const float dx = (u - centerX) * width;
    // centerX and centerY are fractions of the picture, and that point lands on (x, y) and stays
    // fixed under rotation. For a centred 100x50 picture the top right corner is at (50, 25); a
    // quarter turn moves it to (25, -50), which is clockwise with y up.
    const float dy = (centerY - v) * height;
    GlVertex3D vertex{};
    vertex.x = x + dx * cosine + dy * sine;
    vertex.y = y - dx * sine + dy * cosine;
    vertex.z = z;
    vertex.u = flip ? 1.0f - u : u;  // mirrored left to right
    vertex.v = v;
    vertex.r = vertex.g = vertex.b = vertex.a = 255;
    return vertex;
  };
  const GlVertex3D topLeft = corner(0, 0), topRight = corner(1, 0), bottomRight = corner(1, 1),
                   bottomLeft = corner(0, 1);
  scratch_.assign({topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft});
  begin(renderer, image.texture, transparent, false, Depth::kOff, Matrix4::Identity());
  drawVertices(scratch_);
}

void Renderer3D::drawPolygons(Renderer2D& renderer, const GlImage& image, const KitVertex* vertices, int triangles,
                              bool transparent) {
  // Reads three vertices per triangle with no sharing, so two triangles need six entries in the
  // caller's array.
  scratch_.clear();
  for (int i = 0; i < triangles * 3; ++i) {
    const KitVertex& in = vertices[i];
    GlVertex3D vertex{};
    vertex.x = in.x;
    vertex.y = in.y;
    vertex.z = in.z;
    vertex.u = in.u;
    vertex.v = in.v;
    SetGlVertex3DColor(vertex, in.color);
    scratch_.push_back(vertex);
  }
  begin(renderer, image.texture, transparent, false, Depth::kOff, Matrix4::Identity());
  drawVertices(scratch_);
}

bool Renderer3D::drawIndexed(Renderer2D& renderer, const GlImage& image, const KitVertex3D* vertices, int vertexCount,
                             const std::uint16_t* indices, int triangles, bool transparent) {
  scratch_.clear();
  for (int i = 0; i < triangles * 3; ++i) {
    // Returning here draws nothing at all, because begin comes after the loop. With 4 vertices,
    // index 3 is the last one accepted.
    if (indices[i] >= vertexCount) return false;
    const KitVertex3D& in = vertices[indices[i]];
    GlVertex3D vertex{in.x, in.y, in.z, in.nx, in.ny, in.nz, 0, 0, 0, 0, in.u, in.v};
    SetGlVertex3DColor(vertex, in.diffuse);
    scratch_.push_back(vertex);
  }
  begin(renderer, image.texture, transparent, true, Depth::kOff, Matrix4::Identity());
  drawVertices(scratch_);
  return true;
}

int Renderer3D::loadModel(const std::vector<std::uint8_t>& bytes, const std::string& path) {
  auto loaded = Model3D::Load(bytes, path);
  if (!loaded) return -1;
  // Handles count up from 1 and are not reused after deletion; a failed load uses none up.
  const int handle = nextModel_++;
  models_.emplace(handle, std::make_unique<Model3D>(std::move(*loaded)));
  return handle;
}

bool Renderer3D::deleteModel(int model) { return models_.erase(model) != 0; }

// The pointer stays owned by models_ and is good until that model is deleted or shutdown runs.
// Loading more models does not move it, since the map holds each one through a unique_ptr.
Model3D* Renderer3D::findModel(int model) {
  const auto it = models_.find(model);
  return it == models_.end() ? nullptr : it->second.get();
}

bool Renderer3D::drawModel(Renderer2D& renderer, int handle) {
  Model3D* model = findModel(handle);
  if (model == nullptr) return false;
  const KitMatrix world = model->world();
  for (const Model3D::Mesh& mesh : model->meshes()) {
    const GlImage* texture = model->texture(mesh.texture);
    // A mesh without a texture samples white, which leaves its lit vertex colour unchanged.
    begin(renderer, texture != nullptr ? texture->texture : renderer.whiteTexture(), false, true, Depth::kTestAndWrite,
          world);
    glBindVertexArray(mesh.vertexArray);
    // The null pointer is an offset of 0 into the index buffer recorded in the mesh's vertex
    // array.
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
  }
  // Drawing after a model goes back to plain call order. glClear obeys the depth mask too, so a
  // depth clear needs the mask switched on again first.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  return true;
}

}  // namespace YMB
