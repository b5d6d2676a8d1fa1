#pragma once
// Raising run-time errors by message key: the key's catalogue text is
// formatted with the named arguments and handed, as the message of an
// exception of the given kind, to the current interpreter as its pending
// exception. With no interpreter running the message goes to the log.

#include <initializer_list>
#include <string_view>

#include "script/runtime/interp/VMInterface.h"
#include "script/runtime/values/Any.h"

namespace moss {

struct MessageArg {
  const char* name;
  Any value;
};

void raise_error(ErrorKind kind, const char* key, std::initializer_list<MessageArg> args = {});
// For the few errors that have no key (memory exhaustion at a native call).
void raise_error_text(ErrorKind kind, const char* message);
// Whether the current interpreter has an exception pending.
bool error_pending();

}  // namespace moss
