// The interpreter loop: one function, direct-threaded through a table of
// label addresses. Registers and the value stack hold uncounted values.
//
// The one rule on registers: the register file never moves. It is one
// reservation (RegisterStore) committed in place as calls deepen, and
// `variables_` is a const member, so no code can make it move. Any path that
// runs script code (member lookups that run a boot piece, dual dispatch,
// op_eq tests, skipped sends, natives calling back, fibers) may grow the
// registers and still leave `regs` and every argument reference valid; the
// loop reloads `regs` only where the base itself changes (calls, returns,
// scopes, unwinding).
//
// The common path of a handler is laid out straight, its rare branches
// marked [[unlikely]] and moved aside by the compiler: a jump taken inside
// a handler costs the processor's front end more than a test not taken.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <typeinfo>

#include "script/runtime/Allocator.h"
#include "script/runtime/interp/Arithmetic.h"
#include "script/runtime/interp/ArrayLiteralLength.h"
#include "script/runtime/interp/NativeStack.h"
#include "script/runtime/values/Array.h"
#include "script/runtime/objects/Class.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/code/Code.h"
#include "script/runtime/code/CodeVerifier.h"
#include "script/runtime/code/FusedInstructions.h"
#include "script/runtime/objects/Exception.h"
#include "script/runtime/values/String.h"
#include "script/runtime/interp/DebugState.h"
#include "script/runtime/Environment.h"
#include "script/runtime/Errors.h"
#include "script/runtime/objects/InstanceVariableAccessor.h"
#include "script/runtime/code/Instructions.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/objects/NativeMethod.h"
#include "script/runtime/objects/ScopeFrame.h"
#include "script/runtime/code/ScriptFunction.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/interp/ValueAdjust.h"

namespace moss {

namespace {

const OperatorName kUnaryNames[] = {OP_NAME_INC, OP_NAME_DEC, OP_NAME_POS, OP_NAME_NEG, OP_NAME_COM};
const OperatorName kArithNames[2][6] = {
    {OP_NAME_ADD, OP_NAME_SUB, OP_NAME_CAT, OP_NAME_MUL, OP_NAME_DIV, OP_NAME_MOD},
    {OP_NAME_ADD_ASSIGN, OP_NAME_SUB_ASSIGN, OP_NAME_CAT_ASSIGN, OP_NAME_MUL_ASSIGN, OP_NAME_DIV_ASSIGN,
     OP_NAME_MOD_ASSIGN}};
const OperatorName kBitwiseNames[2][6] = {
    {OP_NAME_AND, OP_NAME_OR, OP_NAME_XOR, OP_NAME_SHL, OP_NAME_SHR, OP_NAME_USHR},
    {OP_NAME_AND_ASSIGN, OP_NAME_OR_ASSIGN, OP_NAME_XOR_ASSIGN, OP_NAME_SHL_ASSIGN, OP_NAME_SHR_ASSIGN,
     OP_NAME_USHR_ASSIGN}};
const OperatorName kCompareNames[] = {OP_NAME_EQ, OP_NAME_LT, OP_NAME_IN};
// What LOAD_CONSTANT loads, by its operand.
constexpr Any kLoadConstants[4] = {null_value(), undefined_value(), Any::with_tag(TAG_FALSE), Any::with_tag(TAG_TRUE)};

// Any::class_of without the call for plain objects, the common targets.
Class* class_of_value(const Any& value) {
  return value.is_object() ? value.base()->get_class() : class_of_tag(value.tag());
}

// How a value is written into a register decides how soon the next
// instruction can read it: a load is served straight from a pending store
// only when one store covers it, and on AMD Zen a general-register load
// takes its bytes from a general-register store of the same place at once,
// while a vector store makes it wait several cycles.
//
// Ints and Bools are written whole, as one 16-byte store: the instructions
// after them mostly read the register back whole (a copy, a push, a counted
// store, a return), and a whole read of a value stored as two words waits
// until both stores have reached the cache.
void store_whole(Any& slot, std::uint64_t type, std::uint64_t payload) {
  using Words [[gnu::vector_size(16)]] = std::uint64_t;
  static_assert(sizeof(Any) == sizeof(Words));
  const Words words = {type, payload};
  std::memcpy(static_cast<void*>(&slot), &words, sizeof words);
}
// A Float is computed in a vector register, and building the whole value
// around it takes a move to a general register and back, on the dependency
// chain of a float loop; the float arithmetic that mostly reads it next
// reads its type word and payload apart. So it is written as two words.
void store_apart(Any& slot, std::uint64_t type, std::uint64_t payload) {
  std::memcpy(reinterpret_cast<char*>(&slot), &type, 8);
  std::memcpy(reinterpret_cast<char*>(&slot) + 8, &payload, 8);
}
// A copy as two words through general registers, for a value whose next
// reader reads it apart; the empty asm keeps the compiler from joining the
// words into one vector move.
void copy_apart(Any& dest, const Any& source) {
  std::uint64_t type, payload;
  std::memcpy(&type, &source, 8);
  std::memcpy(&payload, reinterpret_cast<const char*>(&source) + 8, 8);
  asm("" : "+r"(type), "+r"(payload));
  store_apart(dest, type, payload);
}
void store_immediate(Any& slot, int value) { store_whole(slot, TAG_INT, static_cast<std::uint32_t>(value)); }
void store_immediate(Any& slot, float value) { store_apart(slot, TAG_FLOAT, std::bit_cast<std::uint32_t>(value)); }
void store_immediate(Any& slot, bool value) { store_whole(slot, value ? TAG_TRUE : TAG_FALSE, 0); }

// The value of a counted result, released at once: for results that the
// object they came from keeps alive, so that no counted local outlives a
// dispatch (computed jumps run no destructors).
Any unheld(AnyRef&& value) { return value; }

// Whether `==` of two Strings still compares their texts; the answer only
// changes with the member cache's stamp, which is checked here inline.
bool builtin_string_eq() {
  const ScriptEnvironment* env = environment();
  if (env && env->builtin_string_eq_stamp == env->member_cache.stamp()) return env->builtin_string_eq;
  return string_eq_is_builtin();
}

// Whether `~` (`~=` when assign) of two Strings still concatenates them,
// checked inline against the member cache's stamp like `==` above.
bool builtin_string_cat(bool assign) {
  const ScriptEnvironment* env = environment();
  if (env && !assign && env->builtin_string_cat_stamp == env->member_cache.stamp()) return env->builtin_string_cat;
  if (env && assign && env->builtin_string_cat_assign_stamp == env->member_cache.stamp()) {
    return env->builtin_string_cat_assign;
  }
  return string_cat_is_builtin(assign);
}

// `a ~ b` of two Strings into `out`, uncounted like a register; false when
// memory ran out, for the call to report as the script error it is. Kept
// out of the loop: a handler there costs every instruction.
[[gnu::noinline]] bool concatenate(const Any& a, const Any& b, Any& out) {
  try {
    out = unheld(String::cat(a, b));
    return true;
  } catch (const AllocationFailure&) {
    return false;
  }
}

// Whether `push_back` sent to an Array still appends as the built-in does,
// checked inline against the member cache's stamp like `==` above.
bool builtin_array_push_back() {
  const ScriptEnvironment* env = environment();
  if (env && env->builtin_array_push_back_stamp == env->member_cache.stamp()) return env->builtin_array_push_back;
  return array_push_back_is_builtin();
}

bool is_exactly_map(const Any& value, const Class* map_class) {
  return value.is_object() && static_cast<const Base*>(value.object())->get_class() == map_class;
}

}  // namespace

void ScriptVM::raise_missing_member(Class* klass, const Any& key, const Any& secondary) {
  std::string object = klass ? std::string(string_view_of(Any(klass).object_name())) : std::string("?");
  object += "::";
  object += string_view_of(key.to_s());
  if (!secondary.is_undefined()) {
    object += '#';
    object += string_view_of(secondary.object_name());
  }
  AnyRef text = make_string(object);
  moss::raise_error(ErrorKind::UnsupportedError, "MRE1015", {{"object", text}});
}

inline MemberCache& ScriptVM::member_cache() {
  if (!member_cache_) member_cache_ = &environment()->member_cache;
  return *member_cache_;
}

inline CallFrame* ScriptVM::enter_direct(const CallFrame& caller, const Any& callee, const Any& self, int wanted,
                                         int destination, int argument_base, int ordered, int named,
                                         const std::uint8_t* return_pc, const std::int32_t* debug_flags,
                                         const std::uint8_t*& entry, Any*& entry_regs) {
  Base* object = callee.base();
  if (!object || named != 0) [[unlikely]] return nullptr;
  // Exact types only: a Lambda binds differently and a Fiber is no plain
  // call. One executable holds one type_info per type, so the addresses
  // tell; a mismatch only costs the general path.
  const std::type_info* type = &typeid(*object);
  const Any* this_value;
  if (type == &typeid(MethodFunction)) this_value = &self;
  else if (type == &typeid(Fun)) this_value = &static_cast<Fun*>(object)->captured_self();
  else return nullptr;
  auto* function = static_cast<MethodFunction*>(object);
  // The function's own conditions (record, rest parameter, verified code)
  // were settled when it was made: one compare here.
  if (ordered != function->direct_arity() || frame_count_ >= call_depth_limit_ || registers_exhausted() ||
      (*debug_flags & (1 << debug::HOOK_CALL))) [[unlikely]] {
    return nullptr;
  }
  // Values are read where they are stored, not held across the fill: held,
  // they would be spilled to the stack and read back.
  // The caller is the top frame: the slot above it is the callee's.
  if (!caller.above) [[unlikely]] add_frame();
  CallFrame& f = *caller.above;
  f.set_entry_flags(caller.yieldable, true);
  ++frame_count_;
  f.return_pc = return_pc;
  f.resume_pc = function->direct_entry();
  f.ordered = 0;
  f.named = 0;
  f.start_results(wanted);
  f.instance_variables = this_value->is_object() ? this_value->base()->instance_variables() : empty_block_;
  f.set_scope_depth_and_state(scopes_.size(), CALL_ENTERED);
  f.destination = destination;
  const int caller_base = base_;
  const int argument_index = caller_base + argument_base;
  f.argument_index = argument_index;
  f.caller_base = caller_base;
  // The callee may be read in place from the caller's registers: it is read
  // here, before the callee's locals below are cleared.
  f.function = callee;
  f.code = function->direct_code();
  const FunctionRecord* record = function->record();
  f.record = record;
  f.outer = function->outer();
  f.outer_scope = function->outer_scope();
  f.self = *this_value;
  // The function's scope: its variables are registers -count..-1 of the
  // new base; it gets a scope entry only if something captures it.
  const int variable_count = function->direct_variables();
  base_ = argument_index;
  raise_base(variable_count);
  // Locals beyond the parameters start null, not with stale registers. The
  // first is written here: the compiler makes the loop a library call,
  // which costs more than the one or two locals most functions have.
  Any* vars = variables_ + argument_index;
  if (ordered < variable_count) {
    vars[ordered] = null_value();
    for (int i = ordered + 1; i < variable_count; ++i) vars[i] = null_value();
  }
  entry_regs = vars + variable_count;
  // Last: the loop's pc takes it, and the call instruction's operands are
  // read from the old pc up to here.
  entry = function->direct_entry();
  return &f;
}

inline Any* ScriptVM::variable_slot(const CallFrame& f, int index, int depth, bool* counted) {
  *counted = false;
  // Scopes of the call, its own included whether or not it has its entry
  // yet; the one just past them is the function's outer scope, which the
  // hottest reads (a called function's own name, a closure's variables) ask.
  const int open = static_cast<int>(scopes_.size()) - f.scope_depth;
  const int own = open + (f.scope_pending ? 1 : 0);
  if (depth == own) [[likely]] {
    // The function's outer scope: a register while it is open, its own slot
    // once it closed (a closure called after the scope that made it ended).
    ScopeFrame* scope = f.outer_scope;
    if (!scope) {
      Base* object = f.outer.base();
      scope = object ? exact_scope_frame(object) : nullptr;
    }
    return scope ? scope->slot(index, counted) : nullptr;
  }
  if (depth < open) {
    const ScopeEntry& entry = scopes_[scopes_.size() - 1 - depth];
    return entry.kind != SCOPE_CLASS_BODY && index < entry.count ? &variables_[entry.first_index + index] : nullptr;
  }
  // The function's own scope, still without its entry.
  if (depth == open && f.scope_pending) {
    return index < f.record->variable_count ? &variables_[f.argument_index + index] : nullptr;
  }
  return nullptr;
}

const Any* ScriptVM::find_local_variable(const CallFrame& f, int index, int depth) {
  bool counted;
  if (const Any* local = variable_slot(f, index, depth, &counted)) return local;
  Any scope;
  if (const Any* slot = local_variable_slot(index, depth, &scope)) return slot;
  return scope_variable(scope, index);
}

inline ScriptVM::Method ScriptVM::find_method(const Any& target, const Any& key, const Any& secondary) {
  Method found{class_of_value(target), undefined_value(), KIND_PUBLIC};
  if (found.klass) found.member = member_cache().find(Any(found.klass), key, secondary, &found.accessibility);
  return found;
}

ScriptVM::SendResult ScriptVM::send_method(const Any& target, const Any& key, const Any& secondary, int destination,
                                           int results, int argument_base, int ordered, int named,
                                           std::uint8_t flags, const std::uint8_t* return_pc) {
  return send_found(find_method(target, key, secondary), target, key, secondary, destination, results, argument_base,
                    ordered, named, flags, return_pc);
}

ScriptVM::SendResult ScriptVM::send_found(const Method& method, const Any& target, const Any& key,
                                          const Any& secondary, int destination, int results, int argument_base,
                                          int ordered, int named, std::uint8_t flags,
                                          const std::uint8_t* return_pc) {
  Class* klass = method.klass;
  const Any member = method.member;
  const int accessibility = method.accessibility;
  if (member.is_undefined()) {
    if (has_pending_exception()) return SEND_RAISE;
    if (flags & kFlagNoError) {
      Any* out = variables_ + base_ + destination;
      for (int i = 0; i < results; ++i) out[i] = undefined_value();
      return SEND_SKIPPED;
    }
    raise_missing_member(klass, key, secondary);
    return SEND_RAISE;
  }
  if (accessibility != KIND_PUBLIC && !check_accessibility(klass, key, secondary, accessibility, top_frame().self)) {
    return SEND_RAISE;
  }
  if ((flags & kFlagSpread) && !spread_arguments(argument_base, ordered, named)) return SEND_RAISE;
  const std::uint8_t* entry;
  Any* entry_regs;
  if (enter_direct(top_frame(), member, target, results, destination, argument_base, ordered, named, return_pc,
                   debug_flags_, entry, entry_regs)) {
    return SEND_CALLED;
  }
  // Native code may drop the member from the cache while it runs.
  AnyRef callee = member;
  setup_frame(results, destination, argument_base, ordered, named, target, return_pc);
  callee.invoke(*this);
  return SEND_CALLED;
}

void ScriptVM::execute(const std::uint8_t* start, int entry_frames) {
  if (native_depth_exhausted()) {
    // Deep native-to-script recursion: a script error instead of a crash.
    raise_depth_limit();
    abandon_top_frame();
    resume_pc_ = nullptr;
    return;
  }
  ++native_depth_;
  with_stack_room([&] { run(start, entry_frames); });
  --native_depth_;
}

void ScriptVM::run(const std::uint8_t* start, int entry_frames) {
  HandlerFrame entry{nullptr, stack_size_, frame_count_, static_cast<int>(scopes_.size()), base_};
  if (entry_frames > 0 && entry_frames <= frame_count_) {
    // A fiber: its own frame is the entry, whichever nested call yielded.
    const CallFrame& own = *frames_[entry_frames - 1];
    entry = HandlerFrame{nullptr, 0, entry_frames, own.scope_depth + (own.scope_pending ? 0 : 1),
                         own.argument_index + (own.record ? own.record->variable_count : 0)};
  }
  debug_flags_ = debugger().flags_word();
  // The jump counter carries over from the caller's loop: a native that calls
  // back into script code (a boot-library to_s, an iterator) starts a nested
  // loop, and a fresh count there would let a loop through such calls run
  // without ever spending its budget.

  static void* const kLabels[256] = {
#define MOSS_LABEL(name, length, layout, meaning) &&L_##name,
      MOSS_INSTRUCTIONS(MOSS_LABEL)
#undef MOSS_LABEL
#define MOSS_FUSED_LABEL(name, plain, meaning) &&L_##name,
      MOSS_FUSED_INSTRUCTIONS(MOSS_FUSED_LABEL)
#undef MOSS_FUSED_LABEL
#define BAD4 &&L_BAD, &&L_BAD, &&L_BAD, &&L_BAD
#define BAD16 BAD4, BAD4, BAD4, BAD4
      BAD16, BAD16, BAD16, BAD16, BAD16, BAD16, BAD16, BAD16, BAD16, BAD16, BAD16};
#undef BAD16
#undef BAD4
  // A fused opcode added takes one BAD entry away.
  static_assert(kFusedOpcodeEnd + 16 * 11 == 256, "the dispatch table holds 256 entries");
  // While a line hook is set every instruction goes through the line check
  // first: statements carry no line instruction, so the check looks the
  // position up in the line table. Without a hook the plain table runs and
  // line numbers cost nothing.
  static void* const kLineLabels[256] = {
#define LC4 &&L_LINE_CHECK, &&L_LINE_CHECK, &&L_LINE_CHECK, &&L_LINE_CHECK
#define LC16 LC4, LC4, LC4, LC4
      LC16, LC16, LC16, LC16, LC16, LC16, LC16, LC16, LC16, LC16, LC16, LC16, LC16, LC16, LC16, LC16};
#undef LC16
#undef LC4
  // Hooks change the flags only while something is called (the hook itself,
  // a debug library native), and every way back from a call reloads. The
  // table in use lives in the interpreter, so that a dispatch addresses it
  // from `this` and costs no register of its own.
  auto use_labels = [this](std::int32_t flags) {
    const bool hooked = (flags & (1 << debug::HOOK_LINE)) != 0;
    if (dispatch_filled_ && hooked == dispatch_hooked_) return;
    std::copy(hooked ? kLineLabels : kLabels, (hooked ? kLineLabels : kLabels) + 256, dispatch_);
    dispatch_hooked_ = hooked;
    dispatch_filled_ = true;
  };
  use_labels(*debug_flags_);

  const std::uint8_t* pc = start;
  CallFrame* frame = &top_frame();
  Any* regs = variables_ + base_;
  const std::uint8_t* call_pc = nullptr;
  // Where a directly entered function starts, and its registers.
  const std::uint8_t* entry_pc = nullptr;
  Any* entry_regs = nullptr;
  // Indexing a Map inlines its lookup; the class is fixed for the environment.
  const Class* const map_class = class_of_type<Map>();

#define DISPATCH() goto* dispatch_[*pc]
#define NEXT(n)  \
  do {           \
    pc += (n);   \
    DISPATCH();  \
  } while (0)
#define COUNT_BRANCH()                                                                     \
  do {                                                                                     \
    if (--branch_counter_ < 0) [[unlikely]] {                                              \
      thread_yield_check();                                                                \
      branch_counter_ = 1000;                                                              \
      if (branch_budget_ >= 0 && --branch_budget_ < 0) {                                   \
        branch_budget_ = kBudgetExhausted;                                                 \
        set_pending_exception(make_exception(ErrorKind::RuntimeError, make_string("step budget exhausted"))); \
        RAISE();                                                                           \
      }                                                                                    \
    }                                                                                      \
  } while (0)
#define BRANCH(offset)  \
  do {                  \
    COUNT_BRANCH();     \
    pc += (offset);     \
    DISPATCH();         \
  } while (0)
#define REG(i) regs[static_cast<std::int8_t>(pc[i])]
#define U16(i) read_u16(pc + (i))
#define RELOAD()                             \
  do {                                       \
    frame = frames_[frame_count_ - 1].get(); \
    regs = variables_ + base_;               \
    use_labels(*debug_flags_);               \
  } while (0)
// A call instruction entered a script function directly: it starts now.
#define ENTER(entered)          \
  do {                          \
    frame = (entered);          \
    regs = entry_regs;          \
    pc = entry_pc;              \
    DISPATCH();                 \
  } while (0)
// Returns from frame `f` to its caller once the results are in place and
// f's scopes are closed, as finish_call does.
#define BACK_TO_CALLER(f, caller_base_index)  \
  do {                                        \
    const int back_base = (caller_base_index); \
    base_ = back_base;                        \
    const std::uint8_t* return_pc = (f).return_pc; \
    --frame_count_;                           \
    CallFrame& caller = *(f).below;           \
    caller.state = CALL_RETURNED;             \
    caller.resume_pc = return_pc;             \
    frame = &caller;                          \
    regs = variables_ + back_base;            \
    pc = return_pc;                           \
    DISPATCH();                               \
  } while (0)
// Raise the pending exception (or the one just made) at this instruction.
#define RAISE_AT(position)         \
  do {                             \
    throw_pc_ = (position) + 1;    \
    goto L_RAISE;                  \
  } while (0)
#define RAISE() RAISE_AT(pc)
#define FAIL(kind, key)                 \
  do {                                  \
    moss::raise_error(kind, key);       \
    RAISE();                            \
  } while (0)
// Runs an instruction on its own, as while a line hook is set: a fused pair
// runs its first instruction plain, so that the hook sees the second.
#define RUN_PLAIN(opcode)                            \
  do {                                               \
    const int plain = unfused_opcode(opcode);        \
    if (plain == OP_LOAD_INT) goto L_LOAD_INT;       \
    if (plain == OP_PUSH) goto L_PUSH_CHECKED;       \
    goto* kLabels[plain];                            \
  } while (0)

  DISPATCH();

L_LINE:
  if (*debug_flags_ & (1 << debug::HOOK_LINE)) {
    call_hook(pc, debug::HOOK_LINE);
    RELOAD();
    if (has_pending_exception()) RAISE();
  }
  NEXT(1);

L_LINE_CHECK: {
  // Only while a line hook is set: a statement that begins here is a new line.
  if (*debug_flags_ & (1 << debug::HOOK_LINE)) {
    if (frame->code && pc >= frame->code->start() && pc < frame->code->start() + frame->code->code_size()) {
      const auto at = frame->code->tables().lines_at(static_cast<std::uint32_t>(pc - frame->code->start()));
      // Statements that compiled to no code share the position: one event each.
      for (const LineRecord* r = at.first; r != at.second; ++r) {
        if (!(r->flags & kLineStatement) || !(*debug_flags_ & (1 << debug::HOOK_LINE))) continue;
        call_hook(pc, debug::HOOK_LINE, r->line);
        RELOAD();
        if (has_pending_exception()) RAISE();
      }
    }
  } else {
    use_labels(0);
  }
  RUN_PLAIN(*pc);
}

L_LOAD_CONSTANT:
  REG(1) = kLoadConstants[pc[2] & 3];
  NEXT(3);

// The step of a for loop, fused when the code was verified: the loop
// variable's ++, its first_step flag, the small Int it is tested against
// and the test (< with the IF after it) in one dispatch, exactly as the
// plain instructions run one by one. Anything but Ints takes the plain
// instruction where it stands.
L_STEP_INT_TEST: {
  const Any& v = REG(3);
  if (!v.is_int()) [[unlikely]] goto* kLabels[OP_UNARY];
  store_immediate(REG(1), arith::add(v.ivalue(), 1));
  pc += 5;
  REG(1) = kLoadConstants[pc[2] & 3];
  store_immediate(REG(4), int{read_i8(pc + 5)});
  pc += 6;
  const Any& a = REG(2);
  const Any& b = REG(3);
  if (!a.is_int() || !b.is_int()) [[unlikely]] goto* kLabels[OP_IF_COMPARE];
  COUNT_BRANCH();
  const std::uint8_t* branch = pc + 5;
  pc = branch + (a.ivalue() < b.ivalue() ? read_i16(branch + 2) : read_i16(branch + 4));
  DISPATCH();
}

// The same step against any register (`i < n`, `i <= n`), and the step of
// `j += i`: the test then runs as IF_COMPARE, whatever its operands.
L_STEP_TEST: {
  const Any& v = REG(3);
  if (!v.is_int()) [[unlikely]] goto* kLabels[OP_UNARY];
  store_immediate(REG(1), arith::add(v.ivalue(), 1));
  pc += 5;
  REG(1) = kLoadConstants[pc[2] & 3];
  pc += 3;
  goto L_IF_COMPARE;
}

L_ADD_STEP_TEST: {
  const Any& a = REG(3);
  const Any& b = REG(4);
  if (!a.is_int() || !b.is_int()) [[unlikely]] goto L_ARITH;
  store_immediate(REG(1), arith::add(a.ivalue(), b.ivalue()));
  pc += 6;
  REG(1) = kLoadConstants[pc[2] & 3];
  pc += 3;
  goto L_IF_COMPARE;
}

// A constant and the compare after it (a while loop's first_step flag and
// its test), one dispatch.
L_FLAG_TEST:
  REG(1) = kLoadConstants[pc[2] & 3];
  pc += 3;
  goto L_IF_COMPARE;

L_LOAD_VALUE:
  REG(1) = frame->code->value_at(U16(2));
  NEXT(4);

L_LOAD_INT:
  store_immediate(REG(1), int{read_i8(pc + 2)});
  NEXT(3);

// A small Int as the right side of the next instruction (`n < 2`, `n - 1`,
// `i < 100`), paired when the code was verified: for an Int left side both
// run here, one dispatch and the second operand's tests fewer, exactly as
// they would one by one.
#define LOAD_INT_COMPARE(op)                                                      \
  do {                                                                           \
    const int constant = read_i8(pc + 2);                                        \
    store_immediate(REG(1), constant);                                           \
    const std::uint8_t* next = pc + 3;                                           \
    const Any& a = regs[static_cast<std::int8_t>(next[2])];                      \
    if (!a.is_int()) [[unlikely]] NEXT(3);                                       \
    pc = next;                                                                   \
    COUNT_BRANCH();                                                              \
    const std::uint8_t* branch = next + 5;                                       \
    pc = branch + (a.ivalue() op constant ? read_i16(branch + 2) : read_i16(branch + 4)); \
    DISPATCH();                                                                  \
  } while (0)
#define LOAD_INT_ARITH(function)                                                 \
  do {                                                                           \
    const int constant = read_i8(pc + 2);                                        \
    store_immediate(REG(1), constant);                                           \
    const std::uint8_t* next = pc + 3;                                           \
    const Any& a = regs[static_cast<std::int8_t>(next[3])];                      \
    if (!a.is_int()) [[unlikely]] NEXT(3);                                       \
    store_immediate(regs[static_cast<std::int8_t>(next[1])], arith::function(a.ivalue(), constant)); \
    NEXT(3 + 6);                                                                 \
  } while (0)

L_LOAD_INT_EQ:
  LOAD_INT_COMPARE(==);
L_LOAD_INT_LT:
  LOAD_INT_COMPARE(<);
L_LOAD_INT_ADD:
  LOAD_INT_ARITH(add);
L_LOAD_INT_SUB:
  LOAD_INT_ARITH(sub);
#undef LOAD_INT_COMPARE
#undef LOAD_INT_ARITH

L_LOAD_FLOAT:
  store_immediate(REG(1), static_cast<float>(read_i8(pc + 2)));
  NEXT(3);

// A small Float beside the instruction that uses it (`2.0 * x`, `x <= 4.0`):
// loaded, then that instruction runs without a dispatch of its own.
L_LOAD_FLOAT_ADD:
  store_immediate(REG(1), static_cast<float>(read_i8(pc + 2)));
  pc += 3;
  goto L_ADD;
L_LOAD_FLOAT_SUB:
  store_immediate(REG(1), static_cast<float>(read_i8(pc + 2)));
  pc += 3;
  goto L_SUB;
L_LOAD_FLOAT_MUL:
  store_immediate(REG(1), static_cast<float>(read_i8(pc + 2)));
  pc += 3;
  goto L_MUL;
L_LOAD_FLOAT_COMPARE:
  store_immediate(REG(1), static_cast<float>(read_i8(pc + 2)));
  pc += 3;
  goto L_IF_COMPARE;

L_LOAD_CALLEE:
  REG(1) = frame->function;
  NEXT(2);

L_LOAD_THIS:
  REG(1) = frame->self;
  NEXT(2);

L_COPY:
  REG(1) = REG(2);
  NEXT(3);

L_MEMBER: {
  const std::uint8_t flags = pc[6];
  const Any target = REG(2);
  const Any key = (flags & kFlagKeyRegister) ? regs[read_i16(pc + 3)] : static_cast<const Any&>(frame->code->identifier_at(U16(3)));
  const Any secondary = (flags & kFlagSecondaryKey) ? REG(5) : undefined_value();
  int accessibility = KIND_PUBLIC;
  const Any member = target.is_object() ? unheld(target.member(key, secondary, true, &accessibility)) : undefined_value();
  if (member.is_undefined()) {
    if (has_pending_exception()) RAISE();
    if (flags & kFlagNoError) {
      REG(1) = undefined_value();
      NEXT(7);
    }
    // A class names itself; any other target is named by its class.
    Class* named = target.is_object() ? dynamic_cast<Class*>(target.base()) : nullptr;
    raise_missing_member(named ? named : class_of_value(target), key, secondary);
    RAISE();
  }
  if (accessibility != KIND_PUBLIC) {
    Class* owner = dynamic_cast<Class*>(target.base());
    if (!owner) owner = class_of_value(target);
    if (!check_accessibility(owner, key, secondary, accessibility, frame->self)) RAISE();
  }
  REG(1) = member;
  NEXT(7);
}

L_UNARY: {
  const Any& v = REG(3);
  const std::uint8_t kind = pc[2];
  if (v.is_int()) {
    const int i = v.ivalue();
    int r = i;
    switch (kind) {
      case UNARY_INC: r = arith::add(i, 1); break;
      case UNARY_DEC: r = arith::sub(i, 1); break;
      case UNARY_POS: break;
      case UNARY_NEG: r = arith::neg(i); break;
      default: r = ~i; break;
    }
    store_immediate(REG(1), r);
    NEXT(5);
  }
  if (v.is_float() && kind != UNARY_COM) {
    const float f = v.fvalue();
    store_immediate(REG(1), kind == UNARY_INC ? f + 1.0f : kind == UNARY_DEC ? f - 1.0f : kind == UNARY_NEG ? -f : f);
    NEXT(5);
  }
  call_pc = pc;
  const Any target = v;
  switch (send_method(target, operator_name(kUnaryNames[kind < 5 ? kind : 0]), undefined_value(),
                      static_cast<std::int8_t>(pc[1]), 1, static_cast<std::int8_t>(pc[4]), 0, 0, 0, pc + 5)) {
    case SEND_RAISE: RAISE();
    case SEND_SKIPPED: NEXT(5);
    case SEND_CALLED: goto L_AFTER_CALL;
  }
}

// ARITH of one kind: Ints and Floats inline with no test of the kind; mixed
// or other operands take the plain instruction.
#define ARITH_OF_KIND(int_op, float_op)                                          \
  do {                                                                           \
    const Any& a = REG(3);                                                       \
    const Any& b = REG(4);                                                       \
    if (a.is_int() && b.is_int()) {                                              \
      store_immediate(REG(1), arith::int_op(a.ivalue(), b.ivalue()));           \
      NEXT(6);                                                                   \
    }                                                                            \
    if (a.is_float() && b.is_float()) {                                          \
      store_immediate(REG(1), a.fvalue() float_op b.fvalue());                  \
      NEXT(6);                                                                   \
    }                                                                            \
    goto L_ARITH;                                                                \
  } while (0)

// `return a + b` of two Ints or two Floats: the sum, then the return as
// PUSH_RETURN makes it, one dispatch fewer; any other operands take ARITH
// and the PUSH and RETURN after it run as they stand.
L_ADD_RETURN: {
  const Any& a = REG(3);
  const Any& b = REG(4);
  if (a.is_int() && b.is_int()) store_immediate(REG(1), arith::add(a.ivalue(), b.ivalue()));
  else if (a.is_float() && b.is_float()) store_immediate(REG(1), a.fvalue() + b.fvalue());
  else goto L_ARITH;
  pc += 6;
  goto L_PUSH_RETURN;
}

L_ADD:
  ARITH_OF_KIND(add, +);
L_SUB:
  ARITH_OF_KIND(sub, -);
L_MUL:
  ARITH_OF_KIND(mul, *);
#undef ARITH_OF_KIND

L_ARITH: {
  const Any& a = REG(3);
  const Any& b = REG(4);
  const int kind = pc[2] & 7;
  if (a.is_int() && b.is_int()) {
    // Adding and subtracting Ints is most of a script's arithmetic: no
    // switch for them.
    if (kind == ARITH_ADD) {
      store_immediate(REG(1), arith::add(a.ivalue(), b.ivalue()));
      NEXT(6);
    }
    if (kind == ARITH_SUB) {
      store_immediate(REG(1), arith::sub(a.ivalue(), b.ivalue()));
      NEXT(6);
    }
  }
  if (a.is_int() && b.is_int() && kind != ARITH_CAT) {
    const int x = a.ivalue(), y = b.ivalue();
    int r;
    switch (kind) {
      case ARITH_ADD: r = arith::add(x, y); break;
      case ARITH_SUB: r = arith::sub(x, y); break;
      case ARITH_MUL: r = arith::mul(x, y); break;
      case ARITH_DIV:
        if (y == 0) FAIL(ErrorKind::RuntimeError, "MRE1024");
        r = arith::div(x, y);
        break;
      case ARITH_MOD:
        if (y == 0) FAIL(ErrorKind::RuntimeError, "MRE1024");
        r = arith::mod(x, y);
        break;
      default: goto L_ARITH_SEND;
    }
    store_immediate(REG(1), r);
    NEXT(6);
  }
  if (a.is_float() && b.is_float()) {
    if (kind == ARITH_ADD) {
      store_immediate(REG(1), a.fvalue() + b.fvalue());
      NEXT(6);
    }
    if (kind == ARITH_SUB) {
      store_immediate(REG(1), a.fvalue() - b.fvalue());
      NEXT(6);
    }
    if (kind == ARITH_MUL) {
      store_immediate(REG(1), a.fvalue() * b.fvalue());
      NEXT(6);
    }
  }
  if (a.is_number() && b.is_number() && kind != ARITH_CAT && kind <= ARITH_MOD) {
    const float x = a.as_float(), y = b.as_float();
    float r;
    switch (kind) {
      case ARITH_ADD: r = x + y; break;
      case ARITH_SUB: r = x - y; break;
      case ARITH_MUL: r = x * y; break;
      case ARITH_DIV:
        if (y == 0.0f) FAIL(ErrorKind::RuntimeError, "MRE1024");
        r = x / y;
        break;
      default:
        if (y == 0.0f) FAIL(ErrorKind::RuntimeError, "MRE1024");
        r = arith::fmod(x, y);
        break;
    }
    store_immediate(REG(1), r);
    NEXT(6);
  }
  if (kind == ARITH_CAT && a.is_string() && b.is_string() && builtin_string_cat(pc[2] >= kAssignKindBit)) {
    // The registers end as the call would leave them: the argument copied
    // into the base register, the new String in dst.
    Any joined;
    if (!concatenate(a, b, joined)) goto L_ARITH_SEND;
    REG(5) = REG(4);
    REG(1) = joined;
    NEXT(6);
  }
L_ARITH_SEND:
  REG(5) = REG(4);
  call_pc = pc;
  {
    const Any target = REG(3);
    const OperatorName name = kArithNames[pc[2] >= kAssignKindBit][kind <= ARITH_MOD ? kind : 0];
    switch (send_method(target, operator_name(name), undefined_value(), static_cast<std::int8_t>(pc[1]), 1,
                        static_cast<std::int8_t>(pc[5]), 1, 0, 0, pc + 6)) {
      case SEND_RAISE: RAISE();
      case SEND_SKIPPED: NEXT(6);
      case SEND_CALLED: goto L_AFTER_CALL;
    }
  }
}

L_BITWISE: {
  const Any& a = REG(3);
  const Any& b = REG(4);
  const int kind = pc[2] & 7;
  if (a.is_int() && b.is_int() && kind <= BITWISE_USHR) {
    const int x = a.ivalue(), y = b.ivalue();
    int r;
    switch (kind) {
      case BITWISE_AND: r = x & y; break;
      case BITWISE_OR: r = x | y; break;
      case BITWISE_XOR: r = x ^ y; break;
      case BITWISE_SHL: r = arith::shl(x, y); break;
      case BITWISE_SHR: r = arith::shr(x, y); break;
      default: r = arith::ushr(x, y); break;
    }
    store_immediate(REG(1), r);
    NEXT(6);
  }
  REG(5) = REG(4);
  call_pc = pc;
  const Any target = REG(3);
  const OperatorName name = kBitwiseNames[pc[2] >= kAssignKindBit][kind <= BITWISE_USHR ? kind : 0];
  switch (send_method(target, operator_name(name), undefined_value(), static_cast<std::int8_t>(pc[1]), 1,
                      static_cast<std::int8_t>(pc[5]), 1, 0, 0, pc + 6)) {
    case SEND_RAISE: RAISE();
    case SEND_SKIPPED: NEXT(6);
    case SEND_CALLED: goto L_AFTER_CALL;
  }
}

L_AT: {
  const Any& target = REG(2);
  const Any& index = REG(3);
  if (target.tag() == TAG_ARRAY && index.is_int()) {
    Array* array = static_cast<Array*>(target.object());
    const int i = index.ivalue();
    if (i >= 0 && i < array->size()) {
      REG(1) = array->at(i);
      NEXT(5);
    }
    const Any value = unheld(array->op_at(i));
    if (has_pending_exception()) RAISE();
    REG(1) = value;
    NEXT(5);
  }
  if (is_exactly_map(target, map_class)) {
    const Any value = static_cast<Map*>(static_cast<Base*>(target.object()))->value_or_default(index);
    if (has_pending_exception()) RAISE();
    REG(1) = value;
    NEXT(5);
  }
  REG(4) = index;
  call_pc = pc;
  const Any receiver = target;
  switch (send_method(receiver, operator_name(OP_NAME_AT), undefined_value(), static_cast<std::int8_t>(pc[1]), 1,
                      static_cast<std::int8_t>(pc[4]), 1, 0, 0, pc + 5)) {
    case SEND_RAISE: RAISE();
    case SEND_SKIPPED: NEXT(5);
    case SEND_CALLED: goto L_AFTER_CALL;
  }
}

L_SET_AT: {
  const Any& target = REG(1);
  const Any& index = REG(2);
  const Any& value = REG(3);
  if (target.tag() == TAG_ARRAY && index.is_int()) {
    Array* array = static_cast<Array*>(target.object());
    const int i = index.ivalue();
    if (i >= 0 && i < array->size()) array->set_at(i, value);
    else array->op_set_at(i, value);
    if (has_pending_exception()) RAISE();
    NEXT(5);
  }
  if (is_exactly_map(target, map_class)) {
    static_cast<Map*>(static_cast<Base*>(target.object()))->op_set_at(index, value);
    if (has_pending_exception()) RAISE();
    NEXT(5);
  }
  {
    const Any receiver = target;
    const Any i = index, v = value;
    const int base = static_cast<std::int8_t>(pc[4]);
    regs[base] = i;
    regs[base + 1] = v;
    call_pc = pc;
    switch (send_method(receiver, operator_name(OP_NAME_SET_AT), undefined_value(), 0, 0, base, 2, 0, 0, pc + 5)) {
      case SEND_RAISE: RAISE();
      case SEND_SKIPPED: NEXT(5);
      case SEND_CALLED: goto L_AFTER_CALL;
    }
  }
}

L_GOTO:
  BRANCH(read_i16(pc + 1));

L_NOT:
  store_immediate(REG(1), !REG(2).is_true());
  NEXT(3);

L_IF:
  BRANCH(REG(1).is_true() ? read_i16(pc + 2) : read_i16(pc + 4));

L_IF_COMPARE: {
  const Any& a = REG(2);
  const Any& b = REG(3);
  const int kind = pc[1];
  const std::uint8_t* branch = pc + 5;  // the IF whose offsets decide
  if (a.is_int() && b.is_int()) {
    // Int comparisons decide most loops and recursions: straight to the IF.
    if (kind == COMPARE_LT) {
      COUNT_BRANCH();
      pc = branch + (a.ivalue() < b.ivalue() ? read_i16(branch + 2) : read_i16(branch + 4));
      DISPATCH();
    }
    if (kind == COMPARE_EQ) {
      COUNT_BRANCH();
      pc = branch + (a.ivalue() == b.ivalue() ? read_i16(branch + 2) : read_i16(branch + 4));
      DISPATCH();
    }
  }
  if (a.is_float() && b.is_float() && kind <= COMPARE_LT) {
    // Floats compare as 32-bit floats; an unordered compare is false.
    COUNT_BRANCH();
    const bool decision = kind == COMPARE_LT ? a.fvalue() < b.fvalue() : a.fvalue() == b.fvalue();
    pc = branch + (decision ? read_i16(branch + 2) : read_i16(branch + 4));
    DISPATCH();
  }
  if (kind <= COMPARE_LT) {
    int decision = -1;
    if (a.is_int() && b.is_int()) {
      decision = kind == COMPARE_EQ ? a.ivalue() == b.ivalue() : a.ivalue() < b.ivalue();
    } else if (a.is_number() && b.is_number()) {
      const float x = a.as_float(), y = b.as_float();
      decision = kind == COMPARE_EQ ? x == y : x < y;
    } else if (kind == COMPARE_EQ && raw_equal(a, b)) {
      decision = 1;
    } else if (kind == COMPARE_EQ && a.is_string() && b.is_string() && builtin_string_eq()) {
      decision = string_equal_fast(a, b);
    }
    if (decision >= 0) {
      COUNT_BRANCH();
      pc = branch + (decision ? read_i16(branch + 2) : read_i16(branch + 4));
      DISPATCH();
    }
  }
  COUNT_BRANCH();
  REG(4) = b;
  call_pc = pc;
  const Any target = a;
  switch (send_method(target, operator_name(kCompareNames[kind <= COMPARE_IN ? kind : 0]), undefined_value(),
                      static_cast<std::int8_t>(branch[1]), 1, static_cast<std::int8_t>(pc[4]), 1, 0, kFlagNoError,
                      branch)) {
    case SEND_RAISE: RAISE();
    case SEND_SKIPPED: NEXT(5);
    case SEND_CALLED: goto L_AFTER_CALL;
  }
}

L_IF_RAW_EQ: {
  COUNT_BRANCH();
  const std::uint8_t* branch = pc + 4;
  pc = branch + (raw_equal(REG(1), REG(2)) ? read_i16(branch + 2) : read_i16(branch + 4));
  DISPATCH();
}

L_IF_IS: {
  COUNT_BRANCH();
  const std::uint8_t* branch = pc + 4;
  const bool is = REG(1).is(REG(2));
  if (has_pending_exception()) RAISE();
  pc = branch + (is ? read_i16(branch + 2) : read_i16(branch + 4));
  DISPATCH();
}

L_IF_UNDEFINED:
  BRANCH(REG(1).is_undefined() && REG(1).raw_payload() == 0 ? read_i16(pc + 2) : read_i16(pc + 4));

L_IF_DEBUG:
  if (debugger().is_enabled()) NEXT(3);
  BRANCH(read_i16(pc + 1));

L_PUSH:
  push(REG(1));
  NEXT(2);

L_PUSH_END_RETURN:
  // `return value` inside a block (PUSH, SCOPE_END, RETURN 1) returns the
  // same way when the block is one of the call's.
  if (static_cast<int>(scopes_.size()) <= frame->scope_depth) {
    push(REG(1));
    NEXT(2);
  }
  goto L_PUSH_RETURN;

L_PUSH_CHECKED:
  // A PUSH run on its own (a line hook is set, or a breakpoint replaced it):
  // the pair of `return value` is found here; the block's end is left to a
  // line hook to see.
  if ((pc[2] == OP_RETURN && pc[3] == 1) ||
      (pc[2] == OP_SCOPE_END && pc[3] == OP_RETURN && pc[4] == 1 && scopes_.size() > frame->scope_depth &&
       !(*debug_flags_ & (1 << debug::HOOK_LINE)))) {
    goto L_PUSH_RETURN;
  }
  push(REG(1));
  NEXT(2);

L_PUSH_RETURN: {
  // `return value` of a call that wants one result: the value goes straight
  // to the caller's register, not through the value stack. The caller's
  // register lies below the callee's, so closing the callee's scopes cannot
  // overwrite it, and it stays counted if closing them collects.
  CallFrame& f = *frame;
  const int caller_base = f.caller_base;
  const int destination = caller_base + f.destination;
  if (f.wanted == 1 && f.pushed == 0 && destination < f.argument_index &&
      !(*debug_flags_ & (1 << debug::HOOK_RETURN))) [[likely]] {
    Any* const variables = variables_;
    variables[destination] = REG(1);
    pop_scopes_to(f.scope_depth);
    base_ = caller_base;
    const std::uint8_t* return_pc = f.return_pc;
    // last_destination_ is left alone: only call_result reads it, for a
    // call native code prepared, whose results start at its argument base,
    // so that its return never comes this way.
    --frame_count_;
    CallFrame& caller = *f.below;
    caller.state = CALL_RETURNED;
    caller.resume_pc = return_pc;
    frame = &caller;
    regs = variables + caller_base;
    pc = return_pc;
    DISPATCH();
  }
  push(REG(1));
  NEXT(2);
}

L_POP:
  if (stack_size_ <= 0) FAIL(ErrorKind::RuntimeError, "MRE1009");
  REG(1) = stack_[--stack_size_];
  NEXT(2);

L_ADJUST_VALUES:
  adjust_values(regs + pc[1], pc[2], pc[3]);
  NEXT(4);

L_LOCAL_VARIABLE: {
  // The hottest read, a variable of the running function's outer scope (a
  // called function's own name, a closure's variables), straight from its
  // slot; every other read out of the loop, so that this path stays short
  // and in line. An object is copied apart: it is mostly a function about
  // to be called, whose type word and object the call reads apart on the
  // way to the callee's registers; anything else whole, as it is mostly
  // copied on whole (returned, stored).
  const Any* held = nullptr;
  if (ScopeFrame* outer = frame->outer_scope) {
    const int own = static_cast<int>(scopes_.size()) - frame->scope_depth + frame->scope_pending;
    bool counted;
    if (pc[4] == own) held = outer->slot(U16(2), &counted);
  }
  if (!held) [[unlikely]] {
    held = find_local_variable(*frame, U16(2), pc[4]);
    if (!held) FAIL(ErrorKind::RuntimeError, "MRE1009");
  }
  if (held->is_ref()) copy_apart(REG(1), *held);
  else REG(1) = *held;
  NEXT(5);
}

L_SET_LOCAL_VARIABLE: {
  bool counted;
  if (Any* local = variable_slot(*frame, U16(2), pc[4], &counted)) {
    // A register holds an uncounted copy; a closed scope object's own slot counts.
    if (counted) *static_cast<AnyRef*>(local) = REG(1);
    else *local = REG(1);
    NEXT(5);
  }
  Any scope;
  Any* slot = local_variable_slot(U16(2), pc[4], &scope);
  if (slot) {
    *slot = REG(1);
    NEXT(5);
  }
  if (!set_scope_variable(scope, U16(2), REG(1))) FAIL(ErrorKind::RuntimeError, "MRE1009");
  NEXT(5);
}

L_INSTANCE_VARIABLE: {
  const ClassRecord* record = &frame->code->tables().classes[U16(3)];
  AnyRef& slot = frame->instance_variables->variable(record, pc[2]);
  if (has_pending_exception()) RAISE();
  REG(1) = slot;
  NEXT(5);
}

L_SET_INSTANCE_VARIABLE: {
  const ClassRecord* record = &frame->code->tables().classes[U16(3)];
  AnyRef& slot = frame->instance_variables->variable(record, pc[2]);
  if (has_pending_exception()) RAISE();
  slot = REG(1);
  NEXT(5);
}

L_FILELOCAL_VARIABLE: {
  const AnyRef& name = frame->code->identifier_at(U16(2));
  const Any value = unheld(Any(frame->code).member(name, undefined_value(), true));
  if (value.is_undefined()) {
    if (!has_pending_exception()) frame->code->raise_undefined_variable(name);
    RAISE();
  }
  REG(1) = value;
  NEXT(4);
}

// The direct entry first, in line; a spread argument list, a native or any
// other callee takes the general path, apart, so that the direct one keeps
// no operand of the general one at hand.
L_CALL:
  if (!(pc[8] & kFlagSpread)) {
    if (CallFrame* entered = enter_direct(*frame, REG(3), frame->self, pc[2], static_cast<std::int8_t>(pc[1]),
                                          static_cast<std::int8_t>(pc[5]), pc[6], pc[7], pc + 9, debug_flags_,
                                          entry_pc, entry_regs)) [[likely]] {
      ENTER(entered);
    }
  }
  goto L_CALL_GENERAL;

L_CALL_GENERAL: {
  const std::uint8_t flags = pc[8];
  const int argument_base = static_cast<std::int8_t>(pc[5]);
  // Native code may replace the callee's register while it runs.
  const Any callee = REG(3);
  int ordered = pc[6], named = pc[7];
  if (flags & kFlagSpread) {
    if (!spread_arguments(argument_base, ordered, named)) RAISE();
    if (CallFrame* entered = enter_direct(*frame, callee, frame->self, pc[2], static_cast<std::int8_t>(pc[1]),
                                          argument_base, ordered, named, pc + 9, debug_flags_, entry_pc, entry_regs)) {
      ENTER(entered);
    }
  }
  call_pc = pc;
  setup_frame(pc[2], static_cast<std::int8_t>(pc[1]), argument_base, ordered, named, frame->self, pc + 9);
  callee.invoke(*this);
  goto L_AFTER_CALL;
}

L_SEND: {
  const std::uint8_t flags = pc[10];
  const Any target = REG(3);
  const Any key = (flags & kFlagKeyRegister) ? regs[read_i16(pc + 4)] : static_cast<const Any&>(frame->code->identifier_at(U16(4)));
  const Any secondary = (flags & kFlagSecondaryKey) ? REG(6) : undefined_value();
  const Method method = find_method(target, key, secondary);
  if (!(flags & kFlagSpread) && method.accessibility == KIND_PUBLIC) {
    if (CallFrame* entered = enter_direct(*frame, method.member, target, pc[2], static_cast<std::int8_t>(pc[1]),
                                          static_cast<std::int8_t>(pc[7]), pc[8], pc[9], pc + 11, debug_flags_, entry_pc, entry_regs)) {
      ENTER(entered);
    }
    // A plain native with its exact arguments runs without a call frame;
    // with a hook set the general call runs, so hooks see what they did.
    if (method.member.tag() == TAG_NATIVE_METHOD && pc[9] == 0 && pc[2] <= 1 && *debug_flags_ == 0) {
      // An allocation failure leaves the register as it was.
      Any result = pc[2] == 1 ? REG(1) : null_value();
      if (static_cast<NativeMethod*>(method.member.object())
              ->call_direct(target, &REG(7), pc[8], result)) {
        // As the general call leaves it: the result in its register even
        // when the native raised, raised where the call instruction ends.
        if (pc[2] == 1) REG(1) = result;
        if (has_pending_exception()) RAISE_AT(pc + 9);
        NEXT(11);
      }
    }
  }
  call_pc = pc;
  switch (send_found(method, target, key, secondary, static_cast<std::int8_t>(pc[1]), pc[2],
                     static_cast<std::int8_t>(pc[7]), pc[8], pc[9], flags, pc + 11)) {
    case SEND_RAISE: RAISE();
    case SEND_SKIPPED: NEXT(11);
    case SEND_CALLED: goto L_AFTER_CALL;
  }
}

L_PROPERTY: {
  const Any target = REG(2);
  const AnyRef& name = frame->code->identifier_at(U16(3));
  const Method method = find_method(target, name, undefined_value());
  if (method.member.tag() == TAG_IVAR_READER && method.accessibility == KIND_PUBLIC) {
    const Any value = static_cast<InstanceVariableReader*>(method.member.object())->read(target);
    if (has_pending_exception()) RAISE();
    REG(1) = value;
    NEXT(6);
  }
  // A native getter that answers directly is read like a field: no frame.
  if (method.member.tag() == TAG_NATIVE_METHOD && method.accessibility == KIND_PUBLIC) {
    const NativeMethod* native = static_cast<NativeMethod*>(method.member.object());
    if (native->value_of(target, REG(1))) {
      if (has_pending_exception()) RAISE();
      NEXT(6);
    }
    // A plain native runs without a call frame, as in SEND.
    if (*debug_flags_ == 0) {
      Any result = REG(1);
      if (native->call_direct(target, nullptr, 0, result)) {
        REG(1) = result;
        if (has_pending_exception()) RAISE_AT(pc + 4);
        NEXT(6);
      }
    }
  }
  if (method.accessibility == KIND_PUBLIC) {
    if (CallFrame* entered = enter_direct(*frame, method.member, target, 1, static_cast<std::int8_t>(pc[1]),
                                          static_cast<std::int8_t>(pc[5]), 0, 0, pc + 6, debug_flags_, entry_pc, entry_regs)) {
      ENTER(entered);
    }
  }
  call_pc = pc;
  switch (send_found(method, target, name, undefined_value(), static_cast<std::int8_t>(pc[1]), 1,
                     static_cast<std::int8_t>(pc[5]), 0, 0, 0, pc + 6)) {
    case SEND_RAISE: RAISE();
    case SEND_SKIPPED: NEXT(6);
    case SEND_CALLED: goto L_AFTER_CALL;
  }
}

// `array.push_back(value)` while push_back is the built-in one and no hook
// watches calls: appended in place when the Array has room; growing, or any
// other target or member, takes the plain send.
L_PUSH_BACK: {
  const Any& target = REG(1);
  if (target.tag() == TAG_ARRAY && *debug_flags_ == 0 && builtin_array_push_back()) {
    ValueVector& values = static_cast<Array*>(target.object())->values();
    if (values.size() < values.capacity()) {
      values.push_back(REG(4));
      NEXT(5);
    }
  }
  goto L_SET_PROPERTY;
}

L_SET_PROPERTY: {
  const Any target = REG(1);
  const AnyRef& name = frame->code->identifier_at(U16(2));
  const Method method = find_method(target, name, undefined_value());
  if (method.member.tag() == TAG_IVAR_WRITER && method.accessibility == KIND_PUBLIC) {
    static_cast<InstanceVariableWriter*>(method.member.object())->write(target, REG(4));
    if (has_pending_exception()) RAISE();
    NEXT(5);
  }
  // A plain native runs without a call frame, as in SEND; no result wanted.
  if (method.member.tag() == TAG_NATIVE_METHOD && method.accessibility == KIND_PUBLIC && *debug_flags_ == 0) {
    Any ignored = null_value();
    if (static_cast<NativeMethod*>(method.member.object())->call_direct(target, &REG(4), 1, ignored)) {
      if (has_pending_exception()) RAISE_AT(pc + 3);
      NEXT(5);
    }
  }
  call_pc = pc;
  switch (send_found(method, target, name, undefined_value(), 0, 0, static_cast<std::int8_t>(pc[4]), 1, 0, 0,
                     pc + 5)) {
    case SEND_RAISE: RAISE();
    case SEND_SKIPPED: NEXT(5);
    case SEND_CALLED: goto L_AFTER_CALL;
  }
}

L_SCOPE_BEGIN:
  if (registers_exhausted()) {
    raise_depth_limit();
    RAISE();
  }
  push_scope(&frame->code->tables().scopes[U16(1)], frame->code);
  regs = variables_ + base_;
  NEXT(3);

L_SCOPE_END:
  if (static_cast<int>(scopes_.size()) <= frame->scope_depth) FAIL(ErrorKind::RuntimeError, "MRE1009");
  pop_scope();
  regs = variables_ + base_;
  NEXT(1);

L_RETURN: {
  const int count = pc[1];
  // A call made as a statement wants no result: the values are dropped
  // once the scopes are closed, as finish_call drops a surplus.
  if (frame->wanted == 0 && frame->pushed == 0 && count <= stack_size_ &&
      !(*debug_flags_ & (1 << debug::HOOK_RETURN))) {
    CallFrame& f = *frame;
    pop_scopes_to(f.scope_depth);
    stack_size_ -= count;
    last_destination_ = f.destination;
    BACK_TO_CALLER(f, f.caller_base);
  }
  if (count > stack_size_) FAIL(ErrorKind::RuntimeError, "MRE1009");
  if (*debug_flags_ & (1 << debug::HOOK_RETURN)) {
    call_hook(pc, debug::HOOK_RETURN);
    RELOAD();
    if (has_pending_exception()) RAISE();
  }
  frame->pushed += count;
  pop_scopes_to(frame->scope_depth);
  finish_call();
  RELOAD();
  pc = frame->resume_pc;
  DISPATCH();
}

L_YIELD: {
  if (!frame->yieldable) FAIL(ErrorKind::YieldError, "MRE1012");
  const int count = pc[3];
  if (count > stack_size_) FAIL(ErrorKind::RuntimeError, "MRE1009");
  yield_destination_ = static_cast<std::int8_t>(pc[1]);
  yield_want_ = pc[2];
  yield_count_ = count;
  resume_pc_ = pc + 4;
  return;
}

L_EXIT:
  resume_pc_ = nullptr;
  return;

L_RANGE: {
  const int base = static_cast<std::int8_t>(pc[5]);
  const Any right = REG(4);
  regs[base] = right;
  store_immediate(regs[base + 1], static_cast<int>(pc[2]));
  call_pc = pc;
  const Any target = REG(3);
  switch (send_method(target, operator_name(OP_NAME_RANGE), undefined_value(), static_cast<std::int8_t>(pc[1]), 1,
                      base, 2, 0, 0, pc + 6)) {
    case SEND_RAISE: RAISE();
    case SEND_SKIPPED: NEXT(6);
    case SEND_CALLED: goto L_AFTER_CALL;
  }
}

L_ONCE: {
  const AnyRef& slot = frame->code->once_at(U16(4));
  if (!slot.is_undefined()) {
    REG(1) = slot;
    BRANCH(read_i16(pc + 2));
  }
  NEXT(6);
}

L_SET_ONCE:
  frame->code->set_once(U16(2), REG(1));
  NEXT(4);

L_MAKE_ARRAY:
  REG(1) = make_array();
  NEXT(2);

L_ARRAY_APPEND:
  if (Array* array = as_array(REG(1))) {
    ValueVector& values = array->values();
    if (values.capacity() == 0) {
      // At least the pair that a first append always makes room for; a
      // literal longer than the sized ones grows as any Array does.
      const int length = 1 + array_appends_ahead(pc, frame->code->start() + frame->code->code_size(), pc[1]);
      values.reserve_empty(length <= kSizedArrayLiteral ? std::max(2, length) : 2);
    }
    values.push_back(REG(2));
  }
  NEXT(3);

L_MAKE_MAP:
  REG(1) = make_map();
  NEXT(2);

L_MAP_INSERT:
  if (Map* map = as_map(REG(1))) map->insert(REG(2), REG(3));
  if (has_pending_exception()) RAISE();
  NEXT(4);

L_MAP_SET_DEFAULT:
  if (Map* map = as_map(REG(1))) map->set_default_value(REG(2));
  NEXT(3);

L_CLASS_BEGIN: {
  const ClassRecord* record = &frame->code->tables().classes[U16(1)];
  if (!begin_class(record, frame->code, static_cast<std::int8_t>(pc[3]), pc + 4)) RAISE();
  RELOAD();
  NEXT(4);
}

L_CLASS_END: {
  const int destination = static_cast<std::int8_t>(pc[1]);
  const bool ended = end_class(destination);
  RELOAD();
  if (!ended) RAISE();
  NEXT(2);
}

L_DEFINE_CLASS_MEMBER: {
  if (!scopes_.empty() && scopes_.back().kind == SCOPE_CLASS_BODY) {
    Class* klass = static_cast<Class*>(scopes_.back().object.base());
    const int slot = U16(1);
    if (slot >= klass->member_count()) FAIL(ErrorKind::RuntimeError, "MRE1009");
    const Any secondary = REG(5);
    klass->set_member(slot, REG(7), frame->code->identifier_at(U16(3)), secondary, pc[6]);
    if (has_pending_exception()) RAISE();
  }
  NEXT(8);
}

L_DEFINE_MEMBER: {
  const std::uint8_t flags = pc[5];
  const Any target = REG(1);
  const Any key = (flags & kFlagKeyRegister) ? regs[read_i16(pc + 2)] : static_cast<const Any&>(frame->code->identifier_at(U16(2)));
  const Any secondary = (flags & kFlagSecondaryKey) ? REG(4) : undefined_value();
  target.define(key, REG(6), secondary, KIND_PUBLIC);
  if (has_pending_exception()) RAISE();
  NEXT(7);
}

L_MAKE_FUN: {
  make_function_into(REG(1), &frame->code->tables().functions[U16(2)], frame->code, frame->self);
  BRANCH(read_i16(pc + 4));
}

L_MAKE_INSTANCE_VARIABLE_ACCESSOR:
  REG(1) = make_instance_variable_accessor(pc[2] != 0, pc[3], &frame->code->tables().classes[U16(4)]);
  NEXT(6);

L_TRY_BEGIN:
  handlers_.push_back({&frame->code->tables().handlers[U16(1)], stack_size_, frame_count_, static_cast<int>(scopes_.size()),
                       base_});
  NEXT(3);

L_TRY_END: {
  if (handlers_.empty() || handlers_.back().frame_depth != frame_count_) FAIL(ErrorKind::RuntimeError, "MRE1009");
  const HandlerRecord* record = handlers_.back().record;
  handlers_.pop_back();
  BRANCH(frame->code->start() + record->finally_pc - pc);
}

L_PUSH_GOTO:
  push(Any(static_cast<int>(pc + read_i16(pc + 1) - frame->code->start())));
  NEXT(3);

L_POP_GOTO: {
  // The offset comes from the value stack: only an instruction start will do.
  if (stack_size_ <= 0) FAIL(ErrorKind::RuntimeError, "MRE1009");
  const Any offset = stack_[--stack_size_];
  if (!offset.is_int() || !frame->code->is_instruction_start(offset.ivalue())) FAIL(ErrorKind::RuntimeError, "MRE1009");
  BRANCH(frame->code->start() + offset.ivalue() - pc);
}

L_THROW: {
  if (stack_size_ <= 0) FAIL(ErrorKind::RuntimeError, "MRE1009");
  const Any thrown = stack_[--stack_size_];
  // The stub THROW keeps the position its raiser recorded.
  if (pc != stub_ + 1) throw_pc_ = pc;
  {
    // A copy: handing `pc` itself out by reference would keep it in memory
    // for the whole loop.
    const std::uint8_t* handler = pc;
    if (!throw_value(handler, thrown, entry)) return;
    pc = handler;
  }
  RELOAD();
  BRANCH(0);
}

L_ASSERT: {
  const Any& message = REG(1);
  set_pending_exception(make_exception(ErrorKind::AssertionFailed, message.is_string() ? message : null_value()));
  call_hook(pc, debug::HOOK_ASSERT);
  RELOAD();
  if (has_pending_exception()) RAISE();
  NEXT(2);
}

L_BREAKPOINT: {
  if (*debug_flags_ & (1 << debug::HOOK_BREAKPOINT)) {
    call_hook(pc, debug::HOOK_BREAKPOINT);
    RELOAD();
    if (has_pending_exception()) RAISE();
  }
  const int replaced = frame->code ? CodeVerifier::effective_opcode(frame->code->tables(), static_cast<std::uint32_t>(pc - frame->code->start())) : OP_BREAKPOINT;
  if (replaced != OP_BREAKPOINT) RUN_PLAIN(replaced);
  NEXT(1);
}

L_NOP:
  NEXT(1);

L_BAD:
  FAIL(ErrorKind::RuntimeError, "MRE1009");

L_AFTER_CALL: {
  // A call instruction at call_pc has set a frame up and invoked the callee;
  // a frame nobody accepted stays and unwinding drops it.
  if (top_frame().state == CALL_PENDING) {
    RELOAD();
    pc = call_pc;
    RAISE();
  }
  RELOAD();
  pc = frame->resume_pc;
  if (has_pending_exception()) {
    // Raised where the call stands: after a return, the call instruction's
    // last byte (the next instruction may begin another line); after a
    // function was entered, its first instruction.
    throw_pc_ = frame->state == CALL_RETURNED ? pc - 1 : pc + 1;
    goto L_RAISE;
  }
  DISPATCH();
}

L_RAISE: {
  // The raise path: the pending exception is thrown as by the stub THROW.
  {
    const std::uint8_t* handler = pc;
    if (!throw_value(handler, null_value(), entry)) return;
    pc = handler;
  }
  RELOAD();
  BRANCH(0);
}

#undef DISPATCH
#undef NEXT
#undef COUNT_BRANCH
#undef BRANCH
#undef REG
#undef U16
#undef RELOAD
#undef ENTER
#undef BACK_TO_CALLER
#undef RAISE_AT
#undef RAISE
#undef FAIL
#undef RUN_PLAIN
}

}  // namespace moss
