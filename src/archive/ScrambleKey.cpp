/*
 * Turns a key string into 12 scramble bytes and XORs buffers with them according to their file
 * offset. ExpandKey fills 12 bytes from the text, then alters each one by its position's entry in
 * the table. SetKey stores such an expansion as the process-wide key, SetScrambleKey stores ready
 * bytes, and CurrentScrambleKey hands out a copy, all under one mutex. Unscramble uses only the
 * key it is given.
 */
#include "archive/ScrambleKey.h"

#include <bit>
#include <cstring>
#include <mutex>

#ifndef YMB_ARCHIVE_KEY
#error "ymb_archive is built with the archive key YMB_ARCHIVE_KEY"
#endif

namespace YMB::Archive {
namespace {

// Everything that decides the scramble bytes lives here, so the game and the
// archive tool cannot disagree: each position's byte operation is a bijection.
struct PositionOperation {
  // Applied in field order: at position 0 a byte 0x41 is complemented to 0xBE, rotated to 0xF5 and
  // masked to 0xAF. Changing an entry changes the scramble bytes of existing key strings.
  bool complement;
  int rotateLeft;
  std::uint8_t mask;
};

constexpr std::array<PositionOperation, kKeyLength> kPositionOperations{{
    {true, 3, 0x5A},
    {false, 1, 0xC3},
    {false, 5, 0x96},
    {true, 0, 0x3C},
    {false, 7, 0xA5},
    {true, 2, 0x69},
    {false, 4, 0x0F},
    {true, 6, 0xE1},
    {false, 3, 0x78},
    {true, 5, 0x2D},
    {false, 2, 0xB4},
    {true, 1, 0xD2},
}};

// Stands in for the key string when none is set.
constexpr std::array<std::uint8_t, kKeyLength> kNoKeyFiller{
    0x79, 0x6D, 0x62, 0x2D, 0x6E, 0x6F, 0x2D, 0x6B, 0x65, 0x79, 0x21, 0x00};

// Already in scramble-byte form; it does not pass through ExpandKey.
constexpr ScrambleKey kDefaultKey{0x8E, 0x13, 0xC7, 0x4B, 0x21, 0xF0, 0x9A, 0x56, 0x3D, 0xB2, 0x6C, 0xE5};

std::mutex keyMutex;
std::optional<ScrambleKey> currentKey;  // unset until the first use: no key

}  // namespace

const char* BuiltInKeyString() { return YMB_ARCHIVE_KEY; }

ScrambleKey ExpandKey(std::optional<std::string_view> text) {
  ScrambleKey key{};
  if (!text || text->empty()) {
    std::memcpy(key.data(), kNoKeyFiller.data(), kKeyLength);
  } else if (text->size() >= kKeyLength) {
    std::memcpy(key.data(), text->data(), kKeyLength);
  } else {
    // Whole copies of the string while they fit, then its first characters.
    const std::size_t length = text->size();
    std::size_t at = 0;
    for (; at + length <= kKeyLength; at += length) std::memcpy(key.data() + at, text->data(), length);
    // The string "abcde" is copied at 0 and 5, then two characters fill the rest: "abcdeabcdeab".
    // A length that divides 12 leaves zero bytes to copy.
    std::memcpy(key.data() + at, text->data(), kKeyLength - at);
  }
  for (std::size_t i = 0; i < kKeyLength; ++i) {
    const PositionOperation& operation = kPositionOperations[i];
    std::uint8_t byte = key[i];
    if (operation.complement) byte = static_cast<std::uint8_t>(~byte);
    byte = std::rotl(byte, operation.rotateLeft);
    key[i] = byte ^ operation.mask;
  }
  return key;
}

const ScrambleKey& DefaultKey() { return kDefaultKey; }

void Unscramble(void* buffer, std::size_t length, std::uint64_t position, const ScrambleKey& key) {
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  std::size_t keyIndex = static_cast<std::size_t>(position % kKeyLength);
  std::size_t i = 0;
  // Steps to the start of a key period: at position 17 the index is 5, so seven bytes are handled
  // singly.
  for (; i < length && keyIndex != 0; ++i) {
    bytes[i] ^= key[keyIndex];
    keyIndex = (keyIndex + 1) % kKeyLength;
  }
  // Whole key periods twice over as three 64-bit words.
  std::uint64_t words[3];
  std::uint8_t doubled[2 * kKeyLength];
  std::memcpy(doubled, key.data(), kKeyLength);
  std::memcpy(doubled + kKeyLength, key.data(), kKeyLength);
  std::memcpy(words, doubled, sizeof words);
  // 24 bytes are two key periods, so keyIndex stays 0 from step to step. Copying through memcpy
  // lets the buffer have any alignment.
  for (; i + sizeof words <= length; i += sizeof words) {
    std::uint64_t chunk[3];
    std::memcpy(chunk, bytes + i, sizeof chunk);
    chunk[0] ^= words[0];
    chunk[1] ^= words[1];
    chunk[2] ^= words[2];
    std::memcpy(bytes + i, chunk, sizeof chunk);
  }
  for (; i < length; ++i, keyIndex = (keyIndex + 1) % kKeyLength) bytes[i] ^= key[keyIndex];
}

void SetKey(const char* text) {
  const ScrambleKey key = text && *text ? ExpandKey(std::string_view(text, ::strnlen(text, kKeyLength))) : ExpandKey(std::nullopt);
  SetScrambleKey(key);
}

void SetScrambleKey(const ScrambleKey& key) {
  std::lock_guard lock(keyMutex);
  currentKey = key;
}

ScrambleKey CurrentScrambleKey() {
  std::lock_guard lock(keyMutex);
  // Without an earlier SetKey or SetScrambleKey, the first call settles on the no-key expansion.
  if (!currentKey) currentKey = ExpandKey(std::nullopt);
  return *currentKey;
}

}  // namespace YMB::Archive
