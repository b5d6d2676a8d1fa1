/*
 * Keeps an environment's debugger state in one Debug object, which state() fetches through a value
 * symbol. A flag word mirrors which hook slots hold a true value. An event enters at dispatch,
 * which filters it by step mode and call depth; call_slot then runs the hook and turns its answer
 * into the next step mode.
 */
#include "script/runtime/interp/DebugState.h"

#include "script/runtime/Allocator.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/objects/ClassSymbol.h"

namespace moss::debug {

namespace {

AnyRef make_debug_state() { return AnyRef::adopt(new_object<Debug>(), class_of_type<Debug>()); }

ValueSymbol& debug_symbol() {
  static ValueSymbol symbol(&make_debug_state);
  return symbol;
}
// Registered before any environment exists.
const ValueSymbol& kDebugSymbolRegistered = debug_symbol();

}  // namespace

Debug::Debug() = default;

void Debug::recompute_flags() {
  flags_ = 0;
  for (int i = 0; i < kHookCount; ++i) {
    if (hooks_[i].is_true()) flags_ |= 1 << i;
  }
}

void Debug::enable() {
  if (enable_count_ == 0) saved_flags_ = flags_;
  ++enable_count_;
  recompute_flags();
}

// Enables nest: after two of them the first disable only lowers the count to 1, and the second
// clears the flags. The hooks keep their slots, so a later enable rebuilds the flags from them.
void Debug::disable() {
  if (enable_count_ == 0) return;
  if (--enable_count_ == 0) {
    saved_flags_ = flags_;
    flags_ = 0;
  }
}

void Debug::set_hook(int slot, const Any& value) {
  hooks_[slot] = value;
  if (value.is_true()) flags_ |= 1 << slot;
  else flags_ &= ~(1 << slot);
}

void Debug::call_slot(ScriptVM& vm, const Any& info, int slot) {
  // An empty slot (the assert slot has no setter) leaves everything as it is.
  if (!hooks_[slot].is_true()) return;
  AnyRef answer = hooks_[slot].call(info);
  // An answer that is not an Int counts as 0, which ends stepping.
  const int choice = answer.is_int() ? answer.ivalue() : 0;
  switch (choice) {
    case 0:
      step_mode_ = STEP_NONE;
      // Written without set_hook, so the line bit in flags_ follows at the next recompute_flags,
      // such as the one in resume.
      hooks_[HOOK_LINE] = null_value();
      break;
    case 1: case 2: case 3:
      step_mode_ = choice == 1 ? STEP_OVER : choice == 2 ? STEP_INTO : STEP_OUT;
      hooks_[HOOK_LINE] = hooks_[slot];
      break;
    default:
      break;
  }
  step_depth_ = vm.call_depth();
}

void Debug::dispatch(ScriptVM& vm, const Any& info, int kind) {
  if (step_mode_ == 1 || step_mode_ == STEP_INTO) step_mode_ = STEP_NONE;
  const int depth = vm.call_depth();
  // Stepping over from depth 3 drops events at depth 4 or deeper and takes those at 3 or less;
  // stepping out from 3 waits for depth 2.
  if (step_mode_ == STEP_OVER) {
    if (depth > step_depth_) return;
    step_mode_ = STEP_NONE;
  } else if (step_mode_ == STEP_OUT) {
    if (depth >= step_depth_) return;
    step_mode_ = STEP_NONE;
  }
  call_slot(vm, info, kind);
}

void Debug::visit_members(int delta) {
  Base::visit_members(delta);
  for (const AnyRef& hook : hooks_) hook.visit(delta);
}

void HookInfo::visit_members(int delta) {
  Base::visit_members(delta);
  file_name.visit(delta);
  function_name.visit(delta);
  exception.visit(delta);
  variables_frame.visit(delta);
}

Debug& state() { return *static_cast<Debug*>(value_of_symbol(debug_symbol()).base()); }

HookInfo* as_hook_info(const Any& value) {
  return value.is_object() ? dynamic_cast<HookInfo*>(value.base()) : nullptr;
}

}  // namespace moss::debug
