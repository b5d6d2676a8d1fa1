#pragma once
// The scripts' file library: files opened for reading come through the
// game's data-file layer, so compiled code, sources and lib's modules load
// from "dat" archives as well as from plain files; writes and directory
// listings stay with the plain POSIX library.

#include "script/runtime/HostLibraries.h"

namespace YMB {

class DataFileFilesystemLib : public moss::PosixFilesystemLib {
 public:
  void* open(const char* path, const char* mode) override;
  void close(void* file) override;
  std::size_t read(void* file, void* bytes, std::size_t n) override;
  std::size_t write(void* file, const void* bytes, std::size_t n) override;
  void seek(void* file, std::uint32_t position) override;
  std::uint32_t tell(void* file) override;
  bool end(void* file) override;
  std::uint32_t size(void* file) override;
  void flush(void* file) override;
};

}  // namespace YMB
