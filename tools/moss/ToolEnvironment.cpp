/*
 * Sets up and tears down the script runtime around a command, and turns an exception left pending
 * in the current VM into a printed line and an exit status.
 */
#include "ToolEnvironment.h"

#include <cstdio>

#include "script/runtime/Environment.h"
#include "script/runtime/objects/Exception.h"
#include "script/runtime/HostLibraries.h"
#include "script/runtime/Messages.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/values/String.h"
#include "script/runtime/interp/ScriptCall.h"

namespace moss::tool {

ToolEnvironment::ToolEnvironment() {
  initialize_environment(host_settings());
  registerScriptMessages();
}

ToolEnvironment::~ToolEnvironment() { uninitialize_environment(); }

int reportPendingException() {
  AnyRef exception = ScriptVM::current().take_exception();
  if (exception.is_null() || exception.is_undefined()) return 0;
  Exception* thrown = as_exception(exception);
  // A thrown value need not be an Exception; any other value is printed through its own to_s.
  AnyRef text = thrown ? thrown->to_s() : exception.to_s();
  // The precision bounds the print by the view's length, as a view need not end in a null
  // character.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(string_view_of(text).size()), string_view_of(text).data());
  return 1;
}

// Needs a live ToolEnvironment, because it calls through the current VM.
int runCode(const Any& code) {
  ScriptVM& vm = ScriptVM::current();
  ScriptCall call(vm, 0);
  call.invoke(code);
  call.finish();
  return reportPendingException();
}

}  // namespace moss::tool
