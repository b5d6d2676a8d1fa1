// Members of the iteration, container, function and class builtins:
// Iterable, Iterator, Array, Map, Set, zip, Fiber, Arguments, Code, Class
// and Lib.

#include "script/runtime/values/Arguments.h"
#include "script/runtime/iter/ArgumentsIter.h"
#include "script/runtime/values/Array.h"
#include "script/runtime/iter/ArrayIter.h"
#include "script/runtime/library/BootSource.h"
#include "script/runtime/library/BuiltinBinding.h"
#include "script/runtime/library/BuiltinClasses.h"
#include "script/runtime/iter/ClassInheritedClassesIter.h"
#include "script/runtime/code/Code.h"
#include "script/runtime/Environment.h"
#include "script/runtime/Errors.h"
#include "script/runtime/interp/Fiber.h"
#include "script/runtime/iter/IterableForwarder.h"
#include "script/runtime/iter/ForEach.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/objects/MemberTable.h"
#include "script/runtime/objects/NativeMethod.h"
#include "script/runtime/code/ScriptFunction.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/iter/ZipIter.h"

namespace moss {

namespace {

// A null iterator, not a null value, marks the end of a loop. An array holding 1, null, 2
// therefore gives three full steps, and the fourth answers two nulls.
void return_step(VMInterface& vm, const Any& iterator, bool more, const Any& value) {
  if (more) return_pair(vm, iterator, value);
  else return_pair(vm, null_value(), null_value());
}

// ---------------------------------------------------------------- Iterator, Iterable

template <class Super>
void prebind_below(Class& k) { k.add_superclass(class_of_type<Super>()); }

void prebind_inheritable(Class& k) { k.clear_flag(kClassNative); }
// With Iterator below Iterable, the classes put below Iterator, such as ArrayIter and MapIter,
// reach Iterable's members as well.
void prebind_iterator(Class& k) {
  k.clear_flag(kClassNative);
  k.add_superclass(class_of_type<Iterable>());
}

// An iterator is its own each, so code that calls each gets something to step whether it was given
// a container or an iterator.
AnyRef iterator_each(const Any& self) { return self; }
// Starting a loop on an iterator is just its next step. A partly used iterator therefore goes on
// from where it stands and does not start over.
void iterator_block_first(VMInterface& vm, const NativeCall& call) {
  forward_native_call(static_cast<ScriptVM&>(vm), call.self, make_interned("block_next"));
}

void fill_iterator(Class& k) {
  define_checked(k, "each", &iterator_each);
  // Declared with varargs so that whatever arguments the loop passes are accepted and can be
  // forwarded to block_next.
  define_raw(k, "block_first", &iterator_block_first, 0, true);
}

// The boot piece, then every member but "p" and "each" forwarded on Iterable.
void fill_iterator_late(Class& k) {
  // The piece runs before the table is read, so that members it defines on Iterator are among
  // those forwarded below.
  run_boot_piece("Iterator");
  Class* iterable = class_of_type<Iterable>();
  MemberTable* table = k.member_table();
  if (!table) return;
  // The names are copied out before anything is defined, so no member is added while a table is
  // being walked. The copies also hold the keys for as long as the second loop needs them.
  std::vector<std::pair<AnyRef, AnyRef>> names;
  table->for_each([&](const MemberTable::Node& n) { names.emplace_back(n.primary, n.secondary); });
  for (const auto& [primary, secondary] : names) {
    // A container has to supply each itself, as Array, Map and Arguments do here, so a forwarder
    // must not take its place.
    const std::string_view text = string_view_of(primary);
    if (text == "p" || text == "each") continue;
    // A member Iterable already owns under the same two keys is kept; the loop only fills gaps.
    if (!iterable->own_member(primary, secondary).is_undefined()) continue;
    iterable->define(primary, make_iterable_forwarder(primary), secondary, KIND_PUBLIC);
  }
}

// Iterable gets its members as a side effect: binding Iterator in full runs fill_iterator_late,
// and that writes the forwarders onto Iterable. The class passed in is not needed.
void fill_iterable(Class&) { class_of_type<Iterator>()->bind_all(); }

// ---------------------------------------------------------------- Array

Array* arr(const Any& self) { return as_array(self); }
// The Array helpers use arr's result without a null test. They rely on the self type named first
// in fill_array, so a new member here must be defined with Array as its first checked type.
int array_size(const Any& self) { return arr(self)->size(); }
void array_resize(const Any& self, int n) { arr(self)->resize(n); }
bool array_empty(const Any& self) { return arr(self)->empty(); }
AnyRef array_slice(const Any& self, int i, int n) {
  AnyRef r = arr(self)->slice(i, n);
  // A null slice counts as a failure and becomes a LogicError, unless an error is already pending;
  // that first error is then kept.
  if (r.is_null() && !error_pending()) raise_error(ErrorKind::LogicError, "MRE1020");
  return r;
}
// Unlike array_slice, this hands a null result on as it is and raises nothing itself.
AnyRef array_splice(const Any& self, int i, int n) { return arr(self)->splice(i, n); }
void array_pop_back(const Any& self) { arr(self)->pop_back(); }
void array_pop_front(const Any& self) { arr(self)->pop_front(); }
void array_push_back(const Any& self, const Any& v) { arr(self)->push_back(v); }
void array_push_front(const Any& self, const Any& v) { arr(self)->push_front(v); }
void array_erase(const Any& self, int i, int n) { arr(self)->erase(i, n); }
void array_insert(const Any& self, int i, const Any& v) { arr(self)->insert(i, v); }
// Each call makes a new iterator with its own position, so two loops over the same array do not
// disturb each other.
AnyRef array_iter(const Any& self, bool reverse) {
  return AnyRef::adopt(new_object<ArrayIter>(self, reverse), class_of_type<ArrayIter>());
}
AnyRef array_each(const Any& self) { return array_iter(self, false); }
AnyRef array_reverse(const Any& self) { return array_iter(self, true); }
AnyRef array_clone(const Any& self) { return arr(self)->clone(); }
AnyRef array_front(const Any& self) { return arr(self)->front(); }
AnyRef array_back(const Any& self) { return arr(self)->back(); }
void array_clear(const Any& self) { arr(self)->clear(); }
void array_append(const Any& self, const Any& iterable) {
  // Converting the iterable can run script code that drops other references to this array, so one
  // is held until the end.
  AnyRef keep = self;
  AnyRef values = iterable.to_array();
  if (const Array* a = as_array(values)) {
    AnyRef hold = values;
    // The count is fixed before the loop because values may be this very array: op_to_array
    // answers self. Appending an array of 1, 2 to itself then pushes two elements and stops at 1,
    // 2, 1, 2; reading the size anew each time would not end.
    const int n = a->size();
    for (int i = 0; i < n; ++i) arr(self)->push_back(a->at(i));
  }
}
void array_assign(const Any& self, const Any& iterable) {
  // The conversion comes before the clear so that an iterator over this same array can still read
  // it: assigning its own reverse to 1, 2, 3 gives 3, 2, 1.
  AnyRef values = iterable.to_array();
  AnyRef hold = values;
  arr(self)->clear();
  if (as_array(values)) array_append(self, values);
}
// Converting an Array to an array makes no copy, so changing the result changes the original;
// clone is the member for a copy.
AnyRef array_self(const Any& self) { return self; }
AnyRef array_cat(const Any& self, const Any& other) { return arr(self)->cat(*arr(other)); }
AnyRef array_cat_assign(const Any& self, const Any& other) {
  arr(self)->cat_assign(*arr(other));
  return self;
}
AnyRef array_at(const Any& self, int i) { return arr(self)->op_at(i); }
void array_set_at(const Any& self, int i, const Any& v) { arr(self)->op_set_at(i, v); }
bool array_eq(const Any& self, const Any& other) { return arr(self)->op_eq(*arr(other)); }
AnyRef array_join(const Any& self, const Any& sep) { return arr(self)->join(sep); }
AnyRef array_to_s(const Any& self) { return arr(self)->to_s(); }
void array_block_first(VMInterface& vm, const NativeCall& call) {
  // Creates the iterator and takes its first step in one go; later steps come through
  // array_iter_next. An empty array ends right here with two nulls. The static cast holds because
  // array_each makes nothing but an ArrayIter.
  AnyRef iterator = array_each(call.self);
  AnyRef value;
  const bool more = static_cast<ArrayIter*>(iterator.base())->next(&value);
  return_step(vm, iterator, more, value);
}

void array_new(VMInterface& vm, const NativeCall& call) { vm.return_value(make_array(call.args[0].as_int())); }

// Being below Iterable gives Array the forwarded iterator members in addition to its own. The size
// parameter defaults to 0, so array_new finds args[0] even when the script passes nothing.
void prebind_array(Class& k) {
  k.set_flag(kClassFinal);
  k.add_superclass(class_of_type<Iterable>());
  AnyRef ctor = make_raw_function(&array_new, 1);
  static_cast<NativeMethod*>(ctor.object())->param(1, "size", Any(0));
  k.set_constructor(ctor);
}

void fill_array(Class& k) {
  define_direct<Array>(k, "size", &array_size);
  define_direct<Array>(k, "length", &array_size);
  define_direct<Array, Int>(k, "resize", &array_resize);
  define_direct<Array>(k, "empty", &array_empty);
  define_direct<Array>(k, "is_empty", &array_empty);
  // The default makes slice(2) the same as slice(2, 1), which asks for one element; splice and
  // erase follow the same rule.
  define_checked<Array, Int, Int>(k, "slice", &array_slice)->param(2, "n", Any(1));
  define_checked<Array, Int, Int>(k, "splice", &array_splice)->param(2, "n", Any(1));
  define_direct<Array>(k, "pop_back", &array_pop_back);
  define_direct<Array>(k, "pop_front", &array_pop_front);
  define_direct<Array, Any>(k, "push_back", &array_push_back);
  define_direct<Array, Any>(k, "push_front", &array_push_front);
  define_checked<Array, Int, Int>(k, "erase", &array_erase)->param(2, "n", Any(1));
  define_direct<Array, Int, Any>(k, "insert", &array_insert);
  define_checked<Array>(k, "each", &array_each);
  define_checked<Array>(k, "reverse", &array_reverse);
  define_checked<Array>(k, "clone", &array_clone);
  define_direct<Array>(k, "front", &array_front);
  define_direct<Array>(k, "back", &array_back);
  define_direct<Array>(k, "clear", &array_clear);
  // Stays with define_checked, like append: both convert an iterable and so may run script code,
  // which a direct native must not do.
  define_checked<Array, Any>(k, "assign", &array_assign);
  define_checked<Array, Any>(k, "append", &array_append);
  define_checked<Array>(k, "op_to_array", &array_self);
  // The first type is the secondary key, the class of the operand this version is for. The types
  // after it are the checks on self and the parameters; they are what lets array_cat use the other
  // array without a null test.
  define_keyed<Array, Array, Array>(k, "op_cat", &array_cat);
  define_keyed<Array, Array, Array>(k, "op_cat_assign", &array_cat_assign);
  // op_at and op_call share one function, so reading by index and calling with an index behave
  // alike.
  define_keyed<Int, Array, Int>(k, "op_at", &array_at);
  define_keyed<Int, Array, Int>(k, "op_call", &array_at);
  define_keyed<Int, Array, Int, Any>(k, "op_set_at", &array_set_at);
  define_keyed<Array, Array, Array>(k, "op_eq", &array_eq);
  define_checked<Array, String>(k, "join", &array_join)->param(1, "sep", empty_string());
  define_checked<Array>(k, "to_s", &array_to_s);
  define_raw(k, "block_first", &array_block_first);
}

void array_iter_next(VMInterface& vm, const NativeCall& call) {
  // Raw natives get no check of self, so the cast does it: for another type it gives null, the &&
  // then skips the step, and the loop ends.
  auto* it = dynamic_cast<ArrayIter*>(call.self.base());
  AnyRef value;
  const bool more = it && it->next(&value);
  return_step(vm, call.self, more, value);
}

// ---------------------------------------------------------------- Map, Set

Map* map_of(const Any& self) { return as_map(self); }
// These helpers serve Set too, whose class is below Map. As with Array, the null test is left to
// the checked self type.
int map_size(const Any& self) { return map_of(self)->size(); }
bool map_empty(const Any& self) { return map_of(self)->empty(); }
AnyRef map_at(const Any& self, const Any& key) { return map_of(self)->op_at(key); }
// Both insert and op_set_at run this, so the two treat a key that is already present in the same
// way.
void map_set_at(const Any& self, const Any& key, const Any& v) { map_of(self)->insert(key, v); }
// Inserts every (key, value) pair the iterable yields.
void map_append(const Any& self, const Any& iterable) {
  AnyRef keep = self;
  // Two values are asked of each step, the key and what belongs to it. The iterable's own code may
  // run during the loop, which is why a reference to the map is held above.
  ForEach loop(iterable, 2);
  while (loop.next()) map_of(self)->insert(loop.value(0), loop.value(1));
}
void map_assign(const Any& self, const Any& iterable) {
  // The map may hold the only other reference to the iterable, for example when it is one of its
  // own values, so it must be kept across the clear.
  AnyRef keep = iterable;
  map_of(self)->clear();
  map_append(self, iterable);
}
void map_erase(const Any& self, const Any& key) { map_of(self)->erase(key); }
void map_clear(const Any& self) { map_of(self)->clear(); }
AnyRef map_clone(const Any& self) { return map_of(self)->clone(); }
AnyRef map_to_s(const Any& self) { return map_of(self)->to_s(); }
AnyRef set_to_s(const Any& self) { return map_of(self)->set_to_s(); }
AnyRef map_self(const Any& self) { return self; }
AnyRef map_cat(const Any& self, const Any& other) { return map_of(self)->cat(*map_of(other)); }
AnyRef map_cat_assign(const Any& self, const Any& other) {
  map_of(self)->cat_assign(*map_of(other));
  return self;
}
AnyRef map_default(const Any& self) { return map_of(self)->default_value(); }
void map_set_default(const Any& self, const Any& v) { map_of(self)->set_default_value(v); }
AnyRef map_iter(const Any& self, MapIter::Mode mode) {
  return AnyRef::adopt(new_object<MapIter>(self, mode), class_of_type<MapIter>());
}
AnyRef map_each(const Any& self) { return map_iter(self, MapIter::PAIRS); }
AnyRef map_keys(const Any& self) { return map_iter(self, MapIter::KEYS); }
AnyRef map_values(const Any& self) { return map_iter(self, MapIter::VALUES); }
AnyRef set_each(const Any& self) { return map_iter(self, MapIter::TRUE_KEYS); }
// One step of a map iterator: (iterator, key, value) for pairs, else
// (iterator, one value). The end answers as many nulls, so that a block's
// names all read null after the loop, its value name included.
void return_map_step(VMInterface& vm, const Any& iterator, MapIter* it) {
  AnyRef first, second;
  // A null iterator pointer, from a failed cast in map_iter_next, counts as the end. No mode can
  // be read from it, so it gives two nulls.
  const bool more = it && it->next(&first, &second);
  // The count depends on the mode and not on the outcome: pairs give three results on a step and
  // three nulls at the end, the other modes two of each. return_pair could not carry the three.
  const int count = it && it->mode() == MapIter::PAIRS ? 3 : 2;
  const Any step[3] = {iterator, first, second};
  const Any end[3] = {null_value(), null_value(), null_value()};
  static_cast<ScriptVM&>(vm).return_values(more ? step : end, count);
}

// The first step of a new iterator: key and value, or a Set's members only.
template <MapIter::Mode Mode>
void map_block_first(VMInterface& vm, const NativeCall& call) {
  // This reference owns the new iterator while the plain pointer taken from it is stepped, so it
  // has to outlive the call below.
  AnyRef iterator = map_iter(call.self, Mode);
  return_map_step(vm, iterator, static_cast<MapIter*>(iterator.base()));
}

void map_new(VMInterface& vm, const NativeCall&) { vm.return_value(make_map()); }
void set_new(VMInterface& vm, const NativeCall&) { vm.return_value(make_set()); }

void prebind_map(Class& k) {
  k.add_superclass(class_of_type<Iterable>());
  k.set_constructor(make_raw_function(&map_new));
}
// Set inherits size, insert, erase and the other members from Map, and fill_set replaces only
// those that show its contents.
void prebind_set(Class& k) {
  k.add_superclass(class_of_type<Map>());
  k.set_constructor(make_raw_function(&set_new));
}

void fill_map(Class& k) {
  define_direct<Map>(k, "size", &map_size);
  define_checked<Map>(k, "length", &map_size);
  define_checked<Map>(k, "empty", &map_empty);
  define_checked<Map>(k, "is_empty", &map_empty);
  define_checked<Map, Any, Any>(k, "insert", &map_set_at);
  // The key may be of any type and no secondary key is given, unlike Array's op_at, which is
  // defined for Int alone.
  define_checked<Map, Any>(k, "op_at", &map_at);
  define_checked<Map, Any>(k, "op_call", &map_at);
  define_checked<Map, Any, Any>(k, "op_set_at", &map_set_at);
  define_checked<Map, Any>(k, "erase", &map_erase);
  define_checked<Map>(k, "clear", &map_clear);
  define_checked<Map>(k, "clone", &map_clone);
  define_checked<Map>(k, "to_s", &map_to_s);
  define_checked<Map>(k, "op_to_map", &map_self);
  define_keyed<Map, Map, Map>(k, "op_cat", &map_cat);
  define_keyed<Map, Map, Map>(k, "op_cat_assign", &map_cat_assign);
  define_checked<Map>(k, "default_value", &map_default);
  define_checked<Map, Any>(k, "set_default_value", &map_set_default);
  define_checked<Map>(k, "each", &map_each);
  // Set replaces each but not pairs, so pairs on a Set still steps through keys with their values.
  define_checked<Map>(k, "pairs", &map_each);
  define_checked<Map>(k, "keys", &map_keys);
  define_checked<Map>(k, "values", &map_values);
  define_raw(k, "block_first", &map_block_first<MapIter::PAIRS>);
  define_checked<Map, Any>(k, "assign", &map_assign);
  define_checked<Map, Any>(k, "append", &map_append);
}

void fill_set(Class& k) {
  // Self is checked against Map, the type whose helpers do the work.
  define_checked<Map>(k, "each", &set_each);
  // A block over a Set runs over its members, as its each does.
  define_raw(k, "block_first", &map_block_first<MapIter::TRUE_KEYS>);
  define_checked<Map>(k, "to_s", &set_to_s);
}

void map_iter_next(VMInterface& vm, const NativeCall& call) {
  return_map_step(vm, call.self, dynamic_cast<MapIter*>(call.self.base()));
}

// ---------------------------------------------------------------- zip

void zip_new(VMInterface& vm, const NativeCall&) {
  ScriptVM& svm = static_cast<ScriptVM&>(vm);
  AnyRef iterables = make_array();
  // Only ordered arguments are gathered, in the order given, and none is stepped yet; that waits
  // for block_first. A zip of nothing is allowed and ends on its first step.
  for (int i = 0; i < vm.ordered_arg_count(); ++i) as_array(iterables)->push_back(svm.arg(i));
  vm.return_value(AnyRef::adopt(new_object<ZipIter>(iterables), class_of_type<ZipIter>()));
}
void prebind_zip(Class& k) {
  k.add_superclass(class_of_type<Iterator>());
  k.set_constructor(make_raw_function(&zip_new, 0, true));
}
void fill_zip(Class& k) {
  // This must be defined although zip is below Iterator: the inherited block_first would go
  // straight to block_next, and the iterables would not have been turned into iterators.
  define_raw(k, "block_first", [](VMInterface& vm, const NativeCall& c) {
    static_cast<ZipIter*>(c.self.base())->block_first(vm);
  }, 0, true);
  define_raw(k, "block_next", [](VMInterface& vm, const NativeCall& c) {
    static_cast<ZipIter*>(c.self.base())->block_next(vm);
  }, 0, true);
  define_raw(k, "block_break", [](VMInterface& vm, const NativeCall& c) {
    static_cast<ZipIter*>(c.self.base())->block_break(vm);
  }, 0, true);
}

// ---------------------------------------------------------------- Fiber

void prebind_fiber(Class& k) {
  k.add_superclass(class_of_type<Fun>());
  k.add_superclass(class_of_type<Iterator>());
}
// The fiber members are defined without checked types, so each tests self on its own. Here a self
// that is no fiber is answered unchanged; halt does nothing and is_alive answers false.
AnyRef fiber_reset(const Any& self) {
  if (Fiber* f = as_fiber(self)) f->reset();
  return self;
}
void fiber_halt(const Any& self) {
  if (Fiber* f = as_fiber(self)) f->halt();
}
bool fiber_is_alive(const Any& self) {
  Fiber* f = as_fiber(self);
  return f && f->is_alive();
}
// Used for block_first and block_next alike, so a new loop over a fiber resumes it where it
// stopped and does not reset it. resume gets the vm to give its results through, which is why
// nothing is returned after it.
void fiber_step(VMInterface& vm, const NativeCall& call) {
  if (Fiber* f = as_fiber(call.self)) f->resume(vm, true);
  else return_pair(vm, null_value(), null_value());
}
void fill_fiber(Class& k) {
  define_checked(k, "reset", &fiber_reset);
  define_checked(k, "halt", &fiber_halt);
  define_checked(k, "is_alive", &fiber_is_alive);
  define_raw(k, "block_first", &fiber_step, 0, true);
  define_raw(k, "block_next", &fiber_step, 0, true);
}

// ---------------------------------------------------------------- Arguments

const Arguments* args_of(const Any& self) { return dynamic_cast<const Arguments*>(self.base()); }
int arguments_size(const Any& self) { return args_of(self)->size(); }
AnyRef arguments_at(const Any& self, int i) { return args_of(self)->at(i); }
// The name is interned before the lookup, so one put together at run time is searched for in the
// same form as one written in the source.
AnyRef arguments_named(const Any& self, const Any& name) { return args_of(self)->named_value(to_interned(name)); }
AnyRef arguments_to_s(const Any& self) { return args_of(self)->to_s(); }
AnyRef arguments_ordered(const Any& self) {
  const AnyRef& ordered = args_of(self)->ordered();
  // The result is an iterator, not the array, and null when there are no ordered arguments, so a
  // caller has to allow for null before stepping it. Named arguments follow the same rule.
  return as_array(ordered) ? array_each(ordered) : AnyRef(null_value());
}
AnyRef arguments_named_iter(const Any& self) {
  const AnyRef& named = args_of(self)->named();
  return as_map(named) ? map_each(named) : AnyRef(null_value());
}
AnyRef arguments_each(const Any& self) { return make_arguments_iter(self); }
void arguments_iter_next(VMInterface& vm, const NativeCall& call) {
  auto* it = dynamic_cast<ArgumentsIter*>(call.self.base());
  AnyRef key, value;
  if (!it || !it->next(&key, &value)) return return_pair(vm, null_value(), null_value());
  // Gives the key and value as separate results after the iterator, in the same layout as a step
  // over a map's pairs.
  const Any results[3] = {call.self, key, value};
  static_cast<ScriptVM&>(vm).return_values(results, 3);
}
void arguments_new(VMInterface& vm, const NativeCall& call) {
  vm.return_value(AnyRef::adopt(new_object<Arguments>(call.args[0], call.args[1]), class_of_type<Arguments>()));
}
void prebind_arguments(Class& k) {
  k.add_superclass(class_of_type<Iterable>());
  AnyRef ctor = make_raw_function(&arguments_new, 2);
  // Both parts default to null, so an Arguments object can be made with neither, with ordered
  // values only or with named ones only.
  static_cast<NativeMethod*>(ctor.object())->param(1, "ordered", null_value())->param(2, "named", null_value());
  k.set_constructor(ctor);
}
void fill_arguments(Class& k) {
  define_checked<Arguments>(k, "size", &arguments_size);
  define_checked<Arguments>(k, "length", &arguments_size);
  define_checked<Arguments>(k, "ordered_arguments", &arguments_ordered);
  define_checked<Arguments>(k, "named_arguments", &arguments_named_iter);
  // op_at is defined twice, told apart by the secondary key: an Int goes to the ordered arguments
  // and a String to the named ones. Without the keys the two definitions would claim the same
  // member.
  define_keyed<Int, Arguments, Int>(k, "op_at", &arguments_at);
  define_keyed<String, Arguments, String>(k, "op_at", &arguments_named);
  define_checked<Arguments>(k, "each", &arguments_each);
  define_checked<Arguments>(k, "pairs", &arguments_each);
  define_checked<Arguments>(k, "to_s", &arguments_to_s);
}

// ---------------------------------------------------------------- Code, Class, Lib

void prebind_code(Class& k) { k.add_superclass(class_of_type<Class>()); }
AnyRef code_filelocal(const Any& self) { return self; }
AnyRef code_inspect(const Any&) { return AnyRef(empty_string()); }
void fill_code(Class& k) {
  define_checked(k, "filelocal", &code_filelocal);
  define_checked(k, "inspect", &code_inspect);
}

Class* class_of_self(const Any& self) { return as_class(self); }
void class_inherit(const Any& self, const Any& c) {
  // Nothing happens unless both values are classes; the test covers self as well, so no null class
  // is used.
  if (Class* k = class_of_self(self); k && as_class(c)) k->inherit(as_class(c));
}
void class_overwrite(const Any& self, const Any& c) {
  if (Class* k = class_of_self(self); k && as_class(c)) k->overwrite(as_class(c));
}
AnyRef class_inherited_classes(const Any& self) { return make_class_inherited_classes_iter(self); }
bool class_is_inherited(const Any& self, const Any& c) {
  Class* k = class_of_self(self);
  Class* other = as_class(c);
  return k && other && k->is_inherited(other);
}
AnyRef class_find_near_member(const Any& self, const Any& name, const Any&) {
  Class* k = class_of_self(self);
  return k ? k->nearest_member_name(name, 0xFFFFFFFFu) : AnyRef();
}
void class_s_new(VMInterface& vm, const NativeCall& call) {
  // serial_new is handed the vm and sees to its own arguments and results, so only the other
  // branch has to return something. The member is declared with varargs to let those arguments
  // through.
  if (Class* k = class_of_self(call.self)) k->serial_new(vm);
  else vm.return_void();
}
void fill_class(Class& k) {
  define_checked<Class, Class>(k, "inherit", &class_inherit);
  define_checked<Class, Class>(k, "overwrite", &class_overwrite);
  define_raw(k, "s_new", &class_s_new, 0, true);
  define_checked(k, "inherited_classes", &class_inherited_classes);
  define_checked<Class, Any>(k, "is_inherited", &class_is_inherited);
  define_checked<Class, String, Any>(k, "find_near_member", &class_find_near_member)
      ->param(2, "secondary_key", undefined_value());
}

void prebind_class_child(Class& k) { k.add_superclass(class_of_type<Class>()); }

}  // namespace

void register_container_bindings() {
  // Only records which function fills which slot; the functions run later, when a class is bound.
  // In this table BINDER_A carries superclasses and constructors, BINDER_0 the native members, and
  // BINDER_1 the steps that run boot source. A new class should keep to that split.
  static const bool registered = [] {
    class_symbol<IterableForwarder>();
    set_class_binder<Iterable>(BINDER_A, "Iterable", &prebind_inheritable);
    set_class_binder<Iterable>(BINDER_0, "Iterable", &fill_iterable);
    set_class_binder<Iterator>(BINDER_A, "Iterator", &prebind_iterator);
    set_class_binder<Iterator>(BINDER_0, "Iterator", &fill_iterator);
    // Kept in a slot apart from fill_iterator, because it forwards whatever the member table holds
    // when it runs, and each and block_first belong there first.
    set_class_binder<Iterator>(BINDER_1, "Iterator", &fill_iterator_late);
    set_class_binder<Array>(BINDER_A, "Array", &prebind_array);
    set_class_binder<Array>(BINDER_0, "Array", &fill_array);
    set_class_binder<ArrayIter>(BINDER_A, "ArrayIter", &prebind_below<Iterator>);
    // block_next is all an iterator class has to add: each and block_first come from Iterator,
    // whose block_first forwards to it. MapIter and ArgumentsIter are built the same way.
    set_class_binder<ArrayIter>(BINDER_0, "ArrayIter", +[](Class& k) { define_raw(k, "block_next", &array_iter_next); });
    set_class_binder<MapIter>(BINDER_A, "MapIter", &prebind_below<Iterator>);
    set_class_binder<MapIter>(BINDER_0, "MapIter", +[](Class& k) { define_raw(k, "block_next", &map_iter_next); });
    set_class_binder<Map>(BINDER_A, "Map", &prebind_map);
    set_class_binder<Map>(BINDER_0, "Map", &fill_map);
    set_class_binder<Set>(BINDER_A, "Set", &prebind_set);
    set_class_binder<Set>(BINDER_0, "Set", &fill_set);
    set_class_binder<ZipIter>(BINDER_A, "ZipIter", &prebind_zip);
    set_class_binder<ZipIter>(BINDER_0, "ZipIter", &fill_zip);
    // The function classes get just a place in the class tree here, and no members.
    set_class_binder<Fun>(BINDER_A, "Fun", &prebind_below<MethodFunction>);
    set_class_binder<Lambda>(BINDER_A, "Lambda", &prebind_below<Fun>);
    set_class_binder<NativeFun>(BINDER_A, "NativeFun", &prebind_below<NativeMethod>);
    set_class_binder<Fiber>(BINDER_A, "Fiber", &prebind_fiber);
    set_class_binder<Fiber>(BINDER_0, "Fiber", &fill_fiber);
    set_class_binder<Arguments>(BINDER_A, "Arguments", &prebind_arguments);
    set_class_binder<Arguments>(BINDER_0, "Arguments", &fill_arguments);
    set_class_binder<ArgumentsIter>(BINDER_A, "ArgumentsIter", &prebind_below<Iterator>);
    set_class_binder<ArgumentsIter>(BINDER_0, "ArgumentsIter", +[](Class& k) {
      define_raw(k, "block_next", &arguments_iter_next);
    });
    set_class_binder<Code>(BINDER_A, "Code", &prebind_code);
    set_class_binder<Code>(BINDER_0, "Code", &fill_code);
    set_class_binder<Class>(BINDER_0, "Class", &fill_class);
    set_class_binder<Class>(BINDER_1, "Class", +[](Class&) { run_boot_piece("Class"); });
    set_class_binder<Global>(BINDER_A, "Global", &prebind_class_child);
    return true;
  }();
  (void)registered;
}

// Tells whether push_back on an Array would still run array_push_back, so a caller can push
// directly instead of looking the member up. The answer is cached in the environment together with
// the member cache's stamp and is worked out again once the stamp differs.
bool array_push_back_is_builtin() {
  ScriptEnvironment* env = environment();
  // Without an environment nothing can be looked up, and false is the answer that makes no
  // promise.
  if (!env) return false;
  if (env->builtin_array_push_back_stamp != env->member_cache.stamp()) {
    int accessibility = KIND_PUBLIC;
    AnyRef member = Any(class_of_type<Array>()).member(make_interned("push_back"), undefined_value(), true,
                                                        &accessibility);
    const auto* native = member.tag() == TAG_NATIVE_METHOD ? static_cast<const NativeMethod*>(member.object()) : nullptr;
    // A native method stores the bytes of its function pointer, so the comparison needs the
    // address of a variable holding the pointer. If fill_array ever defines push_back with another
    // function, this line must change with it, or the answer turns false for good.
    const auto function = &array_push_back;
    env->builtin_array_push_back =
        native && accessibility == KIND_PUBLIC && native->runs(&function, sizeof function);
    // The stamp is read afresh, not reused from the test above, because the lookup may itself bind
    // members and move it; storing the older value would cause a needless second lookup.
    env->builtin_array_push_back_stamp = env->member_cache.stamp();
  }
  return env->builtin_array_push_back;
}

}  // namespace moss
