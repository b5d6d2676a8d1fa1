/*
 * Turns code page 932 text into UTF-8 with iconv, one small buffer at a time. Pure ASCII skips the
 * converter, and a bad character costs one '?' without ending the conversion.
 */
#include "platform/sdl/ShiftJis.h"

#include <iconv.h>

#include <cerrno>

namespace YMB {
namespace {

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

bool IsAscii(std::string_view text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

}  // namespace

std::string Utf8FromShiftJis(std::string_view text) {
  if (IsAscii(text)) return std::string(text);
  iconv_t converter = iconv_open("UTF-8", "CP932");
  // With no converter to be had, the bytes come back unchanged.
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::string(text);
  std::string out;
  // Most two-byte characters become three bytes in UTF-8, hence the half extra; the string still
  // grows if needed.
  out.reserve(text.size() * 3 / 2 + 4);
  char buffer[256];
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t result = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    // E2BIG only means the buffer is full: its content is already appended, and the next round
    // goes on from where iconv moved the input pointer.
    if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // Skip the whole bad character (both bytes of a broken pair).
      const std::size_t skip = (IsLeadByte(static_cast<unsigned char>(*in)) && inLeft >= 2) ? 2 : 1;
      out += '?';
      in += skip;
      // A lone lead byte at the end has inLeft 1, so it skips 1 and the count cannot wrap below
      // zero.
      inLeft -= skip;
    }
  }
  iconv_close(converter);
  return out;
}

}  // namespace YMB
