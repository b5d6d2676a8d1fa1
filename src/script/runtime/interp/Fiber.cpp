#include "script/runtime/interp/Fiber.h"

#include <algorithm>
#include <new>
#include <typeinfo>

#include "script/runtime/Allocator.h"
#include "script/runtime/Environment.h"
#include "script/runtime/code/Code.h"
#include "script/runtime/interp/CurrentVMScope.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/interp/ValueAdjust.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/objects/Exception.h"
#include "script/runtime/values/Array.h"
#include "script/runtime/values/String.h"

namespace moss {

namespace {

// Ordered arguments and named pairs of one call: each count is a byte.
constexpr int kMaxResumeValues = 255 + 2 * 255;

}  // namespace

Fiber::Fiber(const Any& outer, const Any& code, const FunctionRecord* record, const Any& self)
    : Fun(outer, code, record, self) {
  set_alive(true);
}

void Fiber::set_alive(bool alive) {
  alive_ = alive;
  // Only an alive fiber may come to hold a suspended interpreter for its
  // finalizer to halt; an ended one has nothing to finalize, and leaving it
  // unmarked spares a full collection the second trial deletion that
  // finalizers bring.
  set_finalize_mark(alive);
}

Fiber::~Fiber() = default;

bool Fiber::is_suspended() const {
  ScriptVM* fiber_vm = vm();
  return fiber_vm && fiber_vm->resume_position() != nullptr;
}

void Fiber::call(VMInterface& vm) { resume(vm, false); }

void Fiber::take_vm() {
  vm_ = environment()->vm_pool.take();
  vm_object_ = ScriptVM::of(vm_);
}

void Fiber::release_vm() {
  if (vm_.is_ref()) environment()->vm_pool.give_back(vm_);
  vm_ = null_value();
  vm_object_ = nullptr;
}

void Fiber::resume(VMInterface& caller_interface, bool as_iterator) {
  ScriptVM& caller = static_cast<ScriptVM&>(caller_interface);
  if (!alive_) {
    caller.finish_native_call();
    return;
  }
  if (running_) {
    // Resuming a fiber from inside itself would run one interpreter twice.
    caller.set_pending_exception(make_exception(ErrorKind::RuntimeError, make_string("fiber is already running")));
    return;
  }
  caller.top_frame().self = self_;
  Code* function_code = code();
  if (!function_code || !record_) {
    caller.finish_native_call();
    return;
  }
  running_ = true;
  // Fibers resuming fibers nest native calls across interpreters: the depth
  // bound counts them all.
  ScriptVM* parent_depth_source = &caller;
  // So do the caller's jump budget and the frames its depth bound leaves:
  // untrusted code cannot escape them by running in (nested) fibers, each on
  // an interpreter of its own. The budget left comes back below.
  ScriptVM* budget_source = &caller;
  const CallFrame& call = caller.top_frame();
  const Any* arguments = &caller.variable_at(call.argument_index);
  if (!is_suspended()) {
    take_vm();
    ScriptVM& fiber_vm = *vm();
    fiber_vm.parent_ = &caller;
    fiber_vm.native_depth_ = parent_depth_source->native_depth_;
    fiber_vm.branch_budget_ = budget_source->branch_budget_;
    fiber_vm.branch_counter_ = budget_source->branch_counter_;
    fiber_vm.call_depth_limit_ = std::max(budget_source->call_depth_limit_ - budget_source->frame_count_, 0);
    fiber_vm.setup_frame(call.wanted, 0, 0, 0, 0, self_, fiber_vm.stub_);
    for (int i = 0; i < call.ordered; ++i) fiber_vm.push_arg(arguments[i]);
    for (int i = 0; i < call.named; ++i) {
      fiber_vm.push_named_arg(arguments[call.ordered + 2 * i], arguments[call.ordered + 2 * i + 1]);
    }
    fiber_vm.enter_function(self_value(), function_code, record_, outer_, false, false);
    CallFrame& entered = fiber_vm.top_frame();
    entered.yieldable = true;
    const std::uint8_t* start = entered.resume_pc;
    entered.resume_pc = nullptr;
    if (!fiber_vm.has_pending_exception()) {
      CurrentVMScope running(vm_, &fiber_vm);
      fiber_vm.execute(start, 2);
    }
  } else {
    ScriptVM& fiber_vm = *vm();
    fiber_vm.yield_count_ = 0;
    const std::uint8_t* start = fiber_vm.resume_pc_;
    fiber_vm.top_frame().resume_pc = start;
    if (fiber_vm.yield_want_ > 0) {
      // The resumer's arguments (named pairs counted as values) become the
      // values the YIELD wanted.
      const int have = call.ordered + 2 * call.named;
      const int want = fiber_vm.yield_want_;
      Any* destination = &fiber_vm.variable_at(fiber_vm.base_index() + fiber_vm.yield_destination_);
      if (have == want) {
        // The usual exchange of one value for one: nothing to adjust.
        std::copy(arguments, arguments + want, destination);
      } else {
        // Room for every count the call can carry, but only the slots in
        // use are built: this runs on every resume.
        alignas(Any) unsigned char storage[kMaxResumeValues * sizeof(Any)];
        Any* values = reinterpret_cast<Any*>(storage);
        for (int i = 0; i < std::max(have, want); ++i) new (&values[i]) Any(i < have ? arguments[i] : Any());
        adjust_values(values, have, want);
        std::copy(values, values + want, destination);
      }
    }
    fiber_vm.resume_pc_ = nullptr;
    fiber_vm.parent_ = &caller;
    fiber_vm.native_depth_ = parent_depth_source->native_depth_;
    fiber_vm.branch_budget_ = budget_source->branch_budget_;
    fiber_vm.branch_counter_ = budget_source->branch_counter_;
    fiber_vm.call_depth_limit_ = std::max(budget_source->call_depth_limit_ - budget_source->frame_count_, 0);
    CurrentVMScope running(vm_, &fiber_vm);
    fiber_vm.execute(start, 2);
  }

  ScriptVM& fiber_vm = *vm();
  fiber_vm.parent_ = nullptr;
  caller.branch_budget_ = fiber_vm.branch_budget_;
  caller.branch_counter_ = fiber_vm.branch_counter_;
  fiber_vm.branch_budget_ = -1;
  fiber_vm.call_depth_limit_ = ScriptVM::kMaxCallFrames;
  running_ = false;
  if (fiber_vm.has_pending_exception()) {
    caller.set_pending_exception(fiber_vm.take_exception());
    fiber_vm.resume_pc_ = nullptr;
  } else {
    const int count = fiber_vm.yield_count_;
    if (as_iterator) caller.push(fiber_vm.resume_position() ? self_value() : null_value());
    const Any* yielded = fiber_vm.yielded_values();
    for (int i = 0; i < count; ++i) caller.push(yielded[i]);
    caller.top_frame().pushed += count + (as_iterator ? 1 : 0);
    fiber_vm.drop_yielded_values();
    caller.finish_call();
  }
  if (!fiber_vm.resume_position()) {
    release_vm();
    set_alive(false);
  }
}

void Fiber::halt() {
  if (running_ || !is_suspended()) return;
  ScriptVM& fiber_vm = *vm();
  {
    CurrentVMScope running(vm_, &fiber_vm);
    fiber_vm.halt_suspended();
  }
  release_vm();
  set_alive(false);
}

void Fiber::reset() {
  halt();
  set_alive(true);
}

void Fiber::visit_members(int delta) {
  Fun::visit_members(delta);
  vm_.visit(delta);
}

// An exact type test: Fiber has no subclasses, and a dynamic_cast here cost
// more than the "is_alive" query it serves.
Fiber* as_fiber(const Any& value) {
  Base* object = value.is_object() ? value.base() : nullptr;
  return object && typeid(*object) == typeid(Fiber) ? static_cast<Fiber*>(object) : nullptr;
}

}  // namespace moss
