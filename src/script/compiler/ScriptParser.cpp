/*
 * Builds a syntax tree from the lexer's tokens by recursive descent, one statement at a time until
 * a token starts none. An expression is a primary that parse_postfix then extends, taking an
 * operator only when its level is above the one asked for. The parse functions share blockEnded_,
 * which says that the code just read closed with a block, so that no semicolon is needed and only
 * a member send may carry the expression on. They also share depth_ and tooDeep_, which stop
 * runaway nesting and silence later errors. Errors do not stop the parse: null children fill the
 * gaps, and parse drops the whole tree if the error list holds anything.
 */
#include "script/compiler/ScriptParser.h"

#include "script/compiler/CompileErrors.h"

namespace moss {

namespace {

// Space adjustment of an operator written with white space on that side.
constexpr int kSpaced = 17;

// Precedence levels, loosest first. An operator binds when its level is above
// the level its left operand was parsed at; its right operand is parsed at the
// operator's own level.
namespace Precedence {
constexpr int kExpression = 0;  // a whole expression
// The distance from here to kOnceOperand is 14, less than kSpaced, so in the spacing test of
// parse_postfix one space outweighs any difference between two operator levels. A new level must
// keep that distance below kSpaced.
constexpr int kCatch = 4098;
constexpr int kConditional = 4099;  // ?:
constexpr int kOrOr = 4100;
constexpr int kAndAnd = 4101;
constexpr int kBitOr = 4102;
constexpr int kBitXor = 4103;
constexpr int kBitAnd = 4104;
constexpr int kComparison = 4105;  // == != < <= > >= === !== is !is in !in
constexpr int kShift = 4106;
constexpr int kAdditive = 4107;        // + - ~
constexpr int kMultiplicative = 4108;  // * / %
// Below kPostfix and kMember, so -a.b negates a.b, but above kMultiplicative, so -a * b multiplies
// the negated a.
constexpr int kPrefix = 4109;          // the operand of ! + - ~ ++ --
constexpr int kPostfix = 4110;         // calls, indexing, ranges; defined names
// As an operand level this lets no operator bind, since none lies above it: in a.b#k.c the key is
// k alone and .c applies to the whole of a.b#k.
constexpr int kMember = 4111;          // . .? :: ::? and a member's # key
constexpr int kOnceOperand = 4112;     // the operand of "once": a primary only
// "once" followed by a space takes its operand below every operator's level,
// spaced or not.
constexpr int kSpacedOnceOperand = kOnceOperand - 2 * kSpaced;
}  // namespace Precedence

// The kind has a meaning only when level is not 0; NODE_LIST merely fills the field.
struct BinaryOperator {
  int level = 0;  // 0: the token is no binary operator
  NodeKind kind = NODE_LIST;
};

// Classifies the token without reading it. The words is and in arrive as keywords, while !is and
// !in arrive as single operators, hence the two separate checks.
BinaryOperator binaryOperatorOf(const Token& token) {
  if (token.kind == TOKEN_KEYWORD) {
    if (token.keyword == KW_IS) return {Precedence::kComparison, NODE_IS};
    if (token.keyword == KW_IN) return {Precedence::kComparison, NODE_IN};
    return {};
  }
  if (token.kind != TOKEN_OPERATOR) return {};
  switch (token.code) {
    case op("||"): return {Precedence::kOrOr, NODE_OROR};
    case op("&&"): return {Precedence::kAndAnd, NODE_ANDAND};
    case op("|"): return {Precedence::kBitOr, NODE_OR};
    case op("^"): return {Precedence::kBitXor, NODE_XOR};
    case op("&"): return {Precedence::kBitAnd, NODE_AND};
    case op("=="): return {Precedence::kComparison, NODE_EQ};
    case op("!="): return {Precedence::kComparison, NODE_NE};
    case op("<"): return {Precedence::kComparison, NODE_LT};
    case op("<="): return {Precedence::kComparison, NODE_LE};
    case op(">"): return {Precedence::kComparison, NODE_GT};
    case op(">="): return {Precedence::kComparison, NODE_GE};
    case op("==="): return {Precedence::kComparison, NODE_RAW_EQ};
    case op("!=="): return {Precedence::kComparison, NODE_RAW_NE};
    case op("!is"): return {Precedence::kComparison, NODE_NOT_IS};
    case op("!in"): return {Precedence::kComparison, NODE_NOT_IN};
    case op("<<"): return {Precedence::kShift, NODE_SHL};
    case op(">>"): return {Precedence::kShift, NODE_SHR};
    case op(">>>"): return {Precedence::kShift, NODE_USHR};
    case op("+"): return {Precedence::kAdditive, NODE_ADD};
    case op("-"): return {Precedence::kAdditive, NODE_SUB};
    case op("~"): return {Precedence::kAdditive, NODE_CAT};
    case op("*"): return {Precedence::kMultiplicative, NODE_MUL};
    case op("/"): return {Precedence::kMultiplicative, NODE_DIV};
    case op("%"): return {Precedence::kMultiplicative, NODE_MOD};
    default: return {};
  }
}

// NODE_LIST is the answer for "no compound assignment", as no operator here maps to it.
NodeKind compoundAssignmentOf(const Token& token) {
  if (token.kind != TOKEN_OPERATOR) return NODE_LIST;
  switch (token.code) {
    case op("+="): return NODE_ADD_ASSIGN;
    case op("-="): return NODE_SUB_ASSIGN;
    case op("~="): return NODE_CAT_ASSIGN;
    case op("*="): return NODE_MUL_ASSIGN;
    case op("/="): return NODE_DIV_ASSIGN;
    case op("%="): return NODE_MOD_ASSIGN;
    case op("&="): return NODE_AND_ASSIGN;
    case op("|="): return NODE_OR_ASSIGN;
    case op("^="): return NODE_XOR_ASSIGN;
    case op("<<="): return NODE_SHL_ASSIGN;
    case op(">>="): return NODE_SHR_ASSIGN;
    case op(">>>="): return NODE_USHR_ASSIGN;
    default: return NODE_LIST;
  }
}

// Bit 0 is set when "<" stands on the right of the dots and bit 1 when it stands on the left, so
// "<..<" gives 3. The number goes into the NODE_RANGE node as it is, and -1 means that the token
// is no range operator.
int rangeKindOf(const Token& token) {
  if (token.kind != TOKEN_OPERATOR) return -1;
  switch (token.code) {
    case op(".."): return 0;
    case op("..<"): return 1;
    case op("<.."): return 2;
    case op("<..<"): return 3;
    default: return -1;
  }
}

// Closing byte of a %-literal opened by `open`, or -1 when it is no delimiter.
int closerOf(int open) {
  // The four bracket kinds close with their partner, and the listed punctuation closes with
  // itself. Letters, digits, white space and closing brackets fall to -1.
  switch (open) {
    case '(': return ')';
    case '<': return '>';
    case '[': return ']';
    case '{': return '}';
    case '!': case '"': case '#': case '$': case '&': case '\'': case '*': case '+': case '-':
    case '.': case '/': case ':': case ';': case '=': case '?': case '@': case '^': case '`':
    case '|': case '~':
      return open;
    default:
      return -1;
  }
}

}  // namespace

ScriptParser::ScriptParser() = default;

// ---- helpers ----

void ScriptParser::error(const char* key, std::string argument, std::string value) {
  // Once nesting has gone too deep every parse call fails in turn, so the errors that follow are
  // only echoes and are dropped. errors_ is null until parse has been called.
  if (tooDeep_ || errors_ == nullptr) return;
  errors_->add(lexer_.line(), key, std::move(argument), std::move(value));
}

// Counts one level of nesting and says whether the caller may go on. A caller that gets true must
// lower depth_ again when it leaves, as the Leave guards do; after false nothing was counted, so
// the guard must not exist yet.
bool ScriptParser::enter() {
  if (tooDeep_) return false;
  if (depth_ >= kMaxDepth) {
    // The report has to come before the flag is set, because error is silent once tooDeep_ is
    // true.
    error("MCE1027");
    tooDeep_ = true;
    return false;
  }
  ++depth_;
  return true;
}

NodePtr ScriptParser::node(NodeKind kind, int line, std::vector<Child> children) {
  NodePtr made = makeNode(kind, line, std::move(children));
  // Left-nested chains (a + b + c ...) deepen the tree without recursion here.
  if (made->height() > 2 * kMaxDepth && !tooDeep_) {
    error("MCE1027");
    tooDeep_ = true;
  }
  return made;
}

// A token that does not match stays unread, so callers can try one operator after another.
bool ScriptParser::eat(std::int32_t code) {
  if (!peek_is(code)) return false;
  lexer_.read_token();
  return true;
}

bool ScriptParser::eat_keyword(Keyword keyword) {
  if (!peek_is_keyword(keyword)) return false;
  lexer_.read_token();
  return true;
}

// A missing token is reported but the one found in its place is not skipped; the caller carries on
// as if the expected token had been there.
void ScriptParser::expect(std::int32_t code) {
  if (eat(code)) return;
  unexpected_token();
}

// Since expect skips nothing, several calls in a row can stumble over one token, for example a
// missing ")" and then a missing "}" before the same word. The count of tokens read identifies
// that token, so it is reported once.
void ScriptParser::unexpected_token() {
  const std::uint64_t at = lexer_.tokens_read();
  if (reportedStray_ == at) return;
  reportedStray_ = at;
  error("MCE1002", "char", lexer_.peek_token().text());
}

// For places where an expression is required. On failure it reports and returns a null child, so
// callers can build their node without a check; the error keeps that tree from being returned by
// parse.
Child ScriptParser::expect_expression(int level, int space) {
  if (Parsed parsed = parse_expression(level, space)) return *parsed;
  error("MCE1001");
  return {};
}

Child ScriptParser::expect_statement() {
  if (Parsed parsed = parse_statement()) return *parsed;
  error("MCE1001");
  return {};
}

// Keywords are not accepted here, unlike after a dot in parse_postfix. On failure the token stays
// unread and the name is empty.
std::string ScriptParser::expect_identifier() {
  const Token& token = lexer_.peek_token();
  if (token.kind == TOKEN_IDENTIFIER) return lexer_.read_token().name;
  error("MCE1001");
  return {};
}

// ---- top level and statements ----

NodePtr ScriptParser::parse(Lexer::RawRead source, CompileErrors& errors, ChCodeLib* char_codes) {
  // The pointer is kept after parse returns, so the list must outlive any later use that could
  // report an error.
  errors_ = &errors;
  lexer_.set_source(std::move(source), errors, char_codes);
  // State left by an earlier parse is cleared here, above all tooDeep_, which would otherwise make
  // the next source fail at its first statement.
  blockEnded_ = false;
  depth_ = 0;
  tooDeep_ = false;
  reportedStray_.reset();
  NodePtr statements = makeList();
  while (Parsed statement = parse_statement()) statements->append(*statement);
  // The loop above ends at the first token that starts no statement. That is fine at the end of
  // input, but a stray "}" also ends it and is reported here.
  if (!lexer_.peek_token().is_end()) unexpected_token();
  // The whole file is attributed to its last line, so the final line record
  // (the rethrow's) comes after every line of the source.
  NodePtr tree = node(NODE_TOPLEVEL, lexer_.line(), {statements});
  // The list is tested as a whole, so entries that were in it before the call also make the result
  // null.
  if (!errors.empty()) return nullptr;
  return tree;
}

// Returns nothing, with no error, when the next token starts no statement; blocks and the top
// level use this as their end condition. One trailing semicolon is taken if present, except after
// a block.
ScriptParser::Parsed ScriptParser::parse_statement() {
  if (!enter()) return std::nullopt;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{depth_};

  blockEnded_ = false;
  const Token& first = lexer_.peek_token();
  const int line = lexer_.line();  // the line of the statement's first token

  if (first.kind == TOKEN_IDENTIFIER) {
    std::string name = lexer_.read_token().name;
    // A name and a colon open three forms: a label on a loop (outer: for (...)), a label on a
    // block loop (row: rows { |r| ... }) and a definition (x: 5). Which of the last two it is
    // shows only after the expression has been read.
    if (eat(op(":"))) {
      if (peek_is_keyword(KW_FOR) || peek_is_keyword(KW_WHILE)) {
        bool isFor = lexer_.read_token().keyword == KW_FOR;
        return Child(parse_loop(Child(name), isFor));
      }
      if (Parsed value = parse_expression(Precedence::kExpression, 0)) {
        // If the value itself ended with a block, as in f: fun() { ... }, a following "{" begins a
        // new statement and does not make the function a collection to loop over.
        if (!blockEnded_ && peek_is(op("{"))) {
          lexer_.read_token();
          NodePtr loop = parse_block_loop(Child(name), *value, line);
          return Child(loop);
        }
        NodePtr define = node(NODE_DEFINE, line, {node(NODE_IDENT, line, {Child(name)}), *value});
        if (!blockEnded_) eat(op(";"));
        return Child(define);
      }
      // parse_expression gives up only before it has read a token, so exactly two are to be put
      // back, the colon here and the name below. The expression path then meets the colon again
      // and reports the missing value.
      lexer_.unread_token();
    }
    lexer_.unread_token();
  }

  if (first.kind == TOKEN_OPERATOR) {
    if (eat(op(";"))) return Child(node(NODE_NULL, line));
    if (eat(op("{"))) return Child(parse_block());
  }

  if (first.kind == TOKEN_KEYWORD) {
    NodePtr statement;
    switch (first.keyword) {
      case KW_IF: lexer_.read_token(); statement = parse_if(); break;
      case KW_FOR: lexer_.read_token(); statement = parse_loop({}, true); break;
      case KW_WHILE: lexer_.read_token(); statement = parse_loop({}, false); break;
      case KW_CONTINUE:
      case KW_BREAK: {
        NodeKind kind = lexer_.read_token().keyword == KW_BREAK ? NODE_BREAK : NODE_CONTINUE;
        Child label;
        // Any identifier that follows is taken as the label. A line end makes no difference, so a
        // semicolon is needed before a statement that starts with a name.
        if (lexer_.peek_token().kind == TOKEN_IDENTIFIER) label = Child(lexer_.read_token().name);
        statement = node(kind, line, {label});
        break;
      }
      case KW_RETURN: {
        lexer_.read_token();
        NodePtr values = parse_expression_list();
        // The list may be empty: a bare return has a child with no elements, not a null child.
        statement = node(NODE_RETURN, line, {values});
        break;
      }
      case KW_TRY: lexer_.read_token(); statement = parse_try(); break;
      case KW_THROW: {
        lexer_.read_token();
        Child value = expect_expression(Precedence::kExpression, 0);
        statement = node(NODE_THROW, line, {value});
        break;
      }
      case KW_ASSERT: lexer_.read_token(); statement = parse_assert(); break;
      case KW_SWITCH: lexer_.read_token(); statement = parse_switch(); break;
      // Keywords such as fun, class or yield leave statement null and fall through to the
      // expression statement below.
      default: break;
    }
    if (statement) {
      if (!blockEnded_) eat(op(";"));
      return Child(statement);
    }
  }

  Parsed statement = parse_expression_statement();
  if (statement && !blockEnded_) eat(op(";"));
  return statement;
}

// Parses what may stand in a statement or in the first and last clause of a for header: a
// definition, an assignment, an increment, a block loop or a plain expression. It leaves the
// semicolon to the caller, because in a for header that is a required separator.
ScriptParser::Parsed ScriptParser::parse_expression_statement() {
  const int line = lexer_.line();
  const Token& first = lexer_.peek_token();
  // Increments exist only at this level; parse_primary has no case for them, so they cannot stand
  // inside a larger expression. The prefix form here and the postfix form at the end build the
  // same node.
  if (first.is_operator(op("++")) || first.is_operator(op("--"))) {
    NodeKind kind = lexer_.read_token().code == op("++") ? NODE_INC : NODE_DEC;
    Child target = expect_expression(Precedence::kPrefix, 0);
    return Child(node(kind, line, {target}));
  }
  if (first.kind == TOKEN_KEYWORD) {
    Keyword keyword = first.keyword;
    if (keyword == KW_FUN || keyword == KW_METHOD || keyword == KW_FIBER) {
      lexer_.read_token();
      // At kPostfix the member operators still bind but "(" does not. So fun a.b(x) { ... }
      // defines a.b, and (x) is left for the parameter list instead of being parsed as a call.
      Child name = expect_expression(Precedence::kPostfix, 0);
      FunKind kind = keyword == KW_FUN ? FUN_FUN : keyword == KW_METHOD ? FUN_METHOD : FUN_FIBER;
      NodePtr fun = parse_function_rest(kind);
      return Child(node(NODE_DEFINE, line, {name, fun}));
    }
    if (keyword == KW_CLASS || keyword == KW_SINGLETON) {
      lexer_.read_token();
      // As with functions, "(" must not bind to the name, since it opens the list of mixins.
      Child name = expect_expression(Precedence::kPostfix, 0);
      NodePtr klass = parse_class_rest(keyword == KW_CLASS ? CLASS_CLASS : CLASS_SINGLETON_KIND);
      return Child(node(NODE_DEFINE, line, {name, klass}));
    }
  }

  Parsed expression = parse_expression(Precedence::kExpression, 0);
  if (!expression) return std::nullopt;
  // A block has closed the expression, so a following "{", "," or "=" belongs to whatever comes
  // next and is not attached to it.
  if (blockEnded_) return expression;

  const Token& next = lexer_.peek_token();
  if (next.is_operator(op(","))) {
    NodePtr targets = makeList({*expression});
    while (eat(op(","))) targets->append(expect_expression(Precedence::kExpression, 0));
    // NODE_LIST is only a placeholder; each branch below sets the kind or returns. The number of
    // values is not compared with the number of targets, so a, b = f() is accepted.
    NodeKind kind = NODE_LIST;
    if (eat(op("="))) {
      kind = NODE_MASSIGN;
    } else if (eat(op(":"))) {
      kind = NODE_MDEFINE;
    } else {
      error("MCE1001");
      // The targets alone cannot be used, but returning a statement instead of nothing lets the
      // enclosing block continue after the error.
      return Child(node(NODE_MASSIGN, line, {targets, makeList()}));
    }
    NodePtr values = parse_expression_list();
    if (values->size() == 0) error("MCE1001");
    return Child(node(kind, line, {targets, values}));
  }
  // Takes targets that are more than a bare name, such as a.b: 5. Bare names come here from a for
  // header, which calls this method without passing through parse_statement.
  if (eat(op(":"))) {
    Child value = expect_expression(Precedence::kExpression, 0);
    return Child(node(NODE_DEFINE, line, {*expression, value}));
  }
  if (eat(op("="))) {
    Child value = expect_expression(Precedence::kExpression, 0);
    return Child(node(NODE_ASSIGN, line, {*expression, value}));
  }
  // None of the eat calls so far has matched, so next still refers to the unread token.
  if (NodeKind compound = compoundAssignmentOf(next); compound != NODE_LIST) {
    lexer_.read_token();
    Child value = expect_expression(Precedence::kExpression, 0);
    return Child(node(compound, line, {*expression, value}));
  }
  if (eat(op("{"))) return Child(parse_block_loop({}, *expression, line));
  if (next.is_operator(op("++")) || next.is_operator(op("--"))) {
    NodeKind kind = lexer_.read_token().code == op("++") ? NODE_INC : NODE_DEC;
    return Child(node(kind, line, {*expression}));
  }
  return expression;
}

// The caller has already read the "{".
NodePtr ScriptParser::parse_block() {
  const int line = lexer_.line();
  NodePtr statements = makeList();
  while (Parsed statement = parse_statement()) statements->append(*statement);
  expect(op("}"));
  NodePtr block = node(NODE_BLOCK, line, {statements});
  // Has to be set last, because each nested parse_statement clears the flag when it starts.
  blockEnded_ = true;
  return block;
}

// A condition, or `name: value` defining the name for the statement.
Child ScriptParser::parse_condition() {
  const int line = lexer_.line();
  if (lexer_.peek_token().kind == TOKEN_IDENTIFIER) {
    std::string name = lexer_.read_token().name;
    if (eat(op(":"))) {
      Child value = expect_expression(Precedence::kExpression, 0);
      return Child(node(NODE_DEFINE, line, {node(NODE_IDENT, line, {Child(name)}), value}));
    }
    // It was no definition, so the name goes back and is parsed again as the start of a full
    // expression.
    lexer_.unread_token();
  }
  return expect_expression(Precedence::kExpression, 0);
}

NodePtr ScriptParser::parse_if() {
  const int line = lexer_.line();
  expect(op("("));
  Child condition = parse_condition();
  expect(op(")"));
  // The branch takes its own semicolon, which is why if (a) b; else c works. An else belongs to
  // the nearest if, since the inner one looks for it first.
  Child then = expect_statement();
  Child otherwise;
  if (eat_keyword(KW_ELSE)) otherwise = expect_statement();
  return node(NODE_IF, line, {condition, then, otherwise});
}

// The clauses of a for may each be empty and then stay null children, down to for (;;). A while
// must have a condition.
NodePtr ScriptParser::parse_loop(Child label, bool isFor) {
  const int line = lexer_.line();
  expect(op("("));
  Child init, condition, next;
  if (isFor) {
    if (!peek_is(op(";"))) {
      if (Parsed parsed = parse_expression_statement()) init = *parsed;
    }
    expect(op(";"));
    if (!peek_is(op(";"))) {
      if (Parsed parsed = parse_expression(Precedence::kExpression, 0)) condition = *parsed;
    }
    expect(op(";"));
    if (!peek_is(op(")"))) {
      if (Parsed parsed = parse_expression_statement()) next = *parsed;
    }
  } else {
    condition = expect_expression(Precedence::kExpression, 0);
  }
  expect(op(")"));
  Child body = expect_statement();
  NodePtr loop = parse_loop_tail(std::move(label), init, condition, next, body);
  return makeNode(NODE_LOOP, line, loop->children());
}

// A loop takes either else or nobreak, not both. The seven children keep the order label, init,
// condition, next, body, else, nobreak, which parse_block_loop repeats for its own loop.
NodePtr ScriptParser::parse_loop_tail(Child label, Child init, Child condition, Child next, Child body) {
  Child otherwise, nobreak;
  if (eat_keyword(KW_ELSE)) {
    otherwise = expect_statement();
  } else if (eat_keyword(KW_NOBREAK)) {
    nobreak = expect_statement();
  }
  return node(NODE_LOOP, 0, {std::move(label), init, condition, next, body, otherwise, nobreak});
}

// Both catch and finally may be left out, and their children are then null. Each part is any
// statement, not only a block.
NodePtr ScriptParser::parse_try() {
  const int line = lexer_.line();
  Child body = expect_statement();
  Child name, handler, finally;
  if (eat_keyword(KW_CATCH)) {
    expect(op("("));
    name = Child(expect_identifier());
    expect(op(")"));
    handler = expect_statement();
  }
  if (eat_keyword(KW_FINALLY)) finally = expect_statement();
  return node(NODE_TRY, line, {body, name, handler, finally});
}

NodePtr ScriptParser::parse_assert() {
  const int line = lexer_.line();
  // The source text of the condition is recorded while it is parsed and stored in the node as a
  // plain string. Recording stops before the message is parsed.
  lexer_.begin_record();
  Parsed expression = parse_expression(Precedence::kExpression, 0);
  std::string text = lexer_.end_record();
  // With no condition the node still has its three children, all of them null, and no error is
  // added here.
  if (!expression) return node(NODE_ASSERT, line, {Child(), Child(), Child()});
  Child message;
  if (eat(op(","))) message = expect_expression(Precedence::kExpression, 0);
  return node(NODE_ASSERT, line,
              {*expression, node(NODE_STRING, line, {Child(std::int32_t{STRING_PLAIN}), Child(text)}), message});
}

// Each entry of cases is a pair of a value list and one statement, so case (1, 2) f(); gives [[1,
// 2], f()]. A default may stand anywhere among the cases, and if there are several the last one
// counts.
NodePtr ScriptParser::parse_switch() {
  const int line = lexer_.line();
  expect(op("("));
  Child subject = parse_condition();
  expect(op(")"));
  expect(op("{"));
  NodePtr cases = makeList();
  Child fallback;
  for (;;) {
    if (eat_keyword(KW_CASE)) {
      expect(op("("));
      NodePtr values = parse_expression_list();
      if (values->size() == 0) error("MCE1001");
      expect(op(")"));
      Child statement = expect_statement();
      cases->append(makeList({values, statement}));
    } else if (eat_keyword(KW_DEFAULT)) {
      fallback = expect_statement();
    } else {
      break;
    }
  }
  expect(op("}"));
  NodePtr made = node(NODE_SWITCH, line, {subject, cases, fallback});
  blockEnded_ = true;
  return made;
}

// for (label:) collection { |names| statements }: a definition of the iterator
// and its names from block_first, then a loop stepping it with block_next, in
// a try that hands exceptions to block_catch and always calls block_break.
NodePtr ScriptParser::parse_block_loop(Child label, Child collection, int line) {
  NodePtr names = makeList();
  // The lexer delivers "||" as one operator, so the empty name list needs a branch of its own. It
  // leaves names empty, whereas a block with no bars at all gets the single name "it".
  if (eat(op("||"))) {
  } else if (eat(op("|"))) {
    do {
      names->append(node(NODE_IDENT, line, {Child(expect_identifier())}));
    } while (eat(op(",")));
    expect(op("|"));
  } else {
    names->append(node(NODE_IDENT, line, {Child(std::string("it"))}));
  }
  NodePtr body = parse_block();
  Child otherwise, nobreak;
  if (eat_keyword(KW_ELSE)) {
    otherwise = expect_statement();
  } else if (eat_keyword(KW_NOBREAK)) {
    nobreak = expect_statement();
  }

  auto ident = [&](const char* name) { return node(NODE_IDENT, line, {Child(std::string(name))}); };
  auto send = [&](NodeKind kind, Child target, const char* name) {
    return node(kind, line, {std::move(target), Child(std::string(name)), Child()});
  };
  // For items { |x| ... } this is [iterator, x]: block_first and block_next both hand back the
  // iterator followed by the values for the names. The definition and the step share this one
  // node, so a change made to it in place shows in both.
  NodePtr parameters = makeList({ident("iterator")});
  for (const auto& name : names->children()) parameters->append(name);

  NodePtr define = node(NODE_MDEFINE, line, {parameters, makeList({send(NODE_SEND, collection, "block_first")})});
  NodePtr step = node(NODE_MASSIGN, line, {parameters, makeList({send(NODE_SEND, ident("iterator"), "block_next")})});
  // The iterator is itself the condition, so the loop ends once block_next hands back one that
  // tests false.
  NodePtr loop = node(NODE_LOOP, line, {std::move(label), Child(), ident("iterator"), step, body, otherwise, nobreak});
  // Stands for if (!iterator.?block_catch(e)) throw e. The argument has the [null, value] shape
  // that parse_call_arguments gives to a positional argument.
  NodePtr handOver = node(
      NODE_IF, line,
      {node(NODE_NOT, line,
            {node(NODE_CALL, line,
                  {send(NODE_SEND_Q, ident("iterator"), "block_catch"), makeList({makeList({Child(), ident("e")})}),
                   Child()})}),
       node(NODE_THROW, line, {ident("e")}), Child()});
  NodePtr guarded = node(NODE_TRY, line,
                         {loop, Child(std::string("e")), handOver, send(NODE_SEND_Q, ident("iterator"), "block_break")});
  // The definition stands before the try, so an exception out of block_first reaches neither
  // block_catch nor block_break.
  NodePtr block = node(NODE_BLOCK, line, {makeList({define, guarded})});
  blockEnded_ = true;
  return block;
}

// ---- expressions ----

NodePtr ScriptParser::parse_expression_list() {
  NodePtr list = makeList();
  Parsed first = parse_expression(Precedence::kExpression, 0);
  if (!first) return list;
  list->append(*first);
  while (eat(op(","))) list->append(expect_expression(Precedence::kExpression, 0));
  return list;
}

// Returns nothing if no expression starts here, and in that case has read no token; callers rely
// on this for optional parts and trailing commas. The space argument is kSpaced when the operator
// before this operand had white space after it.
ScriptParser::Parsed ScriptParser::parse_expression(int level, int space) {
  if (!enter()) return std::nullopt;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{depth_};
  // Only a full expression starts afresh. An operand leaves the flag as its block set it, so in a
  // + fun() { ... } the outer loop also sees that a block ended.
  if (level == Precedence::kExpression) blockEnded_ = false;
  // Makes sure the first token has been lexed, so that line() does not still give the line of the
  // token before it.
  lexer_.peek_token();
  const int line = lexer_.line();
  Parsed primary = parse_primary();
  if (!primary) return std::nullopt;
  return parse_postfix(*primary, level, space, line);
}

// Extends left for as long as the next operator binds, wrapping it in a new node each time. A
// token that is no operator, or one that binds too loosely, stays unread for the caller.
ScriptParser::Parsed ScriptParser::parse_postfix(Child left, int level, int space, int line) {
  while (!tooDeep_) {
    const Token& token = lexer_.peek_token();
    const bool isMember = token.is_operator(op(".")) || token.is_operator(op(".?")) || token.is_operator(op("::")) ||
                          token.is_operator(op("::?"));
    // After a block only "." and ".?" go on, so fun() { ... }.call stays one expression, while a
    // "(", "[" or "+" that follows starts something new.
    if (blockEnded_ && !(token.is_operator(op(".")) || token.is_operator(op(".?")))) break;

    int g = 0;
    BinaryOperator binary = binaryOperatorOf(token);
    const int rangeKind = rangeKindOf(token);
    if (binary.level != 0) {
      g = binary.level;
    } else if (token.is_keyword(KW_CATCH)) {
      g = Precedence::kCatch;
    } else if (token.is_operator(op("?"))) {
      g = Precedence::kConditional;
    } else if (token.is_operator(op("(")) || token.is_operator(op("[")) || rangeKind >= 0) {
      g = Precedence::kPostfix;
    } else if (isMember) {
      g = Precedence::kMember;
    } else {
      break;
    }
    const int d = token.space_before() ? kSpaced : 0;
    const int e = token.space_after() ? kSpaced : 0;
    const bool binds = level < g;
    // Spacing must not suggest another grouping than the levels give. In a+b * c, the "*" meets
    // level 4107 with space 0: 4107 < 4108 binds, but 4107 < 4108 - 17 does not, so MCE1028 is
    // reported. In a + b*c the test is 4107 - 17 < 4108 and both agree. The levels alone decide
    // the tree in either case.
    if (binds != (level - space < g - d)) error("MCE1028");
    if (!binds) break;

    if (binary.level != 0) {
      lexer_.read_token();
      // Parsing the right side at the operator's own level makes equal levels group to the left:
      // in a - b - c the second "-" does not bind inside the operand, as 4107 < 4107 is false.
      Child right = expect_expression(g, e);
      left = Child(node(binary.kind, line, {left, right}));
    } else if (token.is_keyword(KW_CATCH)) {
      lexer_.read_token();
      expect(op("("));
      std::string name = expect_identifier();
      expect(op(")"));
      // The spacing used here is the one after the word catch, not after the closing parenthesis.
      Child handler = expect_expression(g, e);
      left = Child(node(NODE_CATCH, line, {left, Child(name), handler}));
    } else if (token.is_operator(op("?"))) {
      lexer_.read_token();
      Child then = expect_expression(Precedence::kExpression, 0);
      expect(op(":"));
      // Parsed as a full expression, so a ? b : c ? d : e nests to the right, and a catch after
      // the last operand belongs to that operand.
      Child otherwise = expect_expression(Precedence::kExpression, 0);
      left = Child(node(NODE_Q, line, {left, then, otherwise}));
    } else if (token.is_operator(op("("))) {
      lexer_.read_token();
      left = Child(parse_call_arguments(left, line));
    } else if (token.is_operator(op("["))) {
      lexer_.read_token();
      // Empty brackets are conversions: a[] sends op_to_array and a[:] sends op_to_map.
      if (eat(op("]"))) {
        left = Child(node(NODE_SEND, line, {left, Child(std::string("op_to_array")), Child()}));
      } else if (eat(op(":"))) {
        expect(op("]"));
        left = Child(node(NODE_SEND, line, {left, Child(std::string("op_to_map")), Child()}));
      } else {
        Child index = expect_expression(Precedence::kExpression, 0);
        expect(op("]"));
        left = Child(node(NODE_AT, line, {left, index}));
      }
    } else if (rangeKind >= 0) {
      lexer_.read_token();
      // Calls and indexing share this level and do not bind inside the right operand, while member
      // access does: in a..b.c the end is b.c, but a..b[0] indexes the range.
      Child right = expect_expression(Precedence::kPostfix, e);
      left = Child(node(NODE_RANGE, line, {Child(std::int32_t{rangeKind}), left, right}));
    } else {
      const std::int32_t code = lexer_.read_token().code;
      NodeKind kind = code == op(".")    ? NODE_SEND
                      : code == op(".?") ? NODE_SEND_Q
                      : code == op("::") ? NODE_MEMBER
                                         : NODE_MEMBER_Q;
      // The send continues an expression that a block had ended. With the flag still set, the loop
      // would stop before the "(" in { ... }.foo(1).
      if (kind == NODE_SEND || kind == NODE_SEND_Q) blockEnded_ = false;
      Child name;
      const Token& nameToken = lexer_.peek_token();
      // Keywords are ordinary names after a member operator, so a.class and a.in are valid.
      if (nameToken.kind == TOKEN_IDENTIFIER || nameToken.kind == TOKEN_KEYWORD) {
        name = Child(lexer_.read_token().name);
      } else if (eat(op("("))) {
        name = expect_expression(Precedence::kExpression, 0);
        expect(op(")"));
        // The name in a.(expression) may itself end with a block, but the parenthesis has closed
        // it.
        blockEnded_ = false;
      } else {
        error("MCE1001");
      }
      Child key;
      if (peek_is(op("#"))) {
        const Token& hash = lexer_.read_token();
        // White space on either side of "#" counts as spacing for the key, so a.b # k.c is
        // reported as misleading while a.b#k.c is not.
        const int keySpace = hash.space_before() || hash.space_after() ? kSpaced : 0;
        key = expect_expression(Precedence::kMember, keySpace);
      }
      left = Child(node(kind, line, {left, name, key}));
    }
  }
  return left;
}

// Each argument becomes a [key, value] pair with a null key for positional ones: f(1, x: 2, ...r)
// gives [[null, 1], [x, 2]] and the spread r. A trailing comma is accepted, but nothing may follow
// the spread.
NodePtr ScriptParser::parse_call_arguments(Child callee, int line) {
  NodePtr arguments = makeList();
  Child spread;
  while (!peek_is(op(")"))) {
    if (eat(op("..."))) {
      spread = expect_expression(Precedence::kExpression, 0);
      break;
    }
    Parsed argument = parse_expression(Precedence::kExpression, 0);
    if (!argument) break;
    if (eat(op(":"))) {
      Child value = expect_expression(Precedence::kExpression, 0);
      arguments->append(makeList({*argument, value}));
    } else {
      arguments->append(makeList({Child(), *argument}));
    }
    if (!eat(op(","))) break;
  }
  // If the last argument ended with a block, the call counts as ended by it too: after f(fun() {
  // ... }) no semicolon is needed and only "." or ".?" goes on. Parentheses around an expression
  // and bracket literals clear the flag instead.
  const bool ended = blockEnded_;
  expect(op(")"));
  blockEnded_ = ended;  // a closing parenthesis does not end what a block ended
  return node(NODE_CALL, line, {callee, arguments, spread});
}

// Every path that returns nothing does so before reading a token, which is what lets
// parse_expression fail without having moved the lexer.
ScriptParser::Parsed ScriptParser::parse_primary() {
  const Token& token = lexer_.peek_token();
  const int line = lexer_.line();
  switch (token.kind) {
    // An integer token carries its value in code and a float token in number, so the type of the
    // child tells the two apart.
    case TOKEN_INT: return Child(node(NODE_NUMBER, line, {Child(lexer_.read_token().code)}));
    case TOKEN_FLOAT: return Child(node(NODE_NUMBER, line, {Child(lexer_.read_token().number)}));
    case TOKEN_IDENTIFIER: return Child(node(NODE_IDENT, line, {Child(lexer_.read_token().name)}));
    case TOKEN_KEYWORD: {
      switch (token.keyword) {
        case KW_FUN: lexer_.read_token(); return Child(parse_function_rest(FUN_FUN));
        case KW_METHOD: lexer_.read_token(); return Child(parse_function_rest(FUN_METHOD));
        case KW_FIBER: lexer_.read_token(); return Child(parse_function_rest(FUN_FIBER));
        case KW_DOFUN: {
          lexer_.read_token();
          NodePtr fun = parse_function_rest(FUN_FUN);
          // The function is called where it stands. The argument child is null here, not the empty
          // list that f() would give.
          return Child(node(NODE_CALL, line, {fun, Child(), Child()}));
        }
        case KW_YIELD: {
          lexer_.read_token();
          // Takes the whole comma list, so inside a call f(yield a, b) passes one argument and
          // yields two values.
          return Child(node(NODE_YIELD, line, {parse_expression_list()}));
        }
        case KW_ONCE: {
          const bool spaced = lexer_.read_token().space_after();
          // Without a space the level is 4112 and nothing binds, so once(x).y applies .y to the
          // result of once. With a space it is 4112 - 34 = 4078, still below the loosest spaced
          // operator at 4098 - 17 = 4081, so once a + b covers the whole sum without a spacing
          // error.
          Child operand = expect_expression(spaced ? Precedence::kSpacedOnceOperand : Precedence::kOnceOperand, 0);
          return Child(node(NODE_ONCE, line, {operand}));
        }
        case KW_NULL: lexer_.read_token(); return Child(node(NODE_NULL, line));
        case KW_UNDEFINED: lexer_.read_token(); return Child(node(NODE_UNDEFINED, line));
        case KW_FALSE: lexer_.read_token(); return Child(node(NODE_FALSE, line));
        case KW_TRUE: lexer_.read_token(); return Child(node(NODE_TRUE, line));
        case KW_CALLEE: lexer_.read_token(); return Child(node(NODE_CALLEE, line));
        case KW_THIS: lexer_.read_token(); return Child(node(NODE_THIS, line));
        case KW_CLASS: lexer_.read_token(); return Child(parse_class_rest(CLASS_CLASS));
        case KW_SINGLETON: lexer_.read_token(); return Child(parse_class_rest(CLASS_SINGLETON_KIND));
        default: return std::nullopt;
      }
    }
    default: break;
  }

  const std::int32_t code = token.code;
  switch (code) {
    case op("!"): case op("+"): case op("-"): case op("~"): {
      const int e = lexer_.read_token().space_after() ? kSpaced : 0;
      Child operand = expect_expression(Precedence::kPrefix, e);
      NodeKind kind = code == op("!") ? NODE_NOT : code == op("+") ? NODE_POS : code == op("-") ? NODE_NEG : NODE_COM;
      return Child(node(kind, line, {operand}));
    }
    // The token is only the opening quote. The body is read as raw bytes, so no token may be
    // peeked between this read and parse_string_literal.
    case op("\""): lexer_.read_token(); return Child(parse_string_literal(false));
    case op("%"): lexer_.read_token(); return Child(parse_string_literal(true));
    case op("("): {
      lexer_.read_token();
      if (eat(op(")"))) {
        blockEnded_ = false;
        return Child(node(NODE_UNDEFINED, line));
      }
      Child inner = expect_expression(Precedence::kExpression, 0);
      if (peek_is(op(","))) {
        NodePtr values = makeList({inner});
        while (eat(op(","))) {
          // A comma before the closing parenthesis is allowed, so (a,) is a NODE_VALUES with one
          // element while (a) is just a.
          if (peek_is(op(")"))) break;
          values->append(expect_expression(Precedence::kExpression, 0));
        }
        inner = Child(node(NODE_VALUES, line, {values}));
      } else if (inner.is(NODE_SEND)) {
        // Keeps the parentheses visible in the tree, as otherwise (a.b)(x) and a.b(x) would have
        // the same callee node.
        inner = Child(node(NODE_BRACKET, line, {inner}));
      }
      expect(op(")"));
      // The parenthesis closes a block inside it, so (fun() { ... })(1) is a call.
      blockEnded_ = false;
      return inner;
    }
    case op("["): lexer_.read_token(); return Child(parse_bracket_literal(line));
    case op("_"): {
      lexer_.read_token();
      return Child(node(NODE_IVAR, line, {Child(expect_identifier())}));
    }
    case op("|"): lexer_.read_token(); return Child(parse_lambda(false));
    case op("||"): lexer_.read_token(); return Child(parse_lambda(true));
    default: return std::nullopt;
  }
}

NodePtr ScriptParser::parse_string_literal(bool percent) {
  const int line = lexer_.line();
  // If tokens after the opening quote have already been lexed, the bytes of the body are gone from
  // the raw position and cannot be read as a string. An empty one takes its place after the error.
  if (!lexer_.at_raw_position()) {
    error("MCE1001");
    return node(NODE_STRING, line, {Child(std::int32_t{STRING_PLAIN}), Child(std::string())});
  }
  std::int32_t kind = STRING_PLAIN;
  int open = '"';
  int close = '"';
  if (percent) {
    // An optional t or f before the delimiter selects the kind, as in %t(...) or %f{...}. Letters
    // are no delimiters, so the two cannot be confused.
    if (lexer_.eat_char('t')) {
      kind = STRING_TEXT;
    } else if (lexer_.eat_char('f')) {
      kind = STRING_FORMAT;
    }
    open = lexer_.read_char();
    close = closerOf(open);
    if (close < 0) {
      error("MCE1017");
      // The string is still read up to the next such byte, so that parsing can go on behind it.
      close = open;
    }
  }
  std::string body = lexer_.read_delimited(open, close);
  return node(NODE_STRING, line, {Child(kind), Child(std::move(body))});
}

// The first element decides the type: a colon after it makes a map, in which every later key needs
// one too. The empty forms [] and [:] have no child at all, while the others have one list.
// Trailing commas are accepted.
NodePtr ScriptParser::parse_bracket_literal(int line) {
  NodePtr made;
  if (eat(op("]"))) {
    made = node(NODE_ARRAY, line);
  } else if (eat(op(":"))) {
    expect(op("]"));
    made = node(NODE_MAP, line);
  } else {
    Child first = expect_expression(Precedence::kExpression, 0);
    if (eat(op(":"))) {
      NodePtr pairs = makeList({makeList({first, expect_expression(Precedence::kExpression, 0)})});
      while (eat(op(","))) {
        Parsed key = parse_expression(Precedence::kExpression, 0);
        if (!key) break;
        expect(op(":"));
        pairs->append(makeList({*key, expect_expression(Precedence::kExpression, 0)}));
      }
      made = node(NODE_MAP, line, {pairs});
    } else {
      NodePtr elements = makeList({first});
      while (eat(op(","))) {
        Parsed element = parse_expression(Precedence::kExpression, 0);
        if (!element) break;
        elements->append(*element);
      }
      made = node(NODE_ARRAY, line, {elements});
    }
    expect(op("]"));
  }
  blockEnded_ = false;
  return made;
}

// ---- functions and classes ----

Child ScriptParser::parse_body() {
  const int line = lexer_.line();
  if (eat(op("{"))) return Child(parse_block());
  NodePtr values = parse_expression_list();
  if (values->size() == 0) error("MCE1001");
  return Child(node(NODE_RETURN, line, {values}));
}

NodePtr ScriptParser::parse_function_rest(FunKind kind) {
  const int line = lexer_.line();
  // Without parentheses the parameters stay null, while fun() { ... } has an empty list, so the
  // tree keeps the two apart.
  Child parameters, rest;
  if (eat(op("("))) {
    NodePtr list = makeList();
    while (!peek_is(op(")"))) {
      if (eat(op("..."))) {
        // The rest parameter has to be the last one; only a comma may still follow it. For fun(a,
        // b: 2, ...c) the list is [[a, null], [b, 2]] and the rest is c.
        rest = Child(expect_identifier());
        eat(op(","));
        break;
      }
      Parsed parameter = parse_expression(Precedence::kExpression, 0);
      if (!parameter) break;
      Child fallback;
      if (eat(op(":"))) fallback = expect_expression(Precedence::kExpression, 0);
      list->append(makeList({*parameter, fallback}));
      if (!eat(op(","))) break;
    }
    expect(op(")"));
    parameters = Child(list);
  }
  Child body = parse_body();
  return node(NODE_FUN, line, {Child(std::int32_t{kind}), parameters, rest, body});
}

NodePtr ScriptParser::parse_lambda(bool noParameters) {
  const int line = lexer_.line();
  NodePtr parameters = makeList();
  // With "||" both bars are already read. The eat here covers two bars written apart, which also
  // mean no parameters.
  if (!noParameters && !eat(op("|"))) {
    do {
      // Uses the same [parameter, default] pairs as parse_function_rest, but a lambda takes plain
      // names only, with neither defaults nor a rest parameter.
      parameters->append(makeList({node(NODE_IDENT, line, {Child(expect_identifier())}), Child()}));
    } while (eat(op(",")));
    expect(op("|"));
  }
  Child body = parse_body();
  return node(NODE_FUN, line, {Child(std::int32_t{FUN_LAMBDA}), parameters, Child(), body});
}

NodePtr ScriptParser::parse_class_rest(ClassKind kind) {
  const int line = lexer_.line();
  Child mixins;
  if (eat(op("("))) {
    mixins = Child(parse_expression_list());
    expect(op(")"));
  }
  expect(op("{"));
  NodePtr members = makeList();
  while (parse_class_member(members)) eat(op(";"));
  expect(op("}"));
  NodePtr made = node(NODE_CLASS, line, {Child(std::int32_t{kind}), mixins, members});
  blockEnded_ = true;
  return made;
}

// Returns false when no member starts here, which ends the loop in parse_class_rest. It can return
// true after an error, so that the members that follow are still parsed.
bool ScriptParser::parse_class_member(NodePtr& members) {
  if (tooDeep_) return false;
  const int line = lexer_.line();
  // Stays null when no mark is written, which the tree keeps distinct from an explicit public, 0.
  Child accessibility;
  const Token& first = lexer_.peek_token();
  if (first.is_operator(op("+")) || first.is_keyword(KW_PUBLIC)) {
    accessibility = Child(std::int32_t{0});
  } else if (first.is_operator(op("#")) || first.is_keyword(KW_PROTECTED)) {
    accessibility = Child(std::int32_t{1});
  } else if (first.is_operator(op("-")) || first.is_keyword(KW_PRIVATE)) {
    accessibility = Child(std::int32_t{2});
  }
  if (!accessibility.isNull()) lexer_.read_token();

  auto secondaryKey = [&]() -> Child {
    if (!eat(op("#"))) return {};
    // kMember keeps "(" out of the key, so in method get#k(x) the (x) remains the parameter list.
    return expect_expression(Precedence::kMember, 0);
  };
  const Token& token = lexer_.peek_token();
  if (token.is_keyword(KW_METHOD) || token.is_keyword(KW_FUN) || token.is_keyword(KW_FIBER)) {
    Keyword keyword = lexer_.read_token().keyword;
    std::string name = expect_identifier();
    Child key = secondaryKey();
    FunKind kind = keyword == KW_METHOD ? FUN_METHOD : keyword == KW_FUN ? FUN_FUN : FUN_FIBER;
    NodePtr fun = parse_function_rest(kind);
    members->append(node(NODE_CLASS_MEMBER, line, {accessibility, Child(name), key, fun}));
    return true;
  }
  if (token.is_keyword(KW_CLASS) || token.is_keyword(KW_SINGLETON)) {
    ClassKind kind = lexer_.read_token().keyword == KW_CLASS ? CLASS_CLASS : CLASS_SINGLETON_KIND;
    std::string name = expect_identifier();
    Child key = secondaryKey();
    NodePtr klass = parse_class_rest(kind);
    members->append(node(NODE_CLASS_MEMBER, line, {accessibility, Child(name), key, klass}));
    return true;
  }
  if (token.kind == TOKEN_IDENTIFIER) {
    std::string name = lexer_.read_token().name;
    Child key = secondaryKey();
    Child value;
    if (eat(op(":"))) {
      value = expect_expression(Precedence::kExpression, 0);
    } else {
      // A name with no colon is a method written without its keyword, so size() { ... } means the
      // same as method size() { ... }.
      value = Child(parse_function_rest(FUN_METHOD));
    }
    members->append(node(NODE_CLASS_MEMBER, line, {accessibility, Child(name), key, value}));
    return true;
  }
  if (token.is_operator(op("_"))) {
    lexer_.read_token();
    if (lexer_.peek_token().kind != TOKEN_IDENTIFIER) {
      error("MCE1001");
      // The "_" has been read, so the loop moves forward even though no member was added.
      return true;
    }
    std::string name = lexer_.read_token().name;
    Child initial;
    if (eat(op(":"))) initial = expect_expression(Precedence::kExpression, 0);
    members->append(node(NODE_IVAR_DECL, line, {accessibility, Child(name), initial}));
    return true;
  }
  // An accessibility mark has been read but no member follows it. Without a mark this is simply
  // the end of the class body, and the caller checks for the "}".
  if (!accessibility.isNull()) error("MCE1001");
  return false;
}

}  // namespace moss
