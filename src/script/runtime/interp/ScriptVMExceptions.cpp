// The raise path of the interpreter: pending and taken exceptions, back-trace
// lines, unwinding to the innermost handler, and the debug hook calls.

#include <algorithm>

#include "script/runtime/values/Array.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/code/Code.h"
#include "script/runtime/interp/DebugState.h"
#include "script/runtime/Environment.h"
#include "script/runtime/objects/Exception.h"
#include "script/runtime/objects/ScopeFrame.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/interp/NativeStack.h"
#include "script/runtime/values/String.h"

namespace moss {

void ScriptVM::raise_error(ErrorKind kind, const Any& message) {
  if (has_pending_exception()) return;
  pending_exception_ = make_exception(kind, message);
}

void ScriptVM::set_pending_exception(const Any& exception) {
  if (!has_pending_exception()) pending_exception_ = exception;
}

namespace {

AnyRef budget_error() { return make_exception(ErrorKind::RuntimeError, make_string("step budget exhausted")); }

}  // namespace

void ScriptVM::raise_depth_limit() {
  const std::string text = "call depth limit exceeded: " + std::to_string(native_depth_) + " nested levels";
  set_pending_exception(make_exception(ErrorKind::RuntimeError, make_string(text)));
}

// A lowered call depth bounds native levels too: a container that holds
// itself a thousand levels deep prints through that many of them, each a
// call, and code under a bound could print it again after every error.
bool ScriptVM::native_depth_exhausted() const {
  return native_depth_ >= std::min(kMaxNativeDepth, call_depth_limit_) || !native_stack_left();
}

bool ScriptVM::enter_native_level() {
  if (native_depth_exhausted()) {
    raise_depth_limit();
    return false;
  }
  // Under a budget a native level counts as a jump: a container that holds
  // itself prints (or compares) through a call a level and takes no jump, so
  // a loop that printed it again after each error ran the whole depth bound's
  // calls for every jump it was charged.
  if (!charge_jump()) {
    set_pending_exception(budget_error());
    return false;
  }
  ++native_depth_;
  return true;
}

bool ScriptVM::charge_jump() {
  if (branch_budget_ < 0 || --branch_counter_ >= 0) return true;
  branch_counter_ = 1000;
  if (--branch_budget_ >= 0) return true;
  branch_budget_ = kBudgetExhausted;
  return false;
}

AnyRef ScriptVM::take_exception() {
  taken_exception_ = pending_exception_;
  pending_exception_ = null_value();
  return taken_exception_;
}

AnyRef ScriptVM::as_thrown_exception(const Any& value) {
  if (value.is(class_of_type<Exception>())) return value;
  return make_exception(ErrorKind::RuntimeError, value);
}

void ScriptVM::add_backtrace(const CallFrame& frame, const std::uint8_t* position) {
  Code* code = frame.code;
  if (!code || code->code_size() == 0) return;
  const std::uint8_t* start = code->start();
  // The last byte is the rethrow after a finally part: its frame has its line already.
  if (position < start || position >= start + code->code_size() - 1) return;
  AnyRef exception = as_thrown_exception(pending_exception_);
  pending_exception_ = exception;
  AnyRef function_name = frame.function.object_name();
  const int line = code->line_of(position);
  if (Exception* e = as_exception(exception)) {
    e->append_backtrace(code->source_name(), line, function_name);
  } else {
    AnyRef taken = take_exception();
    static_cast<const Any&>(taken).call_method(make_interned("append_backtrace"), code->source_name(), Any(line),
                                               function_name);
    set_pending_exception(taken);
  }
}

bool ScriptVM::throw_value(const std::uint8_t*& pc, const Any& value, const HandlerFrame& entry) {
  // False, null or undefined rethrows the pending exception.
  AnyRef thrown = value.is_true() ? AnyRef(value) : pending_exception_;
  pending_exception_ = null_value();
  return throw_pending(pc, thrown, entry);
}

bool ScriptVM::throw_pending(const std::uint8_t*& pc, const Any& thrown, const HandlerFrame& entry) {
  // Making the exception may run script code (the value's to_s): an error
  // raised there, such as the jump budget running out, is the one that leaves.
  AnyRef exception = as_thrown_exception(thrown);
  if (!has_pending_exception()) pending_exception_ = exception;
  pc = throw_pc_;
  if (debugger().flags() & (1 << debug::HOOK_THROW)) call_hook(pc, debug::HOOK_THROW);
  add_backtrace(top_frame(), pc);
  return unwind(pc, entry);
}

void ScriptVM::abandon_top_frame() {
  if (frame_count_ <= 1) return;
  CallFrame& f = top_frame();
  pop_scopes_to(f.scope_depth);
  const std::uint8_t* return_pc = f.return_pc;
  base_ = f.caller_base;
  --frame_count_;
  CallFrame& caller = top_frame();
  caller.state = CALL_RETURNED;
  caller.resume_pc = return_pc;
}

bool ScriptVM::unwind(const std::uint8_t*& pc, const HandlerFrame& entry) {
  HandlerFrame record = entry;
  if (!handlers_.empty() && handlers_.back().frame_depth >= entry.frame_depth && !budget_exhausted()) {
    // Under a budget a caught exception counts as a jump: a loop that goes
    // round through a handler takes no other.
    // The budget's error takes the place of the one being caught.
    if (!charge_jump()) pending_exception_ = budget_error();
    if (!budget_exhausted()) record = handlers_.back();
  }

  while (frame_count_ > record.frame_depth && frame_count_ > 1) {
    CallFrame& f = top_frame();
    pop_scopes_to(f.scope_depth);
    if (debugger().flags() & (1 << debug::HOOK_RETURN)) call_hook(pc, debug::HOOK_RETURN);
    const std::uint8_t* return_pc = f.return_pc;
    base_ = f.caller_base;
    --frame_count_;
    CallFrame& below = top_frame();
    below.state = CALL_RETURNED;
    below.resume_pc = return_pc;
    // The call's own last byte: its return position may begin the next line.
    if (return_pc != stub_) add_backtrace(below, return_pc - 1);
    pc = return_pc;
    if (return_pc == stub_) {
      while (!handlers_.empty() && handlers_.back().frame_depth > frame_count_) handlers_.pop_back();
      resume_pc_ = nullptr;
      return false;
    }
  }

  while (static_cast<int>(scopes_.size()) > record.scope_depth) pop_scope();
  while (static_cast<int>(scopes_.size()) < record.scope_depth) push_scope(nullptr, nullptr);
  if (stack_size_ > record.stack_depth) {
    stack_size_ = record.stack_depth;
  } else {
    ensure_stack(record.stack_depth - stack_size_);
    while (stack_size_ < record.stack_depth) stack_[stack_size_++] = null_value();
  }
  base_ = record.base_index;

  Code* code = top_frame().code;
  if (record.record && code) {
    const HandlerRecord* handler = record.record;
    handlers_.pop_back();
    AnyRef exception = take_exception();
    if (handler->catch_pc != 0 && exception.is_true()) {
      push(Any(static_cast<int>(handler->end_pc)));
      push(exception);
      pc = code->start() + handler->catch_pc;
    } else {
      push(exception);
      push(Any(static_cast<int>(code->code_size()) - 1));
      pc = code->start() + handler->finally_pc;
    }
    return true;
  }
  // No handler at or above this loop's entry: the exception stays pending
  // for whoever called into the loop, and the frames' try statements end.
  while (!handlers_.empty() && handlers_.back().frame_depth >= entry.frame_depth) handlers_.pop_back();
  abandon_top_frame();
  resume_pc_ = nullptr;
  return false;
}

void ScriptVM::call_hook(const std::uint8_t* position, int kind, int line) {
  debug::Debug& debugger = debug::state();
  const int saved = debugger.suspend();
  if (!hook_info_.is_object()) hook_info_ = AnyRef::adopt(new_object<debug::HookInfo>(), class_of_type<debug::HookInfo>());
  auto* info = static_cast<debug::HookInfo*>(hook_info_.base());
  const CallFrame& f = top_frame();
  info->kind = kind;
  if (!f.code) {
    info->line = 0;
    info->file_name = make_string("?");
    info->function_name = make_string("?");
  } else {
    if (line < 0) {
      // Where statements begin, the event names the outermost of those
      // beginning here (a function entered at a block that starts with a
      // statement is at the block's line); the table's last entry at the
      // position, which back traces use, is the innermost.
      line = f.code->line_of(position);
      if (position >= f.code->start()) {
        const auto at = f.code->tables().lines_at(static_cast<std::uint32_t>(position - f.code->start()));
        for (const LineRecord* r = at.first; r != at.second; ++r) {
          if (r->flags & kLineStatement) {
            line = r->line;
            break;
          }
        }
      }
    }
    info->line = line;
    info->file_name = f.code->source_name();
    info->function_name = f.function.object_name();
  }
  info->exception = pending_exception_;
  info->variables_frame = capture_scope(0, 0);
  info->vm = this;
  pending_exception_ = null_value();
  AnyRef keep_info = hook_info_;
  // The hook is a call made from this frame; the frame itself goes on as it was.
  const int frame_index = frame_count_ - 1;
  const std::uint8_t* resume_pc = top_frame().resume_pc;
  const int state = top_frame().state;
  debugger.dispatch(*this, keep_info, kind);
  if (frame_count_ - 1 == frame_index) {
    top_frame().resume_pc = resume_pc;
    top_frame().state = state;
  }
  pending_exception_ = info->exception;
  debugger.resume(saved);
}

void ScriptVM::thread_yield_check() {
  ScriptEnvironment* env = environment();
  if (env && env->threads.thread_count > 0) {
    unlock_interpreters();
    lock_interpreters();
  }
}

}  // namespace moss
