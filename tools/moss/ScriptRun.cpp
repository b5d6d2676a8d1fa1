#include "ScriptRun.h"

#include <cstdio>

#include "ImageListing.h"
#include "script/compiler/CodeFromImage.h"
#include "script/compiler/CodeGenerator.h"
#include "script/runtime/Environment.h"
#include "script/runtime/Exception.h"
#include "script/runtime/HostLibraries.h"
#include "script/runtime/Messages.h"
#include "script/runtime/ScriptVM.h"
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

void printErrors(const CodeGenerator& generator) {
  for (const std::string& line : generator.errors().lines()) std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

int compileAndRun(Lexer::RawRead source, const std::string& name) {
  Environment environment;
  CodeGenerator generator;
  std::shared_ptr<CodeImage> image = generator.compile(std::move(source), name);
  if (!image) {
    printErrors(generator);
    return 1;
  }
  AnyRef code = make_code_from(*image);
  ScriptVM& vm = ScriptVM::current();
  vm.prepare_call(0);
  code.invoke(vm);
  vm.run_pending_call();
  vm.drop_call();
  AnyRef exception = vm.take_exception();
  if (exception.is_null() || exception.is_undefined()) return 0;
  Exception* thrown = as_exception(exception);
  AnyRef text = thrown ? thrown->to_s() : exception.to_s();
  std::fprintf(stderr, "%.*s\n", static_cast<int>(string_view_of(text).size()), string_view_of(text).data());
  return 1;
}

int compileAndList(Lexer::RawRead source, const std::string& name) {
  CodeGenerator generator;
  std::shared_ptr<CodeImage> image = generator.compile(std::move(source), name);
  if (!image) {
    printErrors(generator);
    return 1;
  }
  std::fputs(listImage(*image).c_str(), stdout);
  return 0;
}

}  // namespace moss::tool
