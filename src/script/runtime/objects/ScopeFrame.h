#pragma once
// The scope object of an interpreter scope that must outlive its activation
// (captured by a function or class made inside it, or shown to the debugger).
// While the scope is open its variables stay in the interpreter's variable
// array, so the code of the scope and every closure see one storage; when the
// scope closes they move into the Frame's own (counted) members.

#include <typeinfo>

#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/objects/Frame.h"

namespace moss {

class ScopeFrame final : public Frame {
 public:
  ScopeFrame(ScriptVM* vm, int first_index, int count, const Any& code, const ScopeRecord* record,
             const Any& outer = null_value())
      : Frame(outer, code, nullptr), borrowed_(&vm->variable_at(first_index)), count_(count) {
    set_scope(record);
  }

  int variable_count() const override { return count_; }
  bool is_borrowed() const { return borrowed_ != nullptr; }
  bool owns_storage() const override { return borrowed_ == nullptr; }
  const Any& variable(int i) const override;
  // The register of variable i while the scope is open; null once it
  // closed or when i is out of range.
  Any* borrowed_slot(int i) const {
    return borrowed_ && i >= 0 && i < count_ ? borrowed_ + i : nullptr;
  }
  // Variable i's slot once the scope closed; null while it is open or when
  // i is out of range.
  AnyRef* own_slot(int i) { return !borrowed_ && i >= 0 && i < count_ ? own_ + i : nullptr; }
  // Variable i's slot, open or closed, with *own set when it is the
  // object's own (counted) slot; null when i is out of range.
  Any* slot(int i, bool* own) {
    if (i < 0 || i >= count_) return nullptr;
    *own = borrowed_ == nullptr;
    return borrowed_ ? borrowed_ + i : static_cast<Any*>(own_ + i);
  }
  void set_variable(int i, const Any& value);
  // The scope closes: copy the variables into own storage (inline: a
  // closure's scope closes once for every closure made in a loop body).
  void detach() {
    if (!borrowed_) return;
    if (count_ > kInlineVariables) return detach_to_members();
    own_ = inline_;
    for (int i = 0; i < count_; ++i) own_[i] = borrowed_[i];
    borrowed_ = nullptr;
  }

  void visit_members(int delta) override;

  // A closed scope of at most this many variables keeps them inside the
  // object: a closure made in a loop body then costs one block, not two.
  static constexpr int kInlineVariables = 3;

 private:
  void detach_to_members();

  // The register of the first variable while the scope is open (the
  // interpreter's register file never moves); null once it closed.
  Any* borrowed_;
  // The variables once the scope closed: inline_ or the member vector.
  AnyRef* own_ = nullptr;
  int count_;
  AnyRef inline_[kInlineVariables];
};

// Every read or write of an outer variable comes through here: an exact type
// test is one compare where a dynamic_cast walks the class hierarchy.
inline ScopeFrame* exact_scope_frame(Base* object) {
  return typeid(*object) == typeid(ScopeFrame) ? static_cast<ScopeFrame*>(object) : nullptr;
}

// The variable storage of any scope object (a ScopeFrame or a Class): null
// when `value` is not a scope object or `index` is outside it.
const Any* scope_variable(const Any& scope, int index);
bool set_scope_variable(const Any& scope, int index, const Any& value);

// `outer` links the scope around when it is known already.
AnyRef make_scope_frame(ScriptVM* vm, int first_index, int count, const Any& code, const ScopeRecord* record,
                        const Any& outer = null_value());

}  // namespace moss
