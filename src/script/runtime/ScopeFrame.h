#pragma once
// The scope object of an interpreter scope that must outlive its activation
// (captured by a function or class made inside it, or shown to the debugger).
// While the scope is open its variables stay in the interpreter's variable
// array, so the code of the scope and every closure see one storage; when the
// scope closes they move into the Frame's own (counted) members.

#include "script/runtime/Frame.h"

namespace moss {

class ScriptVM;

class ScopeFrame final : public Frame {
 public:
  ScopeFrame(ScriptVM* vm, int first_index, int count, const Any& code, const ScopeRecord* record);

  int variable_count() const override { return count_; }
  bool is_borrowed() const { return vm_ != nullptr; }
  bool owns_storage() const override { return vm_ == nullptr; }
  const Any& variable(int i) const override;
  void set_variable(int i, const Any& value);
  // The scope closes: copy the variables into own storage.
  void detach();

 private:
  ScriptVM* vm_;
  int first_index_;
  int count_;
};

// The variable storage of any scope object (a ScopeFrame or a Class): null
// when `value` is not a scope object or `index` is outside it.
const Any* scope_variable(const Any& scope, int index);
bool set_scope_variable(const Any& scope, int index, const Any& value);

AnyRef make_scope_frame(ScriptVM* vm, int first_index, int count, const Any& code, const ScopeRecord* record);

}  // namespace moss
