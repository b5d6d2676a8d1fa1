#pragma once
// A source file read in chunks, as the lexer pulls it.
#include <cstdio>
#include <memory>
#include <string>

#include "script/compiler/Lexer.h"

namespace moss::tool {

class SourceFile {
 public:
  // Closed (and `reader` of no use) when the file cannot be opened.
  explicit SourceFile(const std::string& path);
  bool isOpen() const { return file_ != nullptr; }
  Lexer::RawRead reader();

 private:
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
};

}  // namespace moss::tool
