/*
 * Opens a source in binary mode and reads it through a callback.
 */
#include "SourceFile.h"

namespace moss::tool {

SourceFile::SourceFile(const std::string& path) : file_(std::fopen(path.c_str(), "rb"), &std::fclose) {}

// The callback borrows the raw handle, so it must not outlive this object.
Lexer::RawRead SourceFile::reader() {
  std::FILE* file = file_.get();
  return [file](std::uint8_t* buffer, std::size_t size) { return std::fread(buffer, 1, size, file); };
}

}  // namespace moss::tool
