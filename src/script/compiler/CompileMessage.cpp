#include "script/compiler/CompileMessage.h"

#include <cstdlib>

#include "script/compiler/CompileErrors.h"
#include "script/runtime/Environment.h"
#include "script/runtime/Errors.h"
#include "script/runtime/Messages.h"
#include "script/runtime/values/String.h"

namespace moss {

namespace {

// The catalogue's static text with the one named placeholder filled, for
// compilations that run before any script environment exists (tests, tools).
std::string fillPlaceholder(std::string_view format, const CompileError& error) {
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
    } else if (i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      ++i;
    } else if (const std::size_t close = format.find(')', i);
               i + 1 < format.size() && format[i + 1] == '(' && close != std::string_view::npos &&
               close + 1 < format.size()) {
      out += format.substr(i + 2, close - i - 2) == error.argument ? error.value : std::string("undefined");
      i = close + 1;
    } else {
      out += format[i];
    }
  }
  return out;
}

}  // namespace

std::string compileMessage(const CompileError& error) {
  if (environment() == nullptr) {
    const char* text = catalogue_text(error.key.c_str());
    if (text != nullptr) return fillPlaceholder(text, error);
    return error.key + "(" + (error.argument.empty() ? "" : error.argument + ":" + error.value) + ")";
  }
  // The environment's text map, which scripts may have changed, has the say.
  if (error.argument.empty()) return message_text(error.key.c_str(), {});
  AnyRef value = error.argument == "n" ? AnyRef(Any(std::atoi(error.value.c_str()))) : make_string(error.value);
  return message_text(error.key.c_str(), {{error.argument.c_str(), value}});
}

}  // namespace moss
