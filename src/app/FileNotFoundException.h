#pragma once

#include <stdexcept>
#include <string>

namespace YMB::Exception {

// A data file that could not be opened.
class FileNotFoundException : public std::runtime_error {
 public:
  explicit FileNotFoundException(const std::string& path)
      : std::runtime_error("No such file or directory. " + path) {}
};

}  // namespace YMB::Exception
