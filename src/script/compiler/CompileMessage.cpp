#include "script/compiler/CompileMessage.h"

#include "script/compiler/CompileErrors.h"

namespace moss {

std::string compileMessage(const CompileError& error) {
  // A key the catalogue lacks shows as the key followed by its arguments.
  if (error.argument.empty()) return error.key + "()";
  return error.key + "(" + error.argument + ":" + error.value + ")";
}

}  // namespace moss
