/*
 * Each handle given to scripts is a heap-allocated OpenFile of one of two kinds, fixed by the mode
 * at open. A read-only open copies the whole data file into memory and closes its source at once,
 * so later reads, seeks and size queries work on that copy alone. Other modes wrap a handle of
 * PosixFilesystemLib, to which each call is passed on. Null handles are accepted throughout, and
 * close frees the wrapper, so a handle must not be used after it.
 */
#include "binding/DataFileFilesystemLib.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "archive/DataFile.h"

namespace YMB {
namespace {

// One open file: a data file read whole at open (scripts are small and the
// data-file layer cannot seek), or a plain file of the POSIX library.
struct OpenFile {
  bool isDataFile = false;
  std::string bytes;
  // Stays between 0 and bytes.size(); read subtracts it from the size without a check of its own.
  std::size_t position = 0;
  void* plain = nullptr;
};

OpenFile* Of(void* file) { return static_cast<OpenFile*>(file); }

// "r" and "rb" are read-only; "r+", "w" and a null mode are not and go to the plain library.
bool IsReadOnly(const char* mode) {
  return mode != nullptr && mode[0] == 'r' && std::strchr(mode, '+') == nullptr;
}

// Sizes reach scripts as 32-bit counts.
constexpr std::int64_t kMaxDataFile = 0x7FFFFFFF;

}  // namespace

void* DataFileFilesystemLib::open(const char* path, const char* mode) {
  if (path == nullptr) return nullptr;
  if (!IsReadOnly(mode)) {
    void* plain = PosixFilesystemLib::open(path, mode);
    if (plain == nullptr) return nullptr;
    return new OpenFile{false, {}, 0, plain};
  }
  const std::int64_t size = DataFile::Size(path);
  // A negative size must be turned away before the cast to size_t below, where it would become a
  // huge allocation.
  if (size < 0 || size > kMaxDataFile) return nullptr;
  const DataFile::Handle handle = DataFile::Open(path, 0);
  if (handle == 0) return nullptr;
  auto* file = new OpenFile{true, std::string(static_cast<std::size_t>(size), '\0'), 0, nullptr};
  // The buffer shrinks to the count ReadFully returns, so a short read leaves no zero bytes at the
  // end for a script to take as content.
  file->bytes.resize(DataFile::ReadFully(file->bytes.data(), file->bytes.size(), handle));
  DataFile::Close(handle);
  return file;
}

void DataFileFilesystemLib::close(void* file) {
  OpenFile* open = Of(file);
  if (open == nullptr) return;
  if (!open->isDataFile) PosixFilesystemLib::close(open->plain);
  delete open;
}

std::size_t DataFileFilesystemLib::read(void* file, void* bytes, std::size_t n) {
  OpenFile* open = Of(file);
  if (open == nullptr) return 0;
  if (!open->isDataFile) return PosixFilesystemLib::read(open->plain, bytes, n);
  // With 10 bytes held and position 8, a read of 5 copies 2 and moves to 10; the next read returns
  // 0.
  const std::size_t count = std::min(n, open->bytes.size() - open->position);
  if (count > 0) std::memcpy(bytes, open->bytes.data() + open->position, count);
  open->position += count;
  return count;
}

std::size_t DataFileFilesystemLib::write(void* file, const void* bytes, std::size_t n) {
  OpenFile* open = Of(file);
  if (open == nullptr || open->isDataFile) return 0;
  return PosixFilesystemLib::write(open->plain, bytes, n);
}

void DataFileFilesystemLib::seek(void* file, std::uint32_t position) {
  OpenFile* open = Of(file);
  if (open == nullptr) return;
  if (!open->isDataFile) return PosixFilesystemLib::seek(open->plain, position);
  // A seek past the end stops at the end: position 50 in a 10-byte file becomes 10.
  open->position = std::min<std::size_t>(position, open->bytes.size());
}

std::uint32_t DataFileFilesystemLib::tell(void* file) {
  OpenFile* open = Of(file);
  if (open == nullptr) return 0;
  if (!open->isDataFile) return PosixFilesystemLib::tell(open->plain);
  return static_cast<std::uint32_t>(open->position);
}

bool DataFileFilesystemLib::end(void* file) {
  OpenFile* open = Of(file);
  if (open == nullptr) return true;
  if (!open->isDataFile) return PosixFilesystemLib::end(open->plain);
  return open->position >= open->bytes.size();
}

std::uint32_t DataFileFilesystemLib::size(void* file) {
  OpenFile* open = Of(file);
  if (open == nullptr) return 0;
  if (!open->isDataFile) return PosixFilesystemLib::size(open->plain);
  return static_cast<std::uint32_t>(open->bytes.size());
}

void DataFileFilesystemLib::flush(void* file) {
  OpenFile* open = Of(file);
  if (open != nullptr && !open->isDataFile) PosixFilesystemLib::flush(open->plain);
}

}  // namespace YMB
