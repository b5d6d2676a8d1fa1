// Arbitrary bytes as a compiled Moss unit: table counts, records, then
// bytecode. What the verifier accepts runs for a bounded number of jumps.
// One environment serves the whole process (MossFuzzEnvironment.h says what
// is put back between inputs).
//
// Layout: 8 count bytes (scopes, classes, functions, handlers, lines,
// identifiers, values, once slots; each taken modulo 8), the records in that
// order in their file widths (big-endian), then the bytecode.

#include <cstddef>
#include <cstdint>
#include <string>

#include "MossFuzzEnvironment.h"
#include "script/runtime/values/Array.h"
#include "script/runtime/code/Code.h"
#include "script/runtime/Environment.h"
#include "script/runtime/ObjectRegistry.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/values/String.h"
#include "script/runtime/interp/ScriptCall.h"

namespace {

using namespace moss;

// A big-endian cursor over the input. Past the end it yields zero bytes instead of failing, so an
// input of any length, even an empty one, still fills all the tables its counts ask for.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint32_t take(int bytes) {
    std::uint32_t v = 0;
    // With only the byte 0x12 left, take(2) gives 0x1200: the missing low byte reads as 0, and at_
    // stays at size_.
    for (int i = 0; i < bytes; ++i) v = (v << 8) | (at_ < size_ ? data_[at_++] : 0);
    return v;
  }
  const std::uint8_t* rest() const { return data_ + std::min(at_, size_); }
  std::size_t rest_size() const { return at_ < size_ ? size_ - at_ : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// The ten bytes that scope, class and function records all start with; build_code reads the class
// and function fields that follow.
void read_scope(Reader& r, ScopeRecord& s) {
  s.pc = r.take(4);
  s.kind = static_cast<std::uint8_t>(r.take(1));
  s.flags = static_cast<std::uint8_t>(r.take(1));
  s.first_identifier = static_cast<std::uint16_t>(r.take(2));
  s.variable_count = static_cast<std::uint16_t>(r.take(2));
}

// Nothing is range-checked here: pcs, indexes and counts inside the records go in as read, so the
// unit must pass verify() before it is invoked.
AnyRef build_code(const std::uint8_t* data, std::size_t size) {
  Reader r(data, size);
  int counts[8];
  // Each table gets 0 to 7 entries; a count byte of 0x0B gives 3.
  for (int& c : counts) c = static_cast<int>(r.take(1) % 8);
  AnyRef value = make_code();
  Code* code = as_code(value);
  CodeTables& t = code->tables();
  t.scopes.resize(counts[0]);
  for (auto& s : t.scopes) read_scope(r, s);
  t.classes.resize(counts[1]);
  for (auto& c : t.classes) {
    read_scope(r, c);
    c.instance_variable_count = static_cast<std::uint16_t>(r.take(2));
    c.first_instance_variable = static_cast<std::uint16_t>(r.take(2));
    c.name = static_cast<std::uint16_t>(r.take(2));
    c.inherited_classes = static_cast<std::uint8_t>(r.take(1));
  }
  t.functions.resize(counts[2]);
  for (auto& f : t.functions) {
    read_scope(r, f);
    f.stack_size = static_cast<std::uint16_t>(r.take(2));
    f.variable_high_water = static_cast<std::uint16_t>(r.take(2));
    f.name = static_cast<std::uint16_t>(r.take(2));
    f.required_parameters = static_cast<std::uint8_t>(r.take(1));
    f.parameters = static_cast<std::uint8_t>(r.take(1));
  }
  t.handlers.resize(counts[3]);
  for (auto& h : t.handlers) {
    h.catch_pc = r.take(4);
    h.finally_pc = r.take(4);
    h.end_pc = r.take(4);
  }
  t.lines.resize(counts[4]);
  for (auto& l : t.lines) {
    l.pc = r.take(4);
    l.line = static_cast<std::uint16_t>(r.take(2));
    l.replaced_opcode = static_cast<std::uint8_t>(r.take(1));
    l.flags = static_cast<std::uint8_t>(r.take(1));
  }
  // Has to follow the last record, since the bytecode is whatever the reader has left. In a
  // 30-byte input whose only non-zero count is one scope, 8 + 10 bytes are used and 12 remain.
  t.bytecode.assign(r.rest(), r.rest() + r.rest_size());
  AnyRef ids = make_array();
  // Names and values are made up rather than read, so they use no input bytes beyond their counts;
  // values are the integers 0, 1, 2 and so on.
  for (int i = 0; i < counts[5]; ++i) as_array(ids)->push_back(make_interned("id" + std::to_string(i)));
  code->set_identifiers(ids);
  AnyRef values = make_array();
  for (int i = 0; i < counts[6]; ++i) as_array(values)->push_back(Any(i));
  code->set_values(values);
  code->set_once_slot_count(counts[7]);
  code->bind_toplevel();
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  moss::fuzzing::PutFirstOptions(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::SharedEnvironment::begin();
  {
    // The inner block makes the code reference and the call go out of scope before end() runs.
    ScriptVM& vm = ScriptVM::current();
    AnyRef code = build_code(data, size);
    if (as_code(code)->verify()) {
      // Set anew for each accepted input, because the process goes on to later inputs and a loop
      // in the bytecode must not hold it up.
      vm.set_jump_budget(moss::fuzzing::kJumpBudget);
      ScriptCall call(vm, 1);
      call.invoke(code);
      call.result(0);
    }
  }
  fuzzing::SharedEnvironment::end();
  return 0;
}
