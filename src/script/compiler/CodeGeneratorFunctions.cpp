// Function literals, class literals and assertions.
#include "script/compiler/CodeGenerator.h"

namespace moss {

namespace {

// The single statement of a body: the body itself, or the one statement of a block.
const Child* singleStatement(const Child& body) {
  // An empty block, or one with several statements, gives null. Only one level is opened, so a
  // block inside the block is returned as it is.
  if (!body.is(NODE_BLOCK)) return &body;
  const Child& statements = body.node()->at(0);
  if (!statements.isNode() || statements.node()->size() != 1) return nullptr;
  return &statements.node()->at(0);
}

std::string nameOfParameter(const Child& parameter) {
  const Child& first = parameter.isNode() ? parameter.node()->at(0) : parameter;
  return first.isNode() && first.node()->at(0).isString() ? first.node()->at(0).string() : std::string();
}

}  // namespace

// method x() { return _x; } and method set_x(v) { _x = v; } become accessor
// objects instead of functions.
bool CodeGenerator::compile_accessor(const SyntaxNode& node, int required, int optional, int dest) {
  // Emits nothing when it answers false, so compile_function can go on and compile the method
  // normally. A rest parameter rules an accessor out.
  const Child* statement = singleStatement(node.at(3));
  if (statement == nullptr || !statement->isNode() || !node.at(2).isNull()) return false;
  const SyntaxNode& body = *statement->node();
  // The reader form needs a return of exactly one value that is an instance variable. The 0 in the
  // instruction marks a reader, the 1 further down a writer.
  if (required == 0 && optional == 0 && body.kind() == NODE_RETURN && body.at(0).isNode() &&
      body.at(0).node()->size() == 1 && body.at(0).node()->at(0).is(NODE_IVAR)) {
    int classRecord = 0;
    const int position = instance_variable_position(body.at(0).node()->at(0).node()->at(0).string(), classRecord);
    emit(OP_MAKE_INSTANCE_VARIABLE_ACCESSOR, {R(dest), U8(0), U8(position), U16(classRecord)});
    return true;
  }
  // The assigned name must be the parameter itself; a body that stores some other variable stays
  // an ordinary method.
  if (required == 1 && optional == 0 && body.kind() == NODE_ASSIGN && body.at(0).is(NODE_IVAR) &&
      body.at(1).is(NODE_IDENT) && body.at(1).node()->at(0).string() == nameOfParameter(node.at(1).node()->at(0))) {
    int classRecord = 0;
    const int position = instance_variable_position(body.at(0).node()->at(0).string(), classRecord);
    emit(OP_MAKE_INSTANCE_VARIABLE_ACCESSOR, {R(dest), U8(1), U8(position), U16(classRecord)});
    return true;
  }
  return false;
}

// Default values run in the new function's registers, so their temporaries
// start at 0 there whatever the enclosing stack top.
int CodeGenerator::compile_function(const SyntaxNode& node, int, int dest) {
  const int kind = node.at(0).isInt() ? node.at(0).intValue() : FUN_FUN;
  const std::vector<Child> none;
  const std::vector<Child>& parameters = node.at(1).isNode() ? node.at(1).node()->children() : none;
  int required = 0;
  int optional = 0;
  for (const Child& parameter : parameters) {
    const Child& name = parameter.isNode() ? parameter.node()->at(0) : parameter;
    if (!name.is(NODE_IDENT) && !name.is(NODE_IVAR)) {
      error("MCE1004");
      return 1;
    }
    // A parameter with a default value is optional. Required ones must come first, since the
    // record keeps just the two counts and not which parameter is which.
    if (!parameter.node()->at(1).isNull()) {
      ++optional;
    } else {
      if (optional > 0) error("MCE1005");
      ++required;
    }
  }
  // Tried before the new frame is opened, so an early return leaves nothing to undo.
  if (kind == FUN_METHOD && compile_accessor(node, required, optional, dest)) return 1;

  push_frame();
  begin_scope(SCOPE_FUNCTION);
  // Parameters are declared first, in order, and the rest parameter after them, so they take the
  // first variable places of the function.
  for (const Child& parameter : parameters) declare(nameOfParameter(parameter));
  if (node.at(2).isString()) declare(node.at(2).string());
  Scope& scope = scopes_.back();

  FunctionRecord record;
  record.name = static_cast<std::uint16_t>(node.at(4).isString() ? identifier_index(node.at(4).string()) : 0);
  // The body starts right behind the OP_MAKE_FUN emitted below, so no other instruction may be
  // emitted before it.
  record.pc = code_size() + instruction_length(OP_MAKE_FUN);
  record.kind = static_cast<std::uint8_t>(kind);
  record.flags = node.at(2).isString() ? kScopeRestParameter : 0;
  // The variable names are appended from this index on as one run. The function's own name is
  // looked up earlier because that may itself add an identifier.
  record.first_identifier = static_cast<std::uint16_t>(image_->identifiers.size());
  record.variable_count = static_cast<std::uint16_t>(scope.variables.size());
  record.stack_size = 256;
  record.required_parameters = static_cast<std::uint8_t>(required);
  record.parameters = static_cast<std::uint8_t>(required + optional);
  // The record stores the parameter counts in one byte: 300 would be kept as 44, hence the error.
  if (required + optional > 255 || scope.variables.size() > 255) error("MCE1027");
  const int index = static_cast<int>(image_->tables.functions.size());
  image_->tables.functions.push_back(record);
  for (Variable& variable : scope.variables) {
    variable.visible = true;
    image_->identifiers.push_back(variable.name);
  }

  const int end = new_label();
  // The body is emitted in line, and the jump to end carries the enclosing code past it.
  emit(OP_MAKE_FUN, {R(dest), U16(index), J(end)});
  frame().running = static_cast<int>(scope.variables.size());
  frame().highWater = frame().running;

  // Defaults are filled in from left to right, so a later default can use an earlier parameter
  // that already has its final value.
  for (const Child& parameter : parameters) {
    const Child& fallback = parameter.node()->at(1);
    if (fallback.isNull()) continue;
    const int r = lookup(nameOfParameter(parameter), true).reg;
    const int then = new_label();
    const int otherwise = new_label();
    emit(OP_IF_UNDEFINED, {R(r), J(then), J(otherwise)});
    set_label(then);
    compile_expression(fallback, 0, r, 1);
    set_label(otherwise);
  }
  // A parameter written as an instance variable is also stored in the object. This is a second
  // loop so that the defaults are in place first.
  for (const Child& parameter : parameters) {
    if (!parameter.node()->at(0).is(NODE_IVAR)) continue;
    const std::string name = nameOfParameter(parameter);
    const Lookup found = lookup(name, true);
    int classRecord = 0;
    const int position = instance_variable_position(name, classRecord);
    emit(OP_SET_INSTANCE_VARIABLE, {R(found.reg), U8(position), U16(classRecord)});
  }

  compile_statement(node.at(3));
  // Reached by a body that runs off its end: it leaves the inner scopes and returns no values.
  unwind_to(frame().firstScope + 1);
  emit(OP_RETURN, {U8(0)});
  set_label(end);

  // The record is fetched again by index because functions nested in the body may have grown the
  // table. Captures and the high-water mark are known only now, and must be read before scope and
  // frame are popped.
  FunctionRecord& made = image_->tables.functions[static_cast<std::size_t>(index)];
  if (scopes_.back().captured) made.flags |= kScopeCaptured;
  made.variable_high_water = static_cast<std::uint16_t>(frame().highWater);
  pop_scope();
  pop_frame();
  return 1;
}

int CodeGenerator::compile_class(const SyntaxNode& node, int firstTemp, int dest) {
  const int classKind = node.at(0).isInt() ? node.at(0).intValue() : CLASS_CLASS;
  // Members generated for a singleton are plain functions, and compile_accessor is tried for
  // methods only.
  const int methodKind = classKind == CLASS_SINGLETON_KIND ? FUN_FUN : FUN_METHOD;
  push_frame();

  auto ivar = [](const std::string& name) { return Child(makeNode(NODE_IVAR, 0, {Child(name)})); };
  auto fun = [&](Child parameters, Child body) {
    return Child(makeNode(NODE_FUN, 0, {Child(std::int32_t{methodKind}), std::move(parameters), Child(), std::move(body)}));
  };
  auto member = [](Child accessibility, const std::string& name, Child value) {
    return Child(makeNode(NODE_CLASS_MEMBER, 0, {std::move(accessibility), Child(name), Child(), std::move(value)}));
  };

  // Declared instance variables: their initial values run in auto_initialize,
  // and an accessibility mark gives them a reader and a writer.
  std::vector<std::string> instanceVariables;
  NodePtr initializers = makeList();
  std::vector<Child> members;
  std::vector<Child> accessors;
  if (node.at(2).isNode()) {
    for (const Child& item : node.at(2).node()->children()) {
      if (item.is(NODE_CLASS_MEMBER)) {
        members.push_back(item);
        continue;
      }
      if (!item.is(NODE_IVAR_DECL)) continue;
      const SyntaxNode& declaration = *item.node();
      const std::string& name = declaration.at(1).string();
      instanceVariables.push_back(name);
      // Initial values become assignments in declaration order. A variable without one adds
      // nothing to the initializer.
      if (!declaration.at(2).isNull())
        initializers->append(makeNode(NODE_ASSIGN, declaration.line(), {ivar(name), declaration.at(2)}));
      // A marked variable named size gets the members size and set_size with the same
      // accessibility, matching the names that property reads and writes send. In a class of
      // methods, their bodies have the shapes compile_accessor recognizes.
      if (!declaration.at(0).isNull()) {
        accessors.push_back(member(declaration.at(0), name,
                                   fun({}, Child(makeNode(NODE_RETURN, 0, {makeList({ivar(name)})})))));
        const Child value = Child(makeNode(NODE_IDENT, 0, {Child(std::string("value"))}));
        accessors.push_back(member(declaration.at(0), "set_" + name,
                                   fun(Child(makeList({makeList({value, Child()})})),
                                       Child(makeNode(NODE_ASSIGN, 0, {ivar(name), value})))));
      }
    }
  }
  Child initializerBody = initializers->size() == 0 ? Child() : Child(makeNode(NODE_BLOCK, 0, {initializers}));
  // auto_initialize is made even when there is nothing to initialize. It goes first and the
  // accessors last, which fixes the positions the members get in the scope.
  members.insert(members.begin(), member(Child(std::int32_t{0}), "auto_initialize", fun({}, initializerBody)));
  members.insert(members.end(), accessors.begin(), accessors.end());

  int mixins = 0;
  if (node.at(1).isNode()) {
    for (const Child& mixin : node.at(1).node()->children()) {
      // The inherited classes sit in consecutive registers from firstTemp; the instruction names
      // the first and the record holds their number.
      compile_expression(mixin, firstTemp + mixins + 1, firstTemp + mixins, 1);
      ++mixins;
    }
  }

  begin_scope(SCOPE_CLASS);
  int keyed = 0;
  std::vector<int> ordinals;
  // All members are declared before any value is compiled, so a method can refer to one that comes
  // later. Members without a key get -1 and keyed ones a running number, so one plain and two
  // keyed members of the same name are -1, 0 and 1.
  for (const Child& item : members) {
    const SyntaxNode& m = *item.node();
    const int accessibility = m.at(0).isInt() ? m.at(0).intValue() : 0;
    const int number = m.at(2).isNull() ? -1 : keyed++;
    ordinals.push_back(number);
    declare(m.at(1).string(), number, accessibility, true);
  }
  Scope& scope = scopes_.back();

  ClassFrame klass;
  // The number of the record pushed further down. No class may be compiled in between, or the two
  // would no longer agree.
  klass.record = static_cast<int>(image_->tables.classes.size());
  klass.instanceVariables = instanceVariables;
  const auto firstInstanceVariable = static_cast<std::uint16_t>(image_->identifiers.size());
  for (const auto& name : instanceVariables) image_->identifiers.push_back(name);
  // Must be open before the member values are compiled, because instance_variable_position
  // searches this frame.
  classFrames_.push_back(std::move(klass));

  ClassRecord record;
  record.name = static_cast<std::uint16_t>(node.at(3).isString() ? identifier_index(node.at(3).string()) : 0);
  record.pc = code_size();
  record.kind = static_cast<std::uint8_t>(classKind);
  // Taken after the instance variable names and the class name have been added, so that the member
  // names appended below start exactly here.
  record.first_identifier = static_cast<std::uint16_t>(image_->identifiers.size());
  record.variable_count = static_cast<std::uint16_t>(scope.variables.size());
  record.instance_variable_count = static_cast<std::uint16_t>(instanceVariables.size());
  record.first_instance_variable = firstInstanceVariable;
  record.inherited_classes = static_cast<std::uint8_t>(mixins);
  if (instanceVariables.size() > 255 || mixins > 255 || image_->identifiers.size() > 65535) error("MCE1027");
  for (const Variable& variable : scope.variables) image_->identifiers.push_back("_" + variable.name);
  const int index = classFrames_.back().record;
  emit(OP_CLASS_BEGIN, {U16(index), R(firstTemp)});
  image_->tables.classes.push_back(record);

  for (std::size_t i = 0; i < members.size(); ++i) {
    const SyntaxNode& m = *members[i].node();
    const std::string& name = m.at(1).string();
    const Child& value = m.at(3);
    // An unnamed function or class takes the member's name. The name is written into the tree, so
    // this must happen before the value is compiled.
    if (value.is(NODE_FUN) && value.node()->at(4).isNull()) value.node()->set(4, Child(name));
    if (value.is(NODE_CLASS) && value.node()->at(3).isNull()) value.node()->set(3, Child(name));
    compile_expression(value, firstTemp + 1, firstTemp, 1);
    // The key register is filled in both cases, with undefined when the member has no key, because
    // the instruction reads it either way.
    if (ordinals[i] < 0) {
      emit(OP_LOAD_CONSTANT, {R(firstTemp + 1), U8(1)});
    } else {
      compile_expression(m.at(2), firstTemp + 2, firstTemp + 1, 1);
    }
    const Lookup found = lookup(name, true, ordinals[i]);
    const int accessibility = m.at(0).isInt() ? m.at(0).intValue() : 0;
    emit(OP_DEFINE_CLASS_MEMBER, {U16(static_cast<int>(found.position)), U16(identifier_index(name)), R(firstTemp + 1),
                                  U8(accessibility), R(firstTemp)});
  }

  // Whether the scope was captured is known only after all member values are compiled. The index
  // is used again since nested classes may have moved the table.
  if (scopes_.back().captured) image_->tables.classes[static_cast<std::size_t>(index)].flags |= kScopeCaptured;
  emit(OP_CLASS_END, {R(dest)});
  classFrames_.pop_back();
  pop_scope();
  pop_frame();
  return 1;
}

int CodeGenerator::compile_assert(const SyntaxNode& node, int firstTemp) {
  // Indexed by the distance from NODE_EQ, so the order must match that of the comparison kinds.
  static const char* const kPatterns[] = {
      "%s : ![%s == %s] : %s",   "%s : ![%s !=  %s] : %s",  "%s : ![%s <  %s] : %s",   "%s : ![%s <=  %s] : %s",
      "%s : ![%s >  %s] : %s",   "%s : ![%s >=  %s] : %s",  "%s : ![%s ===  %s] : %s", "%s : ![%s !==  %s] : %s",
      "%s : ![%s in  %s] : %s",  "%s : ![%s !in  %s] : %s", "%s : ![%s is  %s] : %s",  "%s : ![%s !is  %s] : %s",
  };
  auto format = [&](const char* pattern) {
    Constant constant;
    constant.kind = Constant::FORMAT;
    constant.text = pattern;
    return value_index(constant);
  };
  // A missing text still fills its register, so each pattern gets as many arguments as it has
  // places.
  auto textOrEmpty = [&](const Child& child, int at) {
    if (child.isNull()) {
      emit(OP_LOAD_VALUE, {R(at), U16(string_value(""))});
    } else {
      compile_expression(child, at + 1, at, 1);
    }
  };

  const int skip = new_label();
  // The whole assertion lies between this jump and skip, so when it is taken the expression is not
  // evaluated and has no side effects.
  emit(OP_IF_DEBUG, {J(skip)});
  const Child& expression = node.at(0);
  const int result = firstTemp;
  // A bare comparison is handled apart so that the message can show both operands. One in brackets
  // takes the general branch below.
  if (expression.isNode() && expression.node()->kind() >= NODE_EQ && expression.node()->kind() <= NODE_NOT_IS) {
    const SyntaxNode& comparison = *expression.node();
    check_comparison_operands(comparison);
    int top = firstTemp + 1;
    const int l = register_of(comparison.at(0), top);
    const int r = register_of(comparison.at(1), top);
    const int failed = new_label();
    compile_fused_test(comparison, result, l, r, top, skip, failed);
    set_label(failed);
    // With firstTemp at 3 and both operands in temporaries, result is 3, the operands 4 and 5, the
    // format 6 and its arguments 7 to 10. The operands are copied because call arguments must be
    // consecutive, and they are not evaluated a second time.
    const int m = top;
    emit(OP_LOAD_VALUE, {R(m), U16(format(kPatterns[comparison.kind() - NODE_EQ]))});
    textOrEmpty(node.at(1), m + 1);
    emit(OP_COPY, {R(m + 2), R(l)});
    emit(OP_COPY, {R(m + 3), R(r)});
    textOrEmpty(node.at(2), m + 4);
    emit(OP_CALL, {R(result), U8(1), R(m), U8(0), R(m + 1), U8(4), U8(0), U8(0)});
  } else {
    int top = firstTemp + 1;
    // Without an expression there is no test, so the code runs straight on to the failure.
    if (!expression.isNull()) {
      const int r = register_of(expression, top);
      const int failed = new_label();
      emit(OP_IF, {R(r), J(skip), J(failed)});
      set_label(failed);
    }
    const int u = top;
    emit(OP_LOAD_VALUE, {R(u), U16(format("%s : %s"))});
    textOrEmpty(node.at(1), u + 1);
    textOrEmpty(node.at(2), u + 2);
    emit(OP_CALL, {R(result), U8(1), R(u), U8(0), R(u + 1), U8(2), U8(0), U8(0)});
  }
  // Both forms arrive here with the finished message in result; a passing check has already jumped
  // to skip.
  emit(OP_ASSERT, {R(result)});
  set_label(skip);
  return 0;
}

}  // namespace moss
