#pragma once
// What the code generator produces for one source: the bytecode and record
// tables, the identifier and constant tables and the once-slot count. The
// runtime turns it into a Code; the disassembler and the tests read it as is.
#include <cstdint>
#include <string>
#include <vector>

#include "script/runtime/code/CodeTables.h"

namespace moss {

// One entry of the constant table.
struct Constant {
  enum Kind : std::uint8_t {
    NULL_VALUE,  // entry 0
    INT,
    FLOAT,
    STRING,
    TEXT,    // a Text object made from the string as its key (%t literals)
    FORMAT,  // a Format object made from the string (%f literals and assertions)
  };
  Kind kind = NULL_VALUE;
  std::int32_t integer = 0;
  float number = 0.0f;
  std::string text;
};

struct CodeImage {
  std::string source_name;
  CodeTables tables;
  std::vector<std::string> identifiers;
  std::vector<Constant> values;
  std::uint16_t once_slots = 0;

  // Appends a line record unless the last one has the same line; whether it did.
  bool add_line_number(int line, std::uint8_t flags = 0);
  int last_line_number() const { return tables.lines.empty() ? 0 : tables.lines.back().line; }
};

}  // namespace moss
