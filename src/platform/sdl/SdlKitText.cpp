// SdlKit: fonts and text.
#include "platform/sdl/SdlKit.h"
#include "platform/sdl/SdlKitImpl.h"

namespace YMB {

// The typeface and character set are ignored: whatever face the caller names, only size,
// thickness, type, edge and italic reach the text renderer.
int SdlKit::CreateFont(const char* /*face*/, int size, int thickness, int fontType, int /*charSet*/, int edgeSize,
                       int italic) {
  if (!impl_->initialized) return -1;
  return impl_->text.createFont(size, thickness, fontType, edgeSize, italic);
}

int SdlKit::DeleteFont(int font) {
  impl_->renderer.flush();  // queued strings of this font still use its textures
  return impl_->text.deleteFont(font) ? 0 : -1;
}

int SdlKit::SetDefaultFont(const char* /*face*/, int size, int thickness, int fontType) {
  if (!impl_->initialized) return -1;
  // Flushed for the same reason as in DeleteFont: strings already queued must be drawn before the
  // font changes under them.
  impl_->renderer.flush();
  return impl_->text.setDefaultFont(size, thickness, fontType) ? 0 : -1;
}

int SdlKit::DrawText(int x, int y, const char* text, KitColor color) {
  // Font -1 and edge colour 0 stand for "none given"; the initialized check is left to
  // DrawTextWithFont.
  return DrawTextWithFont(x, y, text, color, -1, 0);
}

int SdlKit::DrawTextWithFont(int x, int y, const char* text, KitColor color, int font, KitColor edgeColor) {
  if (!impl_->initialized) return -1;
  // Text goes through the 2D renderer, so it shares that renderer's queue with the other drawing.
  return impl_->text.draw(impl_->renderer, x, y, text, color, font, edgeColor) ? 0 : -1;
}

int SdlKit::GetTextWidth(const char* text, int font) {
  if (!impl_->initialized) return -1;
  return impl_->text.width(text, font);
}

}  // namespace YMB
