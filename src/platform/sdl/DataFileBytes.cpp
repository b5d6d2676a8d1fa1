#include "platform/sdl/DataFileBytes.h"

#include "archive/DataFile.h"

namespace YMB {

std::optional<std::vector<std::uint8_t>> ReadDataFileBytes(const char* path) {
  if (path == nullptr) return std::nullopt;
  const std::int64_t size = DataFile::Size(path);
  // Pictures and models are far below this; a larger size is a broken entry.
  constexpr std::int64_t kLargest = std::int64_t{1} << 30;
  if (size < 0 || size > kLargest) return std::nullopt;
  const DataFile::Handle handle = DataFile::Open(path);
  if (handle == 0) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  const std::size_t done = DataFile::ReadFully(bytes.data(), bytes.size(), handle);
  DataFile::Close(handle);
  if (done != bytes.size()) return std::nullopt;
  return bytes;
}

}  // namespace YMB
