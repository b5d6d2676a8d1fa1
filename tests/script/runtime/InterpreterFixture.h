#pragma once
// A script environment per test and helpers that build a Code from
// hand-assembled bytecode and run it from native code.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/runtime/values/Array.h"
#include "script/runtime/code/Code.h"
#include "script/runtime/Environment.h"
#include "script/runtime/objects/Exception.h"
#include "script/runtime/interp/ScriptCall.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/values/String.h"
#include "InstructionAssembler.h"

namespace moss::test {

// The parts of a unit a test writes; the top-level function (record 0) is
// added in front of `functions`.
struct UnitSpec {
  std::vector<std::string> identifiers;
  std::vector<AnyRef> values;
  std::vector<FunctionRecord> functions;
  std::vector<ScopeRecord> scopes;
  std::vector<ClassRecord> classes;
  std::vector<HandlerRecord> handlers;
  std::vector<LineRecord> lines;
  int once_slots = 0;
  int toplevel_variables = 1;  // "arg"
  std::string source = "test.moss";
};

class InterpreterTest : public ::testing::Test {
 protected:
  void SetUp() override { initialize_environment(); }
  void TearDown() override {
    code_refs_.clear();
    exception_ = null_value();
    uninitialize_environment();
  }

  ScriptVM& vm() { return ScriptVM::current(); }

  // The identifier index of a name in the unit being assembled (added when missing).
  static int id(UnitSpec& spec, const std::string& name) {
    // Index 0 names nothing in function and class records.
    if (spec.identifiers.empty()) spec.identifiers.push_back("arg");
    for (std::size_t i = 0; i < spec.identifiers.size(); ++i) {
      if (spec.identifiers[i] == name) return static_cast<int>(i);
    }
    spec.identifiers.push_back(name);
    return static_cast<int>(spec.identifiers.size() - 1);
  }

  AnyRef build(const InstructionAssembler& assembler, UnitSpec spec = {}) {
    AnyRef value = make_code();
    Code* code = as_code(value);
    CodeTables& tables = code->tables();
    assembler.into(tables);
    if (tables.bytecode.empty() || tables.bytecode.back() != OP_THROW) tables.bytecode.push_back(OP_THROW);
    FunctionRecord top;
    top.kind = FUNCTION_FUN;
    top.flags = kScopeRestParameter;
    top.variable_count = static_cast<std::uint16_t>(spec.toplevel_variables);
    top.first_identifier = static_cast<std::uint16_t>(id(spec, "arg"));
    top.name = static_cast<std::uint16_t>(id(spec, "toplevel"));
    tables.functions.push_back(top);
    tables.functions.insert(tables.functions.end(), spec.functions.begin(), spec.functions.end());
    tables.scopes = spec.scopes;
    tables.classes = spec.classes;
    tables.handlers = spec.handlers;
    tables.lines = spec.lines;
    AnyRef ids = make_array();
    for (const std::string& name : spec.identifiers) as_array(ids)->push_back(make_interned(name));
    code->set_identifiers(ids);
    AnyRef vals = make_array();
    for (const AnyRef& v : spec.values) as_array(vals)->push_back(v);
    code->set_values(vals);
    code->set_once_slot_count(spec.once_slots);
    code->set_source_name(make_string(spec.source));
    code->bind_toplevel();
    code_refs_.push_back(value);
    return value;
  }

  // Calls `callee` from native code with the arguments, wanting `wanted`
  // results; the pending exception afterwards goes to `exception_`.
  std::vector<AnyRef> call(const Any& callee, int wanted, const std::vector<Any>& args = {}) {
    ScriptCall script_call(vm(), wanted);
    for (const Any& a : args) script_call.arg(a);
    script_call.invoke(callee);
    std::vector<AnyRef> results;
    for (int i = 0; i < wanted; ++i) results.push_back(script_call.result(i));
    exception_ = script_call.take_exception();
    return results;
  }

  // Runs a top level that makes and returns a fiber whose body starts at the
  // label "body".
  AnyRef make_fiber(const InstructionAssembler& assembler) {
    UnitSpec spec;
    FunctionRecord f;
    f.pc = assembler.offset_of("body");
    f.kind = FUNCTION_FIBER;
    spec.functions = {f};
    return call(build(assembler, spec), 1)[0];
  }

  std::vector<AnyRef> run(const InstructionAssembler& assembler, int wanted, UnitSpec spec = {}) {
    AnyRef code = build(assembler, std::move(spec));
    return call(code, wanted);
  }

  // The text of a String value.
  static std::string text(const Any& value) { return std::string(string_view_of(value)); }
  std::string exception_text() {
    Exception* e = as_exception(exception_);
    return e ? text(e->to_s()) : std::string("<no exception>");
  }
  std::string exception_message() {
    Exception* e = as_exception(exception_);
    return e ? text(e->message()) : std::string("<no exception>");
  }

  AnyRef exception_;
  std::vector<AnyRef> code_refs_;
};

}  // namespace moss::test
