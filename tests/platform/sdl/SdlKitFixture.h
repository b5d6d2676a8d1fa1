#pragma once
// A started real kit in a window, in a fresh working folder of its own (the
// kit writes "Log.txt" there), installed as the current kit.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/Kit.h"
#include "platform/sdl/SdlKit.h"

namespace YMB {

class SdlKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              ("ymb_sdlkit_" + std::to_string(getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    installed_.emplace(kit_);
    KitChangeWindowMode(1);
    ASSERT_EQ(KitInit(), 0);
  }

  void TearDown() override {
    KitEnd();
    installed_.reset();
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

  std::string logText() const {
    std::ifstream in(folder_ / "Log.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  const std::filesystem::path& folder() const { return folder_; }

  SdlKit kit_;

 private:
  std::filesystem::path folder_;
  std::filesystem::path previous_;
  std::optional<ScopedKit> installed_;
};

}  // namespace YMB
