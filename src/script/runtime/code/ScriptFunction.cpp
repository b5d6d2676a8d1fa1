#include "script/runtime/code/ScriptFunction.h"

#include "script/runtime/Allocator.h"
#include "script/runtime/code/Code.h"
#include "script/runtime/interp/Fiber.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/objects/NewObject.h"
#include "script/runtime/objects/ScopeFrame.h"

namespace moss {

namespace {

Code* counted_code(const Any& code) {
  auto* held = static_cast<Code*>(code.base());
  if (held) held->add_ref();
  return held;
}

}  // namespace

MethodFunction::MethodFunction(const Any& outer, const Any& code, const FunctionRecord* record)
    : outer_(outer),
      code_(counted_code(code)),
      record_(record),
      outer_scope_(outer_.base() ? exact_scope_frame(outer_.base()) : nullptr),
      direct_arity_(-1) {
  if (record_ && !(record_->flags & kScopeRestParameter) && code_ && code_->verified()) {
    direct_arity_ = record_->parameters;
    direct_entry_ = code_->start() + record_->pc;
  }
}

void MethodFunction::call(VMInterface& vm) {
  if (!record_) return;  // a top-level function not bound yet: the call stays unanswered
  static_cast<ScriptVM&>(vm).enter_function(self_value(), code(), record_, outer_, true, false);
}

AnyRef MethodFunction::owner() const { return owner_ ? AnyRef(Any(owner_)) : AnyRef(null_value()); }

// Only classes offer themselves as owners; the first one stays.
void MethodFunction::set_owner(const Any& owner) {
  if (owner_ || !owner.is_ref()) return;
  owner_ = owner.object();
  owner_->add_ref();
}

AnyRef MethodFunction::definition_name() const {
  Code* c = code();
  // An unnamed function still is a function: never "(instance of ...)".
  if (!c || !record_ || record_->name == 0) return empty_string();
  return c->identifier_at(record_->name);
}

Fun::Fun(const Any& outer, const Any& code, const FunctionRecord* record, const Any& self)
    : MethodFunction(outer, code, record), self_(self) {}

void Fun::call(VMInterface& vm) {
  vm.set_call_self(self_);
  MethodFunction::call(vm);
}

void Lambda::call(VMInterface& vm) {
  vm.set_call_self(self_);
  static_cast<ScriptVM&>(vm).enter_function(self_value(), code(), record_, outer_, false, true);
}

AnyRef make_function(const Any& outer, const Any& code, const FunctionRecord* record, const Any& self) {
  switch (record->kind) {
    case FUNCTION_FUN:
      return make_registered_of_class<Fun>(bound_class_of_type<Fun>(), outer, code, record, self);
    case FUNCTION_LAMBDA:
      return make_registered_of_class<Lambda>(bound_class_of_type<Lambda>(), outer, code, record, self);
    case FUNCTION_FIBER:
      return make_registered_of_class<Fiber>(bound_class_of_type<Fiber>(), outer, code, record, self);
    default:
      return make_registered_of_class<MethodFunction>(bound_class_of_type<MethodFunction>(), outer, code, record);
  }
}

MethodFunction* as_script_function(const Any& value) {
  return value.is_object() ? dynamic_cast<MethodFunction*>(value.base()) : nullptr;
}

}  // namespace moss
