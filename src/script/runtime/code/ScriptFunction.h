#pragma once
// Function objects made from a Code's function records. A method runs with
// its caller's this; a Fun carries the this it was made with; a Lambda takes
// its arguments as multiple values without a count check.

#include "script/runtime/code/Code.h"
#include "script/runtime/code/CodeRecords.h"
#include "script/runtime/objects/Base.h"

namespace moss {

class ScopeFrame;

class MethodFunction : public Base {
 public:
  MethodFunction(const Any& outer, const Any& code, const FunctionRecord* record);
  // For the making path, which knows the outer scope object (null when
  // `outer` is none) and the code: inline, as a closure is made per loop turn.
  MethodFunction(const Any& outer, ScopeFrame* outer_scope, Code* code, const FunctionRecord* record)
      : outer_(outer), record_(record), code_(code), outer_scope_(outer_scope), direct_arity_(-1) {
    if (code_) code_->add_ref();
    if (record_ && !(record_->flags & kScopeRestParameter) && code_ && code_->verified()) {
      direct_arity_ = record_->parameters;
      direct_variables_ = record_->variable_count;
      direct_entry_ = code_->start() + record_->pc;
    }
  }
  // Inline, as the visit: the cycle pass frees closures by the thousand.
  ~MethodFunction() override {
    if (code_) release_object(code_);
    if (owner_) release_object(owner_);
  }

  const AnyRef& outer() const { return outer_; }
  Code* code() const { return code_; }
  Any code_value() const { return code_ ? Any(code_) : null_value(); }
  const FunctionRecord* record() const { return record_; }
  // The ordered-argument count with which a call instruction may enter the
  // function without the general path (a record without a rest parameter,
  // in code that passed the verifier when the function was made); -1 never.
  int direct_arity() const { return direct_arity_; }
  // The record's variable count, for the same path: read beside the arity,
  // not through the record, since the callee's registers wait for it.
  int direct_variables() const { return direct_variables_; }
  // code() for the call path, which knows the function was made from a Code.
  Code* direct_code() const { return code_; }
  const std::uint8_t* direct_entry() const { return direct_entry_; }
  // outer() as a scope frame, or null when it is none (a class, nothing):
  // settled when the function is made, as the outer scope never changes.
  ScopeFrame* outer_scope() const { return outer_scope_; }

  void call(VMInterface& vm) override;
  AnyRef owner() const override;
  void set_owner(const Any& owner) override;
  AnyRef definition_name() const override;
  void visit_members(int delta) override {
    if (delta == kTrialDelta) {
      const CycleTrial trial = cycle_trial;
      return try_references(trial);
    }
    Base::visit_members(delta);
    if (owner_) owner_->add_count(delta);
    outer_.visit(delta);
    if (code_) code_->add_count(delta);
  }

 protected:
  // The cycle pass's trial visit, the one every new closure gets: the
  // pass's state, copied by the caller, is read once for all references.
  void try_references(const CycleTrial& trial) {
    Base::visit_members(kTrialDelta);
    if (owner_) owner_->count_inner_reference(trial);
    if (outer_.is_ref()) outer_.object()->count_inner_reference(trial);
    if (code_) code_->count_inner_reference(trial);
  }

  // The code and the owner (a class, set once) are always objects: each is
  // held as a counted pointer, half an Any, so that a closure fits the
  // 128-byte pool. The record and the code in a call frame's order: a
  // direct call copies both at once.
  AnyRef outer_;
  RefCountingBase* owner_ = nullptr;
  const FunctionRecord* record_;
  Code* code_;
  const std::uint8_t* direct_entry_ = nullptr;
  ScopeFrame* outer_scope_;
  int direct_arity_;
  int direct_variables_ = 0;
};

class Fun : public MethodFunction {
 public:
  Fun(const Any& outer, const Any& code, const FunctionRecord* record, const Any& self);
  Fun(const Any& outer, ScopeFrame* outer_scope, Code* code, const FunctionRecord* record, const Any& self)
      : MethodFunction(outer, outer_scope, code, record), self_(self) {}
  const AnyRef& captured_self() const { return self_; }
  void call(VMInterface& vm) override;
  void visit_members(int delta) override {
    if (delta == kTrialDelta) {
      const CycleTrial trial = cycle_trial;
      try_references(trial);
      if (self_.is_ref()) self_.object()->count_inner_reference(trial);
      return;
    }
    MethodFunction::visit_members(delta);
    self_.visit(delta);
  }

 protected:
  AnyRef self_;
};

// The variable count sits in the padding after the arity.
static_assert(sizeof(Fun) <= 128, "a closure fits the 128-byte pool");

class Lambda : public Fun {
 public:
  using Fun::Fun;
  void call(VMInterface& vm) override;
};

// A new function object of the record's kind (Fun, Lambda, method or Fiber).
AnyRef make_function(const Any& outer, const Any& code, const FunctionRecord* record, const Any& self);
MethodFunction* as_script_function(const Any& value);

}  // namespace moss
