#pragma once

#include <exception>
#include <string>

namespace YMB::Exception {

// Thrown by anything running inside a frame to abandon the rest of that frame;
// the frame step catches it and honours the transition flags already set.
class InterceptException : public std::exception {
 public:
  explicit InterceptException(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

}  // namespace YMB::Exception
