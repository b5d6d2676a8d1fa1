#pragma once
// The debugger's state of an environment ("debug"): an enable counter, the
// hook slots and the flag word the interpreter tests, and the step mode.
// HookInfo describes the place of one event for a hook.

#include <cstdint>

#include "script/runtime/objects/Base.h"

namespace moss {

class ScriptVM;

namespace debug {

// Hook slots; flag bit i is set while slot i holds a true value.
enum HookKind : int { HOOK_BREAKPOINT = 0, HOOK_LINE = 1, HOOK_CALL = 2, HOOK_RETURN = 3, HOOK_THROW = 4, HOOK_ASSERT = 5 };
inline constexpr int kHookCount = 6;
enum StepMode : int { STEP_NONE = 0, STEP_OVER = 2, STEP_INTO = 3, STEP_OUT = 4 };

class Debug : public Base {
 public:
  Debug();

  bool is_enabled() const { return enable_count_ != 0; }
  void enable();
  // Turns debugging off for a hook call; answers the counter to give back.
  int suspend() {
    const int count = enable_count_;
    enable_count_ = 0;
    flags_ = 0;
    return count;
  }
  void resume(int count) {
    enable_count_ = count;
    recompute_flags();
  }
  // An unbalanced disable stays at 0 instead of turning debugging on.
  void disable();
  const std::int32_t* flags_word() const { return &flags_; }
  std::int32_t flags() const { return flags_; }

  const AnyRef& hook(int slot) const { return hooks_[slot]; }
  // Takes effect whatever the counter.
  void set_hook(int slot, const Any& value);

  // Runs a hook event for `vm` with its HookInfo (kind set): suspends
  // debugging, dispatches by step mode, restores.
  void dispatch(ScriptVM& vm, const Any& info, int kind);

  void visit_members(int delta) override;

 private:
  void recompute_flags();
  void call_slot(ScriptVM& vm, const Any& info, int slot);

  std::int32_t enable_count_ = 0;
  std::int32_t flags_ = 0;
  std::int32_t saved_flags_ = 0;
  AnyRef hooks_[kHookCount];
  std::int32_t step_mode_ = 1;
  std::int32_t step_depth_ = 0;
};

class HookInfo : public Base {
 public:
  std::int32_t kind = 0;
  std::int32_t line = 0;
  AnyRef file_name;
  AnyRef function_name;
  AnyRef exception;
  AnyRef variables_frame;
  ScriptVM* vm = nullptr;  // not visited: the interpreter outlives its hook calls

  void visit_members(int delta) override;
};

// The environment's debug state.
Debug& state();
HookInfo* as_hook_info(const Any& value);

}  // namespace debug
}  // namespace moss
