/*
 * Makes function objects from code records and starts their calls. make_function picks the class
 * from the record's kind, and each call ends in ScriptVM::enter_function with the code, record and
 * outer scope. A plain method leaves the call's this alone, while Fun and Lambda first put their
 * captured one in place.
 */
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

ScopeFrame* scope_frame_of(const Any& outer) {
  Base* object = outer.base();
  return object ? exact_scope_frame(object) : nullptr;
}

}  // namespace

// The code is cast without a type check, so it must hold a Code or no object at all; the
// constructor delegated to adds the reference.
MethodFunction::MethodFunction(const Any& outer, const Any& code, const FunctionRecord* record)
    : MethodFunction(outer, scope_frame_of(outer), static_cast<Code*>(code.base()), record) {}

void MethodFunction::call(VMInterface& vm) {
  if (!record_) return;  // a top-level function not bound yet: the call stays unanswered
  static_cast<ScriptVM&>(vm).enter_function(self_value(), code(), record_, outer_, true, false);
}

AnyRef MethodFunction::owner() const { return owner_ ? AnyRef(Any(owner_)) : AnyRef(null_value()); }

// Only classes offer themselves as owners; the first one stays.
void MethodFunction::set_owner(const Any& owner) {
  if (owner_ || !owner.is_ref()) return;
  // The destructor releases this count. Since a second owner is turned away above, there is never
  // an earlier one to release here.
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

// Enters the function itself instead of going through Fun::call, because the last two arguments
// are the reverse of a method's.
void Lambda::call(VMInterface& vm) {
  vm.set_call_self(self_);
  static_cast<ScriptVM&>(vm).enter_function(self_value(), code(), record_, outer_, false, true);
}

// The record must not be null. Kinds without a case of their own become plain methods, and self is
// dropped for them.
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
