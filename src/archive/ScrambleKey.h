#pragma once
// The positional scramble of archive files: byte i of a buffer that starts at
// file offset P is XORed with key[(P + i) % 12]. Applying it twice restores
// the bytes, so one routine both scrambles and unscrambles.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace YMB::Archive {

inline constexpr std::size_t kKeyLength = 12;
using ScrambleKey = std::array<std::uint8_t, kKeyLength>;

// The key string the game builds in (the build's YMB_ARCHIVE_KEY).
const char* BuiltInKeyString();

// Expands a key string (nullopt or empty: no key) into the 12 scramble bytes.
ScrambleKey ExpandKey(std::optional<std::string_view> keyString);
// The fixed key tried when an archive's signature does not decode.
const ScrambleKey& DefaultKey();

void Unscramble(void* buffer, std::size_t length, std::uint64_t position, const ScrambleKey& key);

// The process-wide key archives are opened with: the expansion of the first 12
// characters of the text; null or an empty text means no key.
void SetKey(const char* text);
// Sets the 12 scramble bytes directly, bypassing the expansion (the tool's use).
void SetScrambleKey(const ScrambleKey& key);
ScrambleKey CurrentScrambleKey();

}  // namespace YMB::Archive
