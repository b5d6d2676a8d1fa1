#pragma once
// The runtime's way to the compiler, which lives in a library above it: the
// compiler library installs its entry here, and the compiling and loading
// entry points use it. Without a compiler, compiling raises "MRE1002".

#include <string_view>

#include "script/runtime/values/Any.h"

namespace moss {

// Compiles source bytes under a source name: the Code, or null with the
// compile-error lines (in the compile-error form) appended to errors.
struct CompileOutcome {
  AnyRef code;
  AnyRef error_lines;  // Array of Strings
};
using SourceCompilerEntry = CompileOutcome (*)(std::string_view source, std::string_view name);
void set_source_compiler(SourceCompilerEntry entry);
SourceCompilerEntry source_compiler();

// A CompileError's message: the message, a line feed, then the error lines
// joined by a tab and a line feed.
AnyRef compile_error_message(const Any& message, const Any& error_lines);

// Compiling and loading entry points: each answers the result, or null
// with an exception pending.
AnyRef compile_stream(const Any& stream);
AnyRef compile(const Any& source);
AnyRef compile_text(const char* bytes, int size);
AnyRef compile_file(const Any& path);
AnyRef open_file(const Any& path, const Any& mode);
AnyRef load_module(const Any& name);
// Compiles and runs; a compile error is printed on stderr, not left pending.
void run_source(const char* bytes, int size);

}  // namespace moss
