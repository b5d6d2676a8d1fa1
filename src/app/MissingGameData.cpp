/*
 * Checks the working folder for game data and, when asked, shows a box built from that folder's
 * path.
 */
#include "app/MissingGameData.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/ShellMessages.h"
#include "app/StartUp.h"
#include "platform/Kit.h"

namespace YMB::Start {
namespace {

// OK only, error icon, system-modal.
constexpr int kMissingDataStyle = 0x1010;
constexpr std::size_t kTextLimit = 4096;

}  // namespace

bool GameDataFound() {
  std::error_code failure;
  // The error_code overloads make a failed lookup count as not found instead of throwing.
  return std::filesystem::is_directory("data", failure) || std::filesystem::is_regular_file("data.dat", failure);
}

void TellGameDataMissing() {
  std::error_code failure;
  const std::string folder = std::filesystem::current_path(failure).string();
  char text[kTextLimit];
  // snprintf cuts an overlong path to fit the buffer and still ends the text with a null.
  std::snprintf(text, sizeof text, ShellMessages::kNoGameDataBox, folder.c_str(), folder.c_str());
  KitMessageBox(text, WindowTitle(), kMissingDataStyle);
}

}  // namespace YMB::Start
