/*
 * Raises runtime errors by passing keyed messages through one text routine, which hands them to
 * the thread's current interpreter or, with none, prints them to stderr. The first pending
 * exception wins, and later errors are dropped.
 */
#include "script/runtime/Errors.h"

#include <cstdio>
#include <string>

#include "script/runtime/Environment.h"
#include "script/runtime/Messages.h"
#include "script/runtime/values/String.h"

namespace moss {

void raise_error_text(ErrorKind kind, const char* message) {
  VMInterface* vm = current_vm_interface();
  if (!vm) {
    std::fprintf(stderr, "moss: %s\n", message);
    return;
  }
  if (vm->has_pending_exception()) return;
  AnyRef text = make_string(message);
  vm->raise_error(kind, text);
}

void raise_error(ErrorKind kind, const char* key, std::initializer_list<MessageArg> args) {
  // Checked before formatting, so no message is built just to be dropped.
  if (VMInterface* vm = current_vm_interface(); vm && vm->has_pending_exception()) return;
  const std::string message = message_text(key, args);
  raise_error_text(kind, message.c_str());
}

bool error_pending() {
  VMInterface* vm = current_vm_interface();
  return vm && vm->has_pending_exception();
}

}  // namespace moss
