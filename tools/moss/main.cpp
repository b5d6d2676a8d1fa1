// moss: the script language's command line.
//   moss FILE       compile and run a source file
//   moss -d FILE    print the disassembly of a source file
//   moss -e TEXT    compile and run a text
//   moss -c FILE -o OUT   compile a source file into a compiled file
//   moss FILE.mossc       run a compiled file
#include <cstdio>
#include <cstring>
#include <string>

#include "CompiledFile.h"
#include "ScriptRun.h"
#include "SourceFile.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: moss FILE | moss -d FILE | moss -e TEXT | moss -c FILE -o OUT\n");
  return 2;
}

moss::Lexer::RawRead textReader(const char* text) {
  std::size_t offset = 0;
  const std::size_t size = std::strlen(text);
  return [text, offset, size](std::uint8_t* buffer, std::size_t room) mutable {
    const std::size_t n = std::min(room, size - offset);
    std::memcpy(buffer, text + offset, n);
    offset += n;
    return n;
  };
}

int withFile(const char* path, int (*action)(moss::Lexer::RawRead, const std::string&)) {
  moss::tool::SourceFile file(path);
  if (!file.isOpen()) {
    std::fprintf(stderr, "moss: cannot open %s\n", path);
    return 1;
  }
  return action(file.reader(), path);
}

}  // namespace

int main(int argc, char** argv) {
  // A script's output and the error report that may end it keep their order
  // when both go to one pipe (`moss FILE 2>&1 | ...`), as on a terminal.
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  if (argc == 3 && std::strcmp(argv[1], "-e") == 0) return moss::tool::compileAndRun(textReader(argv[2]), "-e");
  if (argc == 3 && std::strcmp(argv[1], "-d") == 0) return withFile(argv[2], &moss::tool::compileAndList);
  if (argc == 5 && std::strcmp(argv[1], "-c") == 0 && std::strcmp(argv[3], "-o") == 0)
    return moss::tool::compileToFile(argv[2], argv[4]);
  if (argc == 2 && argv[1][0] != '-' && std::string(argv[1]).ends_with(".mossc"))
    return moss::tool::runCompiledFile(argv[1]);
  if (argc == 2 && argv[1][0] != '-') return withFile(argv[1], &moss::tool::compileAndRun);
  return usage();
}
