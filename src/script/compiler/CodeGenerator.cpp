/*
 * Walks the syntax tree and writes bytecode, constants, identifiers and scope records into one
 * CodeImage. The entry point parses, opens a function frame for the top level, sends statements
 * through compile_expression and compile_node, then shortens jumps. Stacks keep the place in the
 * program: frames_ for functions, scopes_ for variables, lines_ for source lines. A block needs a
 * fixed order: begin_scope, declarations, begin_scope_code, statements, end_scope_code, pop_scope,
 * because registers and scope depths are counted from the open scopes. An error does not stop
 * generation; it makes the final result null.
 */
#include "script/compiler/CodeGenerator.h"

#include <cstring>

#include "script/runtime/Environment.h"

namespace moss {

namespace {

// Generated nodes reach the file-local object through this identifier.
constexpr const char* kFileLocal = "filelocal";

Child ident(const std::string& name, int line = 0) { return Child(makeNode(NODE_IDENT, line, {Child(name)})); }

}  // namespace

CodeGenerator::CodeGenerator() = default;

// ---- entry ----

std::shared_ptr<CodeImage> CodeGenerator::compile(Lexer::RawRead source, const std::string& sourceName) {
  errors_ = CompileErrors();
  errors_.setSourceName(sourceName);
  // Inside a script environment its character-code library splits the text.
  ScriptEnvironment* environment = moss::environment();
  NodePtr tree = parser_.parse(std::move(source), errors_, environment ? environment->libs.ch_code_lib : nullptr);
  if (!tree) return nullptr;
  image_ = std::make_shared<CodeImage>();
  image_->source_name = sourceName;
  compile_toplevel(tree);
  // Shortening reads jump distances back from the bytecode, so it runs only when every label was
  // resolved without error. It can report an error itself, hence the second check.
  if (!errors_.empty()) return nullptr;
  shorten_jump_chains();
  if (!errors_.empty()) return nullptr;
  return std::move(image_);
}

// Reports at the line of the innermost open statement, or at 0 while lines_ is still empty, as it
// is during parsing.
void CodeGenerator::error(const char* key, std::string argument, std::string value) {
  errors_.add(lines_.empty() ? 0 : lines_.back(), key, std::move(argument), std::move(value));
}

// ---- emission ----

void CodeGenerator::emit(Opcode opcode, std::initializer_list<Operand> operands) {
  auto& code = image_->tables.bytecode;
  // Jump distances count from this byte, the opcode itself, not from the jump field or the next
  // instruction.
  const auto start = static_cast<std::uint32_t>(code.size());
  bool outOfRange = false;
  code.push_back(opcode);
  for (const Operand& operand : operands) {
    const int v = operand.value;
    switch (operand.width) {
      case Operand::REG:
      case Operand::I8:
        // A value out of range is still written, cut to its width, so the instruction keeps its
        // length and later offsets stay consistent; the error reported at the end keeps such code
        // from being returned.
        outOfRange |= v < -128 || v > 127;
        code.push_back(static_cast<std::uint8_t>(v));
        break;
      case Operand::U8:
        outOfRange |= v < 0 || v > 255;
        code.push_back(static_cast<std::uint8_t>(v));
        break;
      case Operand::U16:
        outOfRange |= v < 0 || v > 65535;
        // 16-bit fields are stored high byte first: 300 becomes the bytes 1 and 44.
        code.push_back(static_cast<std::uint8_t>(v >> 8));
        code.push_back(static_cast<std::uint8_t>(v));
        break;
      case Operand::I16:
        outOfRange |= v < -32768 || v > 32767;
        code.push_back(static_cast<std::uint8_t>(v >> 8));
        code.push_back(static_cast<std::uint8_t>(v));
        break;
      case Operand::JUMP:
        frame().labels[static_cast<std::size_t>(v)].references.push_back(
            {start, static_cast<std::uint32_t>(code.size()) - start, line()});
        // Two zero bytes hold the place until resolve_labels knows the distance; the reference
        // just recorded says where they are.
        code.push_back(0);
        code.push_back(0);
        break;
    }
  }
  if (outOfRange) error("MCE1027");
}

// A label is an index into the current function's list, not a pointer, so it stays valid when the
// list grows. It means nothing in another function's frame.
int CodeGenerator::new_label() {
  frame().labels.emplace_back();
  return static_cast<int>(frame().labels.size()) - 1;
}

// The label marks the next instruction to be emitted. It may be set before or after the jumps that
// use it, which gives backward and forward jumps alike.
void CodeGenerator::set_label(int label) { frame().labels[static_cast<std::size_t>(label)].position = code_size(); }

// Writes every jump of the current function; a distance that a signed 16-bit
// field cannot hold is an error, not a wrong jump.
void CodeGenerator::resolve_labels() {
  auto& code = image_->tables.bytecode;
  for (const Label& label : frame().labels) {
    for (auto [start, field, at] : label.references) {
      // A jump at 100 to a label at 400 stores 300, and one at 400 back to 100 stores -300. A
      // label that was used but never set still has position -1 and is reported like a distance
      // that does not fit.
      const std::int64_t distance = label.position - static_cast<std::int64_t>(start);
      if (label.position < 0 || distance < -32768 || distance > 32767) {
        errors_.add(at, "MCE1027");
        continue;
      }
      code[start + field] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(distance) >> 8);
      code[start + field + 1] = static_cast<std::uint8_t>(distance);
    }
  }
  frame().labels.clear();
}

// A GOTO, or either branch of an IF, that lands on a GOTO jumps straight to
// that GOTO's target. One pass, so chains shorten by one link.
void CodeGenerator::shorten_jump_chains() {
  auto& code = image_->tables.bytecode;
  auto offsetAt = [&](std::size_t at) { return static_cast<std::int64_t>(read_i16(&code[at])); };
  auto retarget = [&](std::size_t start, std::size_t field) {
    const std::int64_t target = static_cast<std::int64_t>(start) + offsetAt(start + field);
    // The target must have room for a whole GOTO, opcode plus two bytes, before its distance is
    // read.
    if (target < 0 || static_cast<std::size_t>(target) + 3 > code.size() || code[target] != OP_GOTO) return;
    // Both distances count from the start of their own instruction, so they add up: a GOTO at 10
    // with +20 lands on a GOTO at 30 with +15, and becomes +35, which is 45.
    const std::int64_t combined = offsetAt(start + field) + offsetAt(static_cast<std::size_t>(target) + 1);
    if (combined < -32768 || combined > 32767) {
      errors_.add(image_->tables.line_of(static_cast<std::uint32_t>(start)), "MCE1027");
      return;
    }
    // Only the distance changes. The skipped GOTO stays where it is, so no byte moves and all
    // other jumps, line entries and scope positions remain valid.
    code[start + field] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(combined) >> 8);
    code[start + field + 1] = static_cast<std::uint8_t>(combined);
  };
  for (std::size_t at = 0; at < code.size();) {
    const int length = instruction_length(code[at]);
    // Without a known length, or with an instruction cut off by the end of the code, the next
    // start cannot be found, so the pass ends.
    if (length == 0 || at + static_cast<std::size_t>(length) > code.size()) break;
    if (code[at] == OP_GOTO) retarget(at, 1);
    if (code[at] == OP_IF) {
      // An IF carries two distances, at bytes 2 and 4, and both count from the start of the IF.
      retarget(at, 2);
      retarget(at, 4);
    }
    at += static_cast<std::size_t>(length);
  }
}

// ---- tables ----

int CodeGenerator::identifier_index(const std::string& name) {
  // Returns one index per name for everything that asks here. begin_scope_code appends names
  // directly, without entering them in the map, so the identifier table can still hold a name more
  // than once.
  auto found = identifierIndex_.find(name);
  if (found != identifierIndex_.end()) return found->second;
  const int index = static_cast<int>(image_->identifiers.size());
  image_->identifiers.push_back(name);
  identifierIndex_.emplace(name, index);
  return index;
}

int CodeGenerator::value_index(const Constant& constant) {
  // Text and Format constants are new objects every time they are written.
  const bool shared = constant.kind == Constant::INT || constant.kind == Constant::FLOAT ||
                      constant.kind == Constant::STRING;
  std::string key;
  if (shared) {
    // The kind leads the key, so an integer and a float never share an entry even if their bytes
    // agree.
    key.push_back(static_cast<char>(constant.kind));
    if (constant.kind == Constant::INT) {
      key.append(reinterpret_cast<const char*>(&constant.integer), sizeof constant.integer);
    } else if (constant.kind == Constant::FLOAT) {
      // Floats are compared by their bytes, not by value, so 0.0 and -0.0 keep separate entries.
      key.append(reinterpret_cast<const char*>(&constant.number), sizeof constant.number);
    } else {
      key += constant.text;
    }
    auto found = valueIndex_.find(key);
    if (found != valueIndex_.end()) return found->second;
  }
  const int index = static_cast<int>(image_->values.size());
  image_->values.push_back(constant);
  if (shared) valueIndex_.emplace(std::move(key), index);
  return index;
}

int CodeGenerator::string_value(const std::string& text) {
  Constant constant;
  constant.kind = Constant::STRING;
  constant.text = text;
  return value_index(constant);
}

// The top level sets the counter to 1 first, so slot 0 is never handed out.
int CodeGenerator::new_once_slot() { return image_->once_slots++; }

// ---- frames and scopes ----

void CodeGenerator::push_frame() {
  // The frame must be pushed before its first scope is opened, because begin_scope stores the
  // index of the top frame.
  FunctionFrame made;
  made.firstScope = scopes_.size();
  frames_.push_back(std::move(made));
}

// Labels live in the frame, so the jumps have to be written before it goes.
void CodeGenerator::pop_frame() {
  resolve_labels();
  frames_.pop_back();
}

void CodeGenerator::begin_scope(ScopeKind kind) { scopes_.push_back(Scope{kind, frames_.size() - 1, {}, false, 0, -1}); }

bool CodeGenerator::declare(const std::string& name, int number, int accessibility, bool readOnly) {
  Scope& scope = scopes_.back();
  // Only declarations without a number are checked for duplicates. Numbered ones may repeat a
  // name, and lookup tells them apart by that number.
  if (number == -1) {
    for (const Variable& variable : scope.variables) {
      if (variable.name == name) {
        error("MCE1026", "name", name);
        return false;
      }
    }
  }
  // A new variable starts out invisible; a lookup in define mode, or code that sets the flag,
  // reveals it.
  scope.variables.push_back(Variable{name, number, accessibility, false, readOnly});
  return true;
}

// Fixes the number of variables and opens the scope at run time. Everything must be declared by
// now: the count, the record and the names are taken here, and a later declaration would shift
// registers without being in the record.
void CodeGenerator::begin_scope_code() {
  Scope& scope = scopes_.back();
  const int count = static_cast<int>(scope.variables.size());
  scope.fixedCount = count;
  frame().running += count;
  // The high-water mark keeps the largest number of variables open at once: with 2 open, a scope
  // of 3 raises it to 5, and a sibling scope of 1 afterwards leaves it there.
  if (frame().running > frame().highWater) frame().highWater = frame().running;
  ScopeRecord record;
  record.pc = code_size();
  record.kind = moss::SCOPE_BLOCK;
  // The record refers to a run of names starting here, so the names are appended together below,
  // in declaration order, even if they are in the table already.
  record.first_identifier = static_cast<std::uint16_t>(image_->identifiers.size());
  record.variable_count = static_cast<std::uint16_t>(count);
  if (image_->identifiers.size() + static_cast<std::size_t>(count) > 65536 || count > 65535) error("MCE1027");
  scope.record = static_cast<int>(image_->tables.scopes.size());
  image_->tables.scopes.push_back(record);
  for (const Variable& variable : scope.variables) image_->identifiers.push_back(variable.name);
  // An empty scope gets a record but no instruction; end_scope_code, lookup and unwind_to make the
  // same exception.
  if (count > 0) emit(OP_SCOPE_BEGIN, {U16(scope.record)});
}

// Must run before pop_scope, since it reads the count, the record number and the captured mark
// from the compile-time scope.
void CodeGenerator::end_scope_code() {
  Scope& scope = scopes_.back();
  frame().running -= scope.fixedCount;
  if (scope.fixedCount > 0) emit(OP_SCOPE_END);
  // The mark is known only now, because lookups made while compiling the body set it.
  if (scope.captured && scope.record >= 0) image_->tables.scopes[static_cast<std::size_t>(scope.record)].flags |= kScopeCaptured;
}

void CodeGenerator::pop_scope() { scopes_.pop_back(); }

// Declares what the direct children of a block define, before any of its code is emitted, so that
// the scope can be opened once with its full size. Definitions nested deeper, such as one that is
// the bare body of an if, are not found here.
void CodeGenerator::predeclare(const Child& statements) {
  if (!statements.isNode()) return;
  for (const Child& statement : statements.node()->children()) {
    if (statement.is(NODE_DEFINE)) {
      const SyntaxNode& define = *statement.node();
      if (!define.at(0).is(NODE_IDENT)) continue;
      const std::string& name = define.at(0).node()->at(0).string();
      declare(name);
      const Child& value = define.at(1);
      // A function or class defined by name has that name written into its own node, for the code
      // that compiles it later.
      if (value.is(NODE_FUN)) value.node()->set(4, Child(name));
      if (value.is(NODE_CLASS)) value.node()->set(3, Child(name));
    } else if (statement.is(NODE_MDEFINE)) {
      const Child& targets = statement.node()->at(0);
      if (!targets.isNode()) continue;
      for (const Child& target : targets.node()->children())
        if (target.is(NODE_IDENT)) declare(target.node()->at(0).string());
    }
  }
}

// Searches from the innermost scope outward and from the last variable to the first. Each variable
// passed counts, even a hidden one, because it still occupies a register: with a and b outside and
// c inside, c is -1, b is -2 and a is -3. A register is therefore valid only while the same scopes
// are open.
CodeGenerator::Lookup CodeGenerator::lookup(const std::string& name, bool defineMode, int number) {
  Lookup result;
  const std::size_t current = frames_.size() - 1;
  int examined = 0;
  int depth = 0;
  for (std::size_t s = scopes_.size(); s-- > 0;) {
    Scope& scope = scopes_[s];
    for (std::size_t v = scope.variables.size(); v-- > 0;) {
      Variable& variable = scope.variables[v];
      ++examined;
      if (variable.name != name || !(number == -1 || variable.number == -1 || variable.number == number)) continue;
      // Hiding applies only within the running function, where an earlier use falls through to an
      // outer variable of the name. A nested function does find the hidden variable, so a function
      // can refer to itself or to one defined further down.
      if (scope.frame == current && !variable.visible && !defineMode) continue;
      result.found = true;
      result.reg = -examined;
      result.index = static_cast<int>(v);
      result.depth = depth;
      // Variables of another function, and those of a class scope directly around the code, are
      // not addressed as registers but through index and depth.
      result.outer = scope.frame != current || (!defineMode && depth == 0 && scope.kind == SCOPE_CLASS);
      result.scope = s;
      result.position = v;
      result.variable = &variable;
      // Marks each scope nested inside the one that holds the variable; end_scope_code copies the
      // mark into the scope's record.
      for (std::size_t passed = s + 1; passed < scopes_.size(); ++passed) scopes_[passed].captured = true;
      if (defineMode) variable.visible = true;
      return result;
    }
    // Depth counts the scopes that exist at run time. An empty block scope emitted no
    // OP_SCOPE_BEGIN and must not be counted, or the depth operand would reach one scope too far.
    if (scope.kind != SCOPE_BLOCK || !scope.variables.empty()) ++depth;
  }
  return result;
}

void CodeGenerator::store_variable(const std::string& name, int source) {
  Lookup found = lookup(name, false);
  if (!found.found) {
    error("MCE1009", "name", name);
    return;
  }
  if (found.variable->readOnly) error("MCE1019", "name", name);
  if (found.isRegister()) {
    emit(OP_COPY, {R(found.reg), R(source)});
  } else {
    // The fallback also serves variables of the running function whose register lies below -128,
    // which an operand cannot hold.
    emit(OP_SET_LOCAL_VARIABLE, {R(source), U16(found.index), U8(found.depth)});
  }
}

// Leaves every scope above `depth`, running the finally parts of the try
// statements that are left on the way.
void CodeGenerator::unwind_to(std::size_t depth) {
  // Emits code only: scopes_ and finallies are left as they are, because the code after the jump
  // or return is still compiled inside them. Levels go from the innermost outward, and a finally
  // part belonging to a level comes before the end of that level's scope.
  for (std::size_t level = scopes_.size(); level > depth; --level) {
    auto& finallies = frame().finallies;
    for (std::size_t f = finallies.size(); f-- > 0;) {
      if (finallies[f].depth != level) continue;
      const int back = new_label();
      emit(OP_PUSH_GOTO, {J(back)});
      emit(OP_TRY_END);
      set_label(back);
    }
    const Scope& scope = scopes_[level - 1];
    // Ends only what begin_scope_code began, so empty scopes are passed over.
    if (scope.kind == SCOPE_BLOCK && !scope.variables.empty()) emit(OP_SCOPE_END);
  }
}

// ---- statements and dispatch ----

void CodeGenerator::compile_statement(const Child& node) {
  if (!node.isNode()) return;
  const int statementLine = node.node()->line();
  if (statementLine != 0) {
    lines_.push_back(statementLine);
    // No instruction marks the line: the table says where statements begin,
    // for back traces and for the line hook, and the hot path runs nothing.
    image_->add_line_number(statementLine, kLineStatement);
  }
  // A statement starts again at register 0, where an unused value may land; compile_expression
  // then moves temporaries up to 1.
  compile_expression(node, 0, 0, 0);
  if (statementLine != 0) {
    image_->add_line_number(statementLine);
    lines_.pop_back();
  }
}

int CodeGenerator::compile_expression(const Child& node, int firstTemp, int dest, int wantCount) {
  if (firstTemp <= dest) firstTemp = dest + 1;  // temporaries never overlap the destination
  int answer = 0;
  // An integer child is not a literal but the number of a register that already holds the value,
  // so it is copied.
  if (node.isInt()) {
    emit(OP_COPY, {R(dest), R(node.intValue())});
    answer = 1;
  } else if (!node.isNode()) {
    error("MCE1001");
    return wantCount;
  } else {
    answer = compile_node(*node.node(), firstTemp, dest, wantCount);
  }
  // With dest 3, one value left and two wanted, the operands are 3, 1, 2. A wantCount of 0 accepts
  // whatever came and skips this.
  if (wantCount != 0 && answer != wantCount) {
    emit(OP_ADJUST_VALUES, {U8(dest), U8(answer), U8(wantCount)});
    return wantCount;
  }
  return answer;
}

// Returns a register that holds the value, evaluating into a new temporary only if needed. For a
// variable that is the variable's own register, so callers must not overwrite it. firstTemp
// advances only when a temporary was taken.
int CodeGenerator::register_of(const Child& node, int& firstTemp) {
  if (node.isInt()) return node.intValue();
  if (node.is(NODE_IDENT)) {
    Lookup found = lookup(node.node()->at(0).string(), false);
    if (found.isRegister()) return found.reg;
  }
  const int at = firstTemp++;
  compile_expression(node, firstTemp, at, 1);
  return at;
}

int CodeGenerator::compile_node(const SyntaxNode& node, int firstTemp, int dest, int wantCount) {
  switch (node.kind()) {
    case NODE_LIST:
    case NODE_CLASS_MEMBER:
    case NODE_IVAR_DECL:
      return 0;
    case NODE_NULL: case NODE_UNDEFINED: case NODE_TRUE: case NODE_FALSE: case NODE_CALLEE: case NODE_THIS:
    case NODE_NUMBER: case NODE_STRING: case NODE_ARRAY: case NODE_MAP:
      return compile_literal(node, firstTemp, dest, wantCount);
    case NODE_VALUES:
      return compile_values(node, firstTemp, dest, wantCount);
    case NODE_BRACKET:
      // Brackets reduce an expression to one value: even where the caller takes as many as come,
      // exactly one is asked for.
      return compile_expression(node.at(0), firstTemp, dest, wantCount == 0 ? 1 : wantCount);
    case NODE_IDENT:
    case NODE_IVAR:
      return compile_identifier(node, dest);
    case NODE_EQ: case NODE_NE: case NODE_LT: case NODE_LE: case NODE_GT: case NODE_GE:
    case NODE_RAW_EQ: case NODE_RAW_NE: case NODE_IN: case NODE_NOT_IN: case NODE_IS: case NODE_NOT_IS:
      return compile_comparison_value(node, firstTemp, dest);
    case NODE_CATCH:
      return compile_catch(node, firstTemp, dest);
    case NODE_FUN:
      return compile_function(node, firstTemp, dest);
    case NODE_CLASS:
      return compile_class(node, firstTemp, dest);
    case NODE_MEMBER:
    case NODE_MEMBER_Q:
      return compile_member(node, firstTemp, dest);
    case NODE_SEND:
    case NODE_SEND_Q:
      return compile_send(node.at(0), node.at(1), node.at(2), nullptr, {}, node.kind() == NODE_SEND_Q ? kFlagNoError : 0,
                          firstTemp, dest, wantCount);
    case NODE_CALL: {
      const SyntaxNode* arguments = node.at(1).isNode() ? node.at(1).node().get() : nullptr;
      const Child& callee = node.at(0);
      // A call whose callee is a send becomes a single send that carries the arguments, instead of
      // fetching a value first and calling it.
      if (callee.is(NODE_SEND) || callee.is(NODE_SEND_Q)) {
        const SyntaxNode& send = *callee.node();
        return compile_send(send.at(0), send.at(1), send.at(2), arguments, node.at(2),
                            send.kind() == NODE_SEND_Q ? kFlagNoError : 0, firstTemp, dest, wantCount);
      }
      const int c = register_of(callee, firstTemp);
      return compile_call(c, arguments, node.at(2), firstTemp, dest, wantCount);
    }
    case NODE_INC: case NODE_DEC:
    case NODE_ADD_ASSIGN: case NODE_SUB_ASSIGN: case NODE_CAT_ASSIGN: case NODE_MUL_ASSIGN: case NODE_DIV_ASSIGN:
    case NODE_MOD_ASSIGN: case NODE_AND_ASSIGN: case NODE_OR_ASSIGN: case NODE_XOR_ASSIGN: case NODE_SHL_ASSIGN:
    case NODE_SHR_ASSIGN: case NODE_USHR_ASSIGN:
      return compile_compound(node, firstTemp);
    case NODE_RETURN: return compile_return(node, firstTemp);
    case NODE_ASSERT: return compile_assert(node, firstTemp);
    case NODE_THROW: return compile_throw(node, firstTemp, dest);
    case NODE_TRY: return compile_try(node, firstTemp);
    case NODE_IF: return compile_if(node);
    case NODE_LOOP: return compile_loop(node);
    case NODE_MASSIGN: return compile_massign(node, firstTemp);
    case NODE_MDEFINE: return compile_mdefine(node, firstTemp);
    case NODE_ASSIGN: return compile_assign(node, firstTemp);
    case NODE_DEFINE: return compile_define(node, firstTemp);
    case NODE_BREAK:
    case NODE_CONTINUE:
      return compile_break(node);
    case NODE_BLOCK: return compile_block(node);
    case NODE_SWITCH: return compile_switch(node);
    case NODE_TOPLEVEL: compile_toplevel_statements(node); return 0;
    default:
      return compile_operator(node, firstTemp, dest, wantCount);
  }
}

// Declarations come before the scope's code so that its size is known when it opens.
int CodeGenerator::compile_block(const SyntaxNode& node) {
  begin_scope(SCOPE_BLOCK);
  predeclare(node.at(0));
  begin_scope_code();
  if (node.at(0).isNode())
    for (const Child& statement : node.at(0).node()->children()) compile_statement(statement);
  end_scope_code();
  pop_scope();
  return 0;
}

// ---- definitions ----

int CodeGenerator::compile_define(const SyntaxNode& node, int firstTemp) {
  const Child& target = node.at(0);
  const Child& value = node.at(1);
  if (target.is(NODE_IDENT)) {
    Lookup found = lookup(target.node()->at(0).string(), true);
    if (!found.found) return 0;  // not pre-declared: a definition standing alone as a loop or if body
    found.variable->visible = false;  // the value sees any outer variable of the name
    if (found.isRegister()) {
      compile_expression(value, firstTemp, found.reg, 1);
    } else {
      // The value is computed first, then stored through the scope with index and depth.
      const int v = register_of(value, firstTemp);
      emit(OP_SET_LOCAL_VARIABLE, {R(v), U16(found.index), U8(found.depth)});
    }
    // Addressed again by scope and position: compiling the value can open scopes and grow scopes_,
    // which would leave the pointer in found dangling.
    scopes_[found.scope].variables[found.position].visible = true;
    return 0;
  }
  if (target.is(NODE_MEMBER)) {
    const SyntaxNode& member = *target.node();
    // Evaluation order is object, value, then a computed name and a key.
    const int object = register_of(member.at(0), firstTemp);
    const int v = register_of(value, firstTemp);
    int flags = 0;
    int name = 0;
    if (member.at(1).isString()) {
      name = identifier_index(member.at(1).string());
    } else {
      name = register_of(member.at(1), firstTemp);
      flags |= kFlagKeyRegister;
    }
    int key = 0;
    if (!member.at(2).isNull()) {
      key = register_of(member.at(2), firstTemp);
      flags |= kFlagSecondaryKey;
    }
    // The third-from-last operands keep their order whatever the flags say. The name field is
    // signed when it holds a register, which can be negative, and unsigned when it holds an
    // identifier index.
    emit(OP_DEFINE_MEMBER, {R(object), (flags & kFlagKeyRegister) ? I16(name) : U16(name), R(key), U8(flags), R(v)});
    return 0;
  }
  error("MCE1012");
  return 0;
}

// Works in three steps: objects, names and keys of member targets go into temporaries, then all
// values are computed, then the targets are defined from left to right. No target changes before
// the last value is ready.
int CodeGenerator::compile_mdefine(const SyntaxNode& node, int firstTemp) {
  if (!node.at(0).isNode() || !node.at(1).isNode()) {
    error("MCE1001");
    return 0;
  }
  const auto& targets = node.at(0).node()->children();
  struct Prepared {
    int object = 0, name = 0, key = 0, flags = 0;
  };
  // Runs parallel to the targets; entries for plain names stay unused.
  std::vector<Prepared> prepared(targets.size());
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (!targets[i].is(NODE_MEMBER)) continue;
    const SyntaxNode& member = *targets[i].node();
    Prepared& p = prepared[i];
    p.object = firstTemp;
    compile_expression(member.at(0), firstTemp + 1, firstTemp, 1);
    ++firstTemp;
    if (member.at(1).isString()) {
      p.name = identifier_index(member.at(1).string());
    } else {
      p.name = firstTemp;
      p.flags |= kFlagKeyRegister;
      compile_expression(member.at(1), firstTemp + 1, firstTemp, 1);
      ++firstTemp;
    }
    p.key = firstTemp;
    if (member.at(2).isNull()) {
      // A key register is reserved even without a key, so a member target takes two registers, or
      // three when its name is computed. The clear kFlagSecondaryKey flag says that no key was
      // written.
      emit(OP_LOAD_CONSTANT, {R(firstTemp), U8(1)});
    } else {
      compile_expression(member.at(2), firstTemp + 1, firstTemp, 1);
      p.flags |= kFlagSecondaryKey;
    }
    ++firstTemp;
  }
  // Value i is read from first + i. With firstTemp 1 and one member target with a fixed name, the
  // object is in 1, the key in 2, and the values start at 3.
  const int first = firstTemp;
  compile_multiple_values(*node.at(1).node(), targets.size(), first);
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const int value = first + static_cast<int>(i);
    if (targets[i].is(NODE_IDENT)) {
      // Define mode reveals the variable only here, after the values were compiled, so those could
      // not see it within this function.
      Lookup found = lookup(targets[i].node()->at(0).string(), true);
      if (!found.found) continue;
      if (found.isRegister()) {
        emit(OP_COPY, {R(found.reg), R(value)});
      } else {
        emit(OP_SET_LOCAL_VARIABLE, {R(value), U16(found.index), U8(found.depth)});
      }
    } else if (targets[i].is(NODE_MEMBER)) {
      const Prepared& p = prepared[i];
      emit(OP_DEFINE_MEMBER, {R(p.object), (p.flags & kFlagKeyRegister) ? I16(p.name) : U16(p.name), R(p.key),
                              U8(p.flags), R(value)});
    } else {
      error("MCE1012");
    }
  }
  return 0;
}

// ---- the top level ----

void CodeGenerator::compile_toplevel(const NodePtr& tree) {
  CodeImage& image = *image_;
  // Entry 0 of the handler, identifier and value tables is filled up front, so entries added later
  // start at 1.
  image.tables.handlers.push_back(HandlerRecord{});
  image.identifiers.push_back("");
  identifierIndex_.emplace("", 0);
  image.values.push_back(Constant{});
  image.once_slots = 1;
  // Gives line() and error() something to read before the first statement and for generated nodes
  // without a line.
  lines_.push_back(1);

  push_frame();
  frame().running = 1;
  begin_scope(SCOPE_FUNCTION);
  declare("arg");
  FunctionRecord record;
  record.pc = 0;
  record.kind = FUNCTION_FUN;
  record.flags = kScopeRestParameter;
  // The name has to be interned before the next line takes the table size, since interning may
  // append; the parameter names must begin exactly at first_identifier.
  record.name = static_cast<std::uint16_t>(identifier_index("toplevel"));
  record.first_identifier = static_cast<std::uint16_t>(image.identifiers.size());
  record.variable_count = 1;
  record.stack_size = 256;
  record.variable_high_water = 0;
  record.required_parameters = 0;
  record.parameters = 0;
  image.tables.functions.push_back(record);
  for (Variable& variable : scopes_.back().variables) {
    // A parameter has its value from the start and no definition that would reveal it.
    variable.visible = true;
    image.identifiers.push_back(variable.name);
  }

  begin_scope(SCOPE_BLOCK);
  begin_scope_code();
  compile_statement(Child(tree));
  end_scope_code();
  pop_scope();

  compile_statement(Child(makeNode(NODE_RETURN, 0, {makeList({ident(kFileLocal)})})));
  // The closing OP_THROW gets a line one past the last recorded, which keeps it apart from the
  // final statement.
  image.add_line_number(image.last_line_number() + 1);
  emit(OP_THROW);
  resolve_labels();
  if (scopes_.back().captured) image.tables.functions[0].flags |= kScopeCaptured;
  pop_scope();
  frames_.pop_back();

  for (auto [identifier, referenceLine] : implicitReferences_)
    image.tables.implicit_references.push_back(
        ImplicitReference{static_cast<std::uint16_t>(identifier), static_cast<std::uint16_t>(referenceLine)});
}

// The variables of the unit live in this scope. Statements compile as in a block, except that a
// named function or class is defined in two steps.
void CodeGenerator::compile_toplevel_statements(const SyntaxNode& node) {
  begin_scope(SCOPE_BLOCK);
  predeclare(node.at(0));
  begin_scope_code();
  if (node.at(0).isNode()) {
    for (const Child& statement : node.at(0).node()->children()) {
      // A function or class defined at the top level also becomes a member of
      // the file-local object, so other units and the host can reach it.
      if (statement.is(NODE_DEFINE) && statement.node()->at(0).is(NODE_IDENT) &&
          (statement.node()->at(1).is(NODE_FUN) || statement.node()->at(1).is(NODE_CLASS))) {
        const SyntaxNode& define = *statement.node();
        const std::string& name = define.at(0).node()->at(0).string();
        const int at = define.line();
        // Builds a new node on each call, so the two definitions do not share one.
        auto member = [&] { return Child(makeNode(NODE_MEMBER, at, {ident(kFileLocal, at), Child(name), Child()})); };
        // For a function f, this first defines the member f on the file-local object, then the
        // local f from that member. The order matters, because the second definition reads what
        // the first one stored.
        compile_statement(Child(makeNode(NODE_DEFINE, at, {member(), define.at(1)})));
        compile_statement(Child(makeNode(NODE_DEFINE, at, {define.at(0), member()})));
        continue;
      }
      compile_statement(statement);
    }
  }
  end_scope_code();
  pop_scope();
}

}  // namespace moss
