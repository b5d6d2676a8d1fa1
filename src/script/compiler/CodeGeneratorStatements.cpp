// Control statements: if, loops, break and continue, return, throw, try, switch.
#include "script/compiler/CodeGenerator.h"

namespace moss {

// `name: value` as a condition or switch subject: a scope holding the name
// for the whole statement; the name itself becomes the condition.
Child CodeGenerator::begin_condition_scope(const Child& condition) {
  if (!condition.is(NODE_DEFINE) || !condition.node()->at(0).is(NODE_IDENT)) return condition;
  begin_scope(SCOPE_BLOCK);
  declare(condition.node()->at(0).node()->at(0).string());
  begin_scope_code();
  compile_define(*condition.node(), 0);
  return condition.node()->at(0);
}

int CodeGenerator::compile_if(const SyntaxNode& node) {
  const bool scoped = node.at(0).is(NODE_DEFINE) && node.at(0).node()->at(0).is(NODE_IDENT);
  const Child condition = begin_condition_scope(node.at(0));
  const int known = known_truth(condition);
  if (known == 1) {
    compile_statement(node.at(1));
  } else if (known == 0) {
    compile_statement(node.at(2));
  } else {
    const int otherwise = new_label();
    const int end = new_label();
    jump_if_false(condition, otherwise, 0);
    compile_statement(node.at(1));
    if (!node.at(2).isNull()) emit(OP_GOTO, {J(end)});
    set_label(otherwise);
    compile_statement(node.at(2));
    set_label(end);
  }
  if (scoped) {
    end_scope_code();
    pop_scope();
  }
  return 0;
}

int CodeGenerator::compile_loop(const SyntaxNode& node) {
  const Child& init = node.at(1);
  const Child& condition = node.at(2);
  begin_scope(SCOPE_BLOCK);
  if (init.isNode()) predeclare(Child(makeList({init})));
  declare("first_step", -1, 0, true);
  scopes_.back().variables.back().visible = true;
  begin_scope_code();
  const int firstStep = lookup("first_step", true).reg;

  const int otherwise = new_label();
  const int nobreak = new_label();
  const int top = new_label();
  const int next = new_label();
  const int exit = new_label();
  frame().loops.push_back(LoopEntry{node.at(0), scopes_.size(), exit, next});

  compile_statement(init);
  if (!condition.isNull()) {
    emit(OP_LOAD_CONSTANT, {R(firstStep), U8(3)});
    jump_if_false(condition, otherwise, 0);
  }
  set_label(top);
  compile_statement(node.at(4));
  set_label(next);
  compile_statement(node.at(3));
  if (!condition.isNull()) {
    emit(OP_LOAD_CONSTANT, {R(firstStep), U8(2)});
    jump_if_false(condition, nobreak, 0);
  }
  emit(OP_GOTO, {J(top)});
  frame().loops.pop_back();

  set_label(otherwise);
  compile_statement(node.at(5));
  set_label(nobreak);
  compile_statement(node.at(6));
  set_label(exit);
  end_scope_code();
  pop_scope();
  return 0;
}

int CodeGenerator::compile_break(const SyntaxNode& node) {
  const Child& label = node.at(0);
  const auto& loops = frame().loops;
  for (std::size_t i = loops.size(); i-- > 0;) {
    const LoopEntry& loop = loops[i];
    if (label.isString() && !(loop.label.isString() && loop.label.string() == label.string())) continue;
    const int target = node.kind() == NODE_BREAK ? loop.breakLabel : loop.continueLabel;
    unwind_to(loop.depth);
    emit(OP_GOTO, {J(target)});
    return 0;
  }
  error("MCE1006");
  return 0;
}

int CodeGenerator::compile_return(const SyntaxNode& node, int firstTemp) {
  const Child& values = node.at(0);
  if (values.isNode() && values.node()->children().size() == 1) {
    compile_return_of(values.node()->at(0), firstTemp);
    return 0;
  }
  int count = 0;
  if (values.isNode()) {
    for (const Child& value : values.node()->children()) {
      // A register variable is pushed as it stands, without a copy first.
      int top = firstTemp;
      const int reg = register_of(value, top);
      emit(OP_PUSH, {R(reg)});
      ++count;
    }
  }
  unwind_to(frame().firstScope + 1);
  emit(OP_RETURN, {U8(count)});
  if (count > 255) error("MCE1022");
  return 0;
}

// `return` of one value. A conditional or short-circuit value returns from
// each of its branches, as the same function written with if and returns
// would: the branch's value goes straight to the return, the condition is
// only jumps, and a call there returns into the caller's register alike.
void CodeGenerator::compile_return_of(const Child& value, int firstTemp) {
  const Child& v = unbracketed(value);
  if (v.is(NODE_Q)) {
    const SyntaxNode& q = *v.node();
    const int known = known_truth(unbracketed(q.at(0)));
    if (known >= 0) {
      compile_return_of(q.at(known == 1 ? 1 : 2), firstTemp);
      return;
    }
    const int otherwise = new_label();
    jump_if_false(q.at(0), otherwise, firstTemp);
    compile_return_of(q.at(1), firstTemp);
    set_label(otherwise);
    compile_return_of(q.at(2), firstTemp);
    return;
  }
  if (v.is(NODE_OROR)) {
    // The first value when true, else the second.
    const int second = new_label();
    int top = firstTemp;
    emit_return_of(truthy_value_or_jump(v.node()->at(0), second, top));
    set_label(second);
    compile_return_of(v.node()->at(1), firstTemp);
    return;
  }
  if (v.is(NODE_ANDAND) && (is_comparison(unbracketed(v.node()->at(0))) || unbracketed(v.node()->at(0)).is(NODE_NOT))) {
    // A comparison or a `!` is false when it is not true.
    const int first = new_label();
    jump_if_false(v.node()->at(0), first, firstTemp);
    compile_return_of(v.node()->at(1), firstTemp);
    set_label(first);
    emit(OP_LOAD_CONSTANT, {R(firstTemp), U8(2)});
    emit_return_of(firstTemp);
    return;
  }
  if (v.is(NODE_ANDAND)) {
    // The first value when false, else the second.
    const int first = new_label();
    const int second = new_label();
    int top = firstTemp;
    const int r = register_of(v.node()->at(0), top);
    emit(OP_IF, {R(r), J(second), J(first)});
    set_label(first);
    emit_return_of(r);
    set_label(second);
    compile_return_of(v.node()->at(1), firstTemp);
    return;
  }
  // A register variable is pushed as it stands, without a copy first.
  int top = firstTemp;
  emit_return_of(register_of(v, top));
}

void CodeGenerator::emit_return_of(int reg) {
  emit(OP_PUSH, {R(reg)});
  unwind_to(frame().firstScope + 1);
  emit(OP_RETURN, {U8(1)});
}

int CodeGenerator::compile_throw(const SyntaxNode& node, int firstTemp, int dest) {
  compile_expression(node.at(0), firstTemp, dest, 1);
  emit(OP_PUSH, {R(dest)});
  emit(OP_THROW);
  return 0;
}

// Every try gets a finally part (empty when none was written) that ends in
// POP_GOTO, returning to the offset pushed before the TRY_END that entered it.
// A finally entry is open only while its handler frame is: over the body for
// the first handler and over the catch part for the second. Leaving the
// catch part or the finally part must not close a frame that is already gone.
int CodeGenerator::compile_try(const SyntaxNode& node, int firstTemp) {
  auto& handlers = image_->tables.handlers;
  const int finallyLabel = new_label();
  const int after = new_label();
  const std::size_t h0 = handlers.size();
  handlers.push_back(HandlerRecord{});
  emit(OP_TRY_BEGIN, {U16(static_cast<int>(h0))});
  frame().finallies.push_back(FinallyEntry{scopes_.size(), finallyLabel});

  compile_statement(node.at(0));
  frame().finallies.pop_back();
  emit(OP_PUSH_GOTO, {J(after)});
  emit(OP_TRY_END);

  if (!node.at(2).isNull()) {
    handlers[h0].catch_pc = code_size();
    const std::size_t h1 = handlers.size();
    handlers.push_back(HandlerRecord{});
    emit(OP_TRY_BEGIN, {U16(static_cast<int>(h1))});
    frame().finallies.push_back(FinallyEntry{scopes_.size(), finallyLabel});
    const std::string name = node.at(1).isString() ? node.at(1).string() : std::string();
    begin_scope(SCOPE_BLOCK);
    declare(name);
    scopes_.back().variables.back().visible = true;
    begin_scope_code();
    scopes_.back().captured = true;
    emit(OP_POP, {R(firstTemp)});
    store_variable(name, firstTemp);
    compile_statement(node.at(2));
    end_scope_code();
    pop_scope();
    emit(OP_TRY_END);
    frame().finallies.pop_back();
    handlers[h1].finally_pc = handlers[h1].end_pc = code_size();
  }

  set_label(finallyLabel);
  handlers[h0].finally_pc = code_size();
  compile_statement(node.at(3));
  emit(OP_POP_GOTO);
  set_label(after);
  handlers[h0].end_pc = code_size();
  return 0;
}

// The case values are evaluated once, into a Map from value to code offset
// kept in a once slot; the subject is looked up in it, the Map's default
// giving the default branch.
int CodeGenerator::compile_switch(const SyntaxNode& node) {
  const bool scoped = node.at(0).is(NODE_DEFINE) && node.at(0).node()->at(0).is(NODE_IDENT);
  const Child subject = begin_condition_scope(node.at(0));
  const int m = 0;
  const int v = 1;
  const int offset = 2;
  const int built = new_label();
  const int end = new_label();
  const int fallback = new_label();

  struct Case {
    Child value;
    Child statement;
    int label;
  };
  std::vector<Case> cases;
  if (node.at(1).isNode()) {
    for (const Child& item : node.at(1).node()->children()) {
      if (!item.isNode() || !item.node()->at(0).isNode()) continue;
      for (const Child& value : item.node()->at(0).node()->children())
        cases.push_back(Case{value, item.node()->at(1), new_label()});
    }
  }

  const int slot = new_once_slot();
  emit(OP_ONCE, {R(m), J(built), U16(slot)});
  emit(OP_MAKE_MAP, {R(m)});
  for (const Case& c : cases) {
    compile_expression(c.value, v + 1, v, 1);
    emit(OP_PUSH_GOTO, {J(c.label)});
    emit(OP_POP, {R(offset)});
    emit(OP_MAP_INSERT, {R(m), R(v), R(offset)});
  }
  emit(OP_PUSH_GOTO, {J(fallback)});
  emit(OP_POP, {R(offset)});
  emit(OP_MAP_SET_DEFAULT, {R(m), R(offset)});
  emit(OP_SET_ONCE, {R(m), U16(slot)});

  set_label(built);
  compile_expression(subject, v + 1, v, 1);
  emit(OP_AT, {R(m), R(m), R(v), R(offset)});
  emit(OP_PUSH, {R(m)});
  emit(OP_POP_GOTO);

  for (const Case& c : cases) {
    set_label(c.label);
    compile_statement(c.statement);
    emit(OP_GOTO, {J(end)});
  }
  set_label(fallback);
  compile_statement(node.at(2));
  emit(OP_GOTO, {J(end)});
  set_label(end);
  if (scoped) {
    end_scope_code();
    pop_scope();
  }
  return 0;
}

}  // namespace moss
