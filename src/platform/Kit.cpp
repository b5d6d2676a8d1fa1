/*
 * Holds the one installed kit that the free drawing functions reach through CurrentKit, and builds
 * formatted text and viewport matrices on top of it. A kit must be installed before anything is
 * drawn, or the program aborts; the pointer is borrowed and not freed here.
 */
#include "platform/Kit.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace YMB {
namespace {

IKit* installedKit = nullptr;

std::string FormatText(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  // The first pass measures with a copy, because a va_list cannot be read twice. Empty or failed
  // formatting gives an empty string.
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace

void InstallKit(IKit* kit) { installedKit = kit; }

bool HasKit() { return installedKit != nullptr; }

IKit& CurrentKit() {
  if (installedKit == nullptr) {
    std::fputs("kit operation called with no kit installed\n", stderr);
    std::abort();
  }
  return *installedKit;
}

int KitDrawFormattedText(int x, int y, KitColor color, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatText(format, args);
  va_end(args);
  return KitDrawText(x, y, text.c_str(), color);
}

int KitDrawFormattedTextWithFont(int x, int y, KitColor color, int font, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatText(format, args);
  va_end(args);
  return KitDrawTextWithFont(x, y, text.c_str(), color, font, KitMakeColor(0, 0, 0));
}

KitMatrix KitMakeViewportMatrix(float centerX, float centerY, float width, float height) {
  // Maps normalised device coordinates (-1..1, y up) to pixels (y down).
  KitMatrix matrix{};
  matrix.m[0][0] = width / 2.0f;
  matrix.m[1][1] = -height / 2.0f;
  matrix.m[2][2] = 1.0f;
  // Translation sits in the last row, for row vectors: width 640 centred at 320 maps -1 to 0 and 1
  // to 640.
  matrix.m[3][0] = centerX;
  matrix.m[3][1] = centerY;
  matrix.m[3][3] = 1.0f;
  return matrix;
}

}  // namespace YMB
