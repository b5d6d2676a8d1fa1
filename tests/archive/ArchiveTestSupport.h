/*
 * Prepares the input of the archive tests and keeps one test's global effects from the next. Bytes
 * turns text into data, which goes either to disk through WriteBytes or into a tree made by File
 * and Folder, the form BuildArchive takes. TempFolder owns the directory and holds the layer's one
 * log sink while it lives, so a test should have a single instance.
 */
#pragma once
// Fixtures of the data-layer tests: a fresh folder per test, files written
// into it, and the layer's log captured.

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archive/ArchiveLayer.h"
#include "archive/ArchiveLog.h"
#include "archive/ArchiveWriter.h"

namespace YMB::Testing {

inline std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline ArchiveNode File(std::string name, std::vector<std::uint8_t> data) {
  ArchiveNode node;
  node.name = std::move(name);
  node.data = std::move(data);
  return node;
}

inline ArchiveNode Folder(std::string name, std::vector<ArchiveNode> children) {
  ArchiveNode node;
  node.name = std::move(name);
  node.isDirectory = true;
  node.children = std::move(children);
  return node;
}

// A unique folder removed at the end; the log captured meanwhile.
class TempFolder {
 public:
  // mkdtemp overwrites the six X's in place, so the pattern must be a writable string.
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ymb-archive-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    Archive::SetLogSink([this](const char* text) { log_ += text; });
  }
  // The sink refers to log_ and must go before the members do. Archives are closed before their
  // folder is deleted, and the error code keeps a failed deletion from throwing out of the
  // destructor.
  ~TempFolder() {
    Archive::SetLogSink({});
    Archive::CloseAll();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::string path(const std::string& relative) const { return (root_ / relative).string(); }
  const std::string& log() const { return log_; }
  void clearLog() { log_.clear(); }

 private:
  std::filesystem::path root_;
  std::string log_;
};

}  // namespace YMB::Testing
