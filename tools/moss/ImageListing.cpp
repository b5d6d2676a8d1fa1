/*
 * Renders a code image as plain text, for reading rather than for loading back. The disassembly
 * comes first, then the constants and each record table in turn, with rows numbered by their
 * position in the table. Nothing here runs the code or changes the image.
 */
#include "ImageListing.h"

#include <cstdio>

#include "script/runtime/code/Disassembler.h"

namespace moss::tool {

namespace {

// Cuts the result at 255 characters, the buffer's size less its terminator.
std::string format(const char* pattern, auto... values) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, pattern, values...);
  return buffer;
}

std::string constantText(const Constant& constant) {
  switch (constant.kind) {
    case Constant::NULL_VALUE: return "null";
    case Constant::INT: return std::to_string(constant.integer);
    // The f suffix tells a float from an integer: 2.0 prints as 2f, the integer 2 as 2.
    case Constant::FLOAT: return format("%gf", static_cast<double>(constant.number));
    // Text is joined on rather than passed through format, so a long constant is not cut; quotes
    // and line breaks inside it appear unescaped.
    case Constant::STRING: return "\"" + constant.text + "\"";
    case Constant::TEXT: return "text \"" + constant.text + "\"";
    case Constant::FORMAT: return "format \"" + constant.text + "\"";
  }
  // Reached only by a kind outside the cases above, which lists as an empty value.
  return {};
}

}  // namespace

std::string listImage(const CodeImage& image) {
  // An index past the identifier table gives "?" instead of reading out of range. The disassembler
  // and the tables below share this lookup.
  auto name = [&image](std::uint16_t index) {
    return index < image.identifiers.size() ? image.identifiers[index] : std::string("?");
  };
  const CodeTables& tables = image.tables;
  std::string text = "; " + image.source_name + "\n";
  text += Disassembler(name).listing(tables);
  text += "\n; values\n";
  for (std::size_t i = 0; i < image.values.size(); ++i) text += format("V%zu  ", i) + constantText(image.values[i]) + "\n";
  text += format("\n; once slots: %u\n", image.once_slots);
  text += "\n; functions (pc, kind, flags, first name, variables, high water, required, parameters)\n";
  for (std::size_t i = 0; i < tables.functions.size(); ++i) {
    const FunctionRecord& f = tables.functions[i];
    // Function 0 at pc 12 starts with F0, its name padded to 16 columns, then 0012. The # sets a
    // first-name index apart from the counts after it. The column order must match the heading
    // above.
    text += format("F%zu  %-16s %04u %u %u #%u %u %u %u %u\n", i, name(f.name).c_str(), f.pc, f.kind, f.flags,
                   f.first_identifier, f.variable_count, f.variable_high_water, f.required_parameters, f.parameters);
  }
  text += "\n; classes (pc, kind, flags, first name, variables, instance variables, inherited)\n";
  for (std::size_t i = 0; i < tables.classes.size(); ++i) {
    const ClassRecord& c = tables.classes[i];
    text += format("C%zu  %-16s %04u %u %u #%u %u %u #%u %u\n", i, name(c.name).c_str(), c.pc, c.kind, c.flags,
                   c.first_identifier, c.variable_count, c.instance_variable_count, c.first_instance_variable,
                   c.inherited_classes);
  }
  text += "\n; scopes (pc, flags, first name, variables)\n";
  for (std::size_t i = 0; i < tables.scopes.size(); ++i) {
    const ScopeRecord& s = tables.scopes[i];
    text += format("S%zu  %04u %u #%u %u\n", i, s.pc, s.flags, s.first_identifier, s.variable_count);
  }
  text += "\n; handlers (catch, finally, end)\n";
  for (std::size_t i = 0; i < tables.handlers.size(); ++i) {
    const HandlerRecord& h = tables.handlers[i];
    text += format("H%zu  %04u %04u %04u\n", i, h.catch_pc, h.finally_pc, h.end_pc);
  }
  text += "\n; lines (pc, line)\n";
  // Line records get no row number; the pc is their key.
  for (const LineRecord& l : tables.lines) text += format("%04u  %u\n", l.pc, l.line);
  return text;
}

}  // namespace moss::tool
