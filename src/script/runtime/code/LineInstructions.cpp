#include "script/runtime/code/LineInstructions.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "script/runtime/code/FusedInstructions.h"
#include "script/runtime/code/Instructions.h"

namespace moss {

namespace {

// The opcode that runs at each offset: a breakpoint runs the opcode its line
// record keeps (the first record at the offset that keeps one).
class OpcodeAt {
 public:
  explicit OpcodeAt(const CodeTables& t) : code_(t.bytecode), fused_(t.fused) {
    for (const LineRecord& r : t.lines)
      if (r.replaced_opcode != 0) replaced_.emplace_back(r.pc, r.replaced_opcode);
    std::stable_sort(replaced_.begin(), replaced_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  int operator()(std::uint32_t pc) const {
    const int opcode = fused_ ? unfused_opcode(code_[pc]) : code_[pc];
    if (opcode != OP_BREAKPOINT) return opcode;
    auto found = std::lower_bound(replaced_.begin(), replaced_.end(), pc,
                                  [](const auto& entry, std::uint32_t at) { return entry.first < at; });
    return found != replaced_.end() && found->first == pc ? found->second : opcode;
  }

 private:
  const std::vector<std::uint8_t>& code_;
  bool fused_;
  std::vector<std::pair<std::uint32_t, std::uint8_t>> replaced_;
};

// Offsets where instructions begin, in order; empty string or what stopped the walk.
std::string walk(const CodeTables& t, std::vector<std::uint32_t>& starts) {
  const OpcodeAt opcode_at(t);
  const std::size_t size = t.bytecode.size();
  for (std::size_t pc = 0; pc < size;) {
    const int opcode = opcode_at(static_cast<std::uint32_t>(pc));
    if (opcode >= kOpcodeCount) return "unknown opcode at " + std::to_string(pc);
    const int length = kInstructions[opcode].length;
    if (pc + length > size) return "instruction cut off by the end of the code at " + std::to_string(pc);
    starts.push_back(static_cast<std::uint32_t>(pc));
    pc += static_cast<std::size_t>(length);
  }
  return {};
}

// Byte positions of the jump operands of the instruction at `pc`.
template <class Each>
void for_each_jump(const std::uint8_t* instruction, int opcode, Each each) {
  int position = 1;
  for (char kind : kInstructions[opcode].layout) {
    if (kind == 'j') each(position, read_i16(instruction + position));
    position += operand_width(kind);
  }
}

void write_i16(std::uint8_t* at, std::int64_t value) {
  const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
  at[0] = static_cast<std::uint8_t>(bits >> 8);
  at[1] = static_cast<std::uint8_t>(bits);
}

// Counts sorted offsets below / at most a position.
std::int64_t count_below(const std::vector<std::uint32_t>& sorted, std::int64_t position) {
  if (position <= 0) return 0;
  return std::lower_bound(sorted.begin(), sorted.end(), position,
                          [](std::uint32_t v, std::int64_t p) { return static_cast<std::int64_t>(v) < p; }) -
         sorted.begin();
}

std::uint32_t as_pc(std::int64_t offset) { return static_cast<std::uint32_t>(offset); }

// Applies `move` to every code offset the record tables hold.
template <class Move>
void move_record_offsets(CodeTables& t, Move move) {
  for (ScopeRecord& r : t.scopes) r.pc = as_pc(move(r.pc));
  for (ClassRecord& r : t.classes) r.pc = as_pc(move(r.pc));
  for (FunctionRecord& r : t.functions) r.pc = as_pc(move(r.pc));
  for (HandlerRecord& r : t.handlers) {
    r.catch_pc = as_pc(move(r.catch_pc));
    r.finally_pc = as_pc(move(r.finally_pc));
    r.end_pc = as_pc(move(r.end_pc));
  }
}

}  // namespace

std::string remove_line_instructions(CodeTables& t) {
  std::vector<std::uint32_t> starts;
  if (std::string error = walk(t, starts); !error.empty()) return error;
  std::vector<std::uint32_t> line_at;  // offsets of LINE instructions, ascending
  for (std::uint32_t pc : starts)
    if (t.bytecode[pc] == OP_LINE) line_at.push_back(pc);

  // Every record's flag comes from the code: the last record on a LINE is
  // its statement's.
  const auto is_line = [&](std::uint32_t pc) { return std::binary_search(line_at.begin(), line_at.end(), pc); };
  std::vector<LineRecord> lines;
  lines.reserve(t.lines.size());
  for (std::size_t i = 0; i < t.lines.size(); ++i) {
    LineRecord r = t.lines[i];
    const bool last_here = i + 1 == t.lines.size() || t.lines[i + 1].pc != r.pc;
    r.flags = last_here && is_line(r.pc) ? kLineStatement : 0;
    lines.push_back(r);
  }
  // A LINE that no record names still begins a statement of the line in force there.
  std::vector<std::uint32_t> named;
  for (const LineRecord& r : lines) named.push_back(r.pc);
  std::sort(named.begin(), named.end());
  bool added = false;
  for (std::uint32_t pc : line_at) {
    if (std::binary_search(named.begin(), named.end(), pc)) continue;
    LineRecord r;
    r.pc = pc;
    r.line = static_cast<std::uint16_t>(t.line_of(pc));
    r.flags = kLineStatement;
    lines.push_back(r);
    added = true;
  }
  if (added)
    std::stable_sort(lines.begin(), lines.end(), [](const LineRecord& a, const LineRecord& b) { return a.pc < b.pc; });
  if (line_at.empty() && !added) {
    t.lines = std::move(lines);
    return {};
  }

  // An offset moves down by the LINEs before it; one on a LINE lands on the
  // instruction after it.
  const auto move = [&](std::int64_t offset) { return offset - count_below(line_at, offset); };
  const OpcodeAt opcode_at(t);
  std::vector<std::uint8_t> code;
  code.reserve(t.bytecode.size() - line_at.size());
  for (std::uint32_t pc : starts) {
    if (t.bytecode[pc] == OP_LINE) continue;
    const int opcode = opcode_at(pc);
    const std::size_t at = code.size();
    code.insert(code.end(), t.bytecode.begin() + pc, t.bytecode.begin() + pc + kInstructions[opcode].length);
    const std::int64_t moved_pc = move(pc);
    for_each_jump(t.bytecode.data() + pc, opcode, [&](int position, std::int16_t offset) {
      // Removing bytes only brings a jump nearer: it still fits.
      write_i16(code.data() + at + position, move(static_cast<std::int64_t>(pc) + offset) - moved_pc);
    });
  }
  for (LineRecord& r : lines) r.pc = as_pc(move(r.pc));
  t.lines = std::move(lines);
  move_record_offsets(t, move);
  t.bytecode = std::move(code);
  return {};
}

std::optional<CodeTables> with_line_instructions(const CodeTables& source) {
  std::vector<std::uint32_t> starts;
  if (!walk(source, starts).empty()) return std::nullopt;
  std::vector<std::uint32_t> statements;  // one LINE at each, ascending
  for (const LineRecord& r : source.lines)
    if ((r.flags & kLineStatement) && r.pc <= source.bytecode.size()) statements.push_back(r.pc);
  std::sort(statements.begin(), statements.end());

  CodeTables t = source;
  // An offset moves up by the LINEs before it; one where statements begin
  // names the first of their LINEs, so jumps there see the line again.
  const auto move = [&](std::int64_t offset) { return offset + count_below(statements, offset); };
  const auto lines_here = [&](std::uint32_t pc) {
    auto range = std::equal_range(statements.begin(), statements.end(), pc);
    return static_cast<std::size_t>(range.second - range.first);
  };
  const OpcodeAt opcode_at(source);
  std::vector<std::uint8_t> code;
  code.reserve(source.bytecode.size() + statements.size());
  for (std::uint32_t pc : starts) {
    code.insert(code.end(), lines_here(pc), static_cast<std::uint8_t>(OP_LINE));
    const int opcode = opcode_at(pc);
    const std::size_t at = code.size();
    code.insert(code.end(), source.bytecode.begin() + pc, source.bytecode.begin() + pc + kInstructions[opcode].length);
    // Files carry the plain instruction set, never the interpreter's fused opcodes.
    if (code[at] != OP_BREAKPOINT) code[at] = static_cast<std::uint8_t>(opcode);
    bool fits = true;
    for_each_jump(source.bytecode.data() + pc, opcode, [&](int position, std::int16_t offset) {
      const std::int64_t moved = move(static_cast<std::int64_t>(pc) + offset) - static_cast<std::int64_t>(at);
      if (moved < std::numeric_limits<std::int16_t>::min() || moved > std::numeric_limits<std::int16_t>::max()) fits = false;
      write_i16(code.data() + at + position, moved);
    });
    if (!fits) return std::nullopt;
  }
  code.insert(code.end(), lines_here(static_cast<std::uint32_t>(source.bytecode.size())), static_cast<std::uint8_t>(OP_LINE));

  // A statement's record sits on its own LINE; a record that only gives a
  // line back sits after the LINEs of the statements before it at its offset.
  std::uint32_t previous = 0;
  std::uint32_t seen = 0;
  for (LineRecord& r : t.lines) {
    if (r.pc != previous) previous = r.pc, seen = 0;
    const bool statement = (r.flags & kLineStatement) && r.pc <= source.bytecode.size();
    r.pc = as_pc(move(r.pc) + seen);
    if (statement) ++seen;
    r.flags = 0;
  }
  move_record_offsets(t, move);
  t.bytecode = std::move(code);
  t.fused = false;
  return t;
}

}  // namespace moss
