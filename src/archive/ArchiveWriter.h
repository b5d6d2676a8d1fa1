#pragma once
// Writes archives in the layout ArchiveFile reads: the header, the data area
// right after it, then the directory block (names, file table with every
// folder's entries together, folder table in breadth-first order). Used by
// the archive tool, the tests and the benchmarks.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/ScrambleKey.h"

namespace YMB {

struct ArchiveNode {
  std::string name;
  bool isDirectory = false;
  std::vector<std::uint8_t> data;
  std::uint64_t created = 0;  // file times: 100 ns units since 1601, UTC
  std::uint64_t written = 0;
  std::vector<ArchiveNode> children;
};

struct ArchiveWriteOptions {
  std::uint16_t version = 4;
  bool compress = false;  // version 2 and above; kept only where it saves bytes
  Archive::ScrambleKey key = Archive::ExpandKey(std::string_view(Archive::BuiltInKeyString()));
};

std::vector<std::uint8_t> BuildArchive(const ArchiveNode& root, const ArchiveWriteOptions& options);

// The tree of a folder on disk, entries sorted by name; throws
// std::filesystem::filesystem_error when it cannot be read.
ArchiveNode ReadFolderTree(const std::filesystem::path& folder);

}  // namespace YMB
