// Class bodies: CLASS_BEGIN opens a class-body scope and a call frame whose
// this is the class being built; CLASS_END finishes the class.

#include "script/runtime/objects/Class.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/code/Code.h"
#include "script/runtime/interp/DebugState.h"
#include "script/runtime/Errors.h"
#include "script/runtime/objects/Exception.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/values/String.h"
#include "script/runtime/interp/ScriptCall.h"

namespace moss {

// Leaves an exception pending and returns false on failure. Every such exit comes before the scope
// and frame are pushed, so the caller has neither to undo.
bool ScriptVM::begin_class(const ClassRecord* record, Code* code, int first_register,
                           const std::uint8_t* body) {
  if (registers_exhausted()) {
    raise_depth_limit();
    return false;
  }
  // The enclosing scope is captured only when the debugger is on or the record asks for it;
  // otherwise the class gets a null outer.
  const bool capture = debugger().is_enabled() || (record->flags & kScopeCaptured);
  const Any outer = capture ? capture_scope(0, 0) : null_value();
  Class* klass = new_object<Class>();
  AnyRef value = AnyRef::adopt(klass, class_of_type<Class>());
  klass->set_outer(outer);
  klass->set_code(Any(code));
  klass->set_scope(record);
  klass->members().resize(record->variable_count);
  if (record->kind == CLASS_SINGLETON) klass->make_singleton();
  // Taken before the class scope is pushed, because first_register counts from the current base.
  const Any* inherited = variables_ + base_ + first_register;
  for (int i = 0; i < record->inherited_classes; ++i) {
    Class* super = inherited[i].is_object() ? dynamic_cast<Class*>(inherited[i].base()) : nullptr;
    if (!super) {
      set_pending_exception(make_exception(ErrorKind::RuntimeError, empty_string()));
      return false;
    }
    klass->inherit_checked(super);
    if (has_pending_exception()) return false;
  }
  // Read before setup_frame makes another frame the top one. The body's frame reuses this
  // function, so back-trace lines from the body carry the enclosing function's name.
  CallFrame& running = top_frame();
  const Any function = running.function;
  const FunctionRecord* function_record = running.record;
  // The scope goes on before the frame: end_class looks for it just below the frame's scope_depth.
  push_class_scope(value, code, record);
  setup_frame(0, 0, 0, 0, 0, value, body);
  CallFrame& f = top_frame();
  f.function = function;
  f.code = code;
  f.record = function_record;
  f.outer = value;
  f.instance_variables = klass->instance_variables();
  f.state = CALL_ENTERED;
  f.resume_pc = body;
  return true;
}

bool ScriptVM::end_class(int destination) {
  CallFrame& f = top_frame();
  // With a scope_depth of 4 the class scope is entry 3, and popping down to 3 removes it along
  // with any scopes the body left open.
  const int entry_index = f.scope_depth - 1;
  if (frame_count_ <= 1 || entry_index < 0 || scopes_[entry_index].kind != SCOPE_CLASS_BODY) {
    moss::raise_error(ErrorKind::RuntimeError, "MRE1009");
    return false;
  }
  // Copied out first, since the pop below discards the entry.
  AnyRef value = scopes_[entry_index].object;
  Class* klass = static_cast<Class*>(value.base());
  pop_scopes_to(entry_index);
  base_ = f.caller_base;
  --frame_count_;
  // destination counts from the caller's base, restored above.
  variables_[base_ + destination] = value;
  if (klass->get_class() == klass) {
    // A singleton is its own instance: set it up and run its "initialize".
    klass->init_instance(value, *this);
    AnyRef initialize = klass->find_member(make_interned("initialize"), undefined_value(), true);
    if (!has_pending_exception() && !initialize.is_undefined()) {
      ScriptCall call(*this, 0, value);
      call.invoke(initialize);
    }
  }
  // Also false when a singleton's setup or "initialize" raised, although the class is already in
  // its register and the body's frame is gone.
  return !has_pending_exception();
}

}  // namespace moss
