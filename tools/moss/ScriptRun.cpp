/*
 * Compiles a source pulled through a reader, then either runs the image or prints it. A null image
 * means the compile failed: the generator's collected errors go to stderr and the status is 1.
 */
#include "ScriptRun.h"

#include <cstdio>

#include "ImageListing.h"
#include "ToolEnvironment.h"
#include "script/compiler/CodeFromImage.h"
#include "script/compiler/CodeGenerator.h"

namespace moss::tool {

namespace {

void printErrors(const CodeGenerator& generator) {
  for (const std::string& line : generator.errors().lines()) std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

int compileAndRun(Lexer::RawRead source, const std::string& name) {
  // Must outlive the code made from the image, so it is declared first.
  ToolEnvironment environment;
  CodeGenerator generator;
  std::shared_ptr<CodeImage> image = generator.compile(std::move(source), name);
  if (!image) {
    printErrors(generator);
    return 1;
  }
  return runCode(make_code_from(*image));
}

// Needs no script environment, since the listing reads the image's tables and runs nothing.
int compileAndList(Lexer::RawRead source, const std::string& name) {
  CodeGenerator generator;
  std::shared_ptr<CodeImage> image = generator.compile(std::move(source), name);
  if (!image) {
    printErrors(generator);
    return 1;
  }
  std::fputs(listImage(*image).c_str(), stdout);
  return 0;
}

}  // namespace moss::tool
