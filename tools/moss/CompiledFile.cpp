#include "CompiledFile.h"

#include <cstdio>

#include "script/runtime/Code.h"
#include "script/runtime/CodeSerializer.h"
#include "script/runtime/Environment.h"
#include "script/runtime/Exception.h"
#include "script/runtime/HostLibraries.h"
#include "script/runtime/Messages.h"
#include "script/runtime/ScriptVM.h"
#include "script/runtime/SourceCompiler.h"
#include "script/runtime/Stream.h"
#include "script/runtime/String.h"

namespace moss::tool {

namespace {

struct Environment {
  Environment() {
    initialize_environment(host_settings());
    registerScriptMessages();
  }
  ~Environment() { uninitialize_environment(); }
};

// Prints the pending exception (if any); 1 when there was one.
int reportPending() {
  AnyRef exception = ScriptVM::current().take_exception();
  if (exception.tag() <= TAG_FALSE) return 0;
  Exception* thrown = as_exception(exception);
  AnyRef text = thrown ? thrown->to_s() : exception.to_s();
  std::fprintf(stderr, "%.*s\n", static_cast<int>(string_view_of(text).size()), string_view_of(text).data());
  return 1;
}

}  // namespace

int compileToFile(const std::string& source, const std::string& output) {
  Environment environment;
  AnyRef code = compile_file(make_string(source));
  if (!as_code(code)) return reportPending() | 1;
  AnyRef file = open_file(make_string(output), make_string("w"));
  Stream* stream = as_stream(file);
  if (!stream) return reportPending() | 1;
  CodeSerializer::serialize(code, file);
  stream->close();
  return reportPending();
}

int runCompiledFile(const std::string& path) {
  Environment environment;
  AnyRef file = open_file(make_string(path), make_string("r"));
  Stream* stream = as_stream(file);
  if (!stream) return reportPending() | 1;
  AnyRef code = CodeSerializer::deserialize(file);
  stream->close();
  if (!as_code(code)) {
    if (reportPending() == 0) std::fprintf(stderr, "moss: %s holds no compiled code\n", path.c_str());
    return 1;
  }
  ScriptVM& vm = ScriptVM::current();
  vm.prepare_call(0);
  code.invoke(vm);
  vm.run_pending_call();
  vm.drop_call();
  return reportPending();
}

}  // namespace moss::tool
