#pragma once
// Compiles one Moss source: runs the parser over it and turns the syntax tree
// into bytecode with its tables. Errors are collected, never thrown; when any
// was reported no code comes out. One generator serves one compilation.
//
// Registers are signed bytes. Temporaries of a statement grow upward from 0
// by a stack top each construct passes on; the variables of the running
// function's open scopes sit below the base, the last declared at -1.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "script/compiler/CodeImage.h"
#include "script/compiler/CompileErrors.h"
#include "script/compiler/Lexer.h"
#include "script/compiler/ScriptParser.h"
#include "script/compiler/SyntaxNode.h"
#include "script/runtime/code/Instructions.h"

namespace moss {

class CodeGenerator {
 public:
  CodeGenerator();

  // The compiled image, or null when any error was reported (see errors()).
  std::shared_ptr<CodeImage> compile(Lexer::RawRead source, const std::string& sourceName);
  const CompileErrors& errors() const { return errors_; }

 private:
  // ---- state ----
  struct Label {
    std::int64_t position = -1;
    struct Reference {
      std::uint32_t start;  // the jumping instruction's first byte
      std::uint32_t field;  // offset of its 16-bit field from there
      int line;             // for the error when the distance does not fit
    };
    std::vector<Reference> references;
  };
  struct LoopEntry {
    Child label;
    std::size_t depth;
    int breakLabel;
    int continueLabel;
  };
  struct FinallyEntry {
    std::size_t depth;
    int label;
  };
  struct FunctionFrame {
    std::size_t firstScope = 0;
    std::vector<Label> labels;
    std::vector<LoopEntry> loops;
    std::vector<FinallyEntry> finallies;
    int running = 0;
    int highWater = 0;
  };
  enum ScopeKind { SCOPE_CLASS = 0, SCOPE_BLOCK = 1, SCOPE_FUNCTION = 2 };
  struct Variable {
    std::string name;
    int number = -1;
    int accessibility = 0;
    bool visible = false;
    bool readOnly = false;
  };
  struct Scope {
    ScopeKind kind;
    std::size_t frame;
    std::vector<Variable> variables;
    bool captured = false;
    int fixedCount = 0;
    int record = -1;
  };
  struct ClassFrame {
    std::vector<std::string> instanceVariables;
    int record = 0;
  };
  struct Lookup {
    bool found = false;
    int reg = 0;
    int index = -1;
    int depth = 0;
    bool outer = false;
    std::size_t scope = 0;
    std::size_t position = 0;
    Variable* variable = nullptr;
    // A variable of the running function addressed as a register; one whose
    // register does not fit a signed byte is reached through its scope.
    bool isRegister() const { return found && !outer && index <= 255 && reg >= -128; }
  };

  // One operand of an instruction being emitted, checked against its width.
  struct Operand {
    enum Width { REG, U8, U16, I8, I16, JUMP } width;
    int value;
  };
  static Operand R(int v) { return {Operand::REG, v}; }
  static Operand U8(int v) { return {Operand::U8, v}; }
  static Operand U16(int v) { return {Operand::U16, v}; }
  static Operand I8(int v) { return {Operand::I8, v}; }
  static Operand I16(int v) { return {Operand::I16, v}; }
  static Operand J(int label) { return {Operand::JUMP, label}; }

  // ---- emission, labels, lines (CodeGenerator.cpp) ----
  void emit(Opcode opcode, std::initializer_list<Operand> operands = {});
  int new_label();
  void set_label(int label);
  void resolve_labels();
  void shorten_jump_chains();
  std::uint32_t code_size() const { return static_cast<std::uint32_t>(image_->tables.bytecode.size()); }
  void error(const char* key, std::string argument = {}, std::string value = {});
  int line() const { return lines_.back(); }

  int identifier_index(const std::string& name);
  int value_index(const Constant& constant);
  int string_value(const std::string& text);
  int new_once_slot();

  // ---- scopes and variables (CodeGenerator.cpp) ----
  void push_frame();
  void pop_frame();
  FunctionFrame& frame() { return frames_.back(); }
  void begin_scope(ScopeKind kind);
  bool declare(const std::string& name, int number = -1, int accessibility = 0, bool readOnly = false);
  void begin_scope_code();
  void end_scope_code();
  void pop_scope();
  void predeclare(const Child& statements);
  Lookup lookup(const std::string& name, bool defineMode, int number = -1);
  void store_variable(const std::string& name, int source);
  void unwind_to(std::size_t depth);

  // ---- dispatch (CodeGenerator.cpp) ----
  // The expression compilers share three operands: firstTemp, the first
  // register free for temporaries; dest, the register that receives the value;
  // wantCount, how many values the caller wants there (0: as many as come).
  // They answer how many values they left.
  void compile_statement(const Child& node);
  int compile_expression(const Child& node, int firstTemp, int dest, int wantCount);
  int compile_node(const SyntaxNode& node, int firstTemp, int dest, int wantCount);
  int register_of(const Child& node, int& firstTemp);
  void compile_toplevel(const NodePtr& tree);
  void compile_toplevel_statements(const SyntaxNode& node);
  int compile_block(const SyntaxNode& node);
  int compile_define(const SyntaxNode& node, int firstTemp);
  int compile_mdefine(const SyntaxNode& node, int firstTemp);

  // ---- expressions (CodeGeneratorExpressions.cpp) ----
  int compile_literal(const SyntaxNode& node, int firstTemp, int dest, int wantCount);
  int compile_values(const SyntaxNode& node, int firstTemp, int dest, int wantCount);
  int compile_identifier(const SyntaxNode& node, int dest);
  int instance_variable_position(const std::string& name, int& classRecord);
  int compile_operator(const SyntaxNode& node, int firstTemp, int dest, int wantCount);
  int compile_comparison_value(const SyntaxNode& node, int firstTemp, int dest);
  void compile_fused_test(const SyntaxNode& comparison, int condition, int lhs, int rhs, int base, int trueLabel,
                          int falseLabel);
  void check_comparison_operands(const SyntaxNode& node);
  void jump_if_false(const Child& condition, int falseLabel, int firstTemp);
  void branch_on(const Child& condition, int trueLabel, int falseLabel, int firstTemp);
  // A bracketed expression that stands for one value, as the bracket itself.
  static const Child& unbracketed(const Child& node);
  static bool is_comparison(const Child& node);
  int truthy_value_or_jump(const Child& value, int falseLabel, int& firstTemp);
  // Compile-time truth of a literal condition: 1 true, 0 false, -1 not known.
  static int known_truth(const Child& node);
  int compile_member(const SyntaxNode& node, int firstTemp, int dest);
  int compile_send(const Child& target, const Child& name, const Child& key, const SyntaxNode* arguments,
                   const Child& spread, int flags, int firstTemp, int dest, int wantCount);
  int compile_call(int callee, const SyntaxNode* arguments, const Child& spread, int firstTemp, int dest, int wantCount);
  int compile_arguments(const SyntaxNode* arguments, const Child& spread, int& firstTemp, int& flags, int& named);
  int compile_name(const Child& name, int& firstTemp, int& flags);
  int compile_assign(const SyntaxNode& node, int firstTemp);
  int compile_massign(const SyntaxNode& node, int firstTemp);
  void compile_multiple_values(const SyntaxNode& values, std::size_t targets, int first);
  int compile_compound(const SyntaxNode& node, int firstTemp);
  int compile_catch(const SyntaxNode& node, int firstTemp, int dest);
  void emit_operation(NodeKind kind, int dest, int lhs, int rhs, int base);
  void compile_set_send(const SyntaxNode& target, int object, int key, const Child& value, int firstTemp, int dest, int wantCount);

  // ---- functions, classes, assertions (CodeGeneratorFunctions.cpp) ----
  int compile_function(const SyntaxNode& node, int firstTemp, int dest);
  bool compile_accessor(const SyntaxNode& node, int required, int optional, int dest);
  int compile_class(const SyntaxNode& node, int firstTemp, int dest);
  int compile_assert(const SyntaxNode& node, int firstTemp);

  // ---- control statements (CodeGeneratorStatements.cpp) ----
  int compile_if(const SyntaxNode& node);
  int compile_loop(const SyntaxNode& node);
  int compile_break(const SyntaxNode& node);
  int compile_return(const SyntaxNode& node, int firstTemp);
  void compile_return_of(const Child& value, int firstTemp);
  void emit_return_of(int reg);
  int compile_throw(const SyntaxNode& node, int firstTemp, int dest);
  int compile_try(const SyntaxNode& node, int firstTemp);
  int compile_switch(const SyntaxNode& node);
  Child begin_condition_scope(const Child& condition);

  ScriptParser parser_;
  CompileErrors errors_;
  std::shared_ptr<CodeImage> image_;
  std::unordered_map<std::string, int> identifierIndex_;
  std::map<std::string, int> valueIndex_;
  std::vector<std::pair<int, int>> implicitReferences_;  // identifier, line; first-use order
  std::vector<FunctionFrame> frames_;
  std::vector<Scope> scopes_;
  std::vector<ClassFrame> classFrames_;
  std::vector<int> lines_;
};

}  // namespace moss
