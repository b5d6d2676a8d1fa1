#pragma once
// Test helper: a lexer byte source reading a string in chunks.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "script/compiler/Lexer.h"

namespace moss::test {

inline Lexer::RawRead readerOf(const std::string& text, std::size_t chunk = 1024) {
  auto offset = std::make_shared<std::size_t>(0);
  return [text, offset, chunk](std::uint8_t* buffer, std::size_t size) {
    std::size_t n = std::min({size, chunk, text.size() - *offset});
    std::memcpy(buffer, text.data() + *offset, n);
    *offset += n;
    return n;
  };
}

}  // namespace moss::test
