#pragma once
// The scope object of an interpreter scope that must outlive its activation
// (captured by a function or class made inside it, or shown to the debugger).
// While the scope is open its variables stay in the interpreter's variable
// array, so the code of the scope and every closure see one storage; when the
// scope closes they move into counted slots that follow the object in its
// own block (one block a scope, sized to its variables).

#include <cstddef>
#include <new>
#include <typeinfo>

#include "script/runtime/Environment.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/objects/Frame.h"

namespace moss {

class ScopeFrame final : public Frame {
 public:
  // Only through make_scope_frame or construct_scope_frame: the object
  // needs room for its variables after it.
  ScopeFrame(ScriptVM* vm, int first_index, int count, const Any& code, const ScopeRecord* record,
             const Any& outer = null_value())
      : Frame(outer, code, record), borrowed_(&vm->variable_at(first_index)), count_(count) {}
  // The own slots exist only once the scope closed.
  ~ScopeFrame() override {
    if (borrowed_) return;
    AnyRef* own = own_slots();
    for (int i = 0; i < count_; ++i) own[i].~AnyRef();
  }

  // The block size of a scope object of `count` variables.
  static std::size_t block_size(int count) {
    return sizeof(ScopeFrame) + static_cast<std::size_t>(count) * sizeof(AnyRef);
  }

  int variable_count() const override { return count_; }
  bool is_borrowed() const { return borrowed_ != nullptr; }
  bool owns_storage() const override { return borrowed_ == nullptr; }
  const Any& variable(int i) const override { return borrowed_ ? borrowed_[i] : own_slots()[i]; }
  // The register of variable i while the scope is open; null once it
  // closed or when i is out of range.
  Any* borrowed_slot(int i) const {
    return borrowed_ && i >= 0 && i < count_ ? borrowed_ + i : nullptr;
  }
  // Variable i's slot once the scope closed; null while it is open or when
  // i is out of range.
  AnyRef* own_slot(int i) { return !borrowed_ && i >= 0 && i < count_ ? own_slots() + i : nullptr; }
  // Variable i's slot, open or closed, with *own set when it is the
  // object's own (counted) slot; null when i is out of range.
  Any* slot(int i, bool* own) {
    if (i < 0 || i >= count_) return nullptr;
    *own = borrowed_ == nullptr;
    return borrowed_ ? borrowed_ + i : static_cast<Any*>(own_slots() + i);
  }
  void set_variable(int i, const Any& value) {
    if (borrowed_) borrowed_[i] = value;
    else own_slots()[i] = value;
  }
  // The scope closes: the variables move into the own slots.
  void detach() {
    if (!borrowed_) return;
    AnyRef* own = own_slots();
    for (int i = 0; i < count_; ++i) new (own + i) AnyRef(borrowed_[i]);
    borrowed_ = nullptr;
  }

  // Inline: a closure's scope is tried and freed by the cycle pass about
  // as often as the closure.
  void visit_members(int delta) override {
    if (delta == kTrialDelta) {
      const CycleTrial trial = cycle_trial;
      try_references(trial);
      if (borrowed_) return;
      const AnyRef* own = own_slots();
      for (int i = 0; i < count_; ++i) {
        if (own[i].is_ref()) own[i].object()->count_inner_reference(trial);
      }
      return;
    }
    Frame::visit_members(delta);
    if (borrowed_) return;
    const AnyRef* own = own_slots();
    for (int i = 0; i < count_; ++i) own[i].visit(delta);
  }

 private:
  AnyRef* own_slots() const {
    return reinterpret_cast<AnyRef*>(const_cast<ScopeFrame*>(this) + 1);
  }

  // The register of the first variable while the scope is open (the
  // interpreter's register file never moves); null once it closed.
  Any* borrowed_;
  int count_;
};
static_assert(sizeof(ScopeFrame) % alignof(AnyRef) == 0, "the own slots follow the object");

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

// A scope object in a block of the environment's pools, its class set; the
// caller registers it. Inline for the closure-making path.
[[gnu::always_inline]] inline ScopeFrame* construct_scope_frame(ScriptEnvironment* env, Class* klass, ScriptVM* vm,
                                                                int first_index, int count, const Any& code,
                                                                const ScopeRecord* record, const Any& outer) {
  const std::size_t size = ScopeFrame::block_size(count);
  void* memory = env->allocator.allocate(size);
  // Nothing in the constructor throws: it copies two counted values.
  auto* scope = new (memory) ScopeFrame(vm, first_index, count, code, record, outer);
  scope->set_object_size(static_cast<std::uint32_t>(size));
  scope->set_class(klass);
  return scope;
}

}  // namespace moss
