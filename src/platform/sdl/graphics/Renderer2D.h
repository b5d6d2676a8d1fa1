#pragma once
// The kit's 2D drawing on OpenGL 3.3 core: the 640x480 back buffer as an
// offscreen target scaled to the window at the flip, draw targets, blend mode,
// brightness, draw area, texture sampling, and batching: consecutive draws with
// the same texture, sampler and blend mode reach the GPU as one call.
//
// Every drawable target stores its top row first, so pixel coordinates, GL
// window coordinates, scissor boxes and read-backs all count rows from the top.

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/KitTypes.h"
#include "platform/sdl/graphics/GlProgram.h"
#include "platform/sdl/graphics/ImageStore.h"

namespace YMB {

// How a draw treats its texels.
enum TexelUse : std::uint8_t {
  kTexelOpaque = 0,     // every texel drawn as it is
  kTexelKeyBlack = 1,   // the kit's transparent colour (pure black) is skipped
  kTexelUseAlpha = 2,   // the texture's alpha channel weighs the texel
  kTexelTransparent = kTexelKeyBlack | kTexelUseAlpha,
};

// One corner of a textured quad: screen position and texel position.
struct QuadCorner {
  float x, y, u, v;
};

class Renderer2D {
 public:
  Renderer2D() = default;
  ~Renderer2D() { shutdown(); }
  Renderer2D(const Renderer2D&) = delete;
  Renderer2D& operator=(const Renderer2D&) = delete;

  bool init(int width, int height, std::string* error);
  void shutdown();
  bool ready() const { return program_.id() != 0; }

  ImageStore& images() { return images_; }

  // --- state
  bool setBlend(int mode, int parameter);
  void setBright(int red, int green, int blue);
  void setFilter(int mode);
  void setAddressMode(int u, int v);
  void setDrawArea(int left, int top, int right, int bottom);
  bool setDrawTarget(int handle);
  // Forgets a deleted image as the target (the back buffer takes its place).
  void forgetTarget(int handle);
  void clear();

  // --- draws; corners in the order top-left, top-right, bottom-right, bottom-left
  void drawQuad(GLuint texture, int textureWidth, int textureHeight, const QuadCorner (&corners)[4], std::uint8_t texelUse,
                KitColor tint = 0xFFFFFF, bool isText = false);
  void drawBox(int x1, int y1, int x2, int y2, KitColor color, bool filled);
  void drawLine(int x1, int y1, int x2, int y2, KitColor color);

  // --- transfers
  bool capture(int left, int top, int right, int bottom, int graph);
  // Pixels 0xRRGGBB of the current target, top row first; empty when the
  // rectangle is not inside the target.
  std::vector<std::uint32_t> readPixels(int left, int top, int width, int height);
  // Shows the back buffer (or the screen image `source`) in the window.
  void present(int windowWidth, int windowHeight, bool keepAspect, int source = KIT_BACK_BUFFER);
  void flush();

  // The drawing state the game set, kept across something the kit draws on
  // its own (a message box).
  struct SavedState {
    int target = KIT_BACK_BUFFER;
    int area[4] = {};
    int blendMode = ALPHA_NONE;
    int blendParameter = 255;
    float bright[3] = {1.0f, 1.0f, 1.0f};
  };
  SavedState saveState() const;
  void restoreState(const SavedState& saved);
  // 2D batches sent to the GPU so far.
  std::uint64_t batchCount() const { return batchCount_; }
  // The widest or tallest texture the GL can hold.
  int maxTextureSize() const { return maxTextureSize_; }

  // --- shared with the 3D drawing
  int blendMode() const { return blendMode_; }
  float blendWeight() const { return blendMode_ == ALPHA_NONE ? 1.0f : blendParameter_ / 255.0f; }
  const float* bright() const { return bright_; }
  GLuint sampler();
  GLuint whiteTexture() const { return white_.texture; }
  const GlImage& target() const { return *target_; }
  // Binds the current target with its viewport and draw area.
  void bindTarget();
  // Tells the 2D batches that someone else changed GL's state.
  void invalidateState();

 private:
  struct Vertex {
    float x, y, u, v;
    std::uint8_t r, g, b, a;
    std::uint8_t use, pad0, pad1, pad2;
  };
  struct BatchKey {
    GLuint texture = 0;
    GLuint sampler = 0;
    int mode = ALPHA_NONE;
    bool operator==(const BatchKey&) const = default;
  };

  void applyScissor();

  GlProgram program_;
  GlProgram presentProgram_;
  GLint targetSizeLocation_ = -1;
  GLint textureSizeLocation_ = -1;
  GLint modeLocation_ = -1;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  GLuint emptyArray_ = 0;
  GLuint samplers_[2][4][4] = {};
  GLuint presentSamplers_[2] = {};
  GlImage backBuffer_;
  GlImage white_;
  ImageStore images_;
  GlImage* target_ = &backBuffer_;
  int targetHandle_ = KIT_BACK_BUFFER;

  bool stateReady_ = false;
  int appliedMode_ = -1;
  std::uint64_t batchCount_ = 0;
  int maxTextureSize_ = 0;
  std::vector<Vertex> batch_;
  BatchKey batchKey_;
  int batchTextureWidth_ = 1;
  int batchTextureHeight_ = 1;
  int blendMode_ = ALPHA_NONE;
  int blendParameter_ = 255;
  float bright_[3] = {1.0f, 1.0f, 1.0f};
  int filter_ = 0;
  int addressU_ = 3;
  int addressV_ = 3;
  int areaLeft_ = 0, areaTop_ = 0, areaRight_ = 0, areaBottom_ = 0;
};

}  // namespace YMB
