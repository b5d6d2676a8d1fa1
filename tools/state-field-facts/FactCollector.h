#pragma once
// Walks the declarations a translation unit parsed and records, as lines of
// text, what the state-field check needs of them: every data member of a
// record under the checkout's src/, every use of one with what the use does to
// it, every function with a body there and every function it names.
//
// A use either reads (R) or writes (W) its place, or hands it to another
// place that can change it (a non-const reference parameter, a local
// reference, a non-const pointer): ">place", resolved by the check once all
// files are read. Places are "f:<field>" and "a:<alias>".

#include <clang/AST/ASTContext.h>
#include <clang/AST/RecursiveASTVisitor.h>
#include <llvm/ADT/DenseMap.h>

#include <set>
#include <string>
#include <vector>

namespace StateFieldFacts {

class FactCollector : public clang::RecursiveASTVisitor<FactCollector> {
 public:
  using Base = clang::RecursiveASTVisitor<FactCollector>;

  // `checked`: the folders of src/ whose records are the game's state.
  FactCollector(clang::ASTContext& context, std::string root, const std::vector<std::string>& checked,
                std::set<std::string>& facts);

  // What the walk enters and leaves: the stack of nodes above a use, and
  // the function whose body holds it.
  bool TraverseDecl(clang::Decl* decl);
  bool TraverseStmt(clang::Stmt* stmt, DataRecursionQueue* queue = nullptr);
  bool TraverseLambdaExpr(clang::LambdaExpr* lambda, DataRecursionQueue* queue = nullptr);
  bool TraverseConstructorInitializer(clang::CXXCtorInitializer* init);
  bool TraverseCXXForRangeStmt(clang::CXXForRangeStmt* loop, DataRecursionQueue* queue = nullptr);
  bool TraverseInitListExpr(clang::InitListExpr* list, DataRecursionQueue* queue = nullptr);

  bool VisitFieldDecl(clang::FieldDecl* field);
  bool VisitMemberExpr(clang::MemberExpr* member);
  bool VisitDeclRefExpr(clang::DeclRefExpr* ref);
  bool VisitCXXThisExpr(clang::CXXThisExpr* self);
  bool VisitCallExpr(clang::CallExpr* call);
  bool VisitCXXConstructExpr(clang::CXXConstructExpr* construct);
  bool VisitCXXDeleteExpr(clang::CXXDeleteExpr* erase);

  bool shouldVisitTemplateInstantiations() const { return false; }
  bool shouldWalkTypesOfTypeLocs() const { return false; }

  // What one use does to its place.
  struct Effect {
    bool read = false;
    bool write = false;
    std::vector<std::string> handedTo;
  };
  enum class Mode { Object, Pointer, Iterator };

 private:
  struct Frame {
    clang::Stmt* stmt = nullptr;
    clang::Decl* decl = nullptr;
    clang::CXXCtorInitializer* init = nullptr;
  };

  Effect Classify(std::size_t index, Mode mode) const;
  Effect ClassifyArgument(std::size_t callIndex, const clang::FunctionDecl* callee, const clang::Expr* call,
                          unsigned parameter, Mode mode, const clang::Expr* argument) const;
  Effect ClassifyMethodCall(std::size_t callIndex, const clang::CXXMethodDecl* method, Mode mode) const;
  Effect WriteAndMaybeRead(std::size_t changeIndex, bool plainAssignment) const;
  bool FeedsOwnUpdate(std::size_t index, const clang::Expr* place) const;
  Effect ClassifyHandOverToVariable(const clang::VarDecl* var, Mode mode, const clang::Expr* init) const;

  void RecordUse(const std::string& place, const Effect& effect, clang::SourceLocation where);
  void RecordFieldUse(const clang::FieldDecl* field, std::size_t index, Mode mode);
  void RecordReference(const clang::Decl* callee);
  void RecordAddressTaken(const clang::FunctionDecl* function);
  void RecordFunction(const clang::FunctionDecl* function);
  void RecordAggregate(const clang::InitListExpr* list);

  bool InRoot(clang::SourceLocation where) const;
  bool InRoot(const clang::Decl* decl) const;
  std::string Where(clang::SourceLocation where) const;
  std::string Usr(const clang::Decl* decl) const;
  std::string Context() const;
  std::string FieldId(const clang::FieldDecl* field) const;
  std::string LocalPlace(const clang::VarDecl* var) const;
  // The type of a function as a pointer to it calls it: its result and
  // parameters, canonical.
  static std::string Signature(const clang::FunctionProtoType* type);
  static std::string Signature(const clang::FunctionDecl* function);
  static const clang::FunctionProtoType* CalledThrough(const clang::CallExpr* call);
  std::string ParameterPlace(const clang::ParmVarDecl* parameter) const;
  const clang::FieldDecl* PatternField(const clang::FieldDecl* field) const;

  clang::ASTContext& context_;
  clang::SourceManager& sources_;
  std::string root_;
  const std::vector<std::string>& checked_;
  std::set<std::string>& facts_;
  std::vector<Frame> stack_;
  std::vector<const clang::FunctionDecl*> functions_;
  mutable llvm::DenseMap<const clang::Decl*, std::string> usrs_;
  mutable llvm::DenseMap<clang::FileID, bool> inRoot_;
};

}  // namespace StateFieldFacts
