/*
 * Supplies the C heap and big-endian character stepping as base behaviour, and points each new
 * EnvSettings at five static defaults that all settings share, so nothing must delete them.
 */
#include "script/runtime/PlatformLibs.h"

#include <cstdlib>
#include <cstring>

namespace moss {

void* MemoryLib::allocate(std::size_t size) { return std::malloc(size); }
void MemoryLib::free(void* pointer, std::size_t) { std::free(pointer); }
void* MemoryLib::last_chance_allocate(std::size_t) { return nullptr; }

// In hex, the single byte 61 becomes 62, and FF carries into 01 00 with size 2. From seven bytes
// on the character comes back unchanged, so a carried result takes at most seven bytes.
int ChCodeLib::next_char(const char* bytes, int size, char* out) {
  if (size >= 7) {
    std::memcpy(out, bytes, static_cast<std::size_t>(size));
    return size;
  }
  // Big-endian increment after one leading zero byte that takes a carry.
  unsigned char buffer[8] = {};
  std::memcpy(buffer + 1, bytes, static_cast<std::size_t>(size));
  for (int i = size; i >= 0; --i) {
    if (++buffer[i] != 0) break;
  }
  if (buffer[0] != 0) {
    std::memcpy(out, buffer, static_cast<std::size_t>(size) + 1);
    return size + 1;
  }
  std::memcpy(out, buffer + 1, static_cast<std::size_t>(size));
  return size;
}

int ChCodeLib::compare(const char* a, int a_size, const char* b, int b_size) {
  if (a_size != b_size) return a_size < b_size ? -1 : 1;
  const int d = std::memcmp(a, b, static_cast<std::size_t>(a_size));
  // memcmp promises only a sign, so the result is brought to -1, 0 or 1.
  return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

namespace {
MemoryLib default_memory;
ChCodeLib default_ch_code;
ThreadLib default_threads;
StdStreamLib default_std_streams;
FilesystemLib default_filesystem;
}  // namespace

EnvSettings::EnvSettings()
    : memory_lib(&default_memory),
      ch_code_lib(&default_ch_code),
      thread_lib(&default_threads),
      std_stream_lib(&default_std_streams),
      filesystem_lib(&default_filesystem) {}

}  // namespace moss
