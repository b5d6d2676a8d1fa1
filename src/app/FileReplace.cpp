/*
 * Writes a file through a ".part" neighbour, and renames it only when writing, flushing and
 * closing all succeeded.
 */
#include "app/FileReplace.h"

#include <filesystem>
#include <system_error>

namespace YMB::System {

std::string ReplacementPath(const std::string& path) { return path + ".part"; }

bool WriteFileReplacing(const std::string& path, const std::function<bool(std::FILE*)>& write) {
  const std::string temporary = ReplacementPath(path);
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = write(file);
  // The call stands before "&& written" so that it runs even after a failed write; the file is
  // closed either way.
  written = std::fflush(file) == 0 && written;
  written = std::fclose(file) == 0 && written;
  std::error_code error;
  if (written) std::filesystem::rename(temporary, path, error);
  if (!written || error) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace YMB::System
