#pragma once
// Where the map readers take their bytes from: a data file (plain file or
// archive entry, opened through the data-file layer); the tests read from
// memory (tests/support/MemorySource.h).

#include <cstddef>
#include <cstdint>
#include <string>

#include "archive/DataFile.h"

namespace YMB::MapData {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Bytes actually read; fewer only at the end of the data.
  virtual std::size_t read(void* buffer, std::size_t bytes) = 0;
  // Total size in bytes, -1 when unknown.
  virtual std::int64_t size() const = 0;
};

// A data file, open while the object lives: closed on every way out.
class DataFileSource : public ByteSource {
 public:
  explicit DataFileSource(const std::string& path);
  ~DataFileSource() override;
  DataFileSource(const DataFileSource&) = delete;
  DataFileSource& operator=(const DataFileSource&) = delete;

  // False when the file could not be opened (its size unreadable included).
  bool isOpen() const { return handle_ != 0; }
  void close();
  std::size_t read(void* buffer, std::size_t bytes) override;
  std::int64_t size() const override { return size_; }

 private:
  DataFile::Handle handle_ = 0;
  std::int64_t size_ = -1;
};

// Reads one little-endian int32; false at the end of the data.
bool ReadInt32(ByteSource& source, std::int32_t& value);

}  // namespace YMB::MapData
