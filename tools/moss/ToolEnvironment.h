#pragma once
// What every command of the tool that runs or loads scripts shares: a script
// environment for the command's lifetime, running a Code, and reporting an
// exception left pending.

#include "script/runtime/values/Any.h"

namespace moss::tool {

struct ToolEnvironment {
  ToolEnvironment();
  ~ToolEnvironment();
  ToolEnvironment(const ToolEnvironment&) = delete;
  ToolEnvironment& operator=(const ToolEnvironment&) = delete;
};

// Prints the pending exception (if any) to stderr; 1 when there was one.
int reportPendingException();

// Runs a compiled Code to its end; 1 when it raised (the exception is printed).
int runCode(const Any& code);

}  // namespace moss::tool
