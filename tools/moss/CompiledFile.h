#pragma once
// Compiled files: writing a source's Code to a ".mossc" file and running
// one, in a fresh script environment; errors are reported on stderr.
#include <string>

namespace moss::tool {

// The process exit status: 0 when the file was written.
int compileToFile(const std::string& source, const std::string& output);
// The process exit status: 0 when the compiled file loaded and ran to its end.
int runCompiledFile(const std::string& path);

}  // namespace moss::tool
