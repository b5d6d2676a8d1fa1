#pragma once

#include <stdexcept>
#include <string>

namespace YMB::Exception {

// A data file that could not be opened.
class FileNotFoundException : public std::runtime_error {
 public:
  explicit FileNotFoundException(const std::string& path)
      : std::runtime_error("No such file or directory. " + path) {}

 protected:
  struct WithMessage {};
  FileNotFoundException(WithMessage, const std::string& message) : std::runtime_error(message) {}
};

// A data file that is there but cannot be read: the archive holding it is
// damaged. The player has been told of the archive already (one box per
// archive), so callers log this one and show nothing more.
class DamagedArchiveException : public FileNotFoundException {
 public:
  DamagedArchiveException(const std::string& archivePath, const std::string& path)
      : FileNotFoundException(WithMessage{}, "Damaged archive " + archivePath + ": cannot read " + path) {}
};

}  // namespace YMB::Exception
