// Compiles arbitrary bytes as Moss source. What compiles must pass the
// runtime's code verifier, and runs when its length bounds its running time:
// no function literal (so no script calls) and no backward jump (so no loop).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "script/compiler/CodeFromImage.h"
#include "script/compiler/CodeGenerator.h"
#include "script/runtime/CodeVerifier.h"
#include "script/runtime/Environment.h"
#include "script/runtime/Instructions.h"
#include "script/runtime/Messages.h"
#include "script/runtime/ScriptVM.h"

namespace {

bool runsBounded(const moss::CodeTables& tables) {
  const auto& code = tables.bytecode;
  for (std::size_t at = 0; at < code.size();) {
    const std::uint8_t opcode = code[at];
    const int length = moss::instruction_length(opcode);
    if (length == 0 || at + static_cast<std::size_t>(length) > code.size()) return false;
    if (opcode == moss::OP_MAKE_FUN) return false;
    const auto& info = moss::kInstructions[opcode];
    std::size_t field = at + 1;
    for (char kind : info.layout) {
      if (kind == 'j' && moss::read_i16(&code[field]) <= 0) return false;
      field += static_cast<std::size_t>(moss::operand_width(kind));
    }
    at += static_cast<std::size_t>(length);
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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
    return 0;
  }
  moss::CodeTableSizes sizes{image->identifiers.size(), image->values.size(), image->once_slots};
  std::vector<bool> starts;
  if (!moss::CodeVerifier::verify(image->tables, sizes, starts).empty()) std::abort();
  if (!runsBounded(image->tables)) return 0;

  moss::initialize_environment();
  registerScriptMessages();
  {
    moss::AnyRef code = moss::make_code_from(*image);
    moss::ScriptVM& vm = moss::ScriptVM::current();
    vm.prepare_call(0);
    code.invoke(vm);
    vm.run_pending_call();
    vm.drop_call();
    vm.take_exception();
  }
  moss::uninitialize_environment();
  return 0;
}
