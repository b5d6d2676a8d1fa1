#include "platform/sdl/DataFileBytes.h"

#include <fstream>
#include <iterator>

namespace YMB {

std::optional<std::vector<std::uint8_t>> ReadDataFileBytes(const char* path) {
  if (path == nullptr) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace YMB
