#pragma once
// A started real kit in a window, in a fresh working folder of its own (the
// kit writes "Log.txt" there), installed as the current kit.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/Kit.h"
#include "platform/sdl/SdlKit.h"
#include "platform/ShiftJis.h"
#include "support/TestWorkingFolder.h"

namespace YMB {

// Colours the drawing tests paint and read back (0xRRGGBB).
inline constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

class SdlKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.emplace("ymb_sdlkit");
    installed_.emplace(kit_);
    KitChangeWindowMode(1);
    ASSERT_EQ(KitInit(), 0);
  }

  void TearDown() override {
    KitEnd();
    installed_.reset();
    folder_.reset();
  }

  std::string logText() const {
    std::ifstream in(folder() / "Log.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The log is Shift-JIS like the game's text; tests compare its Japanese in UTF-8.
  std::string logTextAsUtf8() const { return Utf8FromShiftJis(logText()); }

  const std::filesystem::path& folder() const { return folder_->path(); }

  SdlKit kit_;

 private:
  std::optional<Testing::TestWorkingFolder> folder_;
  std::optional<ScopedKit> installed_;
};

}  // namespace YMB
