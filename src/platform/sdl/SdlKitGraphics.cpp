// SdlKit: images and 2D drawing.
#include <SDL_image.h>

#include <cmath>
#include <string>

#include "platform/sdl/graphics/BmpFile.h"
#include "platform/sdl/DataFileBytes.h"
#include "platform/sdl/graphics/ImageDecoder.h"
#include "platform/sdl/SdlKit.h"
#include "platform/sdl/SdlKitImpl.h"
#include "platform/ShiftJis.h"

namespace YMB {

// Loads, draws, captures and saves pictures, each known by an integer handle into the renderer's
// image table. The loaders decode bytes into a GlImage and add it to the table, while the image
// draws work out four corners and meet in drawImageQuad, which looks the handle up and passes the
// quad to the renderer. Quads wait there in a batch, so whatever changes or removes an image
// flushes first, or earlier draws would show the wrong pixels. Flip ends the frame by presenting
// the screen in the window.
bool SdlKit::Impl::drawImageQuad(int graph, const QuadCorner (&corners)[4], int transparent) {
  const GlImage* image = renderer.images().find(graph);
  if (image == nullptr) return false;
  renderer.drawQuad(image->texture, image->width, image->height, corners,
                    transparent != 0 ? kTexelTransparent : kTexelOpaque);
  return true;
}

// Shared end of both loaders. The path is stored with the image for later reloading, while the
// name serves only the log message. A picture that fails to decode adds nothing to the table.
int SdlKit::Impl::loadImage(const std::vector<std::uint8_t>& bytes, const std::string& path, const char* name) {
  std::string why;
  auto decoded = DecodeImage(bytes.data(), bytes.size(), renderer.maxTextureSize(), &why);
  if (!decoded) {
    logPictureError("Kit::LoadImage", ShiftJisFromUtf8("画像 ") + name + ShiftJisFromUtf8(" を読み込めませんでした (") + why + ")");
    return -1;
  }
  GlImage image = GlImage::Create(decoded->width, decoded->height, decoded->pixels.data());
  // ReloadAllImages reads the picture from this path again, so it must be set before the image
  // goes into the table.
  image.path = path;
  return renderer.images().add(std::move(image));
}

int SdlKit::LoadImage(const char* path, int /*flags*/) {
  if (!impl_->renderer.ready() || path == nullptr) return -1;
  const auto bytes = ReadDataFileBytes(path);
  // A missing file gets its own message here; one that is found but cannot be decoded is logged by
  // Impl::loadImage with the decoder's reason.
  if (!bytes) {
    impl_->logPictureError("Kit::LoadImage", ShiftJisFromUtf8("画像ファイル ") + path + ShiftJisFromUtf8(" が見つかりません"));
    return -1;
  }
  return impl_->loadImage(*bytes, path, path);
}

int SdlKit::LoadImageFromMemory(const void* data, int size) {
  if (!impl_->renderer.ready() || data == nullptr || size <= 0) return -1;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  // The bytes are copied, decoded and uploaded before this returns, so the caller may free its
  // buffer straight afterwards.
  return impl_->loadImage(std::vector<std::uint8_t>(bytes, bytes + size), "", ShiftJisFromUtf8("(メモリ上の画像)").c_str());
}

// Puts a new picture behind an existing handle, so code holding the handle goes on using it,
// though the size may change. The alpha data and texture flag are ignored. If decoding fails, the
// old picture and its path stay as they were.
int SdlKit::ReloadImageFromMemory(const void* data, int size, int graph, const void* /*alphaData*/,
                                  int /*textureFlag*/, int reverseFlag) {
  GlImage* image = impl_->renderer.images().find(graph);
  if (image == nullptr || data == nullptr || size <= 0) return -1;
  std::string why;
  auto decoded = DecodeImage(data, static_cast<std::size_t>(size), impl_->renderer.maxTextureSize(), &why);
  if (!decoded) {
    impl_->logPictureError("Kit::ReloadImageFromMemory",
                           ShiftJisFromUtf8("画像 (メモリ上の画像) を読み込めませんでした (") + why + ")");
    return -1;
  }
  // The mirroring is done on the decoded pixels, so it lasts for later draws and a draw's own flip
  // comes on top of it.
  if (reverseFlag != 0) MirrorHorizontally(*decoded);
  impl_->renderer.flush();  // draws waiting in the batch still show the old pixels
  image->upload(decoded->width, decoded->height, decoded->pixels.data());
  // The picture no longer comes from its file. Without this, ReloadAllImages would put the file's
  // picture back over it.
  image->path.clear();
  return 0;
}

int SdlKit::ReloadAllImages() {
  if (!impl_->renderer.ready()) return -1;
  impl_->renderer.flush();
  // Textures survive here, so this only picks up pictures changed on disk.
  const int maxSide = impl_->renderer.maxTextureSize();
  impl_->renderer.images().forEach([maxSide](int, GlImage& image) {
    // Images with no path, such as those from MakeScreenImage, have no file to read and keep what
    // they hold.
    if (image.path.empty()) return;
    const auto bytes = ReadDataFileBytes(image.path.c_str());
    // A file that is gone or no longer decodes leaves the old texture in place; one bad picture
    // does not stop the others or change the result.
    if (!bytes) return;
    if (auto decoded = DecodeImage(bytes->data(), bytes->size(), maxSide))
      image.upload(decoded->width, decoded->height, decoded->pixels.data());
  });
  return 0;
}

int SdlKit::MakeScreenImage(int width, int height, int /*alpha*/) {
  // Each side may be 1 to 8192 pixels, so 8192 by 1 is accepted and 8193 by 1 is not.
  if (!impl_->renderer.ready() || width <= 0 || height <= 0 || width > 8192 || height > 8192) return -1;
  impl_->renderer.flush();  // making a framebuffer rebinds GL's
  impl_->renderer.invalidateState();
  GlImage image = GlImage::Create(width, height, nullptr);
  if (!image.ensureFramebuffer()) {
    // The image has not entered the table, so no later DeleteImage could free it.
    image.release();
    return -1;
  }
  return impl_->renderer.images().add(std::move(image));
}

int SdlKit::DeleteImage(int graph) {
  if (!impl_->renderer.ready() || impl_->renderer.images().find(graph) == nullptr) return -1;
  // The order matters: waiting quads still use this texture and must be drawn while it exists,
  // then the renderer lets go of the handle as a draw target, and only then is the image removed.
  impl_->renderer.flush();
  impl_->renderer.forgetTarget(graph);
  impl_->renderer.images().remove(graph);
  return 0;
}

// Either pointer may be null when the caller wants one side only. On failure neither is written.
int SdlKit::GetImageSize(int graph, int* width, int* height) {
  const GlImage* image = impl_->renderer.ready() ? impl_->renderer.images().find(graph) : nullptr;
  if (image == nullptr) return -1;
  if (width != nullptr) *width = image->width;
  if (height != nullptr) *height = image->height;
  return 0;
}

int SdlKit::SetDrawTarget(int graph) {
  if (!impl_->renderer.ready()) return -1;
  return impl_->renderer.setDrawTarget(graph) ? 0 : -1;
}

int SdlKit::ClearScreen() {
  if (!impl_->renderer.ready()) return -1;
  impl_->renderer.clear();
  return 0;
}

int SdlKit::Flip() {
  if (!impl_->renderer.ready()) return -1;
  int width = 0;
  int height = 0;
  // Asked anew on each frame, so present works with the window's size as it is now, after any
  // resize or mode change.
  impl_->window.drawableSize(&width, &height);
  impl_->renderer.present(width, height, impl_->window.keepAspect());
  impl_->window.swap();
  // The pacer comes after the swap, so any time the swap itself spent waiting has already passed.
  // The message box ends its frames the same way, but with a fixed SDL_Delay instead of the pacer.
  impl_->pacer.afterSwap();
  impl_->text.endFrame();
  return 0;
}

int SdlKit::SetDrawArea(int left, int top, int right, int bottom) {
  if (!impl_->renderer.ready()) return -1;
  impl_->renderer.setDrawArea(left, top, right, bottom);
  return 0;
}

// A mode or parameter that the renderer refuses comes back as -1.
int SdlKit::SetBlendMode(int mode, int parameter) { return impl_->renderer.setBlend(mode, parameter) ? 0 : -1; }

int SdlKit::SetBright(int red, int green, int blue) {
  impl_->renderer.setBright(red, green, blue);
  return 0;
}

int SdlKit::SetTextureFilter(int mode) {
  impl_->renderer.setFilter(mode);
  return 0;
}

int SdlKit::SetTextureAddressMode(int u, int v, int /*stage*/) {
  // One sampler serves every stage the game draws with.
  impl_->renderer.setAddressMode(u, v);
  return 0;
}

int SdlKit::DrawImage(int x, int y, int graph, int transparent) {
  int width = 0;
  int height = 0;
  // GetImageSize also does the checking: before the renderer is ready, or for an unknown handle,
  // the draw ends here.
  if (GetImageSize(graph, &width, &height) != 0) return -1;
  return DrawImagePart(x, y, 0, 0, width, height, graph, transparent, 0);
}

int SdlKit::DrawImagePart(int x, int y, int srcX, int srcY, int width, int height, int graph, int transparent,
                          int flip) {
  // A flip exchanges the source edges and leaves the screen rectangle alone. With srcX 32 and
  // width 16, the left side normally samples from 32 and the right from 48; flipped, the left
  // takes 48 and the right 32.
  const float left = static_cast<float>(flip != 0 ? srcX + width : srcX);
  const float right = static_cast<float>(flip != 0 ? srcX : srcX + width);
  const float top = static_cast<float>(srcY);
  const float bottom = static_cast<float>(srcY + height);
  const float x2 = static_cast<float>(x + width);
  const float y2 = static_cast<float>(y + height);
  // Corners run clockwise from the top left, each pairing a screen position with a position in the
  // picture, both in pixels. drawImageQuad passes the picture's size along with them.
  const QuadCorner corners[4] = {{static_cast<float>(x), static_cast<float>(y), left, top},
                                 {x2, static_cast<float>(y), right, top},
                                 {x2, y2, right, bottom},
                                 {static_cast<float>(x), y2, left, bottom}};
  return impl_->drawImageQuad(graph, corners, transparent) ? 0 : -1;
}

int SdlKit::DrawImagePartStretched(int x1, int y1, int x2, int y2, int srcX, int srcY, int width, int height,
                                   int graph, int transparent) {
  // Exchanged edges (x2 < x1 or y2 < y1) mirror the picture by themselves.
  const float left = static_cast<float>(srcX), right = static_cast<float>(srcX + width);
  const float top = static_cast<float>(srcY), bottom = static_cast<float>(srcY + height);
  // Each source edge stays tied to its own screen edge. With x1 100, x2 50, srcX 0 and width 32,
  // source column 0 lands at 100 and column 32 at 50, so the picture runs right to left.
  const QuadCorner corners[4] = {{static_cast<float>(x1), static_cast<float>(y1), left, top},
                                 {static_cast<float>(x2), static_cast<float>(y1), right, top},
                                 {static_cast<float>(x2), static_cast<float>(y2), right, bottom},
                                 {static_cast<float>(x1), static_cast<float>(y2), left, bottom}};
  return impl_->drawImageQuad(graph, corners, transparent) ? 0 : -1;
}

int SdlKit::DrawImageStretched(int x1, int y1, int x2, int y2, int graph, int transparent) {
  int width = 0;
  int height = 0;
  if (GetImageSize(graph, &width, &height) != 0) return -1;
  return DrawImagePartStretched(x1, y1, x2, y2, 0, 0, width, height, graph, transparent);
}

int SdlKit::DrawImagePartRotated(double centerX, double centerY, int srcX, int srcY, int width, int height,
                                 double scale, double angle, int graph, int transparent, int flip) {
  // Screen y points down, so a positive angle turns the picture clockwise.
  const double halfWidth = width * scale / 2.0;
  // Dividing by 2.0 keeps half pixels: a height of 33 at scale 1 gives 16.5, so the picture stays
  // centred on the given point.
  const double halfHeight = height * scale / 2.0;
  const double cosine = std::cos(angle);
  const double sine = std::sin(angle);
  // Turns an offset from the centre by the angle, in radians, and then moves it to the centre. For
  // a 64 by 32 picture at scale 2 the top left offset is (-64, -32); a quarter turn makes it (32,
  // -64), which is the top right, as a clockwise turn should.
  auto corner = [&](double dx, double dy, int u, int v) {
    return QuadCorner{static_cast<float>(centerX + dx * cosine - dy * sine),
                      static_cast<float>(centerY + dx * sine + dy * cosine), static_cast<float>(u),
                      static_cast<float>(v)};
  };
  // The flip exchanges source edges before the turn, so it mirrors the picture without changing
  // the direction it rotates.
  const int left = flip != 0 ? srcX + width : srcX;
  const int right = flip != 0 ? srcX : srcX + width;
  const QuadCorner corners[4] = {corner(-halfWidth, -halfHeight, left, srcY),
                                 corner(halfWidth, -halfHeight, right, srcY),
                                 corner(halfWidth, halfHeight, right, srcY + height),
                                 corner(-halfWidth, halfHeight, left, srcY + height)};
  return impl_->drawImageQuad(graph, corners, transparent) ? 0 : -1;
}

int SdlKit::DrawBox(int x1, int y1, int x2, int y2, KitColor color, int filled) {
  if (!impl_->renderer.ready()) return -1;
  impl_->renderer.drawBox(x1, y1, x2, y2, color, filled != 0);
  return 0;
}

int SdlKit::DrawLine(int x1, int y1, int x2, int y2, KitColor color) {
  if (!impl_->renderer.ready()) return -1;
  impl_->renderer.drawLine(x1, y1, x2, y2, color);
  return 0;
}

int SdlKit::CaptureScreen(int left, int top, int right, int bottom, int graph) {
  if (!impl_->renderer.ready()) return -1;
  return impl_->renderer.capture(left, top, right, bottom, graph) ? 0 : -1;
}

int SdlKit::SaveDrawScreen(int left, int top, int right, int bottom, const char* path) {
  if (!impl_->renderer.ready() || path == nullptr) return -1;
  // The right and bottom edges are exclusive: left 0 and right 640 save 640 columns.
  const auto pixels = impl_->renderer.readPixels(left, top, right - left, bottom - top);
  // An empty read stops the test before WriteBmp24 is called, so no file is written for it. Both
  // failures share one message.
  if (pixels.empty() || !WriteBmp24(path, right - left, bottom - top, pixels)) {
    impl_->logPictureError("Kit::SaveScreen", ShiftJisFromUtf8("画面を ") + path + ShiftJisFromUtf8(" に保存できませんでした"));
    return -1;
  }
  return 0;
}

std::int64_t SdlKit::readPixel(int x, int y) {
  if (!impl_->renderer.ready()) return -1;
  const auto pixels = impl_->renderer.readPixels(x, y, 1, 1);
  // The 64-bit result keeps -1 apart from every 0xRRGGBB colour, white included.
  return pixels.empty() ? -1 : static_cast<std::int64_t>(pixels[0]);
}

// Quads that went to the GPU together count once, so the number shows how well draws are being
// merged.
std::uint64_t SdlKit::batchCount() const { return impl_->renderer.batchCount(); }

}  // namespace YMB
