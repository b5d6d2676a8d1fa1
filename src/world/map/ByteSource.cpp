/*
 * Supplies bytes from a data file whose handle is released with its object, and assembles integers
 * from any byte source.
 */
#include "world/map/ByteSource.h"

namespace YMB::MapData {

DataFileSource::DataFileSource(const std::string& path) {
  size_ = DataFile::Size(path.c_str());
  // Leaves the handle 0, so isOpen is false and reads return 0.
  if (size_ < 0) return;
  handle_ = DataFile::Open(path.c_str(), 0);
}

DataFileSource::~DataFileSource() { close(); }

void DataFileSource::close() {
  if (handle_ != 0) DataFile::Close(handle_);
  // Makes a second close, such as the destructor's, do nothing.
  handle_ = 0;
}

std::size_t DataFileSource::read(void* buffer, std::size_t bytes) {
  if (handle_ == 0) return 0;
  return DataFile::ReadFully(buffer, bytes, handle_);
}

bool ReadInt32(ByteSource& source, std::int32_t& value) {
  std::uint8_t bytes[4];
  if (source.read(bytes, sizeof bytes) != sizeof bytes) return false;
  // Independent of host byte order: bytes 1, 2, 0, 0 give 513.
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                                    static_cast<std::uint32_t>(bytes[2]) << 16 |
                                    static_cast<std::uint32_t>(bytes[3]) << 24);
  return true;
}

}  // namespace YMB::MapData
