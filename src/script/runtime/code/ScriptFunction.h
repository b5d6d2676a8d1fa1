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
  ~MethodFunction() override;

  const AnyRef& outer() const { return outer_; }
  Code* code() const { return static_cast<Code*>(code_.base()); }
  const AnyRef& code_value() const { return code_; }
  const FunctionRecord* record() const { return record_; }
  // The ordered-argument count with which a call instruction may enter the
  // function without the general path (a record without a rest parameter,
  // in code that passed the verifier when the function was made); -1 never.
  int direct_arity() const { return direct_arity_; }
  // code() for the call path, which knows the function was made from a Code.
  Code* direct_code() const { return direct_code_; }
  const std::uint8_t* direct_entry() const { return direct_entry_; }
  // outer() as a scope frame, or null when it is none (a class, nothing):
  // settled when the function is made, as the outer scope never changes.
  ScopeFrame* outer_scope() const { return outer_scope_; }

  void call(VMInterface& vm) override;
  AnyRef owner() const override;
  void set_owner(const Any& owner) override;
  AnyRef definition_name() const override;
  void visit_members(int delta) override;

 protected:
  AnyRef owner_;
  AnyRef outer_;
  AnyRef code_;
  const FunctionRecord* record_;
  Code* direct_code_;
  const std::uint8_t* direct_entry_ = nullptr;
  ScopeFrame* outer_scope_;
  int direct_arity_;
};

class Fun : public MethodFunction {
 public:
  Fun(const Any& outer, const Any& code, const FunctionRecord* record, const Any& self);
  const AnyRef& captured_self() const { return self_; }
  void call(VMInterface& vm) override;
  void visit_members(int delta) override;

 protected:
  AnyRef self_;
};

class Lambda : public Fun {
 public:
  using Fun::Fun;
  void call(VMInterface& vm) override;
};

// A new function object of the record's kind (Fun, Lambda, method or Fiber).
AnyRef make_function(const Any& outer, const Any& code, const FunctionRecord* record, const Any& self);
MethodFunction* as_script_function(const Any& value);

}  // namespace moss
