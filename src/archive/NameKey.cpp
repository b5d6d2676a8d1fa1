/*
 * Builds the padded upper-case key that archive names are compared by, and reads its text back. A
 * lead byte takes the next byte along unchanged, so a second byte that looks like a letter or
 * separator is not mistaken for one.
 */
#include "archive/NameKey.h"

#include <cstring>

#include "archive/LeadByte.h"

namespace YMB::Archive {

NameKey MakeNameKey(std::string_view name, int charset) {
  std::vector<std::uint8_t> upper;
  upper.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(name[i]);
    if (byte == '\\' || byte == '/') break;
    if (IsLeadByte(byte, charset) && i + 1 < name.size()) {
      upper.push_back(byte);
      upper.push_back(static_cast<std::uint8_t>(name[++i]));
    } else {
      upper.push_back(byte >= 'a' && byte <= 'z' ? static_cast<std::uint8_t>(byte - 'a' + 'A') : byte);
    }
  }
  NameKey key;
  // Leaves room for at least one NUL: 3 bytes take one word, 4 take two.
  const std::size_t wordCount = (upper.size() + 4) / 4;
  // A count past 16 bits matches no stored name, whose count is 16-bit.
  key.wordCount = static_cast<std::uint16_t>(wordCount);
  key.words.assign(wordCount * 4, 0);
  if (!upper.empty()) std::memcpy(key.words.data(), upper.data(), upper.size());
  for (std::uint8_t byte : upper) key.byteSum = static_cast<std::uint16_t>(key.byteSum + byte);
  return key;
}

// The view points into key.words, so it must not outlive the key.
std::string_view KeyText(const NameKey& key) {
  const auto* text = reinterpret_cast<const char*>(key.words.data());
  return std::string_view(text, ::strnlen(text, key.words.size()));
}

}  // namespace YMB::Archive
