#pragma once
// The working folder of one simulator run: a fresh temporary folder whose
// entries link those of the data folder (except the files the game writes;
// its replays and its "config.dat" are copied, the replays saved in the
// numbered slots only when asked), made the process's working folder for its
// lifetime, then removed.

#include <filesystem>
#include <map>
#include <string>

namespace YMB::Sim {

class ScratchFolder {
 public:
  // Empty error() when the folder is ready and entered.
  ScratchFolder(const std::filesystem::path& dataDir, bool withSlotReplays);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& error() const { return error_; }
  const std::filesystem::path& path() const { return path_; }

  // The files the run wrote: every plain file of the folder (links and the
  // replay layer's working files aside) that is new or whose bytes changed,
  // by its name in the folder ('/' between folders), with its bytes.
  std::map<std::string, std::string> writtenFiles() const;

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
  std::string error_;
  // The copied files as the run found them.
  std::map<std::string, std::string> copied_;
  bool entered_ = false;
};

}  // namespace YMB::Sim
