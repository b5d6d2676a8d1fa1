/*
 * Walks a Clang syntax tree and writes what it learns of the code under the root's src/ as
 * tab-separated lines, whose first letter tells the kind of fact. The Traverse methods keep two
 * stacks, the nodes down to the current one and the functions around it, and must push before the
 * base walk and pop after it. The Visit methods read the first to see what is done with a value
 * and the second to name the code that does it. Fields, parameters, locals and results become text
 * keys, so facts found at different spots join by equal text.
 */
#include "FactCollector.h"

#include <clang/AST/ASTLambda.h>
#include <clang/AST/DeclTemplate.h>
#include <clang/AST/ExprCXX.h>
#include <clang/AST/StmtCXX.h>
#include <clang/Basic/FileManager.h>
#include <clang/Basic/SourceManager.h>
#include <clang/Index/USRGeneration.h>


namespace StateFieldFacts {

using namespace clang;

namespace {

// A pointer through which its target can be changed.
bool IsMutablePointer(QualType type) {
  // The canonical type sees through typedefs. The const that matters is the target's: `const T*`
  // fails, while `T* const` passes, since its target can still be changed.
  const auto* pointer = type.getCanonicalType()->getAs<PointerType>();
  return pointer && !pointer->getPointeeType().isConstQualified();
}

// A reference (lvalue, or a forwarded rvalue) through which its target can be changed.
bool IsMutableReference(QualType type) {
  const auto* reference = type.getCanonicalType()->getAs<ReferenceType>();
  return reference && !reference->getPointeeType().isConstQualified();
}

// An initializer that leaves a member as its declaration says: `{}`, `()`.
bool KeepsDefault(const Expr* init) {
  if (!init) return true;
  // Implicit casts and temporaries are peeled off first, or a `{}` wrapped in one would pass for a
  // supplied value.
  init = init->IgnoreImplicit();
  if (isa<ImplicitValueInitExpr, CXXDefaultInitExpr, NoInitExpr>(init)) return true;
  if (const auto* list = dyn_cast<InitListExpr>(init)) {
    // A list keeps the defaults when each of its parts does: `{{}, {}}` does, while `{0, {}}` does
    // not, because a literal falls through to the last return.
    for (const Expr* part : list->inits())
      if (!KeepsDefault(part)) return false;
    return true;
  }
  if (const auto* list = dyn_cast<ParenListExpr>(init)) return list->getNumExprs() == 0;
  if (const auto* construct = dyn_cast<CXXConstructExpr>(init)) return construct->getNumArgs() == 0;
  return false;
}

// Whether a declaration lies in one of the checked folders of src/.
bool InChecked(const Decl* decl, const std::string& root, const std::vector<std::string>& checked) {
  // The expansion location places a declaration made by a macro in the file that uses the macro.
  const SourceManager& sources = decl->getASTContext().getSourceManager();
  const FileEntry* file = sources.getFileEntryForID(sources.getFileID(sources.getExpansionLoc(decl->getLocation())));
  if (!file) return false;
  llvm::StringRef name = file->tryGetRealPathName();
  if (name.empty()) name = file->getName();
  // The closing slash matters: without it the folder `map` would also take in files of `mapper`.
  for (const std::string& folder : checked)
    if (name.startswith(root + "/src/" + folder + "/")) return true;
  return false;
}

// A value that holds something it lets go of when it goes: a smart pointer,
// a record of ours with a destructor of its own (a picture, a handle of the
// kit), or a container of those. Kept so that what it holds lives; its
// destructor is its reader.
bool Owns(QualType type, const std::string& root, const std::vector<std::string>& checked, int depth = 0) {
  // A record can lead back to itself, as a Node holding a vector of Nodes does, so the search ends
  // after five levels (0 to 4) instead of running on for good.
  if (depth > 4) return false;
  type = type.getCanonicalType();
  while (const ArrayType* array = type->getAsArrayTypeUnsafe()) type = array->getElementType().getCanonicalType();
  const CXXRecordDecl* record = type->getAsCXXRecordDecl();
  // Numbers and raw pointers stop here: they are no records, and letting go of them frees nothing.
  if (!record || !record->hasDefinition()) return false;
  // Standard types are judged by name and type arguments, before the destructor test below. A
  // vector has a destructor of its own, so that test would call vector<int> an owner; this way it
  // is none, while vector<unique_ptr<T>> is one.
  if (record->isInStdNamespace()) {
    if (record->getIdentifier() && (record->getName() == "unique_ptr" || record->getName() == "shared_ptr"))
      return true;
    if (const auto* instance = dyn_cast<ClassTemplateSpecializationDecl>(record))
      for (const TemplateArgument& argument : instance->getTemplateArgs().asArray())
        if (argument.getKind() == TemplateArgument::Type && Owns(argument.getAsType(), root, checked, depth + 1)) return true;
    return false;
  }
  if (const CXXDestructorDecl* destructor = record->getDestructor(); destructor && destructor->isUserProvided())
    return true;
  // An object of a library the game hands itself to (the script runtime's
  // stream and thread services): the library reads it.
  if (record->isPolymorphic() && !InChecked(record, root, checked)) return true;
  for (const FieldDecl* field : record->fields())
    if (Owns(field->getType(), root, checked, depth + 1)) return true;
  return false;
}

// Collects every function a piece of code the walk does not enter names:
// the calls a range-for makes for its loop.
class ReferenceFinder : public RecursiveASTVisitor<ReferenceFinder> {
 public:
  // Repeats may stand in here; the set of facts they end up in drops them.
  std::vector<const Decl*> found;
  bool VisitDeclRefExpr(DeclRefExpr* ref) {
    if (isa<FunctionDecl>(ref->getDecl())) found.push_back(ref->getDecl());
    return true;
  }
  bool VisitMemberExpr(MemberExpr* member) {
    if (isa<FunctionDecl>(member->getMemberDecl())) found.push_back(member->getMemberDecl());
    return true;
  }
  bool VisitCXXConstructExpr(CXXConstructExpr* construct) {
    found.push_back(construct->getConstructor());
    return true;
  }
};

}  // namespace

// `root` must be spelled like the files' real paths and without a closing slash, because paths are
// compared with root + "/src/"; a doubled slash would match no file.
FactCollector::FactCollector(ASTContext& context, std::string root, const std::vector<std::string>& checked,
                             std::set<std::string>& facts)
    : context_(context), sources_(context.getSourceManager()), root_(std::move(root)), checked_(checked),
      facts_(facts) {}

// ---------------------------------------------------------------- walk

bool FactCollector::TraverseDecl(Decl* decl) {
  // True means go on with the next node; false would end the whole walk, so skipped declarations
  // return true as well.
  if (!decl) return true;
  if (!isa<TranslationUnitDecl>(decl) && !InRoot(decl)) return true;
  // The compiler's own members (a copy of the whole record, member by
  // member) move each field's value into the same field: by record they
  // neither supply nor consume one.
  if (decl->isImplicit()) return true;
  // A member written `= default` is the same member-by-member copy or a plain default, so it is
  // passed over like the implicit ones.
  if (const auto* function = dyn_cast<FunctionDecl>(decl); function && function->isDefaulted()) return true;
  stack_.push_back({nullptr, decl, nullptr});
  bool result;
  auto* function = dyn_cast<FunctionDecl>(decl);
  // A declaration without a body gets no D fact. The function goes on the stack before its body is
  // walked, so that Context() names it for each use inside.
  if (function && function->doesThisDeclarationHaveABody()) {
    RecordFunction(function);
    functions_.push_back(function);
    result = Base::TraverseDecl(decl);
    functions_.pop_back();
  } else {
    result = Base::TraverseDecl(decl);
  }
  stack_.pop_back();
  return result;
}

// The queue is dropped on purpose: with it the base class would put children off until after this
// call, and stack_ would no longer hold a node's ancestors while the node is visited.
bool FactCollector::TraverseStmt(Stmt* stmt, DataRecursionQueue*) {
  if (!stmt) return true;
  stack_.push_back({stmt, nullptr, nullptr});
  bool result = Base::TraverseStmt(stmt, nullptr);
  stack_.pop_back();
  return result;
}

bool FactCollector::TraverseLambdaExpr(LambdaExpr* lambda, DataRecursionQueue* queue) {
  CXXMethodDecl* call = lambda->getCallOperator();
  // Recorded before the lambda goes on functions_, so the reference comes from the function that
  // the lambda is written in.
  RecordReference(call);
  // A generic lambda's bodies for the types it was called with.
  if (FunctionTemplateDecl* generic = call->getDescribedFunctionTemplate()) {
    for (FunctionDecl* specialization : generic->specializations()) {
      RecordReference(specialization);
      if (specialization->doesThisDeclarationHaveABody()) TraverseDecl(specialization);
    }
  }
  RecordFunction(call);
  // A lambda may be handed on and called from elsewhere through a pointer or wrapper, so it counts
  // as a function whose address is taken.
  RecordAddressTaken(call);
  // From here on, uses in the body belong to the call operator and not to the enclosing function.
  functions_.push_back(call);
  bool result = Base::TraverseLambdaExpr(lambda, queue);
  functions_.pop_back();
  return result;
}

bool FactCollector::TraverseConstructorInitializer(CXXCtorInitializer* init) {
  // `: count_(3)` supplies a value and counts as a write; `: count_()` does not. Initializers the
  // compiler added are no writes either.
  if (init->isWritten() && init->isAnyMemberInitializer() && !KeepsDefault(init->getInit())) {
    const FieldDecl* field = PatternField(init->getAnyMember());
    if (InRoot(field)) {
      Effect write;
      write.write = true;
      RecordUse("f:" + FieldId(field), write, init->getSourceLocation());
    }
  }
  // The initializer stands on the stack as the parent of its expression, so a value used in it can
  // be followed up to the member.
  stack_.push_back({nullptr, nullptr, init});
  bool result = Base::TraverseConstructorInitializer(init);
  stack_.pop_back();
  return result;
}

bool FactCollector::TraverseCXXForRangeStmt(CXXForRangeStmt* loop, DataRecursionQueue* queue) {
  // The base walk passes over the hidden statements of a range-for, so its calls to begin(), end()
  // and the iterator's operators would leave those functions looking unreferenced.
  ReferenceFinder finder;
  finder.TraverseStmt(loop->getBeginStmt());
  finder.TraverseStmt(loop->getEndStmt());
  finder.TraverseStmt(loop->getCond());
  finder.TraverseStmt(loop->getInc());
  // The loop variable's initializer holds the dereference of the iterator, `*it` in a hand-written
  // loop.
  if (VarDecl* var = loop->getLoopVariable()) finder.TraverseStmt(var->getInit());
  for (const Decl* callee : finder.found) RecordReference(callee);
  return Base::TraverseCXXForRangeStmt(loop, queue);
}

// ---------------------------------------------------------------- facts

bool FactCollector::VisitFieldDecl(FieldDecl* field) {
  // Unnamed bit-fields and anonymous members have no name to be used by. The test below drops the
  // fields that hold a lambda's captures.
  if (!field->getIdentifier() || !InRoot(field)) return true;
  const RecordDecl* record = field->getParent();
  if (const auto* cxx = dyn_cast<CXXRecordDecl>(record); cxx && cxx->isLambda()) return true;
  facts_.insert("F\t" + FieldId(field) + "\t" + Where(field->getLocation()) + "\t" +
                field->getType().getAsString(context_.getPrintingPolicy()) + "\t" +
                (Owns(field->getType(), root_, checked_) ? "owns" : "-"));
  return true;
}

bool FactCollector::VisitMemberExpr(MemberExpr* member) {
  ValueDecl* target = member->getMemberDecl();
  if (auto* field = dyn_cast<FieldDecl>(target)) {
    // TraverseStmt pushed this expression just before the visit, so the top of the stack is the
    // expression itself and its parent lies one below.
    RecordFieldUse(field, stack_.size() - 1, Mode::Object);
  } else if (isa<FunctionDecl>(target)) {
    RecordReference(target);
  }
  return true;
}

bool FactCollector::VisitDeclRefExpr(DeclRefExpr* ref) {
  ValueDecl* target = ref->getDecl();
  const std::size_t here = stack_.size() - 1;
  if (auto* function = dyn_cast<FunctionDecl>(target)) {
    RecordReference(function);
    // Not called here: its address is taken, and it is called where the
    // check cannot see with what.
    const auto* decay = here > 0 ? dyn_cast_or_null<ImplicitCastExpr>(stack_[here - 1].stmt) : nullptr;
    // In a plain call `f(x)` the name sits under a function-to-pointer cast, and that under the
    // call. In `run(f)` the nodes stack up the same way, so the cast must also be the call's
    // callee; there it is an argument, and f's address counts as taken.
    const auto* call = here > 1 ? dyn_cast_or_null<CallExpr>(stack_[here - 2].stmt) : nullptr;
    if (!decay || !call || call->getCallee() != decay) RecordAddressTaken(function);
    return true;
  }
  if (auto* field = dyn_cast<FieldDecl>(target)) {
    // A pointer to the member (&Record::field): what is done through it is
    // not seen, so it counts both ways.
    const FieldDecl* pattern = PatternField(field);
    if (InRoot(pattern)) {
      Effect both;
      both.read = both.write = true;
      RecordUse("f:" + FieldId(pattern), both, ref->getLocation());
    }
    return true;
  }
  if (auto* binding = dyn_cast<BindingDecl>(target)) {
    // A structured binding names a member of the object it unpacks.
    const Expr* bound = binding->getBinding();
    // A binding to a tuple element or an array element is no member expression, and nothing is
    // recorded for it.
    const auto* member = bound ? dyn_cast<MemberExpr>(bound->IgnoreImplicit()) : nullptr;
    if (member) {
      if (const auto* field = dyn_cast<FieldDecl>(member->getMemberDecl())) {
        const FieldDecl* pattern = PatternField(field);
        // One effect serves twice: for the field the binding names, and for the unpacked variable,
        // which may be a reference to an object elsewhere.
        Effect effect = Classify(here, Mode::Object);
        if (InRoot(pattern)) RecordUse("f:" + FieldId(pattern), effect, ref->getLocation());
        if (const auto* whole = dyn_cast_or_null<VarDecl>(binding->getDecomposedDecl()))
          RecordUse(LocalPlace(whole), effect, ref->getLocation());
      }
    }
    return true;
  }
  auto* var = dyn_cast<VarDecl>(target);
  if (!var || functions_.empty()) return true;
  // Static locals have no local storage in Clang's sense, so they are asked for by name. Globals
  // and static members are left out.
  const bool local = isa<ParmVarDecl>(var) || var->hasLocalStorage() || var->isStaticLocal();
  if (!local) return true;
  std::string place = isa<ParmVarDecl>(var) ? ParameterPlace(cast<ParmVarDecl>(var)) : LocalPlace(var);
  // Empty for a parameter that belongs to no function.
  if (place.empty()) return true;
  // A plain `int` or a `const T&` gets no record: nothing beyond the variable can be changed
  // through it.
  if (IsMutableReference(var->getType())) {
    RecordUse(place, Classify(here, Mode::Object), ref->getLocation());
  } else if (IsMutablePointer(var->getType()) && here > 0) {
    // What is done through the pointer it holds, once it is loaded.
    const auto* load = dyn_cast_or_null<ImplicitCastExpr>(stack_[here - 1].stmt);
    // `p->x = 1` loads p first, so the load is the node to classify from. In `p = q` there is no
    // load above p: the pointer changes, not its target.
    if (load && load->getCastKind() == CK_LValueToRValue)
      RecordUse(place, Classify(here - 1, Mode::Pointer), ref->getLocation());
  }
  return true;
}

bool FactCollector::VisitCXXThisExpr(CXXThisExpr* self) {
  // The object of the member function the code belongs to (a lambda's
  // `this` is its enclosing method's).
  for (auto it = functions_.rbegin(); it != functions_.rend(); ++it) {
    // The search runs from the innermost function outwards and stops at the first method that is
    // no lambda's call operator.
    const auto* method = dyn_cast<CXXMethodDecl>(*it);
    if (!method || isLambdaCallOperator(method)) continue;
    RecordUse("a:" + Usr(method) + "#this", Classify(stack_.size() - 1, Mode::Pointer), self->getLocation());
    break;
  }
  return true;
}

bool FactCollector::VisitCallExpr(CallExpr* call) {
  // A function of ours handing out a way to change what it returns: what the
  // caller does with it is what is done to that.
  std::string place;
  QualType result;
  if (const FunctionDecl* callee = call->getDirectCallee()) {
    if (!InRoot(callee)) return true;
    // The same kind of key as a parameter's, with `#ret` in place of the number.
    place = "a:" + Usr(callee) + "#ret";
    result = callee->getReturnType();
  } else if (const FunctionProtoType* type = CalledThrough(call)) {
    place = "a:sig:" + Signature(type) + "#ret";  // through a pointer: see ClassifyArgument
    result = type->getReturnType();
  } else {
    return true;
  }
  // Results returned by value or as const give the caller no way to change the original, so they
  // leave no fact.
  if (IsMutableReference(result))
    RecordUse(place, Classify(stack_.size() - 1, Mode::Object), call->getBeginLoc());
  else if (IsMutablePointer(result))
    RecordUse(place, Classify(stack_.size() - 1, Mode::Pointer), call->getBeginLoc());
  return true;
}

bool FactCollector::VisitCXXConstructExpr(CXXConstructExpr* construct) {
  const CXXConstructorDecl* constructor = construct->getConstructor();
  RecordReference(constructor);
  // Whatever is constructed is also destroyed, so the destructor is referenced from the same
  // place.
  if (const CXXDestructorDecl* destructor = constructor->getParent()->getDestructor())
    RecordReference(destructor);
  return true;
}

bool FactCollector::VisitCXXDeleteExpr(CXXDeleteExpr* erase) {
  if (const CXXRecordDecl* record = erase->getDestroyedType()->getAsCXXRecordDecl())
    if (const CXXDestructorDecl* destructor = record->getDestructor()) RecordReference(destructor);
  return true;
}

// The initializer as the compiler completed it: each member's value with
// its conversions (a load, a qualification), in the members' order.
bool FactCollector::TraverseInitListExpr(InitListExpr* list, DataRecursionQueue*) {
  // Clang keeps a list as written and as completed. Just the completed one is walked, falling back
  // to the written one where there is no other, as in a template not yet instantiated.
  InitListExpr* semantic = list->isSemanticForm() ? list : list->getSemanticForm();
  if (!semantic) semantic = list;
  RecordAggregate(semantic);
  for (Stmt* child : semantic->children())
    if (!TraverseStmt(child)) return false;
  return true;
}

void FactCollector::RecordAggregate(const InitListExpr* list) {
  auto mark = [&](const FieldDecl* field, const Expr* init) {
    // KeepsDefault is true for null, so `init` can be used freely below.
    if (!field || KeepsDefault(init)) return;
    const FieldDecl* pattern = PatternField(field);
    if (InRoot(pattern)) {
      Effect write;
      write.write = true;
      RecordUse("f:" + FieldId(pattern), write, init->getBeginLoc());
    }
    // The walk over the children meets nested lists again; the facts come out the same, and the
    // set keeps one of each.
    if (const auto* nested = dyn_cast<InitListExpr>(init->IgnoreImplicit())) RecordAggregate(nested);
  };
  QualType type = list->getType();
  if (const RecordDecl* record = type->getAsRecordDecl()) {
    if (record->isUnion()) {
      // A union's list sets a single member, which Clang names directly.
      if (list->getNumInits() > 0) mark(list->getInitializedFieldInUnion(), list->getInit(0));
      return;
    }
    unsigned index = 0;
    // Base classes take the first places in an aggregate's list. With one base and fields a and b,
    // `{{}, 1, 2}` gives a the value at index 1 and b the one at index 2.
    if (const auto* cxx = dyn_cast<CXXRecordDecl>(record)) index = cxx->getNumBases();
    for (const FieldDecl* field : record->fields()) {
      // Unnamed bit-fields take no value from the list; counting them would shift each later field
      // onto its neighbour's value.
      if (field->isUnnamedBitfield()) continue;
      if (index >= list->getNumInits()) break;
      mark(field, list->getInit(index++));
    }
  } else if (type->isArrayType()) {
    // Elements have no field of their own to mark, but an array of records still holds lists that
    // do.
    for (const Expr* init : list->inits())
      if (const auto* nested = dyn_cast<InitListExpr>(init->IgnoreImplicit())) RecordAggregate(nested);
  }
}

// `index` must point at a stack entry that holds the member expression itself, since the cast
// below insists on one.
void FactCollector::RecordFieldUse(const FieldDecl* field, std::size_t index, Mode mode) {
  const FieldDecl* pattern = PatternField(field);
  if (!InRoot(pattern)) return;
  const auto* member = cast<MemberExpr>(stack_[index].stmt);
  // A reference member is bound once, by its constructor; every use reads
  // which object it names, whatever is then done to that object.
  Effect effect;
  if (pattern->getType()->isReferenceType())
    effect.read = true;
  else
    effect = Classify(index, mode);
  RecordUse("f:" + FieldId(pattern), effect, member->getMemberLoc());
}

void FactCollector::RecordUse(const std::string& place, const Effect& effect, SourceLocation where) {
  // A template's own code: its instances, walked with their types, tell.
  if (!functions_.empty() && functions_.back()->isDependentContext()) return;
  // Each use ends with the function it stands in and its position, so the same use in two
  // functions stays two facts.
  const std::string tail = "\t" + Context() + "\t" + Where(where);
  // A use can give several lines: one that both reads and writes, as `n += 1` does, leaves an R
  // and a W. A value handed on leaves `>` and the key of the place it goes to, to be followed
  // there.
  if (effect.read) facts_.insert("U\t" + place + "\tR" + tail);
  if (effect.write) facts_.insert("U\t" + place + "\tW" + tail);
  for (const std::string& target : effect.handedTo) facts_.insert("U\t" + place + "\t>" + target + tail);
}

void FactCollector::RecordReference(const Decl* callee) {
  if (!callee || !InRoot(callee)) return;
  // Caller first, then callee. Targets outside the root are dropped above.
  facts_.insert("C\t" + Context() + "\t" + Usr(callee));
}

void FactCollector::RecordAddressTaken(const FunctionDecl* function) {
  // The signature is what ties the function to calls through a pointer, which know the type they
  // call and not the function.
  if (InRoot(function)) facts_.insert("A\t" + Usr(function) + "\t" + Signature(function));
}

std::string FactCollector::Signature(const FunctionProtoType* type) {
  // This overload starts from a type and the next from a declaration, and their texts must agree
  // to be matched. Canonical types make an alias and its target read alike: a function taking two
  // ints and returning nothing gives `void(int,int)`.
  std::string text = type->getReturnType().getCanonicalType().getAsString() + "(";
  for (unsigned i = 0; i < type->getNumParams(); ++i)
    text += (i ? "," : "") + type->getParamType(i).getCanonicalType().getAsString();
  return text + ")";
}

std::string FactCollector::Signature(const FunctionDecl* function) {
  std::string text = function->getReturnType().getCanonicalType().getAsString() + "(";
  for (unsigned i = 0; i < function->getNumParams(); ++i)
    text += (i ? "," : "") + function->getParamDecl(i)->getType().getCanonicalType().getAsString();
  return text + ")";
}

const FunctionProtoType* FactCollector::CalledThrough(const CallExpr* call) {
  QualType type = call->getCallee()->getType();
  // The callee may be a pointer or a reference to a function; both are unwrapped. The result is
  // null when no prototype is left, and the caller then records nothing.
  if (const auto* pointer = type->getAs<PointerType>()) type = pointer->getPointeeType();
  if (const auto* reference = type->getAs<ReferenceType>()) type = reference->getPointeeType();
  return type->getAs<FunctionProtoType>();
}

void FactCollector::RecordFunction(const FunctionDecl* function) {
  const std::string usr = Usr(function);
  std::string flags;
  if (const auto* method = dyn_cast<CXXMethodDecl>(function)) {
    if (method->isVirtual()) flags += 'v';
    if (isLambdaCallOperator(method)) flags += 'l';
    // One O line for each method overridden directly. A base outside the root gets `-` for its
    // place, which sets a library's virtual apart from one declared here.
    for (const CXXMethodDecl* base : method->overridden_methods()) {
      facts_.insert("O\t" + usr + "\t" + Usr(base) + "\t" +
                    (InRoot(base) ? Where(base->getLocation()) : std::string("-")));
    }
  }
  if (isa<CXXConstructorDecl>(function)) flags += 'c';
  if (isa<CXXDestructorDecl>(function)) flags += 'd';
  if (function->isMain()) flags += 'm';
  // Flags add up, so a virtual destructor has `vd`; the dash keeps the column from being empty.
  if (flags.empty()) flags = "-";
  facts_.insert("D\t" + usr + "\t" + function->getQualifiedNameAsString() + "\t" +
                Where(function->getLocation()) + "\t" + flags);
  // An instance of a template runs the template's code.
  if (const FunctionDecl* pattern = function->getTemplateInstantiationPattern(); pattern && pattern != function)
    facts_.insert("C\t" + usr + "\t" + Usr(pattern));
}

// ---------------------------------------------------------------- names

bool FactCollector::InRoot(SourceLocation where) const {
  if (where.isInvalid()) return false;
  FileID file = sources_.getFileID(sources_.getExpansionLoc(where));
  // Asked for nearly every node, so the answer is kept by file and the path is compared once.
  auto found = inRoot_.find(file);
  if (found != inRoot_.end()) return found->second;
  bool inside = false;
  if (const FileEntry* entry = sources_.getFileEntryForID(file)) {
    llvm::StringRef name = entry->tryGetRealPathName();
    if (name.empty()) name = entry->getName();
    inside = name.startswith(root_ + "/src/");
  }
  inRoot_[file] = inside;
  return inside;
}

bool FactCollector::InRoot(const Decl* decl) const { return decl && InRoot(decl->getLocation()); }

std::string FactCollector::Where(SourceLocation where) const {
  SourceLocation at = sources_.getExpansionLoc(where);
  // False ignores #line directives, so line and column are those of the real file.
  PresumedLoc presumed = sources_.getPresumedLoc(at, false);
  if (presumed.isInvalid()) return "?";
  std::string file;
  if (const FileEntry* entry = sources_.getFileEntryForID(sources_.getFileID(at))) {
    file = entry->tryGetRealPathName().str();
    if (file.empty()) file = entry->getName().str();
  } else {
    file = presumed.getFilename();
  }
  // Paths under the root become relative, and the slash goes too, giving for example
  // `src/world/Map.cpp:12:5`.
  if (llvm::StringRef(file).startswith(root_ + "/")) file = file.substr(root_.size() + 1);
  return file + ":" + std::to_string(presumed.getLine()) + ":" + std::to_string(presumed.getColumn());
}

std::string FactCollector::Usr(const Decl* decl) const {
  auto found = usrs_.find(decl);
  if (found != usrs_.end()) return found->second;
  llvm::SmallString<128> buffer;
  std::string usr;
  // generateUSRForDecl returns true when it fails; the position then stands in for the name.
  if (!index::generateUSRForDecl(decl, buffer)) usr = buffer.str().str();
  if (usr.empty()) usr = "?" + Where(decl->getLocation());
  // A function local to a file is named with its file, so that two files'
  // helpers of one name stay two functions.
  if (const auto* named = dyn_cast<NamedDecl>(decl); named && !named->isExternallyVisible())
    usr += "@" + Where(decl->getLocation()).substr(0, Where(decl->getLocation()).find(':'));
  // Stored with its file suffix, so a cached answer equals a fresh one.
  usrs_[decl] = usr;
  return usr;
}

std::string FactCollector::Context() const {
  // Code outside any function, such as a field's default initializer, shares the one name
  // `<init>`.
  return functions_.empty() ? std::string("<init>") : Usr(functions_.back());
}

const FieldDecl* FactCollector::PatternField(const FieldDecl* field) const {
  const auto* record = dyn_cast<CXXRecordDecl>(field->getParent());
  if (!record) return field;
  const CXXRecordDecl* pattern = record->getTemplateInstantiationPattern();
  if (!pattern || pattern == record) return field;
  // An instance's fields are declarations apart from the template's, so they are paired by name:
  // the `value` of Box<int> and of Box<float> both lead to the one written in Box.
  for (const FieldDecl* candidate : pattern->fields())
    if (candidate->getDeclName() == field->getDeclName()) return candidate;
  return field;
}

std::string FactCollector::FieldId(const FieldDecl* field) const {
  // Names are gathered from the inside out and joined in reverse. Field x of Pos in YMB::World
  // gives x, Pos, World, YMB; the outermost YMB is dropped, and the key reads `World::Pos::x`.
  std::vector<std::string> parts{field->getNameAsString()};
  const DeclContext* context = field->getParent();
  for (; context && !context->isTranslationUnit(); context = context->getParent()) {
    if (const auto* record = dyn_cast<RecordDecl>(context)) {
      if (record->getIdentifier()) {
        parts.push_back(record->getNameAsString());
      } else if (const TypedefNameDecl* alias = record->getTypedefNameForAnonDecl()) {
        parts.push_back(alias->getNameAsString());
      } else if (!record->isAnonymousStructOrUnion()) {
        // An unnamed struct is known by the member it declares.
        if (const auto* outer = dyn_cast<RecordDecl>(record->getParent()))
          for (const FieldDecl* member : outer->fields())
            if (member->getType()->getAsRecordDecl() == record) parts.push_back(member->getNameAsString());
      }
    } else if (const auto* space = dyn_cast<NamespaceDecl>(context)) {
      // Anonymous and inline namespaces add nothing to the key; records hidden in a file are told
      // apart by the suffix below.
      if (!space->isAnonymousNamespace() && !space->isInline()) parts.push_back(space->getNameAsString());
    } else if (const auto* function = dyn_cast<FunctionDecl>(context)) {
      parts.push_back(function->getNameAsString());
    }
  }
  if (!parts.empty() && parts.back() == "YMB") parts.pop_back();
  std::string key;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) key += (key.empty() ? "" : "::") + *it;
  // A record local to one file is known with its file.
  if (!field->getParent()->isExternallyVisible()) {
    std::string where = Where(field->getParent()->getLocation());
    key += "@" + where.substr(0, where.find(':'));
  }
  return key;
}

// The position of the declaration is the key, so two locals of one name stay apart.
std::string FactCollector::LocalPlace(const VarDecl* var) const { return "a:" + Where(var->getLocation()); }

std::string FactCollector::ParameterPlace(const ParmVarDecl* parameter) const {
  const auto* function = dyn_cast<FunctionDecl>(parameter->getDeclContext());
  if (!function) return {};
  // Parameters count from 0: the second of a function ends in `#1`.
  return "a:" + Usr(function) + "#" + std::to_string(parameter->getFunctionScopeIndex());
}

}  // namespace StateFieldFacts
