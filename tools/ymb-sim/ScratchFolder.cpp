#include "ScratchFolder.h"

#include <stdlib.h>

#include <array>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/replay/ReplayFiles.h"

namespace YMB::Sim {
namespace {

namespace fs = std::filesystem;

// What the game writes into its working folder, and the file a script of
// the sample's writes there (trial room 114's clerk keeps its ledger): the
// run keeps its own, never writing through a link into the data folder.
constexpr std::array<const char*, 7> kWrittenEntries = {"config.dat", "replay.cache", "temp_", "replay",
                                                        "shot",       "log.txt",      "clerk-ledger.txt"};

// The replay layer's working files, which every run writes: no output.
constexpr std::array<const char*, 2> kWorkingFiles = {"replay.cache", "temp_"};

bool IsWorkingFile(const std::string& name) {
  for (const char* working : kWorkingFiles)
    if (name == working) return true;
  return false;
}

bool IsWrittenEntry(const fs::path& name) {
  for (const char* written : kWrittenEntries)
    if (name == written) return true;
  return false;
}

std::string FileBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Every plain file below `root` (links are not followed), by its relative name.
std::map<std::string, std::string> PlainFiles(const fs::path& root) {
  std::map<std::string, std::string> files;
  std::error_code failure;
  for (auto entry = fs::recursive_directory_iterator(root, failure); !failure && entry != fs::end(entry);
       entry.increment(failure)) {
    if (entry->is_symlink(failure) || !entry->is_regular_file(failure)) continue;
    files[entry->path().lexically_relative(root).generic_string()] = FileBytes(entry->path());
  }
  return files;
}

}  // namespace

ScratchFolder::ScratchFolder(const fs::path& dataDir, bool withSlotReplays) {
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
  // The replays are copied, not linked: the run lists and plays them, and
  // what it saves stays its own.
  const fs::path replays = data / "replay";
  if (fs::is_directory(replays, failure)) {
    fs::create_directory(path_ / "replay", failure);
    for (const fs::directory_entry& entry : fs::directory_iterator(replays, failure)) {
      if (!entry.is_regular_file(failure)) continue;
      if (!withSlotReplays && Replay::IsSlotFileName(entry.path().filename().string())) continue;
      fs::copy_file(entry.path(), path_ / "replay" / entry.path().filename(), failure);
      if (failure) break;
    }
    if (failure) {
      error_ = "cannot copy the replays of " + dataDir.string();
      return;
    }
  }
  // The settings a game started on this folder reads.
  if (fs::is_regular_file(data / "config.dat", failure)) {
    fs::copy_file(data / "config.dat", path_ / "config.dat", failure);
    if (failure) {
      error_ = "cannot copy the settings of " + dataDir.string();
      return;
    }
  }
  copied_ = PlainFiles(path_);
  previous_ = fs::current_path(failure);
  if (!failure) fs::current_path(path_, failure);
  if (failure) {
    error_ = "cannot enter the working folder";
    return;
  }
  entered_ = true;
}

std::map<std::string, std::string> ScratchFolder::writtenFiles() const {
  std::map<std::string, std::string> written;
  if (path_.empty()) return written;
  for (auto& [name, bytes] : PlainFiles(path_)) {
    if (IsWorkingFile(name)) continue;
    const auto found = copied_.find(name);
    if (found == copied_.end() || found->second != bytes) written.emplace(name, std::move(bytes));
  }
  return written;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  if (entered_) fs::current_path(previous_, ignored);
  // Links go, never what they point at.
  if (!path_.empty()) fs::remove_all(path_, ignored);
}

}  // namespace YMB::Sim
