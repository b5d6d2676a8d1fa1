#pragma once
// A fresh temporary folder named after the running test, the working folder
// while this object lives; the previous working folder comes back and the
// folder is removed when it goes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/TestFiles.h"

namespace YMB::Testing {

class TestWorkingFolder {
 public:
  explicit TestWorkingFolder(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix + "_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name();
    std::replace(name.begin(), name.end(), '/', '_');  // parameterised tests' names hold slashes
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~TestWorkingFolder() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }
  TestWorkingFolder(const TestWorkingFolder&) = delete;
  TestWorkingFolder& operator=(const TestWorkingFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // A file below the folder, its own folders made as needed.
  void write(const std::string& relative, const std::string& bytes) const { WriteTestFile(path_ / relative, bytes); }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace YMB::Testing
