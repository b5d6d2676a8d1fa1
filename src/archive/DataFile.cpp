#include "archive/DataFile.h"

#include <array>
#include <cstdio>
#include <mutex>

// Interim plain-file reader: the archive layer replaces it under the same API.
namespace YMB::DataFile {
namespace {

constexpr Handle kHandleTag = 0xF0000000u;
constexpr std::size_t kSlots = 512;
std::array<std::FILE*, kSlots> files{};
std::mutex filesMutex;

std::FILE* fileOf(Handle handle) {
  if ((handle & 0xF0000000u) != kHandleTag) return nullptr;
  const std::size_t slot = handle & 0x0FFFFFFFu;
  return slot < kSlots ? files[slot] : nullptr;
}

bool isLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

}  // namespace

Handle Open(const char* path, int) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return 0;
  std::lock_guard lock(filesMutex);
  for (std::size_t slot = 0; slot < kSlots; ++slot)
    if (!files[slot]) {
      files[slot] = file;
      return kHandleTag | static_cast<Handle>(slot);
    }
  std::fclose(file);
  return 0;
}

std::int64_t Size(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return -1;
  std::fseek(file, 0, SEEK_END);
  const std::int64_t size = std::ftell(file);
  std::fclose(file);
  return size;
}

int Close(Handle handle) {
  std::lock_guard lock(filesMutex);
  std::FILE* file = fileOf(handle);
  if (!file) return -1;
  std::fclose(file);
  files[handle & 0x0FFFFFFFu] = nullptr;
  return 0;
}

std::size_t Read(void* buffer, std::size_t size, Handle handle) {
  std::FILE* file = fileOf(handle);
  return file ? std::fread(buffer, 1, size, file) : 0;
}

int ReadLine(char* buffer, int capacity, Handle handle) {
  std::FILE* file = fileOf(handle);
  if (!file || capacity < 3) return -1;
  const long start = std::ftell(file);
  const std::size_t count = std::fread(buffer, 1, static_cast<std::size_t>(capacity - 1), file);
  if (count == 0) return -1;
  std::size_t i = 0;
  while (i < count && buffer[i] != '\0') {
    const auto byte = static_cast<unsigned char>(buffer[i]);
    if (isLeadByte(byte)) {
      if (i + 1 == count && i > 0) {
        std::fseek(file, start + static_cast<long>(i), SEEK_SET);
        break;
      }
      i += 2;
    } else if (byte == '\r' && i + 1 < count && buffer[i + 1] == '\n') {
      std::fseek(file, start + static_cast<long>(i + 2), SEEK_SET);
      break;
    } else {
      ++i;
    }
  }
  if (i > count) i = count;
  buffer[i] = '\0';
  return static_cast<int>(i);
}

}  // namespace YMB::DataFile
