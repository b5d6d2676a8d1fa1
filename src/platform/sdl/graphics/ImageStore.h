#pragma once
// The kit's images behind their int handles: a GL texture, and for images that
// are drawn into (created screens, capture targets) a framebuffer with depth.

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace YMB {

struct GlImage {
  GLuint texture = 0;
  GLuint framebuffer = 0;
  GLuint depth = 0;
  int width = 0;
  int height = 0;
  std::string path;  // the file it came from; empty for pictures from memory or made

  // A texture of the given size, from RGBA bytes (top row first) or black.
  static GlImage Create(int width, int height, const std::uint8_t* rgba);
  // Replaces the pixels, resizing when the size differs.
  void upload(int newWidth, int newHeight, const std::uint8_t* rgba);
  // Makes the image drawable; false when the driver refuses the framebuffer.
  bool ensureFramebuffer();
  void release();
};

class ImageStore {
 public:
  ImageStore() = default;
  ~ImageStore() { clear(); }
  ImageStore(const ImageStore&) = delete;
  ImageStore& operator=(const ImageStore&) = delete;

  int add(GlImage image);
  GlImage* find(int handle);
  // Frees the image's GL objects; false for an unknown handle.
  bool remove(int handle);
  void clear();

  template <class Function>
  void forEach(Function function) {
    for (auto& [handle, image] : images_) function(handle, image);
  }

 private:
  std::unordered_map<int, GlImage> images_;
  int nextHandle_ = 1;
};

}  // namespace YMB
