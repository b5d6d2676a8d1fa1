/*
 * Converts text between Shift-JIS and UTF-8 with iconv. Both public functions go through Convert
 * and differ only in the encoding names and in the function that measures an undecodable
 * character. ASCII text, and any text when iconv offers no such converter, comes back unchanged.
 */
#include "platform/ShiftJis.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>

namespace YMB {
namespace {

bool IsAscii(std::string_view text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

// Length of the undecodable character at the front of `text`, so that a
// broken multi-byte character turns into one '?' and not several.
using BadCharLength = std::size_t (*)(std::string_view text);

std::size_t ShiftJisCharLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const bool isLead = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
  return isLead && text.size() >= 2 ? 2 : 1;
}

std::size_t Utf8CharLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  // The lead byte promises a length and the end of the text caps it: E3 81 at the end gives 2,
  // while E3 41 gives 1, so the 'A' survives.
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (length > text.size()) length = text.size();
  // Stop early at the first byte that does not continue the character.
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return i;
  return length;
}

std::string Convert(std::string_view text, const char* to, const char* from, BadCharLength badLength) {
  if (IsAscii(text)) return std::string(text);
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::string(text);
  std::string out;
  out.reserve(text.size() * 3 / 2 + 4);
  char buffer[256];
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t result = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    // E2BIG only means the 256-byte buffer filled up; iconv has moved in and inLeft on, so the
    // next pass continues from there. Any other error leaves in at the bad character, and skip is
    // at least 1, so the loop ends.
    if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
      const std::size_t skip = badLength(std::string_view(in, inLeft));
      out += '?';
      in += skip;
      inLeft -= skip;
    }
  }
  iconv_close(converter);
  return out;
}

}  // namespace

std::string Utf8FromShiftJis(std::string_view text) { return Convert(text, "UTF-8", "CP932", ShiftJisCharLength); }

std::string ShiftJisFromUtf8(std::string_view text) { return Convert(text, "CP932", "UTF-8", Utf8CharLength); }

}  // namespace YMB
