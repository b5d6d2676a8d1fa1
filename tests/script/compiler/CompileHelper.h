/*
 * Runs a source text through a new CodeGenerator and gathers the image, the errors in short form
 * and the formatted lines in one value. Tests check the image before passing it to listing,
 * because it is null when compilation fails.
 */
#pragma once
// Test helper: compile a text and list the result through the disassembler.
#include <memory>
#include <string>
#include <vector>

#include "script/compiler/CodeGenerator.h"
#include "script/compiler/SourceReader.h"
#include "script/runtime/code/Disassembler.h"

namespace moss::test {

struct Compiled {
  std::shared_ptr<CodeImage> image;
  std::vector<std::string> errors;  // "KEY@line"
  std::vector<std::string> lines;   // the formatted error lines
};

inline Compiled compileText(const std::string& source, const std::string& name = "test.moss") {
  CodeGenerator generator;
  Compiled out;
  out.image = generator.compile(readerOf(source), name);
  for (const auto& e : generator.errors().entries()) out.errors.push_back(e.key + "@" + std::to_string(e.line));
  out.lines = generator.errors().lines();
  return out;
}

inline std::string listing(const CodeImage& image) {
  Disassembler disassembler([&image](std::uint16_t index) {
    // An index past the table prints as "?", so a listing can still show faulty code.
    return index < image.identifiers.size() ? image.identifiers[index] : std::string("?");
  });
  return disassembler.listing(image.tables);
}

}  // namespace moss::test
