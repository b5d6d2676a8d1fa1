#pragma once
// Runs a test inside a fresh temporary folder holding the given files, and
// removes it afterwards.

#include <string>
#include <utility>
#include <vector>

#include "support/TestWorkingFolder.h"

namespace YMB::Testing {

class ScopedDataFolder {
 public:
  explicit ScopedDataFolder(const std::vector<std::pair<std::string, std::string>>& files = {}) {
    for (const auto& [path, bytes] : files) write(path, bytes);
  }

  void write(const std::string& path, const std::string& bytes) const { folder_.write(path, bytes); }

 private:
  TestWorkingFolder folder_{"ymb-app-test"};
};

}  // namespace YMB::Testing
