// Hands the runtime its way to the compiler: source bytes in, a Code (or
// the compile-error lines) out.

#include <algorithm>
#include <cstring>

#include "script/compiler/CodeFromImage.h"
#include "script/compiler/CodeGenerator.h"
#include "script/runtime/code/SourceCompiler.h"
#include "script/runtime/values/Array.h"
#include "script/runtime/values/String.h"

namespace moss {

namespace {

CompileOutcome compile_source(std::string_view source, std::string_view name) {
  std::size_t offset = 0;
  Lexer::RawRead read = [source, offset](std::uint8_t* buffer, std::size_t room) mutable {
    const std::size_t n = std::min(room, source.size() - offset);
    std::memcpy(buffer, source.data() + offset, n);
    offset += n;
    return n;
  };
  CodeGenerator generator;
  std::shared_ptr<CodeImage> image = generator.compile(std::move(read), std::string(name));
  CompileOutcome outcome;
  if (image) {
    outcome.code = make_code_from(*image);
    return outcome;
  }
  outcome.error_lines = make_array();
  for (const std::string& line : generator.errors().lines()) as_array(outcome.error_lines)->push_back(make_string(line));
  return outcome;
}

const bool kInstalledAtStart = (set_source_compiler(&compile_source), true);

}  // namespace

}  // namespace moss

// The build names this symbol as undefined so that every program linking
// the compiler keeps this file and with it the runtime's way to compile.
extern "C" void moss_source_compiler_anchor() {}
