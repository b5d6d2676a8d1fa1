#pragma once
// The one way tests write and read whole files: relative paths are below the
// working folder (a TestWorkingFolder while a test runs); folders are made as
// needed.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace YMB::Testing {

inline void WriteTestFile(const std::filesystem::path& path, const std::string& bytes) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The whole file; empty when it cannot be read.
inline std::string ReadTestFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace YMB::Testing
