// What one use does to its place, read from the nodes above it: the walk
// goes up from the use while the value stays the place itself (a
// parenthesis, a member path, a pointer to it, a reference handed on) and
// stops where the place is read, written or handed to another place.

#include "FactCollector.h"

#include <clang/AST/ExprCXX.h>
#include <clang/AST/StmtCXX.h>

namespace StateFieldFacts {

using namespace clang;

namespace {

bool IsMutablePointer(QualType type) {
  const auto* pointer = type.getCanonicalType()->getAs<PointerType>();
  return pointer && !pointer->getPointeeType().isConstQualified();
}

bool IsMutableReference(QualType type) {
  const auto* reference = type.getCanonicalType()->getAs<ReferenceType>();
  return reference && !reference->getPointeeType().isConstQualified();
}

bool IsTransparent(const Stmt* stmt) {
  return isa<ParenExpr, ExprWithCleanups, MaterializeTemporaryExpr, CXXBindTemporaryExpr, ConstantExpr,
             SubstNonTypeTemplateParmExpr, DesignatedInitExpr>(stmt);
}

bool IsOneOf(llvm::StringRef name, std::initializer_list<llvm::StringRef> names) {
  for (llvm::StringRef candidate : names)
    if (candidate == name) return true;
  return false;
}

llvm::StringRef NameOf(const NamedDecl* decl) {
  if (decl && decl->getIdentifier()) return decl->getName();
  return {};
}

bool OnlyReads(llvm::StringRef name) {
  return IsOneOf(name, {"find", "find_if", "find_if_not", "count", "count_if", "any_of", "all_of", "none_of",
                        "accumulate", "equal", "mismatch", "max_element", "min_element", "minmax_element",
                        "lower_bound", "upper_bound", "equal_range", "binary_search", "distance", "search",
                        "adjacent_find", "is_sorted", "lexicographical_compare", "strlen", "strcmp", "strncmp",
                        "memcmp", "memchr", "strchr", "size", "empty", "hash", "to_string", "printf", "fprintf",
                        "puts", "fputs", "fwrite", "ssize", "includes", "contains", "clamp", "min", "max",
                        "make_pair", "make_tuple", "invoke", "visit", "holds_alternative"});
}

// The argument a standard function writes through when it writes only
// one: its index, -1 for the last; -2 when any may be written.
int WrittenArgument(llvm::StringRef name, unsigned arguments) {
  if (IsOneOf(name, {"copy", "copy_if", "copy_backward", "move_backward", "reverse_copy", "rotate_copy",
                     "replace_copy", "unique_copy", "remove_copy", "remove_copy_if", "copy_n"}))
    return 2;
  if (name == "move" && arguments == 3) return 2;
  if (name == "transform") return arguments == 4 ? 2 : 3;
  if (name == "getline") return 1;
  if (name == "from_chars") return -1;
  if (IsOneOf(name, {"memcpy", "memmove", "strcpy", "strncpy", "snprintf", "sprintf", "vsnprintf", "strcat",
                     "strncat", "fread", "fgets"}))
    return 0;
  return -2;
}

// A standard function whose result is computed from its arguments alone.
bool Computes(llvm::StringRef name) {
  return IsOneOf(name, {"min", "max", "clamp", "abs", "fabs", "fmin", "fmax", "floor", "ceil", "round", "trunc",
                        "lround", "fmod", "copysign"});
}

// Whether two expressions name one place: the same variable, member path,
// element (by the same index) or dereferenced pointer.
bool SamePlace(const Expr* a, const Expr* b) {
  a = a->IgnoreParenImpCasts();
  b = b->IgnoreParenImpCasts();
  if (a->getStmtClass() != b->getStmtClass()) return false;
  if (isa<CXXThisExpr>(a)) return true;
  if (const auto* ref = dyn_cast<DeclRefExpr>(a)) return ref->getDecl() == cast<DeclRefExpr>(b)->getDecl();
  if (const auto* member = dyn_cast<MemberExpr>(a)) {
    const auto* other = cast<MemberExpr>(b);
    return member->getMemberDecl() == other->getMemberDecl() && member->isArrow() == other->isArrow() &&
           SamePlace(member->getBase(), other->getBase());
  }
  if (const auto* unary = dyn_cast<UnaryOperator>(a))
    return unary->getOpcode() == UO_Deref && cast<UnaryOperator>(b)->getOpcode() == UO_Deref &&
           SamePlace(unary->getSubExpr(), cast<UnaryOperator>(b)->getSubExpr());
  if (const auto* element = dyn_cast<ArraySubscriptExpr>(a)) {
    const auto* other = cast<ArraySubscriptExpr>(b);
    return SamePlace(element->getBase(), other->getBase()) && SamePlace(element->getIdx(), other->getIdx());
  }
  if (const auto* number = dyn_cast<IntegerLiteral>(a)) return llvm::APInt::isSameValue(number->getValue(), cast<IntegerLiteral>(b)->getValue());
  return false;
}

bool IsElementAccess(llvm::StringRef name) {
  return IsOneOf(name, {"at", "front", "back", "data", "value", "get", "top"});
}
bool IsIteratorAccess(llvm::StringRef name) {
  return IsOneOf(name, {"begin", "end", "rbegin", "rend", "find", "lower_bound", "upper_bound", "equal_range"});
}
bool MutatesThroughIterators(llvm::StringRef name) {
  return IsOneOf(name, {"fill", "fill_n", "sort", "stable_sort", "partial_sort", "nth_element", "reverse", "rotate",
                        "shuffle", "iota", "generate", "generate_n", "replace", "replace_if", "remove", "remove_if",
                        "unique", "partition", "stable_partition", "swap_ranges", "iter_swap", "for_each"});
}

bool IsForwardingReference(const FunctionDecl* callee, unsigned parameter) {
  const FunctionTemplateDecl* primary = callee->getPrimaryTemplate();
  if (!primary) return false;
  const FunctionDecl* pattern = primary->getTemplatedDecl();
  if (pattern->getNumParams() == 0) return false;
  QualType type = pattern->getParamDecl(std::min(parameter, pattern->getNumParams() - 1))->getType();
  if (const auto* pack = type->getAs<PackExpansionType>()) type = pack->getPattern();
  const auto* reference = type->getAs<RValueReferenceType>();
  return reference && !reference->getPointeeType().isConstQualified() &&
         reference->getPointeeType()->getAs<TemplateTypeParmType>();
}

bool IsAssignment(OverloadedOperatorKind op) {
  switch (op) {
    case OO_Equal: case OO_PlusEqual: case OO_MinusEqual: case OO_StarEqual: case OO_SlashEqual:
    case OO_PercentEqual: case OO_CaretEqual: case OO_AmpEqual: case OO_PipeEqual: case OO_LessLessEqual:
    case OO_GreaterGreaterEqual:
      return true;
    default:
      return false;
  }
}

FactCollector::Effect Read() {
  FactCollector::Effect effect;
  effect.read = true;
  return effect;
}
FactCollector::Effect Write() {
  FactCollector::Effect effect;
  effect.write = true;
  return effect;
}
// Kept as a pointer or non-const reference in a member, a global or a
// table: what is later done through it is not followed, so it counts both
// ways (an out-parameter of a function whose body is not seen still counts
// only as a write).
FactCollector::Effect Kept() {
  FactCollector::Effect effect;
  effect.read = effect.write = true;
  return effect;
}
FactCollector::Effect HandedTo(std::string place) {
  FactCollector::Effect effect;
  effect.handedTo.push_back(std::move(place));
  return effect;
}

int ArgumentIndex(const Stmt* call, const Stmt* argument) {
  int index = 0;
  if (const auto* c = dyn_cast<CallExpr>(call)) {
    for (const Expr* arg : c->arguments()) {
      if (arg == argument) return index;
      ++index;
    }
  } else if (const auto* c = dyn_cast<CXXConstructExpr>(call)) {
    for (const Expr* arg : c->arguments()) {
      if (arg == argument) return index;
      ++index;
    }
  }
  return -1;
}

}  // namespace

FactCollector::Effect FactCollector::Classify(std::size_t index, Mode mode) const {
  while (index > 0) {
    const Stmt* node = stack_[index].stmt;
    const Frame& parent = stack_[index - 1];
    if (parent.decl) {
      if (const auto* var = dyn_cast<VarDecl>(parent.decl); var && !isa<ParmVarDecl>(var))
        return ClassifyHandOverToVariable(var, mode, dyn_cast_or_null<Expr>(node));
      if (const auto* field = dyn_cast<FieldDecl>(parent.decl)) {
        // A default member initializer keeping a way to change the place.
        if ((mode == Mode::Object && IsMutableReference(field->getType())) ||
            (mode == Mode::Pointer && IsMutablePointer(field->getType())))
          return Kept();
      }
      return Read();
    }
    if (parent.init) {
      const FieldDecl* member = parent.init->getAnyMember();
      if (member && ((mode == Mode::Object && IsMutableReference(member->getType())) ||
                     (mode == Mode::Pointer && IsMutablePointer(member->getType()))))
        return Kept();
      return Read();
    }
    const Stmt* up = parent.stmt;
    if (!up) return Read();
    --index;
    if (IsTransparent(up)) continue;

    if (const auto* cast = dyn_cast<ImplicitCastExpr>(up)) {
      const CastKind kind = cast->getCastKind();
      if (kind == CK_ToVoid) return {};
      if (mode == Mode::Object) {
        if (kind == CK_LValueToRValue) return FeedsOwnUpdate(index, llvm::cast<Expr>(node)) ? Effect{} : Read();
        if (kind == CK_ArrayToPointerDecay) {
          mode = Mode::Pointer;
          continue;
        }
        if (kind == CK_NoOp || kind == CK_DerivedToBase || kind == CK_UncheckedDerivedToBase ||
            kind == CK_BaseToDerived || kind == CK_LValueBitCast || kind == CK_Dynamic)
          continue;
        return Read();
      }
      if (mode == Mode::Pointer) {
        if (!IsMutablePointer(cast->getType())) return Read();
        if (kind == CK_NoOp || kind == CK_BitCast || kind == CK_DerivedToBase || kind == CK_UncheckedDerivedToBase ||
            kind == CK_BaseToDerived || kind == CK_Dynamic)
          continue;
        return Read();
      }
      if (kind == CK_NoOp || kind == CK_ConstructorConversion) continue;
      return Read();
    }

    if (const auto* cast = dyn_cast<ExplicitCastExpr>(up)) {
      if (cast->getCastKind() == CK_ToVoid) return {};
      if (mode == Mode::Object && cast->isGLValue()) {
        if (cast->getType().isConstQualified()) return Read();
        continue;
      }
      if (mode == Mode::Pointer && IsMutablePointer(cast->getType())) continue;
      return Read();
    }

    if (const auto* member = dyn_cast<MemberExpr>(up)) {
      if (member->getBase() != node) return Read();
      if ((mode == Mode::Object && !member->isArrow()) || (mode == Mode::Pointer && member->isArrow())) {
        const ValueDecl* target = member->getMemberDecl();
        if (isa<FieldDecl, IndirectFieldDecl>(target)) {
          // A path through the place: what is done to the part is done to it.
          mode = Mode::Object;
          continue;
        }
        if (const auto* method = dyn_cast<CXXMethodDecl>(target)) {
          if (index > 0 && isa_and_nonnull<CXXMemberCallExpr>(stack_[index - 1].stmt))
            return ClassifyMethodCall(index - 1, method, mode);
          return Read();
        }
        return {};  // a static member reached through an object
      }
      return Read();
    }

    if (const auto* call = dyn_cast<CXXOperatorCallExpr>(up)) {
      const int argument = ArgumentIndex(call, node);
      if (argument < 0) return Read();
      const FunctionDecl* callee = call->getDirectCallee();
      const OverloadedOperatorKind op = call->getOperator();
      if (!callee) return Read();
      if (argument == 0 && (IsAssignment(op) || op == OO_PlusPlus || op == OO_MinusMinus))
        return mode == Mode::Object ? WriteAndMaybeRead(index, op == OO_Equal) : Read();
      if (const auto* method = dyn_cast<CXXMethodDecl>(callee)) {
        if (argument == 0) return ClassifyMethodCall(index, method, mode);
        return ClassifyArgument(index, callee, call, argument - 1, mode, cast<Expr>(node));
      }
      return ClassifyArgument(index, callee, call, argument, mode, cast<Expr>(node));
    }

    if (const auto* call = dyn_cast<CallExpr>(up)) {
      const int argument = ArgumentIndex(call, node);
      if (argument < 0) return Read();  // the callee itself: a function pointer is loaded first
      return ClassifyArgument(index, call->getDirectCallee(), call, argument, mode, cast<Expr>(node));
    }

    if (const auto* construct = dyn_cast<CXXConstructExpr>(up)) {
      const int argument = ArgumentIndex(construct, node);
      if (argument < 0) return Read();
      const CXXConstructorDecl* constructor = construct->getConstructor();
      if (constructor->isCopyOrMoveConstructor()) {
        if (mode == Mode::Iterator) continue;  // a copy of the iterator
        return Read();                         // a copy of the place: by record, it is read
      }
      return ClassifyArgument(index, constructor, construct, argument, mode, cast<Expr>(node));
    }

    if (const auto* unary = dyn_cast<UnaryOperator>(up)) {
      const UnaryOperatorKind op = unary->getOpcode();
      if (mode == Mode::Object) {
        if (op == UO_AddrOf) {
          mode = Mode::Pointer;
          continue;
        }
        if (unary->isIncrementDecrementOp()) return WriteAndMaybeRead(index, false);
        if (op == UO_Extension) continue;
        return Read();
      }
      if (mode == Mode::Pointer && op == UO_Deref) {
        mode = Mode::Object;
        continue;
      }
      return Read();
    }

    if (const auto* binary = dyn_cast<BinaryOperator>(up)) {
      const bool left = binary->getLHS() == node;
      const BinaryOperatorKind op = binary->getOpcode();
      if (binary->isAssignmentOp()) {
        if (left) return mode == Mode::Object ? WriteAndMaybeRead(index, op == BO_Assign) : Read();
        if (mode == Mode::Pointer && op == BO_Assign) {
          // Kept in a pointer variable: what is done through it counts.
          const Expr* target = binary->getLHS()->IgnoreParenImpCasts();
          if (const auto* ref = dyn_cast<DeclRefExpr>(target)) {
            if (const auto* parameter = dyn_cast<ParmVarDecl>(ref->getDecl())) {
              std::string place = ParameterPlace(parameter);
              if (!place.empty()) return HandedTo(place);
            } else if (const auto* var = dyn_cast<VarDecl>(ref->getDecl());
                       var && (var->hasLocalStorage() || var->isStaticLocal())) {
              return HandedTo(LocalPlace(var));
            }
          }
          return Kept();  // kept where the check cannot follow it
        }
        return Read();
      }
      if (op == BO_Comma) {
        if (left) return {};
        continue;
      }
      if (op == BO_PtrMemD || op == BO_PtrMemI) {
        if (!left) return Read();
        mode = Mode::Object;
        continue;
      }
      if (mode == Mode::Pointer && binary->isAdditiveOp() && binary->getType()->isPointerType()) continue;
      return Read();
    }

    if (const auto* conditional = dyn_cast<ConditionalOperator>(up)) {
      if (conditional->getCond() == node) return Read();
      continue;
    }

    if (const auto* subscript = dyn_cast<ArraySubscriptExpr>(up)) {
      if (subscript->getBase() == node && mode == Mode::Pointer) {
        mode = Mode::Object;
        continue;
      }
      return Read();
    }

    if (isa<InitListExpr>(up)) {
      // Bound to a reference member, or kept as a pointer in a table.
      if (mode == Mode::Pointer) return Kept();
      if (mode == Mode::Object && !cast<Expr>(node)->getType().isConstQualified()) return Kept();
      return Read();
    }

    if (isa<ReturnStmt>(up)) {
      const FunctionDecl* function = functions_.empty() ? nullptr : functions_.back();
      if (!function) return Read();
      QualType result = function->getReturnType();
      if ((mode == Mode::Object && IsMutableReference(result) && !result->isRValueReferenceType()) ||
          (mode == Mode::Pointer && IsMutablePointer(result)))
        return HandedTo("a:" + Usr(function) + "#ret");
      return Read();
    }

    if (const auto* loop = dyn_cast<CXXForRangeStmt>(up)) {
      if (loop->getRangeInit() != node) return Read();
      const VarDecl* var = loop->getLoopVariable();
      if (mode == Mode::Object && var && IsMutableReference(var->getType())) return HandedTo(LocalPlace(var));
      return Read();
    }

    if (isa<UnaryExprOrTypeTraitExpr, CXXNoexceptExpr, CXXTypeidExpr>(up)) return {};  // not evaluated

    if (const auto* branch = dyn_cast<IfStmt>(up)) return branch->getCond() == node ? Read() : Effect{};
    if (const auto* loop = dyn_cast<WhileStmt>(up)) return loop->getCond() == node ? Read() : Effect{};
    if (const auto* loop = dyn_cast<DoStmt>(up)) return loop->getCond() == node ? Read() : Effect{};
    if (const auto* loop = dyn_cast<ForStmt>(up)) return loop->getCond() == node ? Read() : Effect{};
    if (const auto* choice = dyn_cast<SwitchStmt>(up)) return choice->getCond() == node ? Read() : Effect{};
    if (isa<CompoundStmt, LabelStmt, AttributedStmt, DefaultStmt>(up)) return {};  // a statement of its own
    if (const auto* label = dyn_cast<CaseStmt>(up)) return label->getSubStmt() == node ? Effect{} : Read();
    return Read();
  }
  return Read();
}

// A change whose result is looked at (`a[i++]`, `x += 2` passed on) reads
// the value it leaves, too. The value a plain assignment leaves is the one
// it was given: `x = y = 0` and `Use(y = v)` load v, not what y held, and so
// read nothing of y; only a way to change y, handed on, still counts.
FactCollector::Effect FactCollector::WriteAndMaybeRead(std::size_t changeIndex, bool plainAssignment) const {
  Effect effect = Classify(changeIndex, Mode::Object);
  const bool used = effect.read || effect.write || !effect.handedTo.empty();
  const bool onlyLoaded = effect.read && !effect.write && effect.handedTo.empty();
  Effect result;
  result.write = true;
  result.read = used && !(plainAssignment && onlyLoaded);
  return result;
}

// Whether a value loaded from a place goes only back into that place: up
// through arithmetic, comparisons, conversions, a choice and the standard
// library's computing functions (std::max, std::clamp, ...), into the right
// side of an assignment to the same place (`x = std::max(x - step, 0)`). Such
// an update of its own reads nothing another routine wrote, just as `x++` or
// `x -= step` does not. A function of the game's (or one whose body is not
// seen) on the way may do anything with the value: that is a read.
bool FactCollector::FeedsOwnUpdate(std::size_t index, const Expr* place) const {
  while (index > 0) {
    const Stmt* node = stack_[index].stmt;
    const Stmt* up = stack_[index - 1].stmt;
    if (!up || !node) return false;
    --index;
    if (IsTransparent(up) || isa<ImplicitCastExpr>(up)) continue;
    if (const auto* cast = dyn_cast<ExplicitCastExpr>(up)) {
      if (cast->isGLValue()) return false;
      continue;
    }
    if (const auto* unary = dyn_cast<UnaryOperator>(up)) {
      const UnaryOperatorKind op = unary->getOpcode();
      if (op == UO_Minus || op == UO_Plus || op == UO_Not || op == UO_LNot) continue;
      return false;
    }
    if (const auto* binary = dyn_cast<BinaryOperator>(up)) {
      if (binary->isAssignmentOp())
        return binary->getRHS() == node &&
               SamePlace(binary->getLHS(), place);
      if (binary->getOpcode() == BO_Comma || binary->isPtrMemOp()) return false;
      continue;
    }
    if (isa<ConditionalOperator>(up)) continue;
    if (const auto* call = dyn_cast<CallExpr>(up)) {
      if (isa<CXXOperatorCallExpr, CXXMemberCallExpr>(call)) return false;
      const FunctionDecl* callee = call->getDirectCallee();
      if (!callee || InRoot(callee) || !Computes(NameOf(callee)) || ArgumentIndex(call, node) < 0) return false;
      continue;
    }
    return false;
  }
  return false;
}

FactCollector::Effect FactCollector::ClassifyMethodCall(std::size_t callIndex, const CXXMethodDecl* method,
                                                       Mode mode) const {
  QualType result = method->getReturnType();
  if (mode == Mode::Iterator) {
    // Through an iterator: `*it`, `it->`, `it + 1`.
    if (IsMutableReference(result)) return Classify(callIndex, Mode::Object);
    if (IsMutablePointer(result)) return Classify(callIndex, Mode::Pointer);
    if (result->isRecordType()) return Classify(callIndex, Mode::Iterator);
    return Read();
  }
  if (method->isStatic()) return {};
  if (method->isConst()) return Read();
  if (InRoot(method)) return HandedTo("a:" + Usr(method) + "#this");
  llvm::StringRef name = NameOf(method);
  const OverloadedOperatorKind op = method->getOverloadedOperator();
  const bool access = IsElementAccess(name) || op == OO_Subscript || op == OO_Star || op == OO_Arrow;
  if (access && IsMutableReference(result)) return Classify(callIndex, Mode::Object);
  if (access && IsMutablePointer(result)) return Classify(callIndex, Mode::Pointer);
  if (IsIteratorAccess(name)) {
    if (IsMutablePointer(result)) return Classify(callIndex, Mode::Pointer);
    if (result->isRecordType()) return Classify(callIndex, Mode::Iterator);
    return Read();
  }
  if (op == OO_Call) return Read();  // a callable kept in the place, called
  // A container's own change: push_back, clear, insert, ...; what it
  // answers (`insert(x).second`) tells what the container held.
  return WriteAndMaybeRead(callIndex, false);
}

FactCollector::Effect FactCollector::ClassifyArgument(std::size_t callIndex, const FunctionDecl* callee,
                                                     const Expr* call, unsigned parameter, Mode mode,
                                                     const Expr* argument) const {
  QualType type;
  if (callee && parameter < callee->getNumParams()) {
    type = callee->getParamDecl(parameter)->getType();
  } else if (const auto* c = dyn_cast<CallExpr>(call)) {
    const FunctionProtoType* proto = CalledThrough(c);
    if (!proto || parameter >= proto->getNumParams()) return Read();  // a variadic argument
    type = proto->getParamType(parameter);
    // Called through a pointer: whichever function of this type whose
    // address the game takes may be the one.
    if ((mode == Mode::Object && IsMutableReference(type)) || (mode == Mode::Pointer && IsMutablePointer(type)))
      return HandedTo("a:sig:" + Signature(proto) + "#" + std::to_string(parameter));
  } else {
    return Read();
  }
  const bool ours = callee && InRoot(callee);
  llvm::StringRef name = NameOf(callee);
  unsigned arguments = 0;
  if (const auto* c = dyn_cast<CallExpr>(call)) arguments = c->getNumArgs();

  if (callee && !ours) {
    // A view over the place (std::span): what is done through it is not followed.
    if (const auto* constructor = dyn_cast<CXXConstructorDecl>(callee);
        constructor && constructor->getParent()->isInStdNamespace() && NameOf(constructor->getParent()) == "span")
      return Kept();
    QualType result = callee->getReturnType();
    if (IsOneOf(name, {"move", "forward", "as_const", "move_if_noexcept", "launder"}) && arguments == 1)
      return Classify(callIndex, mode);
    if (name == "addressof") return Classify(callIndex, Mode::Pointer);
    if (IsOneOf(name, {"begin", "end", "rbegin", "rend", "data"})) {
      if (IsMutablePointer(result)) return Classify(callIndex, Mode::Pointer);
      if (result->isRecordType()) return Classify(callIndex, Mode::Iterator);
      return Read();
    }
    if (name == "get" && IsMutableReference(result)) return Classify(callIndex, Mode::Object);
    // Bound to a const reference of std::max and the like, on its way back
    // into the place itself.
    if (mode == Mode::Object && Computes(name) && FeedsOwnUpdate(callIndex + 1, argument)) return {};
    if (IsOneOf(name, {"swap", "iter_swap"}) || (name == "exchange" && parameter == 0)) {
      Effect both;
      both.read = both.write = true;
      return both;
    }
  }

  if (mode == Mode::Iterator) {
    if (ours) return Read();
    const int written = WrittenArgument(name, arguments);
    if (written != -2)
      return (static_cast<int>(parameter) == written || (written == -1 && parameter + 1 == arguments)) ? Write()
                                                                                                       : Read();
    return MutatesThroughIterators(name) ? Write() : Read();
  }

  if (mode == Mode::Object) {
    if (!IsMutableReference(type)) return Read();
    if (ours) return HandedTo("a:" + Usr(callee) + "#" + std::to_string(parameter));
    if (type->isRValueReferenceType() || (callee && IsForwardingReference(callee, parameter))) return Read();
  } else {
    if (!IsMutablePointer(type)) return Read();
    if (ours) return HandedTo("a:" + Usr(callee) + "#" + std::to_string(parameter));
  }
  // A standard function (or one only called through a pointer) given a way
  // to change the place: it writes it unless it is known only to read.
  if (OnlyReads(name)) return Read();
  const int written = WrittenArgument(name, arguments);
  if (written != -2)
    return (static_cast<int>(parameter) == written || (written == -1 && parameter + 1 == arguments)) ? Write()
                                                                                                     : Read();
  return Write();
}

FactCollector::Effect FactCollector::ClassifyHandOverToVariable(const VarDecl* var, Mode mode,
                                                               const Expr* init) const {
  (void)init;
  const bool local = var->hasLocalStorage() || var->isStaticLocal();
  QualType type = var->getType();
  if (mode == Mode::Object && IsMutableReference(type)) return local ? HandedTo(LocalPlace(var)) : Kept();
  if (mode == Mode::Pointer && IsMutablePointer(type)) return local ? HandedTo(LocalPlace(var)) : Kept();
  if (isa<DecompositionDecl>(var) && mode == Mode::Object && type->isReferenceType())
    return HandedTo(LocalPlace(var));
  return Read();
}

}  // namespace StateFieldFacts
