#pragma once
// Recursive-descent parser of Moss source: statements by keyword, expressions
// by precedence climbing with a check that the white space around an operator
// agrees with its precedence. After an error a null stands in for the missing
// piece and parsing goes on, so one pass reports several errors.
#include <optional>
#include <string>
#include <vector>

#include "script/compiler/Lexer.h"
#include "script/compiler/SyntaxNode.h"

namespace moss {

class CompileErrors;

class ScriptParser {
 public:
  // Deepest syntax tree accepted; deeper sources get a compile error instead
  // of exhausting the native stack in this or any later pass.
  static constexpr int kMaxDepth = 200;

  ScriptParser();

  // The NODE_TOPLEVEL tree of the whole source, or null when any error was reported.
  NodePtr parse(Lexer::RawRead source, CompileErrors& errors, ChCodeLib* char_codes = nullptr);

 private:
  using Parsed = std::optional<Child>;

  Parsed parse_statement();
  Parsed parse_expression_statement();
  Parsed parse_expression(int level, int space);
  Parsed parse_primary();
  Parsed parse_postfix(Child left, int level, int space, int startLine);
  Child expect_expression(int level, int space);
  Child expect_statement();
  std::string expect_identifier();

  NodePtr parse_block();  // after '{'
  NodePtr parse_if();
  NodePtr parse_loop(Child label, bool isFor);
  NodePtr parse_loop_tail(Child label, Child init, Child condition, Child next, Child body);
  NodePtr parse_try();
  NodePtr parse_assert();
  NodePtr parse_switch();
  Child parse_condition();
  NodePtr parse_function_rest(FunKind kind);
  NodePtr parse_lambda(bool noParameters);
  NodePtr parse_class_rest(ClassKind kind);
  bool parse_class_member(NodePtr& members);
  NodePtr parse_call_arguments(Child callee, int line);
  NodePtr parse_expression_list();
  Child parse_body();
  NodePtr parse_string_literal(bool percent);
  NodePtr parse_bracket_literal(int line);
  NodePtr parse_block_loop(Child label, Child collection, int line);

  bool eat(std::int32_t code);
  bool eat_keyword(Keyword keyword);
  void expect(std::int32_t code);
  // Reports the next token as unexpected, once: the closers of every
  // enclosing block, class and file meet the same stray token in turn.
  void unexpected_token();
  bool peek_is(std::int32_t code) { return lexer_.peek_token().is_operator(code); }
  bool peek_is_keyword(Keyword keyword) { return lexer_.peek_token().is_keyword(keyword); }
  void error(const char* key, std::string argument = {}, std::string value = {});
  // Counts one level of recursion; false (after one error) when too deep.
  bool enter();
  NodePtr node(NodeKind kind, int line, std::vector<Child> children = {});

  Lexer lexer_;
  CompileErrors* errors_ = nullptr;
  bool blockEnded_ = false;
  int depth_ = 0;
  bool tooDeep_ = false;
  // The token last reported as unexpected (its tokens_read count), if any.
  std::optional<std::uint64_t> reportedStray_;
};

}  // namespace moss
