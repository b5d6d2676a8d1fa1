/*
 * Reads and writes the variables of a scope object by index and makes new scope objects. Both
 * accessors try ScopeFrame first and then Class, and report a negative or too large index, or
 * another kind of object, as null or false. Writes go through the object's own setter, because a
 * ScopeFrame's variables sit in registers while it is open and in counted slots afterwards.
 */
#include "script/runtime/objects/ScopeFrame.h"

#include "script/runtime/Allocator.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/objects/Class.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/objects/NewObject.h"

namespace moss {

// The pointer leads into the storage itself. One taken from an open ScopeFrame names a register,
// which stops being that scope's variable once detach() has run.
const Any* scope_variable(const Any& scope, int index) {
  Base* object = scope.base();
  if (!object || index < 0) return nullptr;
  if (auto* frame = exact_scope_frame(object)) {
    return index < frame->variable_count() ? &frame->variable(index) : nullptr;
  }
  if (auto* klass = dynamic_cast<Class*>(object)) {
    return index < klass->member_count() ? &klass->member_at(index) : nullptr;
  }
  return nullptr;
}

bool set_scope_variable(const Any& scope, int index, const Any& value) {
  Base* object = scope.base();
  if (!object || index < 0) return false;
  if (auto* frame = exact_scope_frame(object)) {
    if (index >= frame->variable_count()) return false;
    frame->set_variable(index, value);
    return true;
  }
  if (auto* klass = dynamic_cast<Class*>(object)) {
    if (index >= klass->member_count()) return false;
    klass->set_member_at(index, value);
    return true;
  }
  return false;
}

AnyRef make_scope_frame(ScriptVM* vm, int first_index, int count, const Any& code, const ScopeRecord* record,
                        const Any& outer) {
  // Every object is made inside an environment: registering needs one.
  ScriptEnvironment* env = environment();
  ScopeFrame* scope = construct_scope_frame(env, bound_class_of_type<Frame>(env), vm, first_index, count, code, record,
                                            outer);
  // construct_scope_frame has already set the class, so the object is complete when it is
  // registered.
  env->registry.register_object(scope);
  AnyRef result;
  RefCountingBase::name_in(result, scope);
  return result;
}

}  // namespace moss
