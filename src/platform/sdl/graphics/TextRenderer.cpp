/*
 * Renders strings to textures with SDL_ttf and draws them as quads through the 2D renderer. Both
 * draw calls look up the font, ask render for a cached or new texture and pass it to drawRendered;
 * the width calls measure without touching the cache. Cache entries are tied to a font handle, so
 * replacing or deleting a font must also drop its entries. endFrame advances the frame count by
 * which unused entries age out. init has to succeed before any font is created or used.
 */
#include "platform/sdl/graphics/TextRenderer.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/graphics/Renderer2D.h"
#include "platform/ShiftJis.h"

namespace YMB {
namespace {

constexpr int kDefaultSize = 16;
constexpr int kDefaultThickness = 6;
// Strings not drawn for this many frames are dropped from the cache.
constexpr std::uint64_t kCacheFrames = 120;

// Takes the colour as 0xRRGGBB, so 0xFF8000 gives 255, 128, 0. The casts discard higher bits, and
// alpha is fixed at opaque.
SDL_Color ToSdl(KitColor color) {
  return SDL_Color{static_cast<Uint8>(color >> 16), static_cast<Uint8>(color >> 8), static_cast<Uint8>(color), 255};
}

// Copies an ARGB surface into RGBA bytes, alpha hardened when the type is not smoothed.
std::vector<std::uint8_t> RgbaOf(SDL_Surface* surface, bool smooth) {
  // On a little-endian machine this format lies in memory as the bytes R, G, B, A.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
  std::vector<std::uint8_t> pixels;
  if (converted == nullptr) return pixels;
  const std::size_t rowBytes = static_cast<std::size_t>(converted->w) * 4;
  pixels.resize(rowBytes * static_cast<std::size_t>(converted->h));
  SDL_LockSurface(converted);
  // Rows are copied one at a time because a surface's pitch may be larger than its width times
  // four, while the result is tightly packed.
  for (int y = 0; y < converted->h; ++y)
    std::memcpy(pixels.data() + rowBytes * static_cast<std::size_t>(y),
                static_cast<const std::uint8_t*>(converted->pixels) + static_cast<std::size_t>(y) * converted->pitch,
                rowBytes);
  SDL_UnlockSurface(converted);
  SDL_FreeSurface(converted);
  // Every fourth byte from index 3 is an alpha: 127 becomes 0 and 128 becomes 255.
  if (!smooth)
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = pixels[i] >= 128 ? 255 : 0;
  return pixels;
}

// The Gothic face puts its low line below its own descent, and SDL_ttf cuts
// every glyph at the line's height, so "_" would render as nothing. Each one
// is drawn as a line across its advance on the surface's lowest rows.
void DrawLowLines(TTF_Font* font, const std::string& utf8, SDL_Surface* surface, SDL_Color color) {
  int advance = 0;
  // A byte search is sound in UTF-8, where an ASCII byte is never part of a longer character. In
  // Shift-JIS the same byte can be the second half of one.
  if (utf8.find('_') == std::string::npos || TTF_GlyphMetrics32(font, '_', nullptr, nullptr, nullptr, nullptr, &advance) != 0)
    return;
  // A font 28 pixels high gets a 2-pixel line; small ones still get 1.
  const int thickness = std::max(1, TTF_FontHeight(font) / 14);
  const Uint32 ink = SDL_MapRGBA(surface->format, color.r, color.g, color.b, 255);
  for (std::size_t at = utf8.find('_'); at != std::string::npos; at = utf8.find('_', at + 1)) {
    int left = 0;
    // The line starts where the text before it ends, so that prefix is measured; at position 0 the
    // start stays 0. If measuring fails, only this one is skipped.
    if (at > 0 && TTF_SizeUTF8(font, utf8.substr(0, at).c_str(), &left, nullptr) != 0) continue;
    SDL_Rect line{left, surface->h - thickness, advance, thickness};
    SDL_FillRect(surface, &line, ink);
  }
}

}  // namespace

bool TextRenderer::init(std::string* error) {
  if (TTF_Init() != 0) {
    *error = TTF_GetError();
    return false;
  }
  // Set before the font is opened, so that shutdown still balances TTF_Init when no font is found.
  ttfStarted_ = true;
  defaultFont_ = Font{nullptr, nullptr, kDefaultSize, kDefaultThickness, 0, 0, 0};
  if (!Open(defaultFont_)) {
    *error = std::string("no font at ") + kFontPath;
    return false;
  }
  return true;
}

// Fonts must be closed before TTF_Quit, which ends the library they belong to. Everything is
// emptied and the flag cleared, so the destructor's second call does nothing further.
void TextRenderer::shutdown() {
  for (auto& [key, rendered] : cache_) rendered.image.release();
  cache_.clear();
  for (auto& [handle, font] : fonts_) Close(font);
  fonts_.clear();
  Close(defaultFont_);
  if (ttfStarted_) TTF_Quit();
  ttfStarted_ = false;
}

bool TextRenderer::Open(Font& font) {
  font.body = TTF_OpenFont(kFontPath, font.size);
  if (font.body == nullptr) return false;
  // Thickness has just two outcomes: 6 is regular, 7 and above is bold.
  const int style = (font.thickness >= 7 ? TTF_STYLE_BOLD : 0) | (font.italic != 0 ? TTF_STYLE_ITALIC : 0);
  TTF_SetFontStyle(font.body, style);
  // The outline is a setting of the font object, so edged types hold a second one and body stays
  // free of it. If that fails to open, body is closed as well and the caller is left with nothing
  // to release.
  if ((font.fontType & 1) != 0) {
    font.edge = TTF_OpenFont(kFontPath, font.size);
    if (font.edge == nullptr) {
      Close(font);
      return false;
    }
    TTF_SetFontStyle(font.edge, style);
    TTF_SetFontOutline(font.edge, font.edgeSize);
  }
  return true;
}

// Font is a plain struct of raw handles, so copies share them and only one copy may be closed.
// Nulling both makes a repeated Close on the same object harmless.
void TextRenderer::Close(Font& font) {
  if (font.body != nullptr) TTF_CloseFont(font.body);
  if (font.edge != nullptr) TTF_CloseFont(font.edge);
  font.body = font.edge = nullptr;
}

// Out-of-range arguments fall back to defaults: size 0 or below becomes 16, a negative thickness
// 6, a negative type 0, and an edge is at least 1. The result -1 is also the default font's
// handle, so drawing with the result of a failed call uses the default font.
int TextRenderer::createFont(int size, int thickness, int fontType, int edgeSize, int italic) {
  Font font{nullptr,
            nullptr,
            size > 0 ? size : kDefaultSize,
            thickness >= 0 ? thickness : kDefaultThickness,
            fontType >= 0 ? fontType & 3 : 0,
            edgeSize > 0 ? edgeSize : 1,
            italic};
  if (!Open(font)) return -1;
  const int handle = nextFont_++;
  fonts_.emplace(handle, font);
  return handle;
}

// The default font is not in fonts_, so -1 is refused here like an unknown handle.
bool TextRenderer::deleteFont(int font) {
  const auto it = fonts_.find(font);
  if (it == fonts_.end()) return false;
  Close(it->second);
  fonts_.erase(it);
  dropCached(font);
  return true;
}

template <class Predicate>
void TextRenderer::dropIf(Predicate predicate) {
  // erase already returns the next entry, so the loop steps forward itself only when the entry is
  // kept.
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (predicate(it->first, it->second)) {
      it->second.image.release();
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextRenderer::dropCached(int fontHandle) {
  // Cache keys begin with the font handle.
  dropIf([fontHandle](const std::string& key, const Rendered&) {
    // render starts each key with the handle's raw bytes, so a key is never shorter than what is
    // compared.
    return std::memcmp(key.data(), &fontHandle, sizeof fontHandle) == 0;
  });
}

bool TextRenderer::setDefaultFont(int size, int thickness, int fontType) {
  Font next = defaultFont_;
  // Negative arguments keep the current setting, while a size of 0 selects 16.
  if (size >= 0) next.size = size > 0 ? size : kDefaultSize;
  if (thickness >= 0) next.thickness = thickness;
  if (fontType >= 0) next.fontType = fontType & 3;
  // Unchanged settings return early, which keeps the open font and its cached strings.
  if (next.size == defaultFont_.size && next.thickness == defaultFont_.thickness &&
      next.fontType == defaultFont_.fontType)
    return true;
  // next began as a copy and still holds the handles in use. They are cleared so that a failed
  // Open cannot close them, and the old font is closed only once the new one is open.
  next.body = next.edge = nullptr;
  next.edgeSize = 1;
  if (!Open(next)) return false;
  Close(defaultFont_);
  defaultFont_ = next;
  // Keys hold the handle -1 but not the size or style, so without this the old look would go on
  // being drawn.
  dropCached(-1);
  return true;
}

TextRenderer::Font* TextRenderer::find(int font) {
  if (font == -1) return &defaultFont_;
  const auto it = fonts_.find(font);
  return it == fonts_.end() ? nullptr : &it->second;
}

const TextRenderer::Rendered* TextRenderer::render(int fontHandle, Font& font, std::string_view text,
                                                   Encoding encoding, KitColor color, KitColor edgeColor) {
  const bool edged = font.edge != nullptr;
  // The key is handle, colour, edge colour for edged fonts only, encoding, then text. Leaving the
  // edge colour out for plain fonts avoids duplicate textures. The two layouts cannot mix under
  // one handle, because a handle's type changes only in setDefaultFont, which drops its entries.
  key_.assign(reinterpret_cast<const char*>(&fontHandle), sizeof fontHandle);
  key_.append(reinterpret_cast<const char*>(&color), sizeof color);
  if (edged) key_.append(reinterpret_cast<const char*>(&edgeColor), sizeof edgeColor);
  // The same bytes read as Shift-JIS and as UTF-8 are different strings.
  key_ += static_cast<char>(encoding);
  key_ += text;
  const auto found = cache_.find(key_);
  if (found != cache_.end()) {
    found->second.lastFrame = frame_;
    return &found->second;
  }
  const std::string utf8 = encoding == Encoding::ShiftJis ? Utf8FromShiftJis(text) : std::string(text);
  SDL_Surface* body = TTF_RenderUTF8_Blended(font.body, utf8.c_str(), ToSdl(color));
  // Failures are not cached, so the next draw of the same string tries again.
  if (body == nullptr) return nullptr;
  DrawLowLines(font.body, utf8, body, ToSdl(color));
  SDL_Surface* picture = body;
  if (edged) {
    // The outline in the edge colour below, the letters on top, inset by the edge.
    SDL_Surface* outline = TTF_RenderUTF8_Blended(font.edge, utf8.c_str(), ToSdl(edgeColor));
    // If the outline cannot be rendered, the letters are used without an edge.
    if (outline != nullptr) {
      SDL_Rect at{font.edgeSize, font.edgeSize, body->w, body->h};
      // Blending lets the outline show through wherever the letters are transparent.
      SDL_SetSurfaceBlendMode(body, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(body, nullptr, outline, &at);
      SDL_FreeSurface(body);
      picture = outline;
    }
  }
  const std::vector<std::uint8_t> pixels = RgbaOf(picture, (font.fontType & 2) != 0);
  Rendered rendered{GlImage::Create(picture->w, picture->h, pixels.data()), frame_};
  SDL_FreeSurface(picture);
  // The pointer refers into the cache and is valid until the entry is dropped; callers draw from
  // it at once.
  return &cache_.emplace(key_, std::move(rendered)).first->second;
}

bool TextRenderer::drawRendered(Renderer2D& renderer, int x, int y, const Rendered* rendered) {
  if (rendered == nullptr) return false;
  const auto left = static_cast<float>(x), top = static_cast<float>(y);
  const auto w = static_cast<float>(rendered->image.width), h = static_cast<float>(rendered->image.height);
  const QuadCorner corners[4] = {{left, top, 0, 0}, {left + w, top, w, 0}, {left + w, top + h, w, h}, {left, top + h, 0, h}};
  // The text colour is already in the texture, so the quad is tinted white. Its texture
  // coordinates are in pixels, running up to the image's width and height.
  renderer.drawQuad(rendered->image.texture, rendered->image.width, rendered->image.height, corners, kTexelUseAlpha,
                    0xFFFFFF, true);
  return true;
}

bool TextRenderer::draw(Renderer2D& renderer, int x, int y, const char* text, KitColor color, int fontHandle,
                        KitColor edgeColor) {
  Font* font = find(fontHandle);
  if (font == nullptr || text == nullptr) return false;
  // Nothing to draw counts as success, but an unknown font or null text has already returned
  // false.
  if (*text == '\0') return true;
  return drawRendered(renderer, x, y, render(fontHandle, *font, text, Encoding::ShiftJis, color, edgeColor));
}

bool TextRenderer::drawUtf8(Renderer2D& renderer, int x, int y, const std::string& utf8, KitColor color,
                            int fontHandle, KitColor edgeColor) {
  Font* font = find(fontHandle);
  if (font == nullptr) return false;
  if (utf8.empty()) return true;
  return drawRendered(renderer, x, y, render(fontHandle, *font, utf8, Encoding::Utf8, color, edgeColor));
}

// Gives 0 for empty text and -1 for an unknown font, null text or a failed measurement. The body
// font is measured, so an edge is not included.
int TextRenderer::width(const char* text, int fontHandle) {
  Font* font = find(fontHandle);
  if (font == nullptr || text == nullptr) return -1;
  int w = 0;
  if (*text != '\0' && TTF_SizeUTF8(font->body, Utf8FromShiftJis(text).c_str(), &w, nullptr) != 0) return -1;
  return w;
}

int TextRenderer::widthUtf8(const std::string& utf8, int fontHandle) {
  Font* font = find(fontHandle);
  if (font == nullptr) return -1;
  int w = 0;
  if (!utf8.empty() && TTF_SizeUTF8(font->body, utf8.c_str(), &w, nullptr) != 0) return -1;
  return w;
}

void TextRenderer::endFrame() {
  ++frame_;
  // The sweep runs once in 60 frames, so an unused string goes between 120 and 179 frames after
  // its last draw.
  if (frame_ % 60 != 0) return;
  dropIf([this](const std::string&, const Rendered& rendered) { return frame_ - rendered.lastFrame >= kCacheFrames; });
}

}  // namespace YMB
