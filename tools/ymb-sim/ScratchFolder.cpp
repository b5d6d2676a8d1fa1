#include "ScratchFolder.h"

#include <stdlib.h>

#include <array>
#include <system_error>

namespace YMB::Sim {
namespace {

namespace fs = std::filesystem;

// What the game writes into its working folder; the run keeps its own.
constexpr std::array<const char*, 6> kWrittenEntries = {"config.dat", "replay.cache", "temp_", "replay", "shot",
                                                        "log.txt"};

bool IsWrittenEntry(const fs::path& name) {
  for (const char* written : kWrittenEntries)
    if (name == written) return true;
  return false;
}

}  // namespace

ScratchFolder::ScratchFolder(const fs::path& dataDir) {
  std::error_code failure;
  const fs::path data = fs::absolute(dataDir, failure);
  if (failure || !fs::is_directory(data, failure)) {
    error_ = "no data folder " + dataDir.string();
    return;
  }
  std::string pattern = (fs::temp_directory_path(failure) / "ymb-sim-XXXXXX").string();
  if (failure || mkdtemp(pattern.data()) == nullptr) {
    error_ = "cannot make a working folder";
    return;
  }
  path_ = pattern;
  for (const fs::directory_entry& entry : fs::directory_iterator(data, failure)) {
    if (IsWrittenEntry(entry.path().filename())) continue;
    fs::create_symlink(entry.path(), path_ / entry.path().filename(), failure);
    if (failure) {
      error_ = "cannot link " + entry.path().string();
      return;
    }
  }
  if (failure) {
    error_ = "cannot read the data folder " + dataDir.string();
    return;
  }
  // The saved replays are copied, not linked: the run lists and plays them,
  // and what it saves stays its own.
  const fs::path replays = data / "replay";
  if (fs::is_directory(replays, failure)) {
    fs::create_directory(path_ / "replay", failure);
    for (const fs::directory_entry& entry : fs::directory_iterator(replays, failure)) {
      if (!entry.is_regular_file(failure)) continue;
      fs::copy_file(entry.path(), path_ / "replay" / entry.path().filename(), failure);
      if (failure) break;
    }
    if (failure) {
      error_ = "cannot copy the replays of " + dataDir.string();
      return;
    }
  }
  previous_ = fs::current_path(failure);
  if (!failure) fs::current_path(path_, failure);
  if (failure) {
    error_ = "cannot enter the working folder";
    return;
  }
  entered_ = true;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  if (entered_) fs::current_path(previous_, ignored);
  // Links go, never what they point at.
  if (!path_.empty()) fs::remove_all(path_, ignored);
}

}  // namespace YMB::Sim
