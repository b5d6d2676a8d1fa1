#pragma once
// The stream-operation table every data read goes through. It holds either
// the archive layer (a path is served from an archive covering its folder,
// else from the plain file) or the plain-file layer (plain files only).

#include <cstddef>
#include <cstdint>
#include <string>

#include "archive/FindData.h"

namespace YMB {

// Opaque handle of an open data file; 0 means failure.
using FileHandle = std::uint32_t;
// Handle of a running search; -1 means failure.
using SearchHandle = std::int32_t;

struct StreamFunctions {
  // path, cache flag, an argument every caller passes as 1 and no layer reads,
  // asynchronous flag.
  FileHandle (*open)(const char* path, int cache, int unused, int asynchronous);
  int (*close)(FileHandle handle);
  std::int64_t (*tell)(FileHandle handle);
  // origin 0 from the start, 1 from the position, 2 from the end.
  int (*seek)(FileHandle handle, std::int64_t offset, int origin);
  // Whole elements read.
  std::size_t (*read)(void* buffer, std::size_t elementSize, std::size_t count, FileHandle handle);
  // -1 once a read found the end, else 0.
  int (*eof)(FileHandle handle);
  // 1 when no asynchronous request of the handle is pending.
  int (*isIdle)(FileHandle handle);
  int (*setCurrentDir)(const char* path);
  int (*getCurrentDir)(std::string* out);
  SearchHandle (*findFirst)(const char* pattern, FindData* found);
  int (*findNext)(SearchHandle search, FindData* found);
  int (*findClose)(SearchHandle search);
};

bool operator==(const StreamFunctions& a, const StreamFunctions& b);

}  // namespace YMB
