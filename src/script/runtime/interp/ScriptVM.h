#pragma once
// The interpreter of one thread: a register file (the variable array), a
// value stack, call frames, open scopes and try handlers, the pending
// exception and the state of the last yield. Script-to-script calls never
// recurse in the loop; native code calls into scripts only through the call
// object (ScriptCall.h), which wraps the members below.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "script/runtime/CollectionListener.h"
#include "script/runtime/interp/CallFrame.h"
#include "script/runtime/interp/DebugState.h"
#include "script/runtime/interp/RegisterStore.h"
#include "script/runtime/interp/VMInterface.h"
#include "script/runtime/values/Any.h"

namespace moss {

class Code;
class HookInfo;
class ScriptEnvironment;
class MemberCache;

class ScriptVM final : public CollectionListener, public VMInterface {
 public:
  // Registers are signed bytes; the array keeps this many slots below the
  // first base and above every base, so any register operand stays inside it.
  static constexpr int kRegisterMargin = 128;
  // Nested native-to-script calls (container printing and comparing, fibers
  // resumed inside fibers) stop with a script error when the native stack
  // runs low (native_stack_left) or past this many levels, which keeps their
  // registers (128 per level) well inside the register store.
  static constexpr int kMaxNativeDepth = 10000;
  // Script calls do not recurse natively; this bounds endless recursion.
  static constexpr int kMaxCallFrames = 20000;

  ScriptVM();
  ~ScriptVM() override;
  ScriptVM(const ScriptVM&) = delete;
  ScriptVM& operator=(const ScriptVM&) = delete;

  // Empties every stack and sets the root frame up again.
  void reset();

  // Bounds how long untrusted code may run: after about `thousands` × 1000
  // jumps the running code raises a RuntimeError. Negative: no bound.
  void set_branch_budget(int thousands) {
    branch_budget_ = thousands;
    branch_counter_ = 999;
  }
  // The same bound in single jumps, for fewer than a thousand (1..1000): the
  // running code raises at its `jumps`th jump.
  void set_jump_budget(int jumps) {
    branch_budget_ = 0;
    branch_counter_ = jumps - 1;
  }
  // Calls take no jumps: untrusted code that recurses is bounded by the call
  // depth, which this lowers (at most kMaxCallFrames).
  void set_call_depth_limit(int frames) { call_depth_limit_ = frames < kMaxCallFrames ? frames : kMaxCallFrames; }
  bool budget_exhausted() const { return branch_budget_ == kBudgetExhausted; }
  // Thousands of jumps left; -1 while no budget is set.
  int branch_budget() const { return branch_budget_; }

  // ---- calling script values from native code (through ScriptCall only) ----
  void prepare_call(int wanted);
  void push_arg(const Any& value) override;
  void push_named_arg(const Any& name, const Any& value) override;
  // Runs the entered function, then answers result i of the call.
  AnyRef call_result(int i);
  void drop_call();
  // Runs a function entered but not yet run (state 1) unless an exception is pending.
  void run_pending_call();

  // ---- the native call being answered ----
  int ordered_arg_count() const override;
  int named_arg_count() const override;
  const Any& arg(int i) const override;
  const Any& named_arg_name(int i) const override;
  const Any& named_arg_value(int i) const override;
  // The named argument whose name is raw-equal to `name`, else the default.
  Any named_arg(const Any& name, const Any& default_value) const;
  const Any& call_self() const override;
  void set_call_self(const Any& self) override;
  bool call_answered() const override;
  void return_value(const Any& value) override;
  void return_values(const Any* values, int count);
  void return_void() override;
  void push_result(const Any& value);
  void finish_native_call();
  // An Arguments object of the running call's ordered values and named pairs.
  AnyRef make_arguments();

  // ---- VMInterface forms of the prepared-call sequence ----
  void setup_call(int results_wanted, const Any& self) override;
  AnyRef result(int i) override { return call_result(i); }
  void cleanup_call() override { drop_call(); }

  bool enter_native_level() override;
  void leave_native_level() override { --native_depth_; }

  // ---- exceptions ----
  bool has_pending_exception() const override { return pending_exception_.tag() > TAG_FALSE; }
  void raise_error(ErrorKind kind, const Any& message) override;
  void set_pending_exception(const Any& exception);
  const AnyRef& pending_exception() const { return pending_exception_; }
  AnyRef take_exception();

  // ---- used by function objects when they are called ----
  // Enters a script function on the top frame (state 1); the loop runs it.
  void enter_function(const Any& function, Code* code, const FunctionRecord* record, const Any& outer,
                      bool check_arguments, bool lambda);
  // Resumes (or starts) a fiber; `as_iterator` answers the fiber first.
  void resume_fiber(class Fiber& fiber, bool as_iterator);
  // Unwinds a suspended fiber's frames through their catch and finally parts.
  void halt_suspended();
  // The scope object of the scope `depth` levels out in the call frame
  // `level` frames down, made to survive its scope; null when there is none.
  Any capture_scope(int depth, int level);
  // capture_scope(0, 0) for a function made in a block (a closure in a loop
  // body): the innermost block scope of the running call, captured already
  // or linked to a captured block around it, without the general walk.
  Any capture_innermost_scope(ScriptEnvironment* env);
  // The function of `record` made in the running call, into `destination`:
  // a register, so the new function is listed as unreferenced, as a value
  // only a register holds is. A closure (a Fun capturing its block) and its
  // scope object are made and registered inline.
  void make_function_into(Any& destination, const FunctionRecord* record, Code* code, const Any& self);

  // ---- state for other parts of the runtime ----
  CallFrame& top_frame() { return *frames_[frame_count_ - 1]; }
  const CallFrame& top_frame() const { return *frames_[frame_count_ - 1]; }
  int frame_count() const { return frame_count_; }
  int scope_count() const { return static_cast<int>(scopes_.size()); }
  // Call depth for the debugger: frames minus the root and the running
  // call, plus the parent's depth while this interpreter runs a fiber.
  int call_depth() const;
  ScriptVM* parent() const { return parent_; }
  // Where the last loop stopped: null after EXIT or a return past its entry,
  // the byte after the YIELD when it yielded.
  const std::uint8_t* resume_position() const { return resume_pc_; }
  int yield_count() const { return yield_count_; }
  // Values pushed by the last YIELD, bottom first.
  const Any* yielded_values() const { return stack_ + stack_size_ - yield_count_; }
  void drop_yielded_values();
  // Register file and variable access (also for scope objects).
  Any& variable_at(int index) { return variables_[index]; }
  int base_index() const { return base_; }
  // Registers, stack slots and frame fields are uncounted: they are counted
  // for the length of each collection.
  void before_collect() override;
  void after_collect() override;
  void visit_members(int delta) override;

  // The interpreter of a value (null when it is not one).
  static ScriptVM* of(const Any& value);
  // The calling thread's interpreter.
  static ScriptVM& current();

 private:
  friend class Fiber;

  enum SendResult { SEND_RAISE, SEND_SKIPPED, SEND_CALLED };

  // Runs the loop from `start` until EXIT, a yield, or an exception that no
  // handler at or above the entry catches. `entry_frames` > 0 puts the entry
  // at that frame depth (a fiber's own frame) instead of the running frame.
  void execute(const std::uint8_t* start, int entry_frames = 0);
  void run(const std::uint8_t* start, int entry_frames);

  CallFrame& push_frame() {
    if (frame_count_ == frame_slots_) add_frame();
    return *frames_[frame_count_++];
  }
  void add_frame();
  // Pushes a frame for a call whose arguments start at register `argument_base`.
  void setup_frame(int wanted, int destination, int argument_base, int ordered, int named,
                   const Any& self, const std::uint8_t* return_pc);
  // Enters a plain script function or method straight from a call
  // instruction when the call needs none of the general path's work: the
  // ordered arguments match the parameters exactly, no named arguments, no
  // call hook. `self` is what a method runs with. Answers false, having
  // changed nothing, when the general path must take the call.
  // Inlined into the loop: the call instructions are its hot path. Answers
  // the entered frame, or null when the general path must take the call.
  // `entry` and `entry_regs` get where the function starts and its register
  // base, which the loop takes without reading them back from the frame.
  [[gnu::always_inline]] CallFrame* enter_direct(const CallFrame& caller, const Any& callee, const Any& self, int wanted, int destination, int argument_base, int ordered,
                    int named, const std::uint8_t* return_pc, const std::int32_t* debug_flags,
                    const std::uint8_t*& entry, Any*& entry_regs);
  // Appends the values of an Arguments object that follows the arguments.
  bool spread_arguments(int argument_base, int& ordered, int& named);
  // A member looked up on the class of a send's target.
  struct Method {
    Class* klass;
    Any member;  // uncounted: the member cache holds it
    int accessibility;
  };
  Method find_method(const Any& target, const Any& key, const Any& secondary);
  // Calls a member found for the target (raising when none was).
  SendResult send_found(const Method& method, const Any& target, const Any& key, const Any& secondary,
                        int destination, int results, int argument_base, int ordered, int named, std::uint8_t flags,
                        const std::uint8_t* return_pc);
  // Looks a method up on the target's class and calls it.
  SendResult send_method(const Any& target, const Any& key, const Any& secondary, int destination, int results,
                         int argument_base, int ordered, int named, std::uint8_t flags,
                         const std::uint8_t* return_pc);
  void raise_missing_member(Class* klass, const Any& key, const Any& secondary);
  // Moves the register base up by n (growing the array when needed).
  void raise_base(int n) {
    base_ += n;
    // Every register operand (-128..127) stays inside the array.
    ensure_variables(base_ + kRegisterMargin);
  }
  // Makes index a valid register and counts it as used, so that reset clears it.
  // One compare on the way in: the used part never passes the capacity.
  void ensure_variables(int index) {
    if (index >= variables_used_) [[unlikely]] use_variables(index);
  }
  void use_variables(int index) {
    if (index >= variable_capacity_) grow_variables(index);
    variables_used_ = index + 1;
  }
  void grow_variables(int index);
  // Whether the registers are too deep for another call or scope: such an
  // entry raises the call-depth error, so the store's end is never reached.
  bool registers_exhausted() const { return RegisterStore::near_end(base_); }
  void ensure_stack(int room);
  void push(const Any& value) {
    if (stack_size_ == stack_capacity_) ensure_stack(1);
    stack_[stack_size_++] = value;
  }
  // Returns from the top frame: its results go to the caller's registers.
  void finish_call() {
    CallFrame& f = top_frame();
    base_ = f.caller_base;
    last_destination_ = f.destination;
    const int wanted = f.wanted;
    if (f.pushed != wanted || wanted > stack_size_) adjust_results(f);
    Any* results = variables_ + base_ + f.destination;
    stack_size_ -= wanted;
    const Any* values = stack_ + stack_size_;
    if (wanted == 1) results[0] = values[0];
    else std::copy(values, values + wanted, results);
    const std::uint8_t* return_pc = f.return_pc;
    --frame_count_;
    CallFrame& caller = top_frame();
    caller.state = CALL_RETURNED;
    caller.resume_pc = return_pc;
  }
  // Leaves exactly the frame's wanted count of results on top of the stack.
  void adjust_results(const CallFrame& f);
  void drop_unaccepted();
  void restore_caller_state();
  void abandon_top_frame();
  void push_scope(const ScopeRecord* record, Code* code) {
    const int count = record ? record->variable_count : 0;
    scopes_.push_plain(record, code, base_, count);
    raise_base(count);
  }
  // Opens the entered function's own scope without a scope entry: its
  // variables are registers -count..-1 of the new base.
  void open_function_scope(CallFrame& f, int count) {
    base_ = f.argument_index;
    f.scope_pending = true;
    raise_base(count);
  }
  // Scopes of frame f open on the scope stack, its pending function scope included.
  int open_scopes(const CallFrame& f) const {
    return static_cast<int>(scopes_.size()) - f.scope_depth + (f.scope_pending ? 1 : 0);
  }
  // Gives the pending function scope of frame `frame_index` its scope
  // entry, below the block scopes the function has opened since.
  void materialize_function_scope(int frame_index);
  void push_class_scope(const Any& klass, Code* code, const ScopeRecord* record);
  void pop_scope() {
    ScopeEntry& entry = scopes_.back();
    base_ = entry.first_index;
    // Only a captured scope has an object to detach.
    if (entry.kind != SCOPE_CLASS_BODY && entry.object.is_ref()) detach_scope(entry);
    scopes_.pop_back();
  }
  void detach_scope(ScopeEntry& entry);
  void pop_scopes_to(int depth) {
    while (static_cast<int>(scopes_.size()) > depth) pop_scope();
  }
  // The register of variable `index` of the scope `depth` levels out; null
  // (with the scope object in *scope) when it lives in a scope object.
  Any* local_variable_slot(int index, int depth, Any* scope);
  // The slot of variable `index` of the scope `depth` levels out when the
  // fast path reaches it: a register of an open scope of the call, or the
  // slot of the function's own outer scope object. *counted is set when the
  // slot is the scope object's own (stores into it are counted). Null when
  // the general path must look.
  Any* variable_slot(const CallFrame& f, int index, int depth, bool* counted);
  // The variable LOCAL_VARIABLE reads, by the general path: kept out of the
  // loop, whose own path reads an open outer scope's register. Null when
  // there is no such variable.
  [[gnu::noinline]] const Any* find_local_variable(const CallFrame& f, int index, int depth);
  bool begin_class(const ClassRecord* record, Code* code, int first_register, const std::uint8_t* body);
  bool end_class(int destination);

  // Exceptions.
  void raise_depth_limit();
  bool native_depth_exhausted() const;
  // Counts one jump against the budget; false when that spent it (the budget
  // is then exhausted and the caller raises).
  bool charge_jump();
  AnyRef as_thrown_exception(const Any& value);
  bool throw_pending(const std::uint8_t*& pc, const Any& thrown, const HandlerFrame& entry);
  // Throws `value` (a rethrow of the pending exception when it is not true).
  bool throw_value(const std::uint8_t*& pc, const Any& value, const HandlerFrame& entry);
  void add_backtrace(const CallFrame& frame, const std::uint8_t* position);
  bool unwind(const std::uint8_t*& pc, const HandlerFrame& entry);

  // `line` names the event's line when the caller knows it (several
  // statements may begin at one position); otherwise the table's line.
  void call_hook(const std::uint8_t* position, int kind, int line = -1);
  // The environment's debug state, looked up once: an interpreter never
  // leaves the environment that made it, and calls test it every time.
  debug::Debug& debugger() {
    if (!debugger_) debugger_ = &debug::state();
    return *debugger_;
  }
  // The environment's member cache, looked up once like the debug state.
  MemberCache& member_cache();
  void thread_yield_check();
  void visit_roots(int delta);
  // One past the highest register a collection counts (and leaves alone).
  int counted_register_end() const;
  // Clears the destination registers of the calls in progress.
  void clear_call_destinations();

  // The register file never moves (see RegisterStore): a pointer into it
  // stays valid across any call, so `variables_` is fixed for life.
  RegisterStore register_store_;
  Any* const variables_;
  int variable_capacity_ = 0;
  // One past the highest register ever addressable since the last reset,
  // so that a reset clears only the part that was used.
  int variables_used_ = 0;
  // The first register a reset clears (see reset).
  int variables_low_ = 0;
  int base_ = 0;
  Any* stack_ = nullptr;
  int stack_size_ = 0;
  int stack_capacity_ = 0;
  std::vector<std::unique_ptr<CallFrame>> frames_;
  int frame_count_ = 0;
  int frame_slots_ = 0;  // frames_.size(), kept for the call path
  ScopeStack scopes_;
  std::vector<HandlerFrame> handlers_;
  // Calls native code prepared (innermost last): the frame depth then and
  // the state of the frame that prepared it, given back once the call is read.
  struct PreparedCall {
    int depth;
    int state;
  };
  std::vector<PreparedCall> prepared_;

  AnyRef pending_exception_;
  AnyRef taken_exception_;
  AnyRef hook_info_;

  // EXIT then THROW: the return position of native calls and the raise path.
  std::uint8_t stub_[2];
  int last_destination_ = 0;
  const std::uint8_t* resume_pc_ = nullptr;
  int yield_destination_ = 0;
  int yield_want_ = 0;
  int yield_count_ = 0;
  const std::uint8_t* throw_pc_ = nullptr;
  int branch_counter_ = 999;
  // Once exhausted no handler catches anything, so every loop unwinds.
  static constexpr int kBudgetExhausted = -2;
  int branch_budget_ = -1;
  int call_depth_limit_ = kMaxCallFrames;
  int native_depth_ = 0;
  ScriptVM* parent_ = nullptr;
  debug::Debug* debugger_ = nullptr;
  // The debug state's flag word, fetched at every entry into the loop, which
  // reads the flags through it: a local copy of the pointer would hold a
  // machine register through the whole loop, and the running frame would be
  // spilled in its place.
  const std::int32_t* debug_flags_ = &kNoDebugFlags;
  static constexpr std::int32_t kNoDebugFlags = 0;
  MemberCache* member_cache_ = nullptr;
  // The loop's dispatch table: its handlers, or while a line hook is set the
  // line check before each of them. Filled by the loop, which alone knows
  // the handlers' addresses.
  void* dispatch_[256] = {};
  bool dispatch_hooked_ = false;
  bool dispatch_filled_ = false;
  // The instance variables of calls whose this is no plain object.
  InstanceVariables* const empty_block_;
};

}  // namespace moss
