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
// input, whose file it is. The file is the one entry of the folder's data
// archive (WriteDataArchive), written anew for each input: read as a plain
// file, each look-up tried every folder of its path as an archive first, a
// third of an input's time. The check for fibers reads or compiles the input
// without the compiler's full collection (the environment collects by
// growth); the loader then reads the file as the game does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
  YMB::fuzzing::EnterDataArchiveFolder("ymb_fuzz_script_load_");
  const bool compiled = (data[0] & 1) != 0;
  // Paths inside "data".
  YMB::fuzzing::WriteDataArchive({{compiled ? "gen/f/Fuzz.mossc" : "script/f/Fuzz.moss",
                                   std::string_view(reinterpret_cast<const char*>(data), size)}});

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
