#pragma once
// The double-byte rule every name- and line-walking routine of the data layer
// shares: a lead byte and the byte after it form one character.

#include <cstdint>

namespace YMB {

// Character sets of the data layer and of archive names.
enum class Charset : int { ShiftJis = 1, Korean = 2, TraditionalChinese = 3, SimplifiedChinese = 4 };

// The character set the data layer reads plain text and paths in.
inline constexpr int kDataCharset = static_cast<int>(Charset::ShiftJis);

inline bool IsLeadByte(std::uint8_t byte, int charset) {
  switch (charset) {
    case static_cast<int>(Charset::Korean):
    case static_cast<int>(Charset::TraditionalChinese):
    case static_cast<int>(Charset::SimplifiedChinese):
      return byte >= 0x80;
    default:  // Shift-JIS, also for archives without a code page
      return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
  }
}

}  // namespace YMB
