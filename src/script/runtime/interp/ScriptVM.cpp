#include "script/runtime/interp/ScriptVM.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <typeinfo>

#include "script/runtime/Allocator.h"
#include "script/runtime/values/Arguments.h"
#include "script/runtime/values/Array.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/code/Code.h"
#include "script/runtime/interp/DebugState.h"
#include "script/runtime/Environment.h"
#include "script/runtime/Errors.h"
#include "script/runtime/objects/Exception.h"
#include "script/runtime/objects/NewObject.h"
#include "script/runtime/code/Instructions.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/objects/ScopeFrame.h"
#include "script/runtime/values/String.h"
#include "script/runtime/code/ScriptFunction.h"
#include "script/runtime/interp/ValueAdjust.h"

namespace moss {

static_assert(std::is_trivially_copyable_v<Any>, "registers are cleared as raw memory");

namespace {

constexpr int kInitialVariables = 128;
constexpr int kInitialStack = 32;
// Registers counted around a collection beyond the base in use.
constexpr int kCountedRegisterWindow = 256;

// The environment makes interpreters through this hook.
const bool kMakeVmHookSet = [] {
  environment_hooks().make_vm = [] { return AnyRef::adopt(new_object<ScriptVM>(), class_of_type<ScriptVM>()); };
  return true;
}();

// Null is all zero bits, so registers are cleared as memory: in 64-byte
// blocks of fixed size, which the compiler writes as a few vector stores.
// A fiber's interpreter clears two to four kilobytes at every reset, where
// one memset of the whole range becomes a string instruction that costs
// its start-up on every reset and that valgrind counts once per byte.
void clear_registers(Any* first, int count) {
  auto* bytes = reinterpret_cast<unsigned char*>(first);
  const std::size_t size = static_cast<std::size_t>(count) * sizeof(Any);
  std::size_t done = 0;
  for (; done + 64 <= size; done += 64) {
    std::memset(bytes + done, 0, 64);
    // Keeps the compiler from turning the loop back into one memset.
    __asm__ __volatile__("" : : "r"(bytes + done) : "memory");
  }
  if (done < size) std::memset(bytes + done, 0, size - done);
}

}  // namespace

ScriptVM::ScriptVM()
    : variables_(register_store_.slots()), stub_{OP_EXIT, OP_THROW}, empty_block_(Base::shared_empty_block()) {
  register_exception_classes();
  register_store_.commit(kRegisterMargin + kInitialVariables);
  variable_capacity_ = register_store_.committed();
  variables_used_ = variable_capacity_;
  stack_capacity_ = kInitialStack;
  stack_ = new Any[stack_capacity_];
  reset();
}

ScriptVM::~ScriptVM() {
  pop_scopes_to(0);
  delete[] stack_;
}

// An exact type test: fibers look their interpreter up on every start and
// end, and a dynamic_cast costs more than the rest of giving it back.
ScriptVM* ScriptVM::of(const Any& value) {
  Base* object = value.base();
  return object && typeid(*object) == typeid(ScriptVM) ? static_cast<ScriptVM*>(object) : nullptr;
}

ScriptVM& ScriptVM::current() { return *of(current_vm()); }

void ScriptVM::reset() {
  pop_scopes_to(0);
  handlers_.clear();
  stack_size_ = 0;
  // A stack grown by one deep run would be cleared by every later collection.
  if (stack_capacity_ > kInitialStack) {
    delete[] stack_;
    stack_ = new Any[kInitialStack];
    stack_capacity_ = kInitialStack;
  }
  frame_count_ = 0;
  base_ = kRegisterMargin;
  // The margin below the first base is left alone after the first reset: no
  // frame starts below that base, so only code reaching below its own frame
  // could have written there, and what it left is still counted by every
  // collection, never read after being freed.
  if (variables_used_ > variables_low_) clear_registers(variables_ + variables_low_, variables_used_ - variables_low_);
  variables_low_ = kRegisterMargin;
  variables_used_ = 0;
  ensure_variables(base_ + kRegisterMargin);
  prepared_.clear();
  // The root frame stays at the bottom, prepared for one result.
  CallFrame& root = push_frame();
  root.clear();
  root.wanted = 1;
  root.state = CALL_RETURNED;
  root.caller_base = base_;
  root.argument_index = base_;
  root.return_pc = stub_;
  root.resume_pc = stub_;
  root.instance_variables = Base::shared_empty_block();
  pending_exception_ = null_value();
  taken_exception_ = null_value();
  hook_info_ = null_value();
  parent_ = nullptr;
  resume_pc_ = nullptr;
  yield_count_ = 0;
  native_depth_ = 0;
}

// ---------------------------------------------------------------- storage

void ScriptVM::add_frame() {
  frames_.push_back(std::make_unique<CallFrame>());
  frame_slots_ = static_cast<int>(frames_.size());
  if (frame_slots_ > 1) {
    CallFrame* added = frames_[frame_slots_ - 1].get();
    CallFrame* last = frames_[frame_slots_ - 2].get();
    last->above = added;
    added->below = last;
  }
}

void ScriptVM::grow_variables(int index) {
  // Committed in place: nothing moves, so no pointer into the registers goes stale.
  register_store_.commit(index + 1);
  variable_capacity_ = register_store_.committed();
}

void ScriptVM::ensure_stack(int room) {
  if (stack_size_ + room <= stack_capacity_) return;
  const int capacity = std::max(stack_size_ + room, stack_capacity_ * 2);
  Any* grown = new Any[capacity];
  std::copy(stack_, stack_ + stack_size_, grown);
  delete[] stack_;
  stack_ = grown;
  stack_capacity_ = capacity;
}

void ScriptVM::drop_yielded_values() {
  stack_size_ -= yield_count_;
  yield_count_ = 0;
}

// ---------------------------------------------------------------- calls

void ScriptVM::setup_frame(int wanted, int destination, int argument_base, int ordered, int named,
                           const Any& self, const std::uint8_t* return_pc) {
  const int caller_base = base_;
  const int scope_depth = static_cast<int>(scopes_.size());
  CallFrame& f = push_frame();
  f.return_pc = return_pc;
  f.resume_pc = nullptr;
  f.ordered = ordered;
  f.named = named;
  f.wanted = wanted;
  f.pushed = 0;
  f.yieldable = false;
  f.scope_pending = false;
  f.instance_variables = Base::shared_empty_block();
  f.scope_depth = scope_depth;
  f.state = CALL_PENDING;
  f.destination = destination;
  f.argument_index = caller_base + argument_base;
  f.caller_base = caller_base;
  f.function = null_value();
  f.code = nullptr;
  f.record = nullptr;
  f.outer = null_value();
  f.outer_scope = nullptr;
  f.self = self;
  raise_base(argument_base);
}

bool ScriptVM::spread_arguments(int argument_base, int& ordered, int& named) {
  const int spread_index = base_ + argument_base + ordered + 2 * named;
  Arguments* spread = as_arguments(variables_[spread_index]);
  if (!spread) return true;
  AnyRef keep = variables_[spread_index];
  const Array* values = spread->ordered_array();
  const Map* pairs = spread->named_map();
  const int extra_ordered = values ? values->size() : 0;
  const int extra_named = pairs ? pairs->size() : 0;
  if (ordered + extra_ordered > 255 || named + extra_named > 255) {
    moss::raise_error(ErrorKind::RuntimeError, "MRE1009");
    return false;
  }
  // Grow first: the moved pairs and the appended values must fit.
  const int first = base_ + argument_base;
  ensure_variables(first + (ordered + extra_ordered) + 2 * (named + extra_named) + kRegisterMargin);
  Any* args = variables_ + first;
  // Move the named pairs up by the spread count, last first.
  for (int i = 2 * named - 1; i >= 0; --i) args[ordered + extra_ordered + i] = args[ordered + i];
  for (int i = 0; i < extra_ordered; ++i) args[ordered + i] = values->at(i);
  int at = ordered + extra_ordered + 2 * named;
  if (pairs) {
    for (const MapTable::Node* node = pairs->table().first(); node; node = MapTable::next(node)) {
      args[at++] = node->key;
      args[at++] = node->value;
    }
  }
  ordered += extra_ordered;
  named += extra_named;
  return true;
}

void ScriptVM::adjust_results(const CallFrame& f) {
  const int wanted = f.wanted;
  const int pushed = std::min(f.pushed, stack_size_);
  if (pushed == wanted) return;
  if (wanted > pushed) {
    ensure_stack(wanted - pushed);
    for (int i = pushed; i < wanted; ++i) stack_[stack_size_++] = null_value();
    adjust_values(stack_ + stack_size_ - wanted, pushed, wanted);
  } else if (wanted > 0) {
    adjust_values(stack_ + stack_size_ - pushed, pushed, wanted);
    stack_size_ -= pushed - wanted;
  } else {
    stack_size_ -= pushed;
  }
}

void ScriptVM::prepare_call(int wanted) {
  while (!prepared_.empty() && prepared_.back().depth >= frame_count_) prepared_.pop_back();
  const CallFrame& top = top_frame();
  prepared_.push_back({frame_count_, top.state});
  // A script frame may use registers up to +127, so a call it prepares goes
  // past them; a native callee's registers are only its arguments, so calls
  // nested in it (printing or comparing nested data) start right after them.
  const bool native_callee = frame_count_ > 1 && top.code == nullptr;
  const int first = native_callee ? top.ordered + 2 * top.named : kRegisterMargin;
  setup_frame(wanted, first, first, 0, 0, undefined_value(), stub_);
}

void ScriptVM::setup_call(int results_wanted, const Any& self) {
  prepare_call(results_wanted);
  top_frame().self = self;
}

void ScriptVM::push_arg(const Any& value) {
  CallFrame& f = top_frame();
  Any* args = variables_ + f.argument_index;
  ensure_variables(f.argument_index + f.ordered + 2 * f.named + kRegisterMargin);
  args = variables_ + f.argument_index;
  // Ordered arguments come before the named pairs.
  for (int i = 2 * f.named - 1; i >= 0; --i) args[f.ordered + 1 + i] = args[f.ordered + i];
  args[f.ordered++] = value;
}

void ScriptVM::push_named_arg(const Any& name, const Any& value) {
  CallFrame& f = top_frame();
  ensure_variables(f.argument_index + f.ordered + 2 * f.named + kRegisterMargin);
  Any* args = variables_ + f.argument_index + f.ordered + 2 * f.named;
  args[0] = name;
  args[1] = value;
  ++f.named;
}

void ScriptVM::run_pending_call() {
  CallFrame& f = top_frame();
  if (f.state != CALL_ENTERED || has_pending_exception()) return;
  const std::uint8_t* start = f.resume_pc;
  f.resume_pc = nullptr;
  execute(start);
}

void ScriptVM::drop_unaccepted() {
  // A prepared call nobody accepted (or whose function never ran because an
  // exception was pending) leaves its frame; drop it so that repeated failed
  // calls neither pile up frames nor raise the base.
  if (prepared_.empty()) return;
  while (frame_count_ > prepared_.back().depth && frame_count_ > 1) {
    CallFrame& f = top_frame();
    pop_scopes_to(f.scope_depth);
    base_ = f.caller_base;
    --frame_count_;
  }
}

void ScriptVM::restore_caller_state() {
  // The caller's frame answers "not answered" again for its own next call,
  // unless it is a script function entered meanwhile (a hook at its entry).
  const int state = prepared_.empty() ? CALL_PENDING : prepared_.back().state;
  top_frame().state = state == CALL_ENTERED ? CALL_ENTERED : CALL_PENDING;
}

AnyRef ScriptVM::call_result(int i) {
  run_pending_call();
  drop_unaccepted();
  restore_caller_state();
  if (i < 0 || i >= kRegisterMargin) return undefined_value();
  return AnyRef(variables_[base_ + last_destination_ + i]);
}

void ScriptVM::drop_call() {
  run_pending_call();
  drop_unaccepted();
  restore_caller_state();
  if (!prepared_.empty()) prepared_.pop_back();
}

// ---------------------------------------------------------------- the native callee's side

int ScriptVM::ordered_arg_count() const { return top_frame().ordered; }
int ScriptVM::named_arg_count() const { return top_frame().named; }

const Any& ScriptVM::arg(int i) const {
  static const Any undefined = undefined_value();
  const CallFrame& f = top_frame();
  return i >= 0 && i < f.ordered ? variables_[f.argument_index + i] : undefined;
}

const Any& ScriptVM::named_arg_name(int i) const {
  const CallFrame& f = top_frame();
  return variables_[f.argument_index + f.ordered + 2 * i];
}

const Any& ScriptVM::named_arg_value(int i) const {
  const CallFrame& f = top_frame();
  return variables_[f.argument_index + f.ordered + 2 * i + 1];
}

Any ScriptVM::named_arg(const Any& name, const Any& default_value) const {
  const CallFrame& f = top_frame();
  for (int i = 0; i < f.named; ++i) {
    if (raw_equal(named_arg_name(i), name)) return named_arg_value(i);
  }
  return default_value;
}

const Any& ScriptVM::call_self() const { return top_frame().self; }
void ScriptVM::set_call_self(const Any& self) { top_frame().self = self; }
bool ScriptVM::call_answered() const { return top_frame().state != CALL_PENDING; }

void ScriptVM::push_result(const Any& value) {
  push(value);
  ++top_frame().pushed;
}

void ScriptVM::return_value(const Any& value) {
  CallFrame& f = top_frame();
  // The common native answer (a getter's): one result wanted, none pushed.
  // It goes straight to the caller's register, as finish_call would put it.
  if (f.wanted == 1 && f.pushed == 0) {
    base_ = f.caller_base;
    last_destination_ = f.destination;
    variables_[base_ + f.destination] = value;
    const std::uint8_t* return_pc = f.return_pc;
    --frame_count_;
    CallFrame& caller = top_frame();
    caller.state = CALL_RETURNED;
    caller.resume_pc = return_pc;
    return;
  }
  push_result(value);
  finish_call();
}

void ScriptVM::return_values(const Any* values, int count) {
  for (int i = 0; i < count; ++i) push_result(values[i]);
  finish_call();
}

void ScriptVM::return_void() { finish_call(); }
void ScriptVM::finish_native_call() { finish_call(); }

AnyRef ScriptVM::make_arguments() {
  const CallFrame& f = top_frame();
  return moss::make_arguments(variables_ + f.argument_index, f.ordered, f.named);
}

// ---------------------------------------------------------------- entering script functions

void ScriptVM::enter_function(const Any& function, Code* code, const FunctionRecord* record, const Any& outer,
                              bool check_arguments, bool lambda) {
  if (!code->verified() && !code->verify()) return;
  if (frame_count_ > call_depth_limit_ || registers_exhausted()) {
    set_pending_exception(make_exception(ErrorKind::RuntimeError, make_string("call depth limit exceeded")));
    return;
  }
  CallFrame& f = top_frame();
  const int n = f.ordered;
  const int p = record->parameters;
  const bool rest = (record->flags & kScopeRestParameter) != 0;
  if (check_arguments && n != p && !(n >= record->required_parameters && (rest || n <= p))) {
    AnyRef name = record->name ? AnyRef(code->identifier_at(record->name)) : AnyRef(empty_string());
    if (record->required_parameters == 0 && p == 0) {
      moss::raise_error(ErrorKind::ArgumentError, "MRE1007", {{"object", name}, {"value", Any(n)}});
    } else if (rest) {
      moss::raise_error(ErrorKind::ArgumentError, "MRE1005",
                        {{"object", name}, {"min", Any(int{record->required_parameters})}, {"value", Any(n)}});
    } else {
      moss::raise_error(ErrorKind::ArgumentError, "MRE1006",
                        {{"object", name}, {"min", Any(int{record->required_parameters})}, {"max", Any(p)},
                         {"value", Any(n)}});
    }
    return;
  }
  f.function = function;
  f.code = code;
  f.record = record;
  f.outer = outer;
  f.resume_pc = code->start() + record->pc;
  f.yieldable = f.return_pc != stub_ && frame_count_ >= 2 && frames_[frame_count_ - 2]->yieldable;
  f.instance_variables = f.self.is_object() ? f.self.base()->instance_variables() : Base::shared_empty_block();
  f.state = CALL_ENTERED;

  const int count = record->variable_count;
  const int first = f.argument_index;
  ensure_variables(first + std::max(count, n + 2 * f.named) + kRegisterMargin);
  Any* vars = variables_ + first;
  if (lambda) {
    // Ordered arguments become the variables as multiple values; names are ignored.
    adjust_values(vars, n, count);
  } else {
    // Named pairs may lie where parameters go: keep them on the value stack,
    // counted as pushed so that a collection while the rest pack is made
    // keeps them.
    const int named = f.named;
    ensure_stack(2 * named);
    Any* pairs = stack_ + stack_size_;
    std::copy(vars + n, vars + n + 2 * named, pairs);
    stack_size_ += 2 * named;
    if (rest) {
      const int rest_ordered = std::max(n - p, 0);
      AnyRef args = moss::make_arguments(vars + p, rest_ordered, 0);
      Arguments* pack = as_arguments(args);
      for (int j = 0; j < named; ++j) {
        bool matched = false;
        for (int i = 0; i < p; ++i) matched = matched || raw_equal(pairs[2 * j], code->identifier_at(record->first_identifier + i));
        if (!matched) pack->set_named(pairs[2 * j], pairs[2 * j + 1]);
      }
      vars[count - 1] = args;
    }
    for (int i = n; i < p; ++i) {
      const Any& name = code->identifier_at(record->first_identifier + i);
      Any value = undefined_value();
      for (int j = 0; j < named; ++j) {
        if (raw_equal(pairs[2 * j], name)) value = pairs[2 * j + 1];
      }
      vars[i] = value;
    }
    stack_size_ -= 2 * named;
    // Locals beyond the parameters start null, not with stale registers.
    const int locals_end = rest ? count - 1 : count;
    for (int i = std::max(n, p); i < locals_end; ++i) vars[i] = null_value();
  }
  open_function_scope(f, count);
  f.ordered = 0;
  f.named = 0;
  if (debugger().flags() & (1 << debug::HOOK_CALL)) call_hook(f.resume_pc, debug::HOOK_CALL);
}

// ---------------------------------------------------------------- scopes

void ScriptVM::push_class_scope(const Any& klass, Code* code, const ScopeRecord* record) {
  ScopeEntry entry;
  entry.object = klass;
  entry.record = record;
  entry.code = code;
  entry.first_index = base_;
  entry.count = 0;
  entry.kind = SCOPE_CLASS_BODY;
  scopes_.push_back(std::move(entry));
}

void ScriptVM::detach_scope(ScopeEntry& entry) {
  Base* object = entry.object.base();
  if (ScopeFrame* frame = object ? exact_scope_frame(object) : nullptr) frame->detach();
}

void ScriptVM::materialize_function_scope(int frame_index) {
  CallFrame& f = *frames_[frame_index];
  if (!f.scope_pending) return;
  const int count = f.record ? f.record->variable_count : 0;
  scopes_.insert_at(f.scope_depth, ScopeEntry(f.record, f.code, f.argument_index, count));
  f.scope_pending = false;
  // Everything recorded since the function began counts one more scope below it.
  for (int i = frame_index + 1; i < frame_count_; ++i) ++frames_[i]->scope_depth;
  for (HandlerFrame& handler : handlers_) {
    if (handler.frame_depth > frame_index) ++handler.scope_depth;
  }
}

Any ScriptVM::capture_scope(int depth, int level) {
  if (level < 0 || level >= frame_count_) return null_value();
  const int frame_index = frame_count_ - 1 - level;
  const CallFrame& frame = *frames_[frame_index];
  const int low = frame.scope_depth;
  int high = frame_index + 1 < frame_count_ ? frames_[frame_index + 1]->scope_depth : static_cast<int>(scopes_.size());
  if (depth == high - low && frame.scope_pending) {
    materialize_function_scope(frame_index);
    ++high;
  }
  if (depth >= high - low) return frame.outer;
  ScopeEntry& entry = scopes_[high - 1 - depth];
  if (entry.kind == SCOPE_CLASS_BODY) return entry.object;
  if (!entry.object.is_ref()) {
    entry.object = make_scope_frame(this, entry.first_index, entry.count, entry.code ? Any(entry.code) : null_value(),
                                    entry.record);
  }
  // The entry keeps the object; the entry itself may move when capturing
  // the scopes outside gives the function scope its entry.
  const Any object = entry.object;
  if (entry.kind == SCOPE_PLAIN) {
    entry.kind = SCOPE_CAPTURED;
    if (debugger().is_enabled() || (entry.record && (entry.record->flags & kScopeCaptured))) {
      Any outer = capture_scope(depth + 1, level);
      static_cast<Frame*>(object.base())->set_outer(outer);
    }
  }
  return object;
}

Any ScriptVM::capture_innermost_scope(ScriptEnvironment* env) {
  const int size = static_cast<int>(scopes_.size());
  const int open = size - top_frame().scope_depth;
  if (open <= 0) return capture_scope(0, 0);
  ScopeEntry& entry = scopes_[size - 1];
  if (entry.kind == SCOPE_CAPTURED) return entry.object;
  if (entry.kind != SCOPE_PLAIN || entry.object.is_ref()) return capture_scope(0, 0);
  const bool link = debugger().is_enabled() || (entry.record && (entry.record->flags & kScopeCaptured));
  // The scope around, when it must be linked, is a captured block of the
  // same call; any other (the function's own, a class body) takes the walk.
  const ScopeEntry* around = open > 1 ? &scopes_[size - 2] : nullptr;
  if (link && !(around && around->kind == SCOPE_CAPTURED)) return capture_scope(0, 0);
  const Any code = entry.code ? Any(entry.code) : null_value();
  const Any& outer = link ? static_cast<const Any&>(around->object) : null_value();
  ScopeFrame* scope = construct_scope_frame(env, bound_class_of_type<Frame>(env), this, entry.first_index, entry.count,
                                            code, entry.record, outer);
  env->registry.register_object(scope);
  // The entry owns the count the registration gave; it held no object.
  RefCountingBase::name_in(entry.object, scope);
  entry.kind = SCOPE_CAPTURED;
  return entry.object;
}

void ScriptVM::make_function_into(Any& destination, const FunctionRecord* record, Code* code, const Any& self) {
  const bool capture = debugger().is_enabled() || (record->flags & kScopeCaptured);
  ScriptEnvironment* env = environment();
  if (record->kind != FUNCTION_FUN) {
    destination = make_function(capture ? capture_innermost_scope(env) : null_value(), Any(code), record, self);
    return;
  }
  const Any outer = capture ? capture_innermost_scope(env) : null_value();
  Base* outer_object = outer.base();
  ScopeFrame* outer_scope = outer_object ? exact_scope_frame(outer_object) : nullptr;
  Fun* function = construct_in_pool<Fun>(env, outer, outer_scope, code, record, self);
  function->set_class(bound_class_of_type<Fun>(env));
  env->registry.register_unreferenced(function);
  destination = Any(static_cast<const RefCountingBase*>(function));
}

Any* ScriptVM::local_variable_slot(int index, int depth, Any* outer_scope) {
  const CallFrame& f = top_frame();
  const int entries = static_cast<int>(scopes_.size()) - f.scope_depth;
  if (depth < entries) {
    ScopeEntry& entry = scopes_[scopes_.size() - 1 - depth];
    if (entry.kind == SCOPE_CLASS_BODY) {
      *outer_scope = entry.object;
      return nullptr;
    }
    return index < entry.count ? &variables_[entry.first_index + index] : nullptr;
  }
  if (depth == entries && f.scope_pending) {
    return f.record && index < f.record->variable_count ? &variables_[f.argument_index + index] : nullptr;
  }
  const int open = open_scopes(f);
  Any scope = f.outer;
  for (int i = open; i < depth && scope.is_object(); ++i) scope = static_cast<Frame*>(scope.base())->outer();
  *outer_scope = scope;
  return nullptr;
}

void ScriptVM::halt_suspended() {
  if (!resume_pc_) return;
  // Raise through the suspended frames so that their catch and finally parts run.
  throw_pc_ = resume_pc_;
  resume_pc_ = nullptr;
  push(undefined_value());
  execute(stub_ + 1, 2);
  reset();
}

int ScriptVM::call_depth() const {
  int depth = frame_count_ - 2;
  if (parent_) depth += parent_->call_depth();
  return depth;
}

// ---------------------------------------------------------------- collection

int ScriptVM::counted_register_end() const {
  const CallFrame& top = top_frame();
  // A native callee's or a binding function's arguments may lie past any
  // fixed window.
  const int wide = std::max(base_ + kCountedRegisterWindow, top.argument_index + top.ordered + 2 * top.named);
  // Results of a call native code prepared from the running frame, and what
  // an exception in flight unwinds, keep the whole window.
  const bool results_pending = !prepared_.empty() && prepared_.back().depth >= frame_count_;
  if (!top.record || !top.code || results_pending || has_pending_exception()) return std::min(wide, variable_capacity_);
  // Script functions reach only their own registers (a caller's may reach
  // above its callee's); above them lie what returned calls left.
  int end = 0;
  int frame_base = base_;
  for (int i = frame_count_ - 1; i > 0; --i) {
    const CallFrame& f = *frames_[i];
    end = std::max(end, f.argument_index + f.ordered + 2 * f.named);
    if (f.record && f.code) {
      end = std::max({end, frame_base + f.record->register_top, f.argument_index + f.record->variable_count});
    }
    frame_base = f.caller_base;
  }
  // A scope being closed is copied out after the base came down below it.
  if (!scopes_.empty()) end = std::max(end, scopes_.back().first_index + scopes_.back().count);
  return std::min(end, variable_capacity_);
}

void ScriptVM::clear_call_destinations() {
  // A call in progress from script code overwrites its destination when it
  // returns, and a temporary there (at or above the caller's base) is read
  // only after that: what it held from an earlier statement is dead.
  for (int i = 1; i < frame_count_; ++i) {
    const CallFrame& callee = *frames_[i];
    const CallFrame& caller = *frames_[i - 1];
    if (!caller.code || callee.return_pc == stub_ || callee.destination < 0 || callee.wanted <= 0) continue;
    const int first = callee.caller_base + callee.destination;
    // The callee's own registers may start there.
    const int last = std::min(first + callee.wanted, callee.argument_index);
    for (int r = first; r < last; ++r) variables_[r] = Any();
  }
}

void ScriptVM::visit_roots(int delta) {
  pending_exception_.visit(0);
  for (int i = 0; i < stack_size_; ++i) stack_[i].visit(delta);
  for (int i = 0; i < frame_count_; ++i) {
    frames_[i]->function.visit(delta);
    frames_[i]->self.visit(delta);
    frames_[i]->outer.visit(delta);
  }
  // Registers from variables_used_ on are still null (reset clears below
  // it, before_collect clears what it gives up): an idle interpreter's
  // window, or a native's, would otherwise be read through for nothing at
  // every batch.
  const int end = std::min(counted_register_end(), variables_used_);
  for (int i = 0; i < end; ++i) variables_[i].visit(delta);
}

void ScriptVM::before_collect() {
  clear_call_destinations();
  // Whatever lies beyond the counted registers is stale: clear it so that it
  // cannot name an object the collection frees.
  // Registers past the highest one addressable since the last reset are
  // still null from that reset: only the part below it can be stale. Once
  // cleared, the part above what the running call can address needs no
  // clearing again. (The committed store keeps the size of the deepest run
  // ever made.)
  const int end = counted_register_end();
  if (variables_used_ > end) {
    std::fill(variables_ + end, variables_ + variables_used_, Any());
    variables_used_ = std::max(end, std::min(variables_used_, base_ + kRegisterMargin));
  }
  std::fill(stack_ + stack_size_, stack_ + stack_capacity_, Any());
  for (int i = frame_count_; i < static_cast<int>(frames_.size()); ++i) frames_[i]->clear();
  visit_roots(+1);
}

void ScriptVM::after_collect() { visit_roots(-1); }

void ScriptVM::visit_members(int delta) {
  CollectionListener::visit_members(delta);
  pending_exception_.visit(delta);
  taken_exception_.visit(delta);
  hook_info_.visit(delta);
  for (const ScopeEntry& entry : scopes_) entry.object.visit(delta);
  visit_roots(delta);
}

}  // namespace moss
