#pragma once
// The working folder of one simulator run: a fresh temporary folder whose
// entries link those of the data folder (except the files the game writes;
// its saved replays are copied), made the process's working folder for its
// lifetime, then removed.

#include <filesystem>
#include <string>

namespace YMB::Sim {

class ScratchFolder {
 public:
  // Empty error() when the folder is ready and entered.
  explicit ScratchFolder(const std::filesystem::path& dataDir);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& error() const { return error_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
  std::string error_;
  bool entered_ = false;
};

}  // namespace YMB::Sim
