#pragma once
// Runs a test inside a fresh temporary folder holding the given files, and
// removes it afterwards.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace YMB::Testing {

class ScopedDataFolder {
 public:
  explicit ScopedDataFolder(const std::vector<std::pair<std::string, std::string>>& files = {})
      : previous_(std::filesystem::current_path()),
        root_(std::filesystem::temp_directory_path() / ("ymb-app-test-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    for (const auto& [path, bytes] : files) write(path, bytes);
    std::filesystem::current_path(root_);
  }
  ~ScopedDataFolder() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(root_);
  }
  ScopedDataFolder(const ScopedDataFolder&) = delete;
  ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

  void write(const std::string& path, const std::string& bytes) const {
    std::filesystem::create_directories((root_ / path).parent_path());
    std::ofstream(root_ / path, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path root_;
};

}  // namespace YMB::Testing
