#pragma once
// One open file inside an archive. Stored entries are read from the archive on
// demand; compressed ones are expanded whole when opened.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "archive/ArchiveFile.h"

namespace YMB {

class EntryStream {
 public:
  // Null when the archive has no such file, or its data are damaged (logged).
  static std::unique_ptr<EntryStream> Open(ArchiveFile& archive, std::string_view innerPath);

  std::int64_t size() const { return entry_.size; }
  std::int64_t tell() const { return position_; }
  bool isEof() const { return eof_; }
  // Whole elements from the position, as many as the entry still holds; the
  // elements read. A read at the end, or of nothing but a part of an
  // element, sets the end flag.
  std::size_t read(void* buffer, std::size_t elementSize, std::size_t count);
  // origin 1 adds the position, 2 the size, others take the offset as it is;
  // the target is clamped to the entry.
  int seek(std::int64_t offset, int origin);

 private:
  EntryStream(ArchiveFile& archive, const ArchiveFile::Entry& entry) : archive_(archive), entry_(entry) {}

  ArchiveFile& archive_;
  ArchiveFile::Entry entry_;
  std::vector<std::uint8_t> expanded_;  // compressed entries only
  bool eof_ = false;
  std::int64_t position_ = 0;
};

}  // namespace YMB
