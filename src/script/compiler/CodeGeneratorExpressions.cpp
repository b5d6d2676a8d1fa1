// Expressions, sends, calls and assignments.
#include <cmath>

#include "script/compiler/CodeGenerator.h"

namespace moss {

namespace {

// Whether compiling the expression into a register writes it before the
// last of its parts is evaluated (a literal container filled in place, a
// short-circuit or conditional result). Such a value must not be built in
// the register of a variable it may still read.
bool writesEarly(const Child& child) {
  if (!child.isNode()) return false;
  const SyntaxNode& node = *child.node();
  switch (node.kind()) {
    case NODE_ARRAY: case NODE_MAP: case NODE_ANDAND: case NODE_OROR: case NODE_Q: case NODE_CATCH:
      return true;
    default:
      break;
  }
  // The search goes through the whole subtree, so a container deep inside a larger expression
  // counts too. A needless true costs one temporary and one OP_COPY in compile_assign, while a
  // wrong false would let a variable be overwritten before it is read.
  for (const Child& part : node.children())
    if (writesEarly(part)) return true;
  return false;
}

}  // namespace

// The result refers into the syntax tree and nothing is copied, so it is valid as long as the tree
// is. Nested brackets are all peeled off.
const Child& CodeGenerator::unbracketed(const Child& node) {
  const Child* at = &node;
  while (at->is(NODE_BRACKET)) at = &at->node()->at(0);
  return *at;
}

// Relies on the comparison kinds standing together in the enum from NODE_EQ to NODE_NOT_IS.
// Brackets are not looked through, so a bracketed comparison answers false here.
bool CodeGenerator::is_comparison(const Child& node) {
  return node.isNode() && node.node()->kind() >= NODE_EQ && node.node()->kind() <= NODE_NOT_IS;
}

// Answers 1 for surely true, 0 for surely false and -1 when it must be tested at run time. Any
// number literal is true, zero included. Text and format strings, like undefined, answer -1.
int CodeGenerator::known_truth(const Child& node) {
  if (!node.isNode()) return -1;
  switch (node.node()->kind()) {
    case NODE_NULL:
    case NODE_FALSE:
      return 0;
    case NODE_TRUE:
    case NODE_NUMBER:
      return 1;
    case NODE_STRING:
      return node.node()->at(0).isInt() && node.node()->at(0).intValue() == STRING_PLAIN ? 1 : -1;
    default:
      return -1;
  }
}

// ---- literals ----

int CodeGenerator::compile_literal(const SyntaxNode& node, int firstTemp, int dest, int) {
  // Answers how many registers from dest were filled: 1 for a literal, 0 for a kind it does not
  // handle. The constant numbers used here, 1 for undefined, 2 for false and 3 for true, are
  // written out again in other methods, so they must change together.
  switch (node.kind()) {
    case NODE_NULL: emit(OP_LOAD_CONSTANT, {R(dest), U8(0)}); return 1;
    case NODE_UNDEFINED: emit(OP_LOAD_CONSTANT, {R(dest), U8(1)}); return 1;
    case NODE_FALSE: emit(OP_LOAD_CONSTANT, {R(dest), U8(2)}); return 1;
    case NODE_TRUE: emit(OP_LOAD_CONSTANT, {R(dest), U8(3)}); return 1;
    case NODE_CALLEE: emit(OP_LOAD_CALLEE, {R(dest)}); return 1;
    case NODE_THIS: emit(OP_LOAD_THIS, {R(dest)}); return 1;
    case NODE_NUMBER: {
      Constant constant;
      if (node.at(0).isInt()) {
        const std::int32_t n = node.at(0).intValue();
        // Small integers travel inside the instruction as one signed byte: 127 becomes
        // OP_LOAD_INT, 128 goes to the value table and is loaded by its index.
        if (n >= -128 && n <= 127) {
          emit(OP_LOAD_INT, {R(dest), I8(n)});
          return 1;
        }
        constant.kind = Constant::INT;
        constant.integer = n;
      } else {
        const float f = node.at(0).isFloat() ? node.at(0).floatValue() : 0.0f;
        // The range tests come before the cast, so the conversion to int is defined, and NaN fails
        // them and goes to the table. 3.0 is loaded inline, 3.5 through the table.
        if (f >= -128.0f && f <= 127.0f && f == std::trunc(f)) {
          emit(OP_LOAD_FLOAT, {R(dest), I8(static_cast<int>(f))});
          return 1;
        }
        constant.kind = Constant::FLOAT;
        constant.number = f;
      }
      emit(OP_LOAD_VALUE, {R(dest), U16(value_index(constant))});
      return 1;
    }
    case NODE_STRING: {
      Constant constant;
      const std::int32_t kind = node.at(0).isInt() ? node.at(0).intValue() : STRING_PLAIN;
      constant.kind = kind == STRING_TEXT ? Constant::TEXT : kind == STRING_FORMAT ? Constant::FORMAT : Constant::STRING;
      constant.text = node.at(1).isString() ? node.at(1).string() : std::string();
      emit(OP_LOAD_VALUE, {R(dest), U16(value_index(constant))});
      return 1;
    }
    case NODE_ARRAY:
      // The array exists in dest before its elements are evaluated, which is why writesEarly lists
      // it. Each element is built in the same temporary, free again after the append, with its own
      // temporaries starting one register higher so that they cannot overwrite it.
      emit(OP_MAKE_ARRAY, {R(dest)});
      if (node.at(0).isNode()) {
        for (const Child& element : node.at(0).node()->children()) {
          compile_expression(element, firstTemp + 1, firstTemp, 1);
          emit(OP_ARRAY_APPEND, {R(dest), R(firstTemp)});
        }
      }
      return 1;
    case NODE_MAP:
      emit(OP_MAKE_MAP, {R(dest)});
      if (node.at(0).isNode()) {
        // The key is evaluated before its value and stays in firstTemp meanwhile, so the value's
        // temporaries must start above both, at firstTemp + 2.
        for (const Child& pair : node.at(0).node()->children()) {
          if (!pair.isNode()) continue;
          compile_expression(pair.node()->at(0), firstTemp + 1, firstTemp, 1);
          compile_expression(pair.node()->at(1), firstTemp + 2, firstTemp + 1, 1);
          emit(OP_MAP_INSERT, {R(dest), R(firstTemp), R(firstTemp + 1)});
        }
      }
      return 1;
    default:
      return 0;
  }
}

// (a, b, ...): the elements go to consecutive registers from the stack top;
// when they are not exactly what is wanted they are packed into one value.
int CodeGenerator::compile_values(const SyntaxNode& node, int firstTemp, int dest, int wantCount) {
  const auto* elements = node.at(0).isNode() ? &node.at(0).node()->children() : nullptr;
  const int count = elements ? static_cast<int>(elements->size()) : 0;
  // An empty list still yields one value, undefined, whatever number was wanted.
  if (count == 0) {
    emit(OP_LOAD_CONSTANT, {R(dest), U8(1)});
    return 1;
  }
  // Every element is finished in a temporary before anything is copied to dest, so an element may
  // still read a variable that lives in one of the destination registers.
  for (int i = 0; i < count; ++i) compile_expression((*elements)[static_cast<std::size_t>(i)], firstTemp + i + 1, firstTemp + i, 1);
  if (count == wantCount) {
    for (int i = 0; i < count; ++i) emit(OP_COPY, {R(dest + i), R(firstTemp + i)});
    return wantCount;
  }
  // Three elements where one is wanted are packed into firstTemp and copied to dest. The answer is
  // then 1, not wantCount, so the caller has to go by the returned count to know which registers
  // were filled.
  emit(OP_ADJUST_VALUES, {U8(firstTemp), U8(count), U8(1)});
  emit(OP_COPY, {R(dest), R(firstTemp)});
  return 1;
}

// ---- variables ----

int CodeGenerator::instance_variable_position(const std::string& name, int& classRecord) {
  // Only the innermost open class is searched. Its record number is handed back beside the
  // position because the instance variable instructions need both; outside a class it stays 0.
  classRecord = 0;
  if (!classFrames_.empty()) {
    const ClassFrame& klass = classFrames_.back();
    classRecord = klass.record;
    for (std::size_t i = 0; i < klass.instanceVariables.size(); ++i)
      if (klass.instanceVariables[i] == name) return static_cast<int>(i);
  }
  // Positions start at 0 as well, so the 0 returned here looks like a real one. The reported error
  // is the only sign of failure.
  error("MCE1023", "name", "_" + name);
  return 0;
}

// Loads a variable in one of three ways: a name no scope knows is a file-local addressed by
// identifier, a variable with a register is copied, and any other is reached by index and scope
// depth.
int CodeGenerator::compile_identifier(const SyntaxNode& node, int dest) {
  const std::string name = node.at(0).isString() ? node.at(0).string() : std::string();
  if (node.kind() == NODE_IVAR) {
    int classRecord = 0;
    const int position = instance_variable_position(name, classRecord);
    emit(OP_INSTANCE_VARIABLE, {R(dest), U8(position), U16(classRecord)});
    return 1;
  }
  Lookup found = lookup(name, false);
  if (!found.found) {
    const int identifier = identifier_index(name);
    emit(OP_FILELOCAL_VARIABLE, {R(dest), U16(identifier)});
    bool seen = false;
    for (auto& reference : implicitReferences_) {
      if (reference.first == identifier) {
        reference.second = line();
        seen = true;
      }
    }
    if (!seen) implicitReferences_.emplace_back(identifier, line());
  } else if (found.isRegister()) {
    emit(OP_COPY, {R(dest), R(found.reg)});
  } else {
    emit(OP_LOCAL_VARIABLE, {R(dest), U16(found.index), U8(found.depth)});
  }
  return 1;
}

// ---- operators ----

int CodeGenerator::compile_operator(const SyntaxNode& node, int firstTemp, int dest, int wantCount) {
  const NodeKind kind = node.kind();
  // register_of moves firstTemp past any temporary it takes. If firstTemp is 4 and both operands
  // need one, they get 4 and 5 and the operation is handed 6 as its first free register. A
  // variable with its own register is used where it is.
  if (kind >= NODE_ADD && kind <= NODE_USHR) {
    const int l = register_of(node.at(0), firstTemp);
    const int r = register_of(node.at(1), firstTemp);
    emit_operation(kind, dest, l, r, firstTemp);
    return 1;
  }
  switch (kind) {
    case NODE_POS:
    case NODE_NEG:
    case NODE_COM:
      // The operand is built in dest and then changed in place. Nothing is evaluated after dest is
      // first written by this node, so a variable may be negated into its own register.
      compile_expression(node.at(0), firstTemp, dest, 1);
      emit(OP_UNARY, {R(dest), U8(kind == NODE_POS ? UNARY_POS : kind == NODE_NEG ? UNARY_NEG : UNARY_COM), R(dest), R(firstTemp)});
      return 1;
    case NODE_NOT:
      compile_expression(node.at(0), firstTemp, dest, 1);
      emit(OP_NOT, {R(dest), R(dest)});
      return 1;
    case NODE_ANDAND:
    case NODE_OROR: {
      const int next = new_label();
      const int end = new_label();
      // The left value goes straight to dest and stays there if it decides the result. For a null
      // left side, && jumps to the end with null in dest, so the result is one of the operands and
      // not a boolean.
      compile_expression(node.at(0), firstTemp, dest, 1);
      if (kind == NODE_ANDAND) {
        emit(OP_IF, {R(dest), J(next), J(end)});
      } else {
        emit(OP_IF, {R(dest), J(end), J(next)});
      }
      set_label(next);
      compile_expression(node.at(1), firstTemp, dest, 1);
      set_label(end);
      return 1;
    }
    case NODE_Q: {
      const int then = new_label();
      const int otherwise = new_label();
      const int end = new_label();
      // Both arms write the same dest and just one of them runs. The OP_GOTO after the first arm
      // keeps it from falling into the second.
      branch_on(node.at(0), then, otherwise, firstTemp);
      set_label(then);
      compile_expression(node.at(1), firstTemp, dest, 1);
      emit(OP_GOTO, {J(end)});
      set_label(otherwise);
      compile_expression(node.at(2), firstTemp, dest, 1);
      set_label(end);
      return 1;
    }
    case NODE_RANGE:
      // The bounds must sit in temporaries of their own, the lower-numbered child first, with
      // firstTemp + 2 left free as the instruction's last operand.
      compile_expression(node.at(1), firstTemp + 1, firstTemp, 1);
      compile_expression(node.at(2), firstTemp + 2, firstTemp + 1, 1);
      emit(OP_RANGE, {R(dest), U8(node.at(0).isInt() ? node.at(0).intValue() : 0), R(firstTemp), R(firstTemp + 1), R(firstTemp + 2)});
      return 1;
    case NODE_AT: {
      const int c = register_of(node.at(0), firstTemp);
      const int i = register_of(node.at(1), firstTemp);
      emit(OP_AT, {R(dest), R(c), R(i), R(firstTemp)});
      return 1;
    }
    case NODE_ONCE: {
      const int slot = new_once_slot();
      const int done = new_label();
      // OP_ONCE gets the done label so that a filled slot can bypass both the expression and
      // OP_SET_ONCE. The label must therefore stay behind the store.
      emit(OP_ONCE, {R(dest), J(done), U16(slot)});
      compile_expression(node.at(0), firstTemp, dest, 1);
      emit(OP_SET_ONCE, {R(dest), U16(slot)});
      set_label(done);
      return 1;
    }
    case NODE_YIELD: {
      int count = 0;
      if (node.at(0).isNode()) {
        // Each value passes through the same temporary and is pushed at once, so the pushes keep
        // source order and count tells OP_YIELD how many there are. What comes back fills
        // wantCount registers from dest.
        for (const Child& value : node.at(0).node()->children()) {
          compile_expression(value, firstTemp + 1, firstTemp, 1);
          emit(OP_PUSH, {R(firstTemp)});
          ++count;
        }
      }
      emit(OP_YIELD, {R(dest), U8(wantCount), U8(count)});
      return wantCount;
    }
    default:
      error("MCE1001");
      return 1;
  }
}

// The operation code is the distance of the kind from the first of its range, so NODE_ADD gives 0
// and NODE_ADD_ASSIGN gives 0 plus kAssignKindBit. Plain and assigning kinds must therefore be
// listed in the same order. Any kind outside the four ranges is taken for a step, where rhs is
// ignored.
void CodeGenerator::emit_operation(NodeKind kind, int dest, int lhs, int rhs, int base) {
  if (kind >= NODE_ADD && kind <= NODE_MOD) {
    emit(OP_ARITH, {R(dest), U8(kind - NODE_ADD), R(lhs), R(rhs), R(base)});
  } else if (kind >= NODE_AND && kind <= NODE_USHR) {
    emit(OP_BITWISE, {R(dest), U8(kind - NODE_AND), R(lhs), R(rhs), R(base)});
  } else if (kind >= NODE_ADD_ASSIGN && kind <= NODE_MOD_ASSIGN) {
    emit(OP_ARITH, {R(dest), U8(kind - NODE_ADD_ASSIGN + kAssignKindBit), R(lhs), R(rhs), R(base)});
  } else if (kind >= NODE_AND_ASSIGN && kind <= NODE_USHR_ASSIGN) {
    emit(OP_BITWISE, {R(dest), U8(kind - NODE_AND_ASSIGN + kAssignKindBit), R(lhs), R(rhs), R(base)});
  } else {
    emit(OP_UNARY, {R(dest), U8(kind == NODE_INC ? UNARY_INC : UNARY_DEC), R(lhs), R(base)});
  }
}

// ---- comparisons and conditions ----

void CodeGenerator::check_comparison_operands(const SyntaxNode& node) {
  // Rejects a chain such as a < b < c, whose left operand is itself a comparison. Writing (a < b)
  // < c passes, because the bracket node hides the inner comparison.
  if (is_comparison(node.at(0)) || is_comparison(node.at(1))) error("MCE1025");
}

// Twelve comparisons are made from five tests by swapping operands, labels or both. a > b is
// tested as b < a; a <= b is the same test with the labels exchanged; a >= b is a < b with the
// labels exchanged.
void CodeGenerator::compile_fused_test(const SyntaxNode& comparison, int condition, int lhs, int rhs, int base,
                                       int trueLabel, int falseLabel) {
  bool positive = true;
  switch (comparison.kind()) {
    case NODE_EQ: emit(OP_IF_COMPARE, {U8(COMPARE_EQ), R(lhs), R(rhs), R(base)}); break;
    case NODE_NE: emit(OP_IF_COMPARE, {U8(COMPARE_EQ), R(lhs), R(rhs), R(base)}); positive = false; break;
    case NODE_LT: emit(OP_IF_COMPARE, {U8(COMPARE_LT), R(lhs), R(rhs), R(base)}); break;
    case NODE_LE: emit(OP_IF_COMPARE, {U8(COMPARE_LT), R(rhs), R(lhs), R(base)}); positive = false; break;
    case NODE_GT: emit(OP_IF_COMPARE, {U8(COMPARE_LT), R(rhs), R(lhs), R(base)}); break;
    case NODE_GE: emit(OP_IF_COMPARE, {U8(COMPARE_LT), R(lhs), R(rhs), R(base)}); positive = false; break;
    case NODE_RAW_EQ: emit(OP_IF_RAW_EQ, {R(lhs), R(rhs), U8(0)}); break;
    case NODE_RAW_NE: emit(OP_IF_RAW_EQ, {R(lhs), R(rhs), U8(0)}); positive = false; break;
    case NODE_IN: emit(OP_IF_COMPARE, {U8(COMPARE_IN), R(lhs), R(rhs), R(base)}); break;
    case NODE_NOT_IN: emit(OP_IF_COMPARE, {U8(COMPARE_IN), R(lhs), R(rhs), R(base)}); positive = false; break;
    case NODE_IS: emit(OP_IF_IS, {R(lhs), R(rhs), U8(0)}); break;
    // Everything not listed above is compiled as the negated `is` test, so callers must pass
    // nothing but comparison kinds.
    default: emit(OP_IF_IS, {R(lhs), R(rhs), U8(0)}); positive = false; break;
  }
  // The test itself names neither labels nor condition register; this OP_IF carries them. It has
  // to follow the test directly, with nothing emitted between the two.
  if (positive) {
    emit(OP_IF, {R(condition), J(trueLabel), J(falseLabel)});
  } else {
    emit(OP_IF, {R(condition), J(falseLabel), J(trueLabel)});
  }
}

// Falls through when the condition holds. A literal known to be true emits no code; one known to
// be false becomes a plain jump in branch_on.
void CodeGenerator::jump_if_false(const Child& condition, int falseLabel, int firstTemp) {
  if (known_truth(condition) == 1) return;
  const int trueLabel = new_label();
  branch_on(condition, trueLabel, falseLabel, firstTemp);
  set_label(trueLabel);
}

// Jumps to one label or the other by the condition's truth. `&&`, `||` and
// `!` only steer the jumps, and a comparison is its fused test: no
// truth value is made unless a register already holds it.
void CodeGenerator::branch_on(const Child& condition, int trueLabel, int falseLabel, int firstTemp) {
  const Child& c = unbracketed(condition);
  const int known = known_truth(c);
  if (known >= 0) {
    emit(OP_GOTO, {J(known == 1 ? trueLabel : falseLabel)});
    return;
  }
  // Both labels are always given explicitly, so no operand relies on falling through. For a && b
  // || c, a false a or b jumps to the code for c, a true a goes on to b, and a true b leaves for
  // trueLabel without touching c.
  if (c.is(NODE_ANDAND) || c.is(NODE_OROR)) {
    const int second = new_label();
    if (c.is(NODE_ANDAND)) branch_on(c.node()->at(0), second, falseLabel, firstTemp);
    else branch_on(c.node()->at(0), trueLabel, second, firstTemp);
    set_label(second);
    branch_on(c.node()->at(1), trueLabel, falseLabel, firstTemp);
  } else if (c.is(NODE_NOT)) {
    branch_on(c.node()->at(0), falseLabel, trueLabel, firstTemp);
  } else if (is_comparison(c)) {
    const SyntaxNode& comparison = *c.node();
    // The condition register is reserved before the operands so that their temporaries cannot land
    // on it. firstTemp is a copy here, so all of them are free again once the method returns.
    const int t = firstTemp++;
    const int l = register_of(comparison.at(0), firstTemp);
    const int r = register_of(comparison.at(1), firstTemp);
    compile_fused_test(comparison, t, l, r, firstTemp, trueLabel, falseLabel);
  } else {
    const int r = register_of(c, firstTemp);
    emit(OP_IF, {R(r), J(trueLabel), J(falseLabel)});
  }
}

// The register holding the value when it is true; a false value jumps to
// falseLabel, its value left behind (only its truth was wanted).
int CodeGenerator::truthy_value_or_jump(const Child& value, int falseLabel, int& firstTemp) {
  // For a && b only the truth of a matters, so it is merely tested and its temporaries are given
  // up; the register returned is that of b. firstTemp is a reference so that this register stays
  // reserved for the caller, who must also place falseLabel.
  const Child& v = unbracketed(value);
  if (v.is(NODE_ANDAND)) {
    jump_if_false(v.node()->at(0), falseLabel, firstTemp);
    return truthy_value_or_jump(v.node()->at(1), falseLabel, firstTemp);
  }
  const int r = register_of(v, firstTemp);
  const int trueLabel = new_label();
  emit(OP_IF, {R(r), J(trueLabel), J(falseLabel)});
  set_label(trueLabel);
  return r;
}

// dest is written only after both operands have been read and tested, so x = x < 1 can build its
// result in x's own register.
int CodeGenerator::compile_comparison_value(const SyntaxNode& node, int firstTemp, int dest) {
  check_comparison_operands(node);
  const int otherwise = new_label();
  const int end = new_label();
  // The comparison node is re-wrapped so jump_if_false sees it as a condition.
  jump_if_false(Child(std::make_shared<SyntaxNode>(node)), otherwise, firstTemp);
  emit(OP_LOAD_CONSTANT, {R(dest), U8(3)});
  emit(OP_GOTO, {J(end)});
  set_label(otherwise);
  emit(OP_LOAD_CONSTANT, {R(dest), U8(2)});
  set_label(end);
  return 1;
}

// ---- members, sends and calls ----

int CodeGenerator::compile_name(const Child& name, int& firstTemp, int& flags) {
  // The returned number has two meanings: an identifier index, or a register when kFlagKeyRegister
  // has been set in flags. Callers must look at that flag before encoding it.
  if (name.isString()) return identifier_index(name.string());
  if (name.isNull()) return 0;
  // A computed name becomes an interned String in a register.
  const int n = firstTemp++;
  compile_expression(name, firstTemp, n, 1);
  // Both sends read register n and write their result back to it, so the order counts: first the
  // text, then its interned form. The names passed here are plain strings, which ends the
  // recursion through compile_send.
  for (const char* conversion : {"to_s", "intern"}) {
    int scratch = firstTemp;
    compile_send(Child(std::int32_t{n}), Child(std::string(conversion)), {}, nullptr, {}, 0, scratch, n, 1);
  }
  flags |= kFlagKeyRegister;
  return n;
}

// Object, name and key are evaluated in that order. Without a key the register operand is 0, which
// is also a real register, so kFlagSecondaryKey is what tells the two cases apart.
int CodeGenerator::compile_member(const SyntaxNode& node, int firstTemp, int dest) {
  int flags = node.kind() == NODE_MEMBER_Q ? kFlagNoError : 0;
  const int o = register_of(node.at(0), firstTemp);
  const int name = compile_name(node.at(1), firstTemp, flags);
  int key = 0;
  if (!node.at(2).isNull()) {
    key = register_of(node.at(2), firstTemp);
    flags |= kFlagSecondaryKey;
  }
  emit(OP_MEMBER, {R(dest), R(o), (flags & kFlagKeyRegister) ? I16(name) : U16(name), R(key), U8(flags)});
  return 1;
}

// Puts the arguments in registers from the stack top: positional ones, then
// (name, value) pairs, then the spread value. Answers the positional count.
int CodeGenerator::compile_arguments(const SyntaxNode* arguments, const Child& spread, int& firstTemp, int& flags, int& named) {
  int positional = 0;
  named = 0;
  if (arguments != nullptr) {
    for (const Child& argument : arguments->children()) {
      if (!argument.isNode()) continue;
      const SyntaxNode& pair = *argument.node();
      // A null name marks a positional argument. One that follows a named argument is an error,
      // because the instruction gets only counts and expects all positional values first.
      if (pair.at(0).isNull()) {
        if (named > 0) error("MCE1005");
        compile_expression(pair.at(1), firstTemp + 1, firstTemp, 1);
        ++firstTemp;
        ++positional;
      } else {
        const Child& name = pair.at(0);
        // An identifier used as an argument name stands for its own text and is not looked up as a
        // variable. Any other name expression is evaluated.
        if (name.is(NODE_IDENT)) {
          emit(OP_LOAD_VALUE, {R(firstTemp), U16(string_value(name.node()->at(0).string()))});
        } else {
          compile_expression(name, firstTemp + 1, firstTemp, 1);
        }
        compile_expression(pair.at(1), firstTemp + 2, firstTemp + 1, 1);
        firstTemp += 2;
        ++named;
      }
    }
  }
  // The spread value takes one register but is in neither count; only the flag announces it. With
  // firstTemp at 5, two positional arguments, one named and a spread occupy 5 and 6, 7 and 8, and
  // 9, leaving firstTemp at 10.
  if (!spread.isNull()) {
    compile_expression(spread, firstTemp + 1, firstTemp, 1);
    ++firstTemp;
    flags |= kFlagSpread;
  }
  return positional;
}

// Evaluates target, name, key and arguments in that order. An integer child, as passed by the
// assignment methods, means a value already sitting in that register.
int CodeGenerator::compile_send(const Child& target, const Child& name, const Child& key, const SyntaxNode* arguments,
                                const Child& spread, int flags, int firstTemp, int dest, int wantCount) {
  const int o = register_of(target, firstTemp);
  const int n = compile_name(name, firstTemp, flags);
  int k = 0;
  if (!key.isNull()) {
    k = register_of(key, firstTemp);
    flags |= kFlagSecondaryKey;
  }
  // Taken after target, name and key have claimed their temporaries, so the arguments form one
  // unbroken run starting at base.
  const int base = firstTemp;
  int named = 0;
  const int positional = compile_arguments(arguments, spread, firstTemp, flags, named);
  // The two short instructions have no room for flags. Requiring flags to be 0 also rules out a
  // computed name, a key and a spread, since each of these sets a flag on the way here.
  if (flags == 0 && named == 0 && wantCount == 1 && positional == 0) {
    emit(OP_PROPERTY, {R(dest), R(o), U16(n), R(base)});
    return 1;
  }
  // Chosen by shape and not by name: any send with one positional argument and no wanted result
  // takes this form, the usual "set_" send among them.
  if (flags == 0 && named == 0 && wantCount == 0 && positional == 1) {
    emit(OP_SET_PROPERTY, {R(o), U16(n), R(base)});
    return 0;
  }
  emit(OP_SEND, {R(dest), U8(wantCount), R(o), (flags & kFlagKeyRegister) ? I16(n) : U16(n), R(k), R(base), U8(positional),
                 U8(named), U8(flags)});
  return wantCount;
}

// The callee must already be in a register outside the argument area, because the arguments are
// written from firstTemp upwards before the call is made.
int CodeGenerator::compile_call(int callee, const SyntaxNode* arguments, const Child& spread, int firstTemp, int dest, int wantCount) {
  const int base = firstTemp;
  int flags = 0;
  int named = 0;
  const int positional = compile_arguments(arguments, spread, firstTemp, flags, named);
  emit(OP_CALL, {R(dest), U8(wantCount), R(callee), U8(0), R(base), U8(positional), U8(named), U8(flags)});
  return wantCount;
}

// ---- assignments ----

// The "set_" send that writes a property: object and key already in registers.
void CodeGenerator::compile_set_send(const SyntaxNode& target, int object, int key, const Child& value, int firstTemp, int dest,
                                     int wantCount) {
  const int flags = target.kind() == NODE_SEND_Q ? kFlagNoError : 0;
  const Child& name = target.at(1);
  Child setter;
  if (name.isString()) {
    setter = Child("set_" + name.string());
  } else {
    // A computed name cannot get its prefix now, so a concatenation of "set_" and the name
    // expression is built for compile_name to evaluate and intern at run time.
    setter = Child(makeNode(NODE_CAT, 0,
                            {Child(makeNode(NODE_STRING, 0, {Child(std::int32_t{STRING_PLAIN}), Child(std::string("set_"))})),
                             name}));
  }
  // One argument with a null name, which compile_arguments takes as positional. The local pointer
  // keeps the list alive while compile_send uses it by raw pointer.
  NodePtr argument = makeList({makeList({Child(), value})});
  // Registers can be negative, so a missing key is marked by -129, one below the lowest register
  // number allowed for here.
  compile_send(Child(std::int32_t{object}), setter, key < -128 ? Child() : Child(std::int32_t{key}), argument.get(), {},
               flags, firstTemp, dest, wantCount);
}

int CodeGenerator::compile_assign(const SyntaxNode& node, int firstTemp) {
  const Child& target = node.at(0);
  const Child& value = node.at(1);
  if (target.is(NODE_IDENT)) {
    const std::string& name = target.node()->at(0).string();
    Lookup found = lookup(name, false);
    // The value is built directly in the variable's register, which saves a copy. x = x + 1 is
    // fine this way, as both operands are read before the result is written.
    if (found.isRegister() && !writesEarly(value)) {
      compile_expression(value, firstTemp, found.reg, 1);
      return 0;
    }
    // For x = [x] the new array would replace x before the element is read, so the value is
    // finished in a temporary first.
    if (found.isRegister()) {
      compile_expression(value, firstTemp + 1, firstTemp, 1);
      emit(OP_COPY, {R(found.reg), R(firstTemp)});
      return 0;
    }
    const int v = register_of(value, firstTemp);
    store_variable(name, v);
    return 0;
  }
  if (target.is(NODE_IVAR)) {
    const int v = register_of(value, firstTemp);
    int classRecord = 0;
    const int position = instance_variable_position(target.node()->at(0).string(), classRecord);
    emit(OP_SET_INSTANCE_VARIABLE, {R(v), U8(position), U16(classRecord)});
    return 0;
  }
  if (target.is(NODE_SEND) || target.is(NODE_SEND_Q)) {
    const SyntaxNode& send = *target.node();
    // Object and key are evaluated before the value, and no result is wanted, which lets a plain
    // property use the short set instruction.
    const int object = register_of(send.at(0), firstTemp);
    const int key = send.at(2).isNull() ? -129 : register_of(send.at(2), firstTemp);
    compile_set_send(send, object, key, value, firstTemp, firstTemp, 0);
    return 0;
  }
  if (target.is(NODE_AT)) {
    const int c = register_of(target.node()->at(0), firstTemp);
    const int i = register_of(target.node()->at(1), firstTemp);
    const int v = register_of(value, firstTemp);
    emit(OP_SET_AT, {R(c), R(i), R(v), R(firstTemp)});
    return 0;
  }
  error("MCE1012");
  return 0;
}

// Values for `targets` targets from register `first` on: the last value fills
// the remaining targets; surplus values are packed into the last target.
void CodeGenerator::compile_multiple_values(const SyntaxNode& values, std::size_t targets, int first) {
  const auto& list = values.children();
  const std::size_t count = list.size();
  if (count == 0) {
    error("MCE1001");
    return;
  }
  // Two values for four targets: the first is asked for one value, the second for 4 - 1 = 3, and
  // its temporaries start above those three registers.
  if (count <= targets) {
    for (std::size_t i = 0; i < count; ++i) {
      const int at = first + static_cast<int>(i);
      const int wanted = i + 1 == count ? static_cast<int>(targets - i) : 1;
      compile_expression(list[i], at + wanted, at, wanted);
    }
    return;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const int at = first + static_cast<int>(i);
    compile_expression(list[i], at + 1, at, 1);
  }
  // Four values for two targets with first at 10 occupy 10 to 13. last is 11 and the count 4 - 2 +
  // 1 = 3, so registers 11 to 13 are packed into 11.
  const int last = first + static_cast<int>(targets) - 1;
  emit(OP_ADJUST_VALUES, {U8(last), U8(static_cast<int>(count - targets + 1)), U8(1)});
}

int CodeGenerator::compile_massign(const SyntaxNode& node, int firstTemp) {
  if (!node.at(0).isNode() || !node.at(1).isNode()) {
    error("MCE1001");
    return 0;
  }
  const auto& targets = node.at(0).node()->children();
  // Works in three passes: objects and keys of the targets, then all values, then the stores. No
  // store happens before the last value is ready, so a, b = b, a swaps. Each pair holds the
  // registers of object and key, with -129 for no key.
  std::vector<std::pair<int, int>> prepared(targets.size(), {0, -129});
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const Child& target = targets[i];
    if (target.is(NODE_AT)) {
      prepared[i] = {firstTemp, firstTemp + 1};
      compile_expression(target.node()->at(0), firstTemp + 1, firstTemp, 1);
      compile_expression(target.node()->at(1), firstTemp + 2, firstTemp + 1, 1);
      firstTemp += 2;
    } else if (target.is(NODE_SEND) || target.is(NODE_SEND_Q)) {
      const SyntaxNode& send = *target.node();
      compile_expression(send.at(0), firstTemp + 1, firstTemp, 1);
      if (send.at(2).isNull()) {
        emit(OP_LOAD_CONSTANT, {R(firstTemp + 1), U8(1)});
        prepared[i] = {firstTemp, -129};
      } else {
        compile_expression(send.at(2), firstTemp + 2, firstTemp + 1, 1);
        prepared[i] = {firstTemp, firstTemp + 1};
      }
      firstTemp += 2;
    }
  }
  const int first = firstTemp;
  // Scratch registers for the stores start above the longer of the two lists. Three targets and
  // one value with first at 6 give 9, so a store cannot overwrite a value still waiting in 6 to 8.
  const int top = first + static_cast<int>(std::max(targets.size(), node.at(1).node()->size()));
  compile_multiple_values(*node.at(1).node(), targets.size(), first);
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const Child& target = targets[i];
    const int value = first + static_cast<int>(i);
    if (target.is(NODE_IDENT)) {
      store_variable(target.node()->at(0).string(), value);
    } else if (target.is(NODE_IVAR)) {
      int classRecord = 0;
      const int position = instance_variable_position(target.node()->at(0).string(), classRecord);
      emit(OP_SET_INSTANCE_VARIABLE, {R(value), U8(position), U16(classRecord)});
    } else if (target.is(NODE_AT)) {
      emit(OP_SET_AT, {R(prepared[i].first), R(prepared[i].second), R(value), R(top)});
    } else if (target.is(NODE_SEND) || target.is(NODE_SEND_Q)) {
      compile_set_send(*target.node(), prepared[i].first, prepared[i].second, Child(std::int32_t{value}), top, value, 1);
    } else {
      error("MCE1012");
    }
  }
  return 0;
}

// x op= v, ++x and --x: read the target, operate, write it back.
int CodeGenerator::compile_compound(const SyntaxNode& node, int firstTemp) {
  const NodeKind kind = node.kind();
  // A step has no right-hand side. The 0 used for v below is a filler that emit_operation ignores
  // for these kinds.
  const bool step = kind == NODE_INC || kind == NODE_DEC;
  const Child& target = node.at(0);
  const Child& value = node.at(1);
  if (target.is(NODE_IDENT)) {
    const int r = register_of(target, firstTemp);
    const int v = step ? 0 : register_of(value, firstTemp);
    emit_operation(kind, r, r, v, firstTemp);
    // A negative r is the variable's own register, already updated by the operation. Otherwise r
    // is a temporary copy and must be written back.
    if (r >= 0) store_variable(target.node()->at(0).string(), r);
    return 0;
  }
  if (target.is(NODE_IVAR)) {
    const int r = register_of(target, firstTemp);
    const int v = step ? 0 : register_of(value, firstTemp);
    const int x = step ? r : firstTemp++;
    emit_operation(kind, x, r, v, firstTemp);
    int classRecord = 0;
    const int position = instance_variable_position(target.node()->at(0).string(), classRecord);
    emit(OP_SET_INSTANCE_VARIABLE, {R(x), U8(position), U16(classRecord)});
    return 0;
  }
  if (target.is(NODE_AT)) {
    // Container and index are evaluated once and serve both the read and the write, so a[f()] += 1
    // calls f once. The right-hand side runs before the element is read.
    const int c = register_of(target.node()->at(0), firstTemp);
    const int i = register_of(target.node()->at(1), firstTemp);
    const int v = step ? 0 : register_of(value, firstTemp);
    const int x = firstTemp++;
    emit(OP_AT, {R(x), R(c), R(i), R(firstTemp)});
    // The result goes to the temporary: the value may be a variable's own register.
    emit_operation(kind, x, x, v, firstTemp);
    emit(OP_SET_AT, {R(c), R(i), R(x), R(firstTemp)});
    return 0;
  }
  if (target.is(NODE_SEND) || target.is(NODE_SEND_Q)) {
    const SyntaxNode& send = *target.node();
    const int flags = send.kind() == NODE_SEND_Q ? kFlagNoError : 0;
    const int o = register_of(send.at(0), firstTemp);
    const int k = send.at(2).isNull() ? -129 : register_of(send.at(2), firstTemp);
    const int v = step ? 0 : register_of(value, firstTemp);
    // x is reserved before the read so that the send's scratch registers lie above it. It carries
    // the old value, then the result, and is passed to the setter as a finished register.
    const int x = firstTemp++;
    compile_send(Child(std::int32_t{o}), send.at(1), k < -128 ? Child() : Child(std::int32_t{k}), nullptr, {}, flags, firstTemp,
                 x, 1);
    emit_operation(kind, x, x, v, firstTemp);
    compile_set_send(send, o, k, Child(std::int32_t{x}), firstTemp, firstTemp, 0);
    return 0;
  }
  error("MCE1012");
  return 0;
}

// expression catch (e) handler: the handler's value replaces a raised exception.
int CodeGenerator::compile_catch(const SyntaxNode& node, int firstTemp, int dest) {
  const int handler = static_cast<int>(image_->tables.handlers.size());
  // An empty record is added now because OP_TRY_BEGIN needs its number. It is found again by index
  // later, since a nested catch can add records and move the table.
  image_->tables.handlers.push_back(HandlerRecord{});
  emit(OP_TRY_BEGIN, {U16(handler)});
  compile_expression(node.at(0), firstTemp, dest, 1);
  emit(OP_TRY_END);
  image_->tables.handlers[static_cast<std::size_t>(handler)].catch_pc = code_size();
  const std::string name = node.at(1).isString() ? node.at(1).string() : std::string();
  begin_scope(SCOPE_BLOCK);
  declare(name);
  // The name must be visible before store_variable looks it up, a few lines down.
  scopes_.back().variables.back().visible = true;
  begin_scope_code();
  // The first popped value goes into the catch variable. The second is removed from the stack and
  // then overwritten by the handler's result, so the store has to come between the two pops.
  emit(OP_POP, {R(firstTemp)});
  store_variable(name, firstTemp);
  emit(OP_POP, {R(firstTemp)});
  compile_expression(node.at(2), firstTemp + 1, firstTemp, 1);
  // The result waits on the stack while the scope's closing code runs and reaches dest only
  // afterwards.
  emit(OP_PUSH, {R(firstTemp)});
  end_scope_code();
  pop_scope();
  emit(OP_POP, {R(dest)});
  HandlerRecord& record = image_->tables.handlers[static_cast<std::size_t>(handler)];
  record.finally_pc = record.end_pc = code_size();
  return 1;
}

}  // namespace moss
