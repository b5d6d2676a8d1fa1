/*
 * Creates, fills and destroys a script environment, and gives the runtime its lookups into it.
 * initialize_environment stores the new object in a thread-local pointer before set_up runs,
 * because the class lookups used during setup go through that pointer. set_up then builds classes,
 * values, names, root objects and the interpreter in dependency order, and clean_up lets go of
 * them before the pools are released. Classes are found by symbol number in class_table, with
 * tag_classes as a shortcut by tag. The lookups tolerate a thread without an environment by
 * returning a default.
 */
#include "script/runtime/Environment.h"

#include <cstring>

#include "script/runtime/Allocator.h"
#include "script/runtime/values/Array.h"
#include "script/runtime/iter/ArrayIter.h"
#include "script/runtime/values/ChRange.h"
#include "script/runtime/objects/Base.h"
#include "script/runtime/objects/Class.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/interp/CurrentVMScope.h"
#include "script/runtime/objects/DualDispatchMethod.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/objects/NativeMethod.h"
#include "script/runtime/values/Range.h"
#include "script/runtime/values/String.h"
#include "script/runtime/values/Values.h"
#include "script/runtime/interp/VMInterface.h"

namespace moss {

// set_up interns these by position and operator_name() indexes the result by OperatorName, so the
// order must match that enum.
const char* const kOperatorNames[OP_NAME_COUNT] = {
    "op_call",       "op_inc",        "op_dec",        "op_pos",        "op_neg",         "op_com",
    "op_at",         "op_set_at",     "op_range",      "op_add",        "op_sub",         "op_cat",
    "op_mul",        "op_div",        "op_mod",        "op_and",        "op_or",          "op_xor",
    "op_shl",        "op_shr",        "op_ushr",       "op_add_assign", "op_sub_assign",  "op_cat_assign",
    "op_mul_assign", "op_div_assign", "op_mod_assign", "op_and_assign", "op_or_assign",   "op_xor_assign",
    "op_shl_assign", "op_shr_assign", "op_ushr_assign", "op_eq",        "op_lt",          "op_in",
};

namespace detail {
thread_local constinit ScriptEnvironment* tls_environment = nullptr;
}  // namespace detail

using detail::tls_environment;

namespace {

// The thread's current interpreter.
thread_local AnyRef tls_vm;
// Remembers the interface of the object in tls_vm so that callers need no cast. The two must
// change together.
thread_local VMInterface* tls_vm_interface = nullptr;

// The accessors return references, so their null result needs an object that outlives the call.
const AnyRef& no_value() {
  static const AnyRef null_ref;
  return null_ref;
}

// The operators every value dispatches by the class of the argument.
const char* const kDualDispatchNames[] = {
    "op_add",        "op_sub",        "op_cat",        "op_mul",         "op_div",         "op_mod",
    "op_and",        "op_or",         "op_xor",        "op_shr",         "op_shl",         "op_ushr",
    "op_add_assign", "op_sub_assign", "op_cat_assign", "op_mul_assign",  "op_div_assign",  "op_mod_assign",
    "op_and_assign", "op_or_assign",  "op_xor_assign", "op_shr_assign",  "op_shl_assign",  "op_ushr_assign",
    "op_eq",         "op_lt",         "op_at",         "op_set_at",      "op_call",        "op_range",
    "op_in",
};

// The global object: defining a name it has replaces (or merges) the member.
class GlobalObject : public Class {
 public:
  void define(const Any& primary, const Any& value, const Any& secondary, int accessibility) override {
    overwrite_member(primary, value, secondary, accessibility);
  }
};

// Fills `cpp` with every named native class, once, on its first miss.
class CppClassesBinder : public BindBase {
 public:
  // The walk runs from the newest symbol to older ones and skips names already defined. When two
  // symbols share a name, the newer one is therefore kept, as is a member defined before the
  // binder ran.
  void bind(Class& cpp) override {
    for (ClassSymbol* s = ClassSymbol::newest(); s; s = s->next()) {
      if (!s->name()) continue;
      AnyRef name = make_interned(s->name());
      if (!cpp.own_member(name, undefined_value()).is_undefined()) continue;
      cpp.define(name, Any(bound_class(*s)));
    }
  }
};

CppClassesBinder cpp_classes_binder;

// Script names of the core's own classes; other parts name theirs with
// their binders.
const bool core_names_registered = [] {
  class_symbol<Any>().set_name("Any");
  class_symbol<Class>().set_name("Class");
  class_symbol<Array>().set_name("Array");
  class_symbol<String>().set_name("String");
  class_symbol<Null>().set_name("Null");
  class_symbol<Undefined>().set_name("Undefined");
  class_symbol<Bool>().set_name("Bool");
  class_symbol<Int>().set_name("Int");
  class_symbol<Float>().set_name("Float");
  class_symbol<Values>().set_name("Values");
  class_symbol<NativeMethod>().set_name("NativeMethod");
  class_symbol<NativeFun>().set_name("NativeFun");
  class_symbol<Map>().set_name("Map");
  class_symbol<Set>().set_name("Set");
  class_symbol<MapIter>().set_name("MapIter");
  class_symbol<Range>().set_name("Range");
  class_symbol<IntRange>().set_name("IntRange");
  class_symbol<FloatRange>().set_name("FloatRange");
  class_symbol<IntRangeIter>().set_name("IntRangeIter");
  class_symbol<Global>().set_name("Global");
  class_symbol<ChRange>().set_name("ChRange");
  class_symbol<ChRangeIter>().set_name("ChRangeIter");
  class_symbol<ArrayIter>().set_name("ArrayIter");
  class_symbol<CppClasses>().set_binder(&cpp_classes_binder, BINDER_0, "cpp_classes");
  // These symbols get no name here; the binder above passes over a symbol that has none.
  class_symbol<Untyped>();
  class_symbol<DualDispatchMethod>();
  class_symbol<peg::TreeNode>();
  class_symbol<InstanceVariableReader>();
  class_symbol<InstanceVariableWriter>();
  return true;
}();

Class* new_native_class(ClassSymbol& symbol) {
  Class* c = new_object<Class>();
  c->set_flag(kClassNative);
  c->set_symbol(&symbol);
  return c;
}

// Makes the class of a symbol, keeps one count in the table.
Class* register_class(ScriptEnvironment& env, ClassSymbol& symbol, Class* class_class) {
  // The reference named adopted gives up its count when the function returns. The extra add_ref is
  // what keeps the class alive behind the raw pointer in class_table, and clean_up releases it.
  Class* c = new_native_class(symbol);
  AnyRef adopted = AnyRef::adopt(c, class_class);
  c->add_ref();
  env.class_table[static_cast<std::size_t>(symbol.number())] = c;
  return c;
}

AnyRef new_plain_class(const char* name, Class* klass) {
  AnyRef name_value = name ? make_string(name) : AnyRef(empty_string());
  return AnyRef::adopt(new_object<Class>(name_value), klass);
}

}  // namespace

EnvironmentHooks& environment_hooks() {
  static EnvironmentHooks hooks;
  return hooks;
}

ScriptEnvironment::ScriptEnvironment(const EnvSettings& settings) : libs(settings) {}

ScriptEnvironment::~ScriptEnvironment() = default;

// The order of the steps matters: each one may use only what earlier ones have put in place, and
// hooks that are not set are skipped.
void ScriptEnvironment::set_up() {
  (void)core_names_registered;
  EnvironmentHooks& hooks = environment_hooks();
  allocator.attach(libs.memory_lib, &registry);
  // Collection stays off until enable() below, while the tables and root objects are still being
  // filled in.
  registry.disable();

  // Bootstrap: the Class class must exist before any class can be adopted.
  class_table.assign(static_cast<std::size_t>(ClassSymbol::count()), nullptr);
  ClassSymbol* bootstrap[] = {&class_symbol<Untyped>(), &class_symbol<Any>(), &class_symbol<Class>(),
                              &class_symbol<Array>(), &class_symbol<String>()};
  // Class cannot have a class before it exists, so these five are registered with null first. The
  // next loop gives each of them the finished Class class, including Class itself.
  for (ClassSymbol* s : bootstrap) register_class(*this, *s, nullptr);
  Class* class_class = class_table[static_cast<std::size_t>(class_symbol<Class>().number())];
  for (ClassSymbol* s : bootstrap) class_table[static_cast<std::size_t>(s->number())]->set_class(class_class);
  // The remaining symbols can be adopted normally. The null test leaves the five bootstrapped
  // classes alone, which would otherwise be registered twice.
  for (ClassSymbol* s = ClassSymbol::newest(); s; s = s->next())
    if (!class_table[static_cast<std::size_t>(s->number())]) register_class(*this, *s, class_class);

  // Each value sits at the index of its symbol number; a symbol without a creator leaves a null
  // there. Creators run after the class table is filled, so they can look classes up.
  value_table = make_array(ValueSymbol::count());
  for (ValueSymbol* s = ValueSymbol::newest(); s; s = s->next())
    as_array(value_table)->set_at(s->number(), s->creator() ? s->creator()() : AnyRef());

  for (int i = 0; i < OP_NAME_COUNT; ++i) operator_names[static_cast<std::size_t>(i)] = make_interned(kOperatorNames[i]);
  identifier_slots.assign(static_cast<std::size_t>(IdentifierSymbol::count()), AnyRef());

  Class* any = class_of_type<Any>();
  // Defined on Any, the dual-dispatch operators are available to the classes that inherit from it.
  for (const char* name : kDualDispatchNames) any->define_dual_dispatch(make_interned(name));

  builtin = new_plain_class(nullptr, class_class);
  as_class(builtin)->make_singleton();

  lib = hooks.make_lib ? hooks.make_lib() : new_plain_class("lib", class_class);

  global = AnyRef::adopt(new_object<GlobalObject>(), class_of_type<Global>());
  as_class(global)->make_singleton();
  // With global as a superclass, a member that builtin lacks can be found in global.
  as_class(builtin)->add_superclass(as_class(global));
  as_class(builtin)->define("global", global);

  vm_pool.open();
  text_map = make_map();
  matcher_cache.open();

  lib.define(make_interned("builtin"), builtin);

  cpp = Any(class_of_type<CppClasses>());
  as_class(cpp)->make_singleton();
  as_class(builtin)->define("cpp", cpp);
  as_class(cpp)->set_owner_rank(100);

  if (hooks.bind_builtins) hooks.bind_builtins();

  // The thread running setup counts as one, which is why wait_for_script_threads waits for the
  // count to fall to 1 and not to 0.
  threads.thread_count = 1;
  threads.mutex = libs.thread_lib->new_mutex();
  threads.mutex_in_use = true;
  if (hooks.make_vm) {
    // The hook is called twice: one interpreter is kept in the thread registry, and a separate one
    // becomes current on this thread.
    threads.stored_vm = hooks.make_vm();
    set_current_vm(hooks.make_vm());
  }
  // From here on this thread holds the interpreter lock. wait_for_script_threads and clean_up both
  // count on that when they unlock it.
  libs.thread_lib->lock_mutex(threads.mutex);

  if (hooks.open_std_streams) hooks.open_std_streams();
  if (hooks.setup_libraries) hooks.setup_libraries();
  // Enabled before the boot source, so that script code already runs with collection available.
  // The full collection at the end then clears what startup left behind.
  registry.enable();
  if (hooks.run_boot_source) hooks.run_boot_source();
  registry.full_collection();
}

// Call with the interpreter lock held. Each round gives it up so that other threads can run to
// their end, then takes it again, so the lock is also held on return. Threads still entering are
// waited for as well as those already counted.
void ScriptEnvironment::wait_for_script_threads() {
  while (threads.thread_count > 1 || threads.entering_count > 0) {
    unlock_interpreters();
    libs.thread_lib->yield();
    lock_interpreters();
  }
}

// Runs while tls_environment still points here, since code reached by the releases may look the
// environment up. Other script threads must be finished first, because everything they share is
// dropped below.
void ScriptEnvironment::clean_up() {
  wait_for_script_threads();
  member_cache.clear();
  is_cache.clear();
  constructor_cache.clear();
  registry.full_collection();

  builtin = cpp = lib = global = null_value();
  vm_pool.close();
  text_map = null_value();
  matcher_cache.close();
  std_in = std_out = std_err = null_value();
  interned.clear();
  identifier_slots.clear();
  for (AnyRef& name : operator_names) name = null_value();
  set_current_vm(null_value());
  Base::shared_empty_block()->reset_sentinel();

  // The mutex is unlocked before it is deleted, and only after the interpreter has been dropped.
  if (threads.mutex_in_use) libs.thread_lib->unlock_mutex(threads.mutex);
  libs.thread_lib->delete_mutex(threads.mutex);
  threads = ThreadRegistry{};

  // These pointers hold no count of their own; they repeat entries of class_table, so they are
  // cleared before those classes are released.
  tag_classes.fill(nullptr);
  for (Class*& c : class_table) {
    // Gives back the single count that register_class took for the table.
    if (c) c->release();
    c = nullptr;
  }
  // Overwriting the slots lets go of the values even if something else still refers to the array.
  if (Array* values = as_array(value_table))
    for (int i = 0; i < values->size(); ++i) values->set_at(i, undefined_value());
  value_table = null_value();
  member_cache.clear();
  is_cache.clear();
  constructor_cache.clear();
  registry.teardown();
  // The pools go last, because objects destroyed in the steps above may still hand their blocks
  // back to them.
  allocator.release_pools();
}

// A second call on the same thread does nothing, and its settings are ignored.
void initialize_environment(const EnvSettings& settings) {
  if (tls_environment) return;
  tls_environment = new ScriptEnvironment(settings);
  tls_environment->set_up();
}

// The pointer is cleared last, after both the cleanup and the destructor, so that lookups made
// during either still find the environment. Without an environment the call has no effect.
void uninitialize_environment() {
  ScriptEnvironment* env = tls_environment;
  if (!env) return;
  env->clean_up();
  delete env;
  tls_environment = nullptr;
}

// Changes only this thread's pointer. The environment it replaces is neither cleaned up nor
// deleted.
void set_environment(ScriptEnvironment* environment) { tls_environment = environment; }

const AnyRef& current_vm() { return tls_vm; }
VMInterface* current_vm_interface() { return tls_vm_interface; }

// A value that is not true clears both the reference and the interface, so no stale interface
// pointer stays behind.
void set_current_vm(const Any& vm) {
  if (!vm.is_true()) {
    tls_vm = null_value();
    tls_vm_interface = nullptr;
    return;
  }
  tls_vm = vm;
  // The cast yields null when the object does not implement VMInterface, and tls_vm is then set
  // without an interface.
  tls_vm_interface = dynamic_cast<VMInterface*>(vm.object());
}

// Skips the cast, so the caller must pass the interface that belongs to this very object.
void set_current_vm(const Any& vm, VMInterface* vm_interface) {
  tls_vm = vm;
  tls_vm_interface = vm_interface;
}

const AnyRef& builtin() { return tls_environment ? tls_environment->builtin : no_value(); }
const AnyRef& cpp() { return tls_environment ? tls_environment->cpp : no_value(); }
const AnyRef& global() { return tls_environment ? tls_environment->global : no_value(); }
const AnyRef& lib_object() { return tls_environment ? tls_environment->lib : no_value(); }
const AnyRef& text_map() { return tls_environment ? tls_environment->text_map : no_value(); }
const AnyRef& stdout_stream() { return tls_environment ? tls_environment->std_out : no_value(); }
const AnyRef& stderr_stream() { return tls_environment ? tls_environment->std_err : no_value(); }

const AnyRef& operator_name(OperatorName index) {
  if (tls_environment && !tls_environment->operator_names[static_cast<std::size_t>(index)].is_null())
    return tls_environment->operator_names[static_cast<std::size_t>(index)];
  return no_value();
}

// Without an environment every byte counts as a character of its own.
int char_length(std::uint8_t lead) {
  return tls_environment ? tls_environment->libs.ch_code_lib->char_length(lead) : 1;
}

int char_length_at(const char* bytes) {
  return tls_environment ? tls_environment->libs.ch_code_lib->char_length_at(bytes) : 1;
}

AnyRef next_char(const Any& ch) {
  char out[9] = {};
  ChCodeLib fallback;
  ChCodeLib* lib = tls_environment ? tls_environment->libs.ch_code_lib : &fallback;
  // Holds a reference of its own, so the bytes handed to the library stay valid during the call.
  AnyRef keep = ch;
  const int n = lib->next_char(keep.string_data(), keep.string_size(), out);
  return make_string(out, n);
}

int char_compare(const Any& a, const Any& b) {
  ChCodeLib fallback;
  ChCodeLib* lib = tls_environment ? tls_environment->libs.ch_code_lib : &fallback;
  return lib->compare(a.string_data(), a.string_size(), b.string_data(), b.string_size());
}

void advance_member_cache_stamp() {
  if (tls_environment) tls_environment->member_cache.advance();
}

// Needed when a change can affect more than member lookup; the two narrower functions each advance
// a single cache.
void advance_all_cache_stamps() {
  if (!tls_environment) return;
  tls_environment->member_cache.advance();
  tls_environment->is_cache.advance();
  tls_environment->constructor_cache.advance();
}

void advance_constructor_cache_stamp() {
  if (tls_environment) tls_environment->constructor_cache.advance();
}

// Does nothing when no mutex is in use. Otherwise each call needs a matching
// unlock_interpreters().
void lock_interpreters() {
  if (tls_environment && tls_environment->threads.mutex_in_use)
    tls_environment->libs.thread_lib->lock_mutex(tls_environment->threads.mutex);
}

void unlock_interpreters() {
  if (tls_environment && tls_environment->threads.mutex_in_use)
    tls_environment->libs.thread_lib->unlock_mutex(tls_environment->threads.mutex);
}

// ---- class and value tables ----

Class* bound_class(const ClassSymbol& symbol) {
  ScriptEnvironment* env = tls_environment;
  if (!env) return nullptr;
  const auto n = static_cast<std::size_t>(symbol.number());
  // Symbols can be numbered after the table was sized. With 40 entries, symbol 45 grows it to 46,
  // and the new slots stay null until their class is asked for.
  if (n >= env->class_table.size()) env->class_table.resize(n + 1, nullptr);
  if (!env->class_table[n]) {
    // A symbol newer than the environment gets its class on first use.
    Class* class_class = env->class_table[static_cast<std::size_t>(class_symbol<Class>().number())];
    register_class(*env, const_cast<ClassSymbol&>(symbol), class_class);
  }
  return env->class_table[n];
}

namespace {

// Several tags can share a class: both booleans map to Bool and both string forms to String.
// TAG_BASE gives null, because the tag alone does not tell the object's class.
Class* class_of_tag_by_symbol(Tag tag) {
  switch (tag) {
    case TAG_NULL: return class_of_type<Null>();
    case TAG_UNDEFINED: return class_of_type<Undefined>();
    case TAG_FALSE: case TAG_TRUE: return class_of_type<Bool>();
    case TAG_INT: return class_of_type<Int>();
    case TAG_FLOAT: return class_of_type<Float>();
    case TAG_SMALL_STRING: case TAG_STRING: return class_of_type<String>();
    case TAG_ARRAY: return class_of_type<Array>();
    case TAG_VALUES: return class_of_type<Values>();
    case TAG_TREE_NODE: return class_of_type<peg::TreeNode>();
    case TAG_NATIVE_METHOD: return class_of_type<NativeMethod>();
    case TAG_NATIVE_FUN: return class_of_type<NativeFun>();
    case TAG_IVAR_READER: return class_of_type<InstanceVariableReader>();
    case TAG_IVAR_WRITER: return class_of_type<InstanceVariableWriter>();
    case TAG_BASE: break;
  }
  return nullptr;
}

}  // namespace

Class* class_of_tag(Tag tag) {
  ScriptEnvironment* env = tls_environment;
  if (!env) return nullptr;
  // A reference to the slot, so the assignment below fills the cache. A null result is not
  // remembered as known, so TAG_BASE goes through the switch on every call.
  Class*& known = env->tag_classes[tag & kTagMask];
  if (!known) known = class_of_tag_by_symbol(tag);
  return known;
}

const Any& value_of_symbol(const ValueSymbol& symbol) {
  static const Any none;
  Array* values = tls_environment ? as_array(tls_environment->value_table) : nullptr;
  // Unlike class_table, this table is not grown on demand: with 10 values, symbol number 10
  // already gets the null value.
  if (!values || symbol.number() >= values->size()) return none;
  return values->at(symbol.number());
}

void bind_all_classes() {
  ScriptEnvironment* env = tls_environment;
  if (!env) return;
  // Goes by index and rereads the size each round, because binding may call bound_class, which can
  // enlarge the table and would invalidate iterators. Classes added that way are then visited too.
  for (std::size_t i = 0; i < env->class_table.size(); ++i)
    if (Class* c = env->class_table[i]) c->bind_all();
}

}  // namespace moss
