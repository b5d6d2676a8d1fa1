/*
 * Collects errors as keys and values during compilation; their message text is made only when
 * lines() is called.
 */
#include "script/compiler/CompileErrors.h"

#include "script/compiler/CompileMessage.h"

namespace moss {

void CompileErrors::add(int line, std::string key, std::string argument, std::string value) {
  // Later errors are dropped silently, so the first ten survive.
  if (errors_.size() >= kMaxErrors) return;
  errors_.push_back({line, std::move(key), std::move(argument), std::move(value)});
}

std::vector<std::string> CompileErrors::lines() const {
  std::vector<std::string> out;
  out.reserve(errors_.size());
  for (const auto& error : errors_)
    out.push_back(sourceName_ + ":" + std::to_string(error.line) + ":" + compileMessage(error));
  return out;
}

}  // namespace moss
