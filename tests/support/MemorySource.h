#pragma once
// Stage and chip files read from a block of memory, for tests and fuzz
// targets; the game reads them through MapData::DataFileSource.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "world/map/ByteSource.h"

namespace YMB::MapData {

class MemorySource final : public ByteSource {
 public:
  MemorySource(const void* data, std::size_t size) : data_(static_cast<const std::uint8_t*>(data)), size_(size) {}
  std::size_t read(void* buffer, std::size_t bytes) override {
    const std::size_t count = std::min(bytes, size_ - position_);
    if (count > 0) std::memcpy(buffer, data_ + position_, count);
    position_ += count;
    return count;
  }
  std::int64_t size() const override { return static_cast<std::int64_t>(size_); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

}  // namespace YMB::MapData
