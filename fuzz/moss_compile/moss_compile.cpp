// Compiles arbitrary bytes as Moss source. What compiles must pass the
// runtime's code verifier, and then runs under the interpreter's jump budget.
// Fibers are left out: they run on interpreters of their own, which the
// budget of the calling one does not bound. One environment serves the whole
// process (MossFuzzEnvironment.h says what is put back between inputs); with
// it, error messages take the path through the environment's text map.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "MossFuzzEnvironment.h"
#include "script/compiler/CodeFromImage.h"
#include "script/compiler/CodeGenerator.h"
#include "script/runtime/code/CodeVerifier.h"
#include "script/runtime/Environment.h"
#include "script/runtime/Messages.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/interp/ScriptCall.h"

namespace {

bool hasFiber(const moss::CodeTables& tables) {
  for (const moss::FunctionRecord& function : tables.functions)
    if (function.kind == moss::FUNCTION_FIBER) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  moss::fuzzing::PutFirstOptions(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  moss::fuzzing::SharedEnvironment::begin();
  std::size_t offset = 0;
  moss::CodeGenerator generator;
  auto image = generator.compile(
      [&](std::uint8_t* buffer, std::size_t room) {
        const std::size_t n = room < size - offset ? room : size - offset;
        std::memcpy(buffer, data + offset, n);
        offset += n;
        return n;
      },
      "fuzz.moss");
  if (!image) {
    if (generator.errors().empty() || generator.errors().size() > moss::CompileErrors::kMaxErrors) std::abort();
    moss::fuzzing::SharedEnvironment::end();
    return 0;
  }
  moss::CodeTableSizes sizes{image->identifiers.size(), image->values.size(), image->once_slots};
  std::vector<bool> starts;
  if (!moss::CodeVerifier::verify(image->tables, sizes, starts).empty()) std::abort();
  if (hasFiber(image->tables)) {
    moss::fuzzing::SharedEnvironment::end();
    return 0;
  }
  {
    moss::AnyRef code = moss::make_code_from(*image);
    moss::ScriptVM& vm = moss::ScriptVM::current();
    vm.set_jump_budget(moss::fuzzing::kJumpBudget);
    moss::ScriptCall call(vm, 0);
    call.invoke(code);
    call.finish();
  }
  moss::fuzzing::SharedEnvironment::end();
  return 0;
}
