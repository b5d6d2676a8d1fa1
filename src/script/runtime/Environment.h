#pragma once
// The one record that holds a script world: platform libraries, allocator,
// collector, interned strings, class and value tables, caches and the
// well-known objects. A thread reaches its environment (and its current
// interpreter) through thread-local storage.

#include <array>
#include <vector>

#include "script/runtime/InternTable.h"
#include "script/runtime/MemberCaches.h"
#include "script/runtime/ObjectRegistry.h"
#include "script/runtime/PlatformLibs.h"
#include "script/runtime/PoolAllocator.h"
#include "script/runtime/interp/ScriptVMPool.h"
#include "script/runtime/peg/MatcherCache.h"
#include "script/runtime/values/Any.h"

namespace moss {

class VMInterface;

// Operator method names, by the index the interpreter uses.
enum OperatorName : int {
  OP_NAME_CALL, OP_NAME_INC, OP_NAME_DEC, OP_NAME_POS, OP_NAME_NEG, OP_NAME_COM, OP_NAME_AT,
  OP_NAME_SET_AT, OP_NAME_RANGE, OP_NAME_ADD, OP_NAME_SUB, OP_NAME_CAT, OP_NAME_MUL, OP_NAME_DIV,
  OP_NAME_MOD, OP_NAME_AND, OP_NAME_OR, OP_NAME_XOR, OP_NAME_SHL, OP_NAME_SHR, OP_NAME_USHR,
  OP_NAME_ADD_ASSIGN, OP_NAME_SUB_ASSIGN, OP_NAME_CAT_ASSIGN, OP_NAME_MUL_ASSIGN, OP_NAME_DIV_ASSIGN,
  OP_NAME_MOD_ASSIGN, OP_NAME_AND_ASSIGN, OP_NAME_OR_ASSIGN, OP_NAME_XOR_ASSIGN, OP_NAME_SHL_ASSIGN,
  OP_NAME_SHR_ASSIGN, OP_NAME_USHR_ASSIGN, OP_NAME_EQ, OP_NAME_LT, OP_NAME_IN,
  OP_NAME_COUNT
};
extern const char* const kOperatorNames[OP_NAME_COUNT];

// Steps of set-up and clean-up that later parts of the runtime provide;
// each is skipped while unset. Set them from static initialisers.
struct EnvironmentHooks {
  void (*bind_builtins)() = nullptr;       // builtin functions and classes
  AnyRef (*make_vm)() = nullptr;           // a new interpreter (ScriptVM)
  AnyRef (*make_lib)() = nullptr;          // the "lib" object; else a plain class
  void (*open_std_streams)() = nullptr;    // stdin, stdout, stderr objects
  void (*setup_libraries)() = nullptr;     // math and parsing-expression libraries
  void (*run_boot_source)() = nullptr;     // builtin script snippets
};
EnvironmentHooks& environment_hooks();

// The interpreter-wide lock and the interpreter kept for collections.
// Both counts change only under the lock.
struct ThreadRegistry {
  AnyRef stored_vm;
  int thread_count = 0;     // threads running scripts
  int entering_count = 0;   // threads started but not yet running scripts
  void* mutex = nullptr;
  bool mutex_in_use = false;
};

class ScriptEnvironment {
 public:
  explicit ScriptEnvironment(const EnvSettings& settings);
  ~ScriptEnvironment();
  ScriptEnvironment(const ScriptEnvironment&) = delete;
  ScriptEnvironment& operator=(const ScriptEnvironment&) = delete;

  void set_up();
  void clean_up();
  // Returns once the calling thread is the only one running or about to run
  // scripts; the others get the interpreter-wide lock meanwhile.
  void wait_for_script_threads();

  EnvSettings libs;
  PoolAllocator allocator;
  ObjectRegistry registry;
  InternTable interned;
  std::array<AnyRef, OP_NAME_COUNT> operator_names;
  std::vector<AnyRef> identifier_slots;
  ThreadRegistry threads;
  MemberCache member_cache;
  IsCache is_cache;
  ConstructorCache constructor_cache;
  std::vector<Class*> class_table;  // by class-symbol number; each holds one count
  // The class of each value tag that is not an object, filled on first use:
  // asked on every send to a number or a String.
  std::array<Class*, kTagMask + 1> tag_classes{};
  AnyRef value_table;               // Array by value-symbol number
  AnyRef builtin, cpp, global, lib;
  ScriptVMPool vm_pool;
  AnyRef text_map;
  MatcherCache matcher_cache;
  AnyRef std_in, std_out, std_err;
  // Whether String's op_eq for a String argument was the built-in byte
  // comparison at this member-cache stamp (0: not yet checked).
  std::uint32_t builtin_string_eq_stamp = 0;
  bool builtin_string_eq = false;
  // The same for `~` and `~=` of two Strings (String::cat).
  std::uint32_t builtin_string_cat_stamp = 0;
  bool builtin_string_cat = false;
  std::uint32_t builtin_string_cat_assign_stamp = 0;
  bool builtin_string_cat_assign = false;
  // Whether Array's push_back is still the built-in one, answered once per
  // member-cache stamp (see array_push_back_is_builtin).
  std::uint32_t builtin_array_push_back_stamp = 0;
  bool builtin_array_push_back = false;
};

void initialize_environment(const EnvSettings& settings = EnvSettings());
void uninitialize_environment();

// The calling thread's environment (null when none) and its setter (a new
// script thread is given its creator's). Inline: every allocation asks.
namespace detail {
extern thread_local constinit ScriptEnvironment* tls_environment;
}  // namespace detail
inline ScriptEnvironment* environment() { return detail::tls_environment; }
void set_environment(ScriptEnvironment* environment);

// class_of_tag read inline once the tag's class is known; null before (the
// call then finds it): native calls check the class of every argument.
inline Class* known_class_of_tag(Tag tag) {
  const ScriptEnvironment* env = environment();
  return env ? env->tag_classes[tag & kTagMask] : nullptr;
}

// The calling thread's interpreter: as a value (null when none), and as the
// interface (null when none). Setting null, undefined or false clears it.
const AnyRef& current_vm();
VMInterface* current_vm_interface();
void set_current_vm(const Any& vm);

const AnyRef& builtin();
const AnyRef& cpp();
const AnyRef& global();
const AnyRef& lib_object();
const AnyRef& text_map();
const AnyRef& stdout_stream();
const AnyRef& stderr_stream();
const AnyRef& operator_name(OperatorName index);

// Character-code library of the current environment.
int char_length(std::uint8_t lead);
int char_length_at(const char* bytes);
AnyRef next_char(const Any& ch);
int char_compare(const Any& a, const Any& b);

// Cache stamps.
void advance_member_cache_stamp();
void advance_all_cache_stamps();
void advance_constructor_cache_stamp();

// Interpreter-wide lock (only while it is in use).
void lock_interpreters();
void unlock_interpreters();

}  // namespace moss
