#pragma once
// Fonts and text through SDL2_ttf. Every face the game names is drawn with IPA
// Gothic, which has the metrics of the face the game was laid out with. Text
// arrives in Shift-JIS; a rendered string stays cached as a texture while the
// game keeps drawing it, so a line drawn every frame is rendered once.

#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/KitTypes.h"
#include "platform/sdl/graphics/ImageStore.h"

namespace YMB {

class Renderer2D;

class TextRenderer {
 public:
  static constexpr const char* kFontPath = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

  TextRenderer() = default;
  ~TextRenderer() { shutdown(); }
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  bool init(std::string* error);
  void shutdown();

  // Font types: bit 0 an edge around the letters, bit 1 smoothed letters.
  int createFont(int size, int thickness, int fontType, int edgeSize, int italic);
  bool deleteFont(int font);
  bool setDefaultFont(int size, int thickness, int fontType);

  // font -1 is the default font. False for an unknown font.
  bool draw(Renderer2D& renderer, int x, int y, const char* text, KitColor color, int font, KitColor edgeColor);
  int width(const char* text, int font);
  // The same for text already in UTF-8 (the kit's own boxes lay theirs out so).
  bool drawUtf8(Renderer2D& renderer, int x, int y, const std::string& utf8, KitColor color, int font,
                KitColor edgeColor);
  int widthUtf8(const std::string& utf8, int font);
  // Called once per presented frame: drops strings not drawn for a while.
  void endFrame();

 private:
  struct Font {
    TTF_Font* body = nullptr;
    TTF_Font* edge = nullptr;  // the same face with an outline, for edged types
    int size = 0;
    int thickness = 0;
    int fontType = 0;
    int edgeSize = 0;
    int italic = 0;
  };
  struct Rendered {
    GlImage image;
    std::uint64_t lastFrame = 0;
  };

  static bool Open(Font& font);
  static void Close(Font& font);
  Font* find(int font);
  void dropCached(int fontHandle);
  template <class Predicate>
  void dropIf(Predicate predicate);
  enum class Encoding : char { ShiftJis = 'S', Utf8 = 'U' };
  const Rendered* render(int fontHandle, Font& font, std::string_view text, Encoding encoding, KitColor color,
                         KitColor edgeColor);
  bool drawRendered(Renderer2D& renderer, int x, int y, const Rendered* rendered);

  std::unordered_map<int, Font> fonts_;
  Font defaultFont_;
  int nextFont_ = 1;
  std::unordered_map<std::string, Rendered> cache_;
  std::string key_;  // reused for lookups, so a cached draw allocates nothing
  std::uint64_t frame_ = 0;
  bool ttfStarted_ = false;
};

}  // namespace YMB
