#pragma once
// Raised when a script object is used in a state it cannot be in: disposed a
// second time, or asked for its task after its dispose. It never crosses the
// interpreter: the native or dispose that meets it logs it and gives its
// neutral result.

#include <stdexcept>

#include "binding/object/BindingMessages.h"

namespace YMB::Exception {

class InvalidStateException : public std::runtime_error {
 public:
  InvalidStateException() : std::runtime_error(BindingMessages::kInvalidState) {}
};

}  // namespace YMB::Exception
