#pragma once
// The lookup form of one name inside an archive: its bytes with a-z turned to
// A-Z (double-byte characters unchanged), NUL-padded to whole 4-byte words,
// with the word count and the 16-bit sum of the bytes. Names are compared in
// this form, so lookups inside archives ignore letter case.

#include <cstdint>
#include <string_view>
#include <vector>

namespace YMB::Archive {

struct NameKey {
  std::vector<std::uint8_t> words;  // wordCount * 4 bytes
  std::uint16_t wordCount = 0;
  std::uint16_t byteSum = 0;
};

// The key of a name, which ends at its first '\\' or '/' (or its end).
NameKey MakeNameKey(std::string_view name, int charset);

// The upper-case form the key holds, as text.
std::string_view KeyText(const NameKey& key);

}  // namespace YMB::Archive
