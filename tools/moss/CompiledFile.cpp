/*
 * Turns a source into a compiled file or runs such a file, each inside its own script environment.
 * Both check every result by its type, and a wrong type ends the command with status 1.
 */
#include "CompiledFile.h"

#include <cstdio>

#include "ToolEnvironment.h"
#include "script/runtime/code/Code.h"
#include "script/runtime/code/CodeSerializer.h"
#include "script/runtime/code/SourceCompiler.h"
#include "script/runtime/library/Stream.h"
#include "script/runtime/values/String.h"

namespace moss::tool {

int compileToFile(const std::string& source, const std::string& output) {
  // Declared first so that it is destroyed last, after the references below have let go of their
  // values.
  ToolEnvironment environment;
  AnyRef code = compile_file(make_string(source));
  // The "| 1" keeps the status at 1 even when no exception was pending.
  if (!as_code(code)) return reportPendingException() | 1;
  AnyRef file = open_file(make_string(output), make_string("w"));
  Stream* stream = as_stream(file);
  if (!stream) return reportPendingException() | 1;
  CodeSerializer::serialize(code, file);
  stream->close();
  // Neither serialize nor close is checked on its own, so an exception either leaves pending sets
  // the status here.
  return reportPendingException();
}

int runCompiledFile(const std::string& path) {
  ToolEnvironment environment;
  AnyRef file = open_file(make_string(path), make_string("r"));
  Stream* stream = as_stream(file);
  if (!stream) return reportPendingException() | 1;
  AnyRef code = CodeSerializer::deserialize(file);
  stream->close();
  if (!as_code(code)) {
    // Printed only when no exception explained the failure, so the user gets one message, not two.
    if (reportPendingException() == 0) std::fprintf(stderr, "moss: %s holds no compiled code\n", path.c_str());
    return 1;
  }
  return runCode(code);
}

}  // namespace moss::tool
