/*
 * Collects 2D quads on the CPU and sends them to the current draw target in batches, then scales
 * the finished picture into the window. Boxes and lines become quads on a white texel, so every
 * shape passes through drawQuad, which starts a new batch when the texture, sampler or blend mode
 * changes. flush() draws what is pending and sets up the shared GL state only when stateReady_ is
 * false. Operations that change the target, the draw area or GL's bindings therefore flush first,
 * then invalidate that flag. init must succeed before drawing, with the GL context current.
 */
#include "platform/sdl/graphics/Renderer2D.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "platform/sdl/graphics/GlBlend.h"

namespace YMB {
namespace {

// Positions arrive in target pixels and texel positions in texels. On a 640x480 target, pixel
// (320, 240) maps to clip (0, 0) and (0, 0) to (-1, -1), with no vertical flip because targets
// store their top row first. aUse is passed flat since integers cannot be interpolated.
constexpr const char* kVertexSource = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexel;
layout(location = 2) in vec4 aColor;
layout(location = 3) in uint aUse;
uniform vec2 uTargetSize;
uniform vec2 uTextureSize;
out vec2 vTexel;
out vec4 vColor;
flat out uint vUse;
void main() {
  vTexel = aTexel / uTextureSize;
  vColor = aColor;
  vUse = aUse;
  gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Kept apart from main so that init can insert the shared GLSL functions between them. GLSL wants
// the #version line ahead of everything else, so this piece must come first.
constexpr const char* kFragmentHead = R"(#version 330 core
in vec2 vTexel;
in vec4 vColor;
flat in uint vUse;
uniform sampler2D uTexture;
out vec4 outColor;
)";

// The vertex colour carries brightness times tint in rgb and the blend weight in alpha, so these
// can differ between quads of one batch.
constexpr const char* kFragmentMain = R"(
void main() {
  vec4 texel = texture(uTexture, vTexel);
  float alpha = texelAlpha(texel, vUse);
  outColor = shade(texel.rgb * vColor.rgb, alpha * vColor.a);
}
)";

// Makes its four corners from gl_VertexID: 0 to 3 give (0,0), (1,0), (0,1) and (1,1), a triangle
// strip over the whole viewport with no vertex buffer.
constexpr const char* kPresentVertex = R"(#version 330 core
out vec2 vTexel;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
  vTexel = vec2(corner.x, 1.0 - corner.y);  // the target's top row is at the window's top
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kPresentFragment = R"(#version 330 core
in vec2 vTexel;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = vec4(texture(uTexture, vTexel).rgb, 1.0); }
)";

// Mode 3, and the unused slot 0, fall through to clamping.
GLint WrapOf(int mode) {
  switch (mode) {
    case 1:
      return GL_REPEAT;
    case 2:
      return GL_MIRRORED_REPEAT;
    default:
      return GL_CLAMP_TO_EDGE;
  }
}

// Quads per GPU call at most; their vertices stay within 16-bit indices.
constexpr int kBatchQuads = 4096;

std::uint8_t Channel(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

// Builds the programs, buffers, samplers and back buffer, then leaves the back buffer cleared and
// selected as the target. Returns false with *error set when a program or the back buffer fails.
bool Renderer2D::init(int width, int height, std::string* error) {
  const std::string fragment = std::string(kFragmentHead) + kShadeGlsl + kTexelAlphaGlsl + kFragmentMain;
  if (!program_.build(kVertexSource, fragment.c_str(), error)) return false;
  if (!presentProgram_.build(kPresentVertex, kPresentFragment, error)) return false;
  targetSizeLocation_ = program_.uniform("uTargetSize");
  textureSizeLocation_ = program_.uniform("uTextureSize");
  modeLocation_ = program_.uniform("uMode");
  // Both programs sample texture unit 0 only.
  glUseProgram(program_.id());
  glUniform1i(program_.uniform("uTexture"), 0);
  glUseProgram(presentProgram_.id());
  glUniform1i(presentProgram_.uniform("uTexture"), 0);

  glGenVertexArrays(1, &vertexArray_);
  glGenVertexArrays(1, &emptyArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glEnableVertexAttribArray(0);
  // Each pointer call records the buffer bound at that moment. flush() later refills the same
  // buffer object, so the layout never needs setting again.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  // GL_TRUE scales the colour bytes to 0..1, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribIPointer(3, 1, GL_UNSIGNED_BYTE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, use)));
  // Quads share one index pattern, so each costs four vertices instead of six.
  std::vector<std::uint16_t> indices;
  indices.reserve(kBatchQuads * 6);
  // Quad 1 gets 4, 5, 6, 4, 6, 7. The last quad ends at 4096 * 4 - 1 = 16383, well inside 16 bits.
  for (int quad = 0; quad < kBatchQuads; ++quad)
    for (int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<std::uint16_t>(quad * 4 + corner));
  glGenBuffers(1, &indexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
               indices.data(), GL_STATIC_DRAW);
  // Unbound first, so later index buffer bindings leave this vertex array alone.
  glBindVertexArray(0);

  // Slot 0 samples nearest and slot 1 linear; present() picks between them.
  for (int linear = 0; linear < 2; ++linear) {
    glGenSamplers(1, &presentSamplers_[linear]);
    glSamplerParameteri(presentSamplers_[linear], GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glSamplerParameteri(presentSamplers_[linear], GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glSamplerParameteri(presentSamplers_[linear], GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(presentSamplers_[linear], GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }

  GLint maxTextureSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
  maxTextureSize_ = maxTextureSize;
  // Sampled by boxes and lines, whose colour then comes from the tint alone.
  const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
  white_ = GlImage::Create(1, 1, whitePixel);
  backBuffer_ = GlImage::Create(width, height, nullptr);
  if (!backBuffer_.ensureFramebuffer()) {
    *error = "the back buffer cannot be drawn into";
    return false;
  }
  // Must be set before setDrawArea, which clamps to the target's size.
  target_ = &backBuffer_;
  targetHandle_ = KIT_BACK_BUFFER;
  // drawQuad reads this capacity as the batch limit, which ties it to the number of quads in the
  // index buffer.
  batch_.reserve(4 * kBatchQuads);
  setDrawArea(0, 0, width, height);
  clear();
  return true;
}

// Drops pending quads without drawing them. Resetting program_ makes ready() false, so the
// destructor's call after an explicit shutdown does nothing.
void Renderer2D::shutdown() {
  if (!ready()) return;
  batch_.clear();
  images_.clear();
  backBuffer_.release();
  white_.release();
  // Samplers are created on first use, so many slots may still be 0.
  for (auto& byFilter : samplers_)
    for (auto& byU : byFilter)
      for (GLuint& sampler : byU)
        if (sampler != 0) glDeleteSamplers(1, &sampler), sampler = 0;
  glDeleteSamplers(2, presentSamplers_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteVertexArrays(1, &emptyArray_);
  vertexBuffer_ = indexBuffer_ = vertexArray_ = emptyArray_ = 0;
  program_.reset();
  presentProgram_.reset();
}

// --- state

bool Renderer2D::setBlend(int mode, int parameter) {
  // An unknown mode leaves the current blending untouched. No flush is needed here: the mode is
  // part of the batch key, and the parameter is baked into each vertex's alpha.
  if (!IsKnownBlendMode(mode)) return false;
  blendMode_ = mode;
  blendParameter_ = std::clamp(parameter, 0, 255);
  return true;
}

// Stored as factors from 0 to 1 and multiplied into the vertex colours, so quads already queued
// keep the brightness they were drawn with.
void Renderer2D::setBright(int red, int green, int blue) {
  bright_[0] = std::clamp(red, 0, 255) / 255.0f;
  bright_[1] = std::clamp(green, 0, 255) / 255.0f;
  bright_[2] = std::clamp(blue, 0, 255) / 255.0f;
}

void Renderer2D::setFilter(int mode) { filter_ = mode == 0 ? 0 : 1; }

// Values outside 1..3 become 3, clamping. This also keeps sampler()'s table index in bounds.
void Renderer2D::setAddressMode(int u, int v) {
  addressU_ = (u >= 1 && u <= 3) ? u : 3;
  addressV_ = (v >= 1 && v <= 3) ? v : 3;
}

// Returns the sampler object for the current filter and address modes, created once per
// combination. Its name goes into the batch key, so changing a mode starts a new batch without an
// explicit flush.
GLuint Renderer2D::sampler() {
  GLuint& sampler = samplers_[filter_][addressU_][addressV_];
  if (sampler == 0) {
    glGenSamplers(1, &sampler);
    const GLint filter = filter_ == 0 ? GL_NEAREST : GL_LINEAR;
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, WrapOf(addressU_));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, WrapOf(addressV_));
  }
  return sampler;
}

// Queued quads belong to the old area, so they are drawn before it changes. Right and bottom are
// clamped to no less than left and top: on a 640-wide target, left 700 and right 100 both become
// 640, an empty area that drawQuad skips.
void Renderer2D::setDrawArea(int left, int top, int right, int bottom) {
  flush();
  invalidateState();
  areaLeft_ = std::clamp(left, 0, target_->width);
  areaTop_ = std::clamp(top, 0, target_->height);
  areaRight_ = std::clamp(right, areaLeft_, target_->width);
  areaBottom_ = std::clamp(bottom, areaTop_, target_->height);
}

// Selects an image or the back buffer and resets the draw area to all of it. On failure the
// previous target and area stay in force.
bool Renderer2D::setDrawTarget(int handle) {
  flush();  // before making a framebuffer, which rebinds GL's
  invalidateState();
  GlImage* next = &backBuffer_;
  if (handle != KIT_BACK_BUFFER) {
    next = images_.find(handle);
    if (next == nullptr || !next->ensureFramebuffer()) return false;
  }
  target_ = next;
  targetHandle_ = handle;
  setDrawArea(0, 0, target_->width, target_->height);
  return true;
}

void Renderer2D::forgetTarget(int handle) {
  // Switching flushes pending quads into the old target first, so target_ must still point to a
  // live image at this call.
  if (handle == targetHandle_) setDrawTarget(KIT_BACK_BUFFER);
}

// Touches no GL state itself; the next flush() with quads pending sets everything up again.
void Renderer2D::invalidateState() { stateReady_ = false; }

void Renderer2D::bindTarget() {
  glBindFramebuffer(GL_FRAMEBUFFER, target_->framebuffer);
  glViewport(0, 0, target_->width, target_->height);
  applyScissor();
}

void Renderer2D::applyScissor() {
  glEnable(GL_SCISSOR_TEST);
  // Rows need no flip because targets are stored top row first. setDrawArea keeps both sizes from
  // going negative, which GL would reject.
  glScissor(areaLeft_, areaTop_, areaRight_ - areaLeft_, areaBottom_ - areaTop_);
}

// Clears the whole target, not just the draw area.
void Renderer2D::clear() {
  flush();
  invalidateState();
  bindTarget();
  // glClear obeys the scissor box and the write masks, and flush() leaves alpha and depth writes
  // off. Without these resets part of the target would keep its old contents.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
}

// --- draws

void Renderer2D::drawQuad(GLuint texture, int textureWidth, int textureHeight, const QuadCorner (&corners)[4],
                          std::uint8_t texelUse, KitColor tint, bool isText) {
  // An empty area can show nothing, so the quad never enters a batch.
  if (areaRight_ <= areaLeft_ || areaBottom_ <= areaTop_) return;
  int mode = blendMode_;
  float weight = blendWeight();
  if (isText && mode == ALPHA_NONE) {
    // Smoothed glyph edges are blended even when the game blends nothing.
    mode = ALPHA_NORMAL;
    weight = 1.0f;
  }
  const BatchKey key{texture, sampler(), mode};
  // The old batch must be flushed before its key and texture size are replaced, since flush()
  // reads them. Testing for room beforehand keeps the vector from growing past the quads the index
  // buffer covers.
  if (!(key == batchKey_) || batch_.size() + 4 > batch_.capacity()) {
    flush();
    batchKey_ = key;
    // Corners carry texel positions; the shader divides by the batch's texture size.
    batchTextureWidth_ = textureWidth;
    batchTextureHeight_ = textureHeight;
  }
  // The tint is 0xRRGGBB. Brightness 128 with a full red tint gives 128 / 255 * 255 / 255, stored
  // as 128.
  const std::uint8_t r = Channel(bright_[0] * ((tint >> 16) & 0xFF) / 255.0f);
  const std::uint8_t g = Channel(bright_[1] * ((tint >> 8) & 0xFF) / 255.0f);
  const std::uint8_t b = Channel(bright_[2] * (tint & 0xFF) / 255.0f);
  const std::uint8_t a = Channel(weight);
  for (const QuadCorner& c : corners) batch_.push_back(Vertex{c.x, c.y, c.u, c.v, r, g, b, a, texelUse, 0, 0, 0});
}

// Takes corners in either order and leaves out the right and bottom edges, so x from 0 to 10 fills
// columns 0 to 9.
void Renderer2D::drawBox(int x1, int y1, int x2, int y2, KitColor color, bool filled) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  auto rect = [this, color](float left, float top, float right, float bottom) {
    if (right <= left || bottom <= top) return;
    // (0.5, 0.5) is the centre of the single white texel.
    const QuadCorner corners[4] = {
        {left, top, 0.5f, 0.5f}, {right, top, 0.5f, 0.5f}, {right, bottom, 0.5f, 0.5f}, {left, bottom, 0.5f, 0.5f}};
    drawQuad(white_.texture, 1, 1, corners, kTexelOpaque, color);
  };
  if (filled) {
    rect(x1, y1, x2, y2);
    return;
  }
  // The sides start below the top row and stop above the bottom row. For a 10x10 box they span
  // rows 1 to 8, so corner pixels are not blended twice when the colour is translucent.
  rect(x1, y1, x2, y1 + 1);
  rect(x1, y2 - 1, x2, y2);
  rect(x1, y1 + 1, x1 + 1, y2 - 1);
  rect(x2 - 1, y1 + 1, x2, y2 - 1);
}

void Renderer2D::drawLine(int x1, int y1, int x2, int y2, KitColor color) {
  const float dx = static_cast<float>(x2 - x1);
  const float dy = static_cast<float>(y2 - y1);
  const float length = std::sqrt(dx * dx + dy * dy);
  // A line with equal end points draws nothing, and the divisions below need a nonzero length.
  if (length <= 0.0f) return;
  // A one-pixel-wide band through the pixel centres, ending before the last point.
  const float nx = -dy / length * 0.5f;
  const float ny = dx / length * 0.5f;
  const float ax = x1 + 0.5f, ay = y1 + 0.5f, bx = x2 + 0.5f, by = y2 + 0.5f;
  // From (0,0) to (4,0) the half-width offset is (0, 0.5), giving a band from x 0.5 to 4.5 and y 0
  // to 1.
  const QuadCorner corners[4] = {{ax + nx, ay + ny, 0.5f, 0.5f},
                                 {bx + nx, by + ny, 0.5f, 0.5f},
                                 {bx - nx, by - ny, 0.5f, 0.5f},
                                 {ax - nx, ay - ny, 0.5f, 0.5f}};
  drawQuad(white_.texture, 1, 1, corners, kTexelOpaque, color);
}

// Draws the queued quads with one call and empties the batch. An empty batch returns before any GL
// call, so callers can flush freely.
void Renderer2D::flush() {
  if (batch_.empty()) return;
  if (!stateReady_) {
    // Consecutive 2D batches share everything but blend, texture and the
    // uniforms below; other GL users call invalidateState() when they change it.
    bindTarget();
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);  // targets stay opaque
    glUseProgram(program_.id());
    glUniform2f(targetSizeLocation_, static_cast<float>(target_->width), static_cast<float>(target_->height));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // No blend mode is applied yet for this state, so -1 forces the block below to run.
    appliedMode_ = -1;
    stateReady_ = true;
  }
  if (appliedMode_ != batchKey_.mode) {
    ApplyBlendState(batchKey_.mode);
    glUniform1i(modeLocation_, batchKey_.mode);
    appliedMode_ = batchKey_.mode;
  }
  glUniform2f(textureSizeLocation_, static_cast<float>(batchTextureWidth_), static_cast<float>(batchTextureHeight_));
  glBindTexture(GL_TEXTURE_2D, batchKey_.texture);
  // A bound sampler object overrides the texture's own filter and wrap settings.
  glBindSampler(0, batchKey_.sampler);
  // Writes to whichever buffer is bound to GL_ARRAY_BUFFER, so code that binds another one must
  // call invalidateState().
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)), batch_.data(), GL_STREAM_DRAW);
  // Four vertices use six indices: 8 queued vertices draw 12 indices, or 4 triangles.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
  ++batchCount_;
  batch_.clear();
}

// --- transfers

bool Renderer2D::capture(int left, int top, int right, int bottom, int graph) {
  // Pending quads must reach the target before it is copied.
  flush();
  invalidateState();
  GlImage* destination = images_.find(graph);
  // The current target cannot be copied onto itself.
  if (destination == nullptr || destination == target_ || !destination->ensureFramebuffer()) return false;
  // The rectangle is clamped to the target first, and what remains is copied unscaled to the
  // destination's top left corner.
  left = std::clamp(left, 0, target_->width);
  right = std::clamp(right, left, target_->width);
  top = std::clamp(top, 0, target_->height);
  bottom = std::clamp(bottom, top, target_->height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target_->framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination->framebuffer);
  // Blits are cut by the scissor box, which belongs to the draw target and not to the destination.
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(left, top, right, bottom, 0, 0, right - left, bottom - top, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  invalidateState();
  return true;
}

std::vector<std::uint32_t> Renderer2D::readPixels(int left, int top, int width, int height) {
  if (left < 0 || top < 0 || width <= 0 || height <= 0 || left + width > target_->width ||
      top + height > target_->height)
    return {};
  flush();
  std::vector<std::uint32_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // bindTarget() leaves this same framebuffer bound for reading, so the 2D state stays valid and
  // needs no invalidation.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target_->framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(left, top, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  for (std::uint32_t& pixel : rgba) {
    // GL wrote the bytes in the order R, G, B, A. Reading them one by one gives 0xRRGGBB on any
    // byte order: 10, 20, 30 becomes 0x0A141E, and alpha is dropped.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&pixel);
    pixel = (static_cast<std::uint32_t>(bytes[0]) << 16) | (static_cast<std::uint32_t>(bytes[1]) << 8) | bytes[2];
  }
  return rgba;
}

Renderer2D::SavedState Renderer2D::saveState() const {
  SavedState saved;
  // Kept as a handle, not a pointer, so restoreState can find out that the image no longer exists.
  // Filter and address modes are not part of the saved state.
  saved.target = targetHandle_;
  saved.area[0] = areaLeft_;
  saved.area[1] = areaTop_;
  saved.area[2] = areaRight_;
  saved.area[3] = areaBottom_;
  saved.blendMode = blendMode_;
  saved.blendParameter = blendParameter_;
  std::copy(bright_, bright_ + 3, saved.bright);
  return saved;
}

void Renderer2D::restoreState(const SavedState& saved) {
  // The target comes first because selecting it resets the draw area, which the next line then
  // restores. An image that can no longer be selected is replaced by the back buffer.
  if (!setDrawTarget(saved.target)) setDrawTarget(KIT_BACK_BUFFER);
  setDrawArea(saved.area[0], saved.area[1], saved.area[2], saved.area[3]);
  blendMode_ = saved.blendMode;
  blendParameter_ = saved.blendParameter;
  std::copy(saved.bright, saved.bright + 3, bright_);
}

void Renderer2D::present(int windowWidth, int windowHeight, bool keepAspect, int source) {
  flush();
  invalidateState();
  // An unknown source handle falls back to the back buffer.
  const GlImage* shown = source == KIT_BACK_BUFFER ? nullptr : images_.find(source);
  const GlImage& picture = shown != nullptr ? *shown : backBuffer_;
  int x = 0, y = 0, width = windowWidth, height = windowHeight;
  if (keepAspect) {
    // Fits the back buffer's shape into the window and centres it. A 640x480 buffer in a 1920x1080
    // window scales by min(3, 2.25) to 1440x1080 at x = 240. The back buffer's proportions are
    // used even when another image is shown.
    const double scale = std::min(static_cast<double>(windowWidth) / backBuffer_.width,
                                  static_cast<double>(windowHeight) / backBuffer_.height);
    width = static_cast<int>(backBuffer_.width * scale);
    height = static_cast<int>(backBuffer_.height * scale);
    x = (windowWidth - width) / 2;
    y = (windowHeight - height) / 2;
  }
  // Whole multiples, such as 1280x960 from 640x480, are sampled nearest and stay sharp. Other
  // sizes, such as 1440x1080, use linear filtering to avoid uneven pixels.
  const bool exact = width % backBuffer_.width == 0 && height % backBuffer_.height == 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glViewport(0, 0, windowWidth, windowHeight);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  // With the scissor test off this covers the whole window, painting the bars beside the picture
  // black.
  glClear(GL_COLOR_BUFFER_BIT);
  glViewport(x, y, width, height);
  glUseProgram(presentProgram_.id());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, picture.texture);
  glBindSampler(0, presentSamplers_[exact ? 0 : 1]);
  // The core profile needs a vertex array bound even though this shader reads no attributes.
  glBindVertexArray(emptyArray_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
  // The back buffer must not stay bound for sampling while it is drawn into.
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace YMB
