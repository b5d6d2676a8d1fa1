/*
 * Keeps GL images under int handles and manages their textures, framebuffers and depth buffers.
 * GlImage is a plain struct whose copies share the same GL names and which frees nothing by
 * itself: release must be called, and the store does so in remove and clear. An image starts as a
 * texture alone and gains a framebuffer when ensureFramebuffer is first called. All of this, the
 * store's destructor included, needs the GL context to be current.
 */
#include "platform/sdl/graphics/ImageStore.h"

#include <vector>

namespace YMB {

GlImage GlImage::Create(int width, int height, const std::uint8_t* rgba) {
  GlImage image;
  glGenTextures(1, &image.texture);
  image.upload(width, height, rgba);
  return image;
}

void GlImage::upload(int newWidth, int newHeight, const std::uint8_t* rgba) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // The same size reuses the texture's storage, so an existing framebuffer and its depth buffer
  // still fit and are kept.
  if (newWidth == width && newHeight == height && rgba != nullptr) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return;
  }
  if (framebuffer != 0) {
    // The depth buffer no longer fits; the framebuffer is made again when needed.
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &depth);
    framebuffer = depth = 0;
  }
  width = newWidth;
  height = newHeight;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  if (rgba == nullptr) {
    // A made image starts black and opaque, like a cleared screen.
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // On a little-endian machine this value lies in memory as 0, 0, 0, 255, which is opaque black
    // in RGBA.
    std::vector<std::uint32_t> black(count, 0xFF000000u);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, black.data());
  }
}

bool GlImage::ensureFramebuffer() {
  if (framebuffer != 0) return true;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Making the framebuffer leaves the default one bound, so the caller must bind the image's own
  // before drawing. On failure the texture remains usable.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &depth);
    framebuffer = depth = 0;
  }
  return complete;
}

void GlImage::release() {
  if (framebuffer != 0) glDeleteFramebuffers(1, &framebuffer);
  if (depth != 0) glDeleteRenderbuffers(1, &depth);
  if (texture != 0) glDeleteTextures(1, &texture);
  framebuffer = depth = texture = 0;
}

int ImageStore::add(GlImage image) {
  // Handles count up from 1 and are not reused after a removal, so an old handle finds nothing
  // rather than another image.
  const int handle = nextHandle_++;
  images_.emplace(handle, std::move(image));
  return handle;
}

// The pointer stays valid while other images are added, until this one is removed or the store is
// cleared.
GlImage* ImageStore::find(int handle) {
  const auto it = images_.find(handle);
  return it == images_.end() ? nullptr : &it->second;
}

bool ImageStore::remove(int handle) {
  const auto it = images_.find(handle);
  if (it == images_.end()) return false;
  it->second.release();
  images_.erase(it);
  return true;
}

void ImageStore::clear() {
  for (auto& [handle, image] : images_) image.release();
  images_.clear();
}

}  // namespace YMB
