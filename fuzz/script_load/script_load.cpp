// Arbitrary bytes as a script file the game loads by name: with the first
// byte odd they are the compiled file "data/gen/f/Fuzz.mossc", else the
// source "data/script/f/Fuzz.moss". The loader runs the file's top level and
// the game calls the value it returned with a script object, as a task's
// creation does, both under the interpreter's jump budget. Units that make
// fibers are left out: fibers run on interpreters of their own, which the
// budget of the calling one does not bound.
//
// One script host serves the whole process (GameFuzzEnvironment.h says what
// is kept and what is put back); the script cache is cleared for every
// input, whose file it is. The check for fibers reads or compiles the input
// without the compiler's full collection (the environment collects by
// growth); the loader then reads the file as the game does.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "GameFuzzEnvironment.h"
#include "binding/ScriptLoader.h"
#include "binding/ScriptManager.h"
#include "platform/NullKit.h"
#include "script/runtime/code/Code.h"
#include "script/runtime/code/CodeSerializer.h"
#include "script/runtime/ObjectRegistry.h"
#include "script/runtime/code/SourceCompiler.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/library/Stream.h"
#include "script/runtime/values/String.h"

namespace {

// Every input runs in one private folder, the working folder from the start.
const std::filesystem::path& WorkFolder() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path& path = YMB::fuzzing::EnterProcessFolder("ymb_fuzz_script_load_");
    std::filesystem::create_directories(path / "data/gen/f");
    std::filesystem::create_directories(path / "data/script/f");
    return path;
  }();
  return folder;
}

void WriteFile(const char* path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

bool MakesFibers(const moss::Any& code) {
  const moss::Code* unit = moss::as_code(code);
  if (unit == nullptr) return false;
  for (const moss::FunctionRecord& function : unit->tables().functions)
    if (function.kind == moss::FUNCTION_FIBER) return true;
  return false;
}

// The Code the loader will find, to see whether it may run.
moss::AnyRef CodeOf(bool compiled, const std::uint8_t* data, std::size_t size) {
  const int length = static_cast<int>(size);
  if (compiled) return moss::CodeSerializer::deserialize(moss::make_pointer_stream(data, length));
  moss::disable_gc();
  moss::AnyRef code = moss::compile_text(reinterpret_cast<const char*>(data), length);
  moss::enable_gc();
  return code;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  moss::fuzzing::PutFirstOptions(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 100000) return 0;
  WorkFolder();
  const bool compiled = (data[0] & 1) != 0;
  std::filesystem::remove("data/gen/f/Fuzz.mossc");
  WriteFile(compiled ? "data/gen/f/Fuzz.mossc" : "data/script/f/Fuzz.moss", data, size);

  YMB::fuzzing::GameEnvironment::begin();
  YMB::Script::ClearScriptCache();
  {
    moss::ScriptVM& vm = moss::ScriptVM::current();
    const bool runnable = !MakesFibers(CodeOf(compiled, data, size));
    vm.take_exception();
    if (runnable) {
      vm.set_branch_budget(20);
      moss::AnyRef instance = YMB::Script::CallScript("/f/Fuzz", moss::make_string("object"));
      vm.set_branch_budget(20);
      YMB::Script::CallScriptWithArg("/f/Fuzz", instance, moss::Any(1));
      YMB::Script::ClearScriptCache();
    }
  }
  YMB::fuzzing::GameEnvironment::end();
  return 0;
}
