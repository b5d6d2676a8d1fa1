// Members of the classes of plain values: Any, Null, Undefined, Int, Float,
// String with its iterators and character ranges, the ranges and Values.

#include <cstdio>
#include <string>

#include "script/runtime/values/Array.h"
#include "script/runtime/library/BuiltinBinding.h"
#include "script/runtime/library/BuiltinClasses.h"
#include "script/runtime/values/ChRange.h"
#include "script/runtime/Environment.h"
#include "script/runtime/objects/DualDispatchMethod.h"
#include "script/runtime/Errors.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/objects/NativeMethod.h"
#include "script/runtime/values/Range.h"
#include "script/runtime/library/Stream.h"
#include "script/runtime/iter/InternedStringIter.h"
#include "script/runtime/iter/StringEachIterator.h"
#include "script/runtime/library/BootSource.h"
#include "script/runtime/values/Values.h"

namespace moss {

namespace {

// ---------------------------------------------------------------- Any

AnyRef any_class(const Any& self) { return AnyRef(Any(self.class_of())); }
AnyRef any_object_name(const Any& self) { return self.object_name(); }
AnyRef any_object_name_list(const Any& self) { return self.object_name_list(); }

// Prints through to_s and returns self, so the call can stand inside a larger expression. When
// standard output is not a Stream, as_stream gives null and nothing is printed.
AnyRef any_p(const Any& self) {
  if (Stream* out = as_stream(stdout_stream())) out->print_line(self.to_s());
  return self;
}

AnyRef any_to_s(const Any& self) {
  AnyRef name = self.object_name();
  std::string text = "<";
  text += string_view_of(name);
  text += ">";
  return make_string(text);
}

// Searches from the front and stops at the first match; a value that is not an Array contains
// nothing. The size is read again on every pass, because an op_eq written in script can change the
// array while the search runs.
bool any_in_array(const Any& self, const Any& array) {
  const Array* a = as_array(array);
  if (!a) return false;
  for (int i = 0; i < a->size(); ++i) {
    const AnyRef element = a->at(i);
    // Raw equality comes first and saves a script call. Otherwise the element is the receiver and
    // self the argument, so the element's own op_eq decides.
    if (raw_equal(element, self)) return true;
    if (element.call_method(operator_name(OP_NAME_EQ), self).is_true()) return true;
  }
  return false;
}

// A Set is read as a Map: self is a member when the value stored under it is true, so a key that
// holds false counts as absent.
bool any_in_set(const Any& self, const Any& set) {
  const Map* m = as_map(set);
  return m && m->find_value(self).is_true();
}

// The fallback for classes without a closer op_eq. A String compared with an Int ends up here,
// since String's own op_eq is keyed by String.
bool any_eq(const Any& self, const Any& v) { return raw_equal(self, v); }

void fill_any(Class& k) {
  define_checked(k, "class", &any_class);
  define_checked(k, "get_class", &any_class);
  define_checked(k, "object_name", &any_object_name);
  define_checked(k, "object_name_list", &any_object_name_list);
  define_checked(k, "p", &any_p);
  define_checked(k, "to_s", &any_to_s);
  // The second key is the class of the right operand, so op_in has one entry for an Array and
  // another for a Set, and dispatch picks between them.
  define_keyed<Array>(k, "op_in", &any_in_array);
  define_keyed<Set>(k, "op_in", &any_in_set);
  define_keyed<Any>(k, "op_eq", &any_eq);
}

// ---------------------------------------------------------------- Null, Undefined, Bool

void prebind_null(Class& k) {
  k.set_flag(kClassFinal);
  k.add_superclass(class_of_type<Iterator>());
}
void prebind_final(Class& k) { k.set_flag(kClassFinal); }

// ---------------------------------------------------------------- Int and Float

int int_to_i(const Any& self) { return self.ivalue(); }
// A float holds 24 significant bits, so large values round: 16777217 becomes 16777216.
float int_to_f(const Any& self) { return static_cast<float>(self.ivalue()); }
AnyRef number_to_s(const Any& self) { return self.to_s(); }
AnyRef int_range_int(const Any& self, int right, int kind) { return make_int_range(self.ivalue(), right, kind); }
// The right end decides the kind of range: an Int start with a Float end, such as 1 and 2.5, is
// widened to a float range.
AnyRef int_range_float(const Any& self, float right, int kind) {
  return make_float_range(static_cast<float>(self.ivalue()), right, kind);
}
bool int_in_int_range(const Any& self, const Any& r) {
  // The cast is not checked at run time; it relies on this function being registered under the key
  // IntRange, so that r has that class. A null base gives false.
  const auto* range = static_cast<const IntRange*>(r.base());
  return range && range->contains(self.ivalue());
}
bool int_in_float_range(const Any& self, const Any& r) {
  const auto* range = static_cast<const FloatRange*>(r.base());
  return range && range->contains(static_cast<float>(self.ivalue()));
}

// Float becomes a superclass of Int, so a member missing on Int is looked for on Float, and a
// member keyed by Float accepts an Int argument. This has to happen in the prebind stage, before a
// lookup walks the superclasses.
void prebind_int(Class& k) {
  k.add_superclass(class_of_type<Float>());
  k.set_flag(kClassFinal);
}

// Int defines its own conversions although it inherits Float's, because its value is read with
// ivalue and not with fvalue.
void fill_int(Class& k) {
  define_checked(k, "to_i", &int_to_i);
  define_checked(k, "to_f", &int_to_f);
  define_checked(k, "f", &int_to_f);
  define_checked(k, "F", &int_to_f);
  // Plain on Ints, where a text is all it makes.
  NativeMethod::allow_direct_calls_on(define_checked(k, "to_s", &number_to_s), &k);
  // The first type is the dispatch key; the others are self and the parameters right and kind. An
  // Int as the right end therefore picks int_range_int, and a Float picks int_range_float.
  define_keyed<Int, Int, Int, Int>(k, "op_range", &int_range_int);
  define_keyed<Float, Int, Float, Int>(k, "op_range", &int_range_float);
  define_keyed<IntRange>(k, "op_in", &int_in_int_range);
  define_keyed<FloatRange>(k, "op_in", &int_in_float_range);
}

int float_to_i(const Any& self) { return self.as_int(); }
float float_to_f(const Any& self) { return self.fvalue(); }
AnyRef float_range_int(const Any& self, int right, int kind) {
  return make_float_range(self.fvalue(), static_cast<float>(right), kind);
}
AnyRef float_range_float(const Any& self, float right, int kind) { return make_float_range(self.fvalue(), right, kind); }
bool float_in_int_range(const Any& self, const Any& r) {
  const auto* range = static_cast<const IntRange*>(r.base());
  return range && range->contains(self.fvalue());
}
bool float_in_float_range(const Any& self, const Any& r) {
  const auto* range = static_cast<const FloatRange*>(r.base());
  return range && range->contains(self.fvalue());
}

void fill_float(Class& k) {
  define_checked(k, "to_i", &float_to_i);
  define_checked(k, "to_f", &float_to_f);
  define_checked(k, "f", &float_to_f);
  define_checked(k, "F", &float_to_f);
  define_checked(k, "to_s", &number_to_s);
  define_keyed<Int, Float, Int, Int>(k, "op_range", &float_range_int);
  define_keyed<Float, Float, Float, Int>(k, "op_range", &float_range_float);
  define_keyed<IntRange>(k, "op_in", &float_in_int_range);
  define_keyed<FloatRange>(k, "op_in", &float_in_float_range);
}

// ---------------------------------------------------------------- String

int string_to_i_member(const Any& self) { return string_to_i(self); }
float string_to_f_member(const Any& self) { return string_to_f(self); }
AnyRef string_self(const Any& self) { return self; }
int string_length_member(const Any& self) { return string_length(self); }
AnyRef string_intern(const Any& self) { return to_interned(self); }
AnyRef string_each(const Any& self) {
  return AnyRef::adopt(new_object<StringEachIterator>(self), class_of_type<StringEachIter>());
}
AnyRef string_range(const Any& self, const Any& right, int kind) { return make_ch_range(self, right, kind); }
AnyRef string_cat(const Any& self, const Any& v) { return String::cat(self, v); }
bool string_eq(const Any& self, const Any& v) { return string_equal(self, v); }
bool string_lt(const Any& self, const Any& v) { return string_less(self, v); }
bool string_is_ch_member(const Any& self) { return string_is_ch(self); }
int string_ascii_member(const Any& self) { return string_ascii(self); }
bool string_in_ch_range(const Any& self, const Any& r) {
  const auto* range = static_cast<const ChRange*>(r.base());
  return range && range->contains(self);
}

void prebind_string(Class& k) {
  k.set_flag(kClassFinal);
  k.add_superclass(class_of_type<Iterable>());
}

// op_cat and op_cat_assign share string_cat. string_eq_is_builtin and string_cat_is_builtin
// compare the registered functions with string_eq and string_cat, so entering another function
// here makes them answer false.
void fill_string(Class& k) {
  define_checked(k, "to_i", &string_to_i_member);
  define_checked(k, "to_f", &string_to_f_member);
  define_checked(k, "to_s", &string_self);
  define_checked(k, "clone", &string_self);
  define_checked(k, "length", &string_length_member);
  define_checked(k, "intern", &string_intern);
  define_checked(k, "each", &string_each);
  define_keyed<String, String, String, Int>(k, "op_range", &string_range);
  define_keyed<String, String, String>(k, "op_cat", &string_cat);
  define_keyed<String, String, String>(k, "op_cat_assign", &string_cat);
  define_keyed<String, String, String>(k, "op_eq", &string_eq);
  define_keyed<String, String, String>(k, "op_lt", &string_lt);
  define_checked(k, "is_ch", &string_is_ch_member);
  define_checked(k, "ascii", &string_ascii_member);
  define_checked<String, ChRange>(k, "op_in", &string_in_ch_range);
  define_checked(k, "p", &any_p);
}

// Belongs to the second lazy stage: find_member runs it when the first stage has left a name
// unresolved, so looking up a name such as length does not run the boot piece for String.
void fill_string_late(Class& k) {
  define_checked<String, ChRange>(k, "op_in2", &string_in_ch_range);
  run_boot_piece("String");
}

// One step of the iteration protocol: the answer is a pair of the next state and the item. The
// iterator keeps its position inside itself, so it returns itself as the state, and a pair of
// nulls marks the end. A self without a native object also ends at once.
void string_each_next(VMInterface& vm, const NativeCall& call) {
  auto* it = static_cast<StringEachIterator*>(call.self.base());
  AnyRef ch;
  if (it && it->next(&ch)) return_pair(vm, call.self, ch);
  else return_pair(vm, null_value(), null_value());
}

void interned_string_next(VMInterface& vm, const NativeCall& call) {
  auto* it = static_cast<InternedStringIter*>(call.self.base());
  AnyRef text;
  if (it && it->next(&text)) return_pair(vm, call.self, text);
  else return_pair(vm, null_value(), null_value());
}

// ---------------------------------------------------------------- ranges

void prebind_iterator_child(Class& k) { k.add_superclass(class_of_type<Iterator>()); }

void ch_range_new(VMInterface& vm, const NativeCall& call) {
  vm.return_value(AnyRef::adopt(new_object<ChRange>(call.args[0], call.args[1]), class_of_type<ChRange>()));
}
// The constructor is set in the prebind stage because constructor_slot runs prebind but not the
// lazy binders; set in a lazy binder, it could be missed.
void prebind_ch_range(Class& k) {
  k.add_superclass(class_of_type<Range>());
  k.set_constructor(make_raw_function(&ch_range_new, 2));
}
// Dereferences self without a test, so it must stay registered with ChRange as the checked type of
// self.
AnyRef ch_range_each(const Any& self) { return static_cast<const ChRange*>(self.base())->each(); }
void fill_ch_range(Class& k) { define_checked<ChRange>(k, "each", &ch_range_each); }

void ch_range_next(VMInterface& vm, const NativeCall& call) {
  auto* it = static_cast<ChRangeIter*>(call.self.base());
  AnyRef ch;
  if (it && it->next(&ch)) return_pair(vm, call.self, ch);
  else return_pair(vm, null_value(), null_value());
}
void fill_ch_range_iter(Class& k) { define_raw(k, "block_next", &ch_range_next); }

void range_new(VMInterface& vm, const NativeCall& call) {
  vm.return_value(AnyRef::adopt(new_object<Range>(call.args[0], call.args[1], call.args[2].as_int()),
                                class_of_type<Range>()));
}
void prebind_range(Class& k) {
  k.add_superclass(class_of_type<Iterable>());
  k.set_constructor(make_raw_function(&range_new, 3));
  // Parameters are counted from one here: number 3 is args[2] in range_new, which reads it without
  // testing whether the caller gave it. A missing kind becomes 0, the value of CLOSED.
  native_method_of(k.constructor())->param(3, "kind", Any(0));
}
AnyRef range_left(const Any& self) { return static_cast<const Range*>(self.base())->left(); }
AnyRef range_right(const Any& self) { return static_cast<const Range*>(self.base())->right(); }
int range_kind(const Any& self) { return static_cast<const Range*>(self.base())->kind(); }
void fill_range(Class& k) {
  define_checked<Range>(k, "left", &range_left);
  define_checked<Range>(k, "right", &range_right);
  define_checked<Range>(k, "kind", &range_kind);
  // The kind works as two bits: 1 opens the right end and 2 opens the left, so OPEN is 1 + 2 = 3
  // and CLOSED is 0. The defaults in the constructors rely on CLOSED staying 0.
  k.define("CLOSED", Any(0));
  k.define("LEFT_CLOSED_RIGHT_OPEN", Any(1));
  k.define("LEFT_OPEN_RIGHT_CLOSED", Any(2));
  k.define("OPEN", Any(3));
}

AnyRef int_range_new_value(int left, int right, int kind) { return make_int_range(left, right, kind); }
AnyRef float_range_new_value(float left, float right, int kind) { return make_float_range(left, right, kind); }
void prebind_int_range(Class& k) {
  k.add_superclass(class_of_type<Range>());
  AnyRef ctor = make_checked_function<Int, Int, Int>(&int_range_new_value);
  native_method_of(ctor)->param(3, "kind", Any(0));
  k.set_constructor(ctor);
}
void prebind_float_range(Class& k) {
  k.add_superclass(class_of_type<Range>());
  AnyRef ctor = make_checked_function<Float, Float, Int>(&float_range_new_value);
  native_method_of(ctor)->param(3, "kind", Any(0));
  k.set_constructor(ctor);
}
int int_range_begin(const Any& self) { return static_cast<int>(static_cast<const IntRange*>(self.base())->begin()); }
int int_range_end(const Any& self) { return static_cast<int>(static_cast<const IntRange*>(self.base())->end()); }
AnyRef int_range_each(const Any& self) { return static_cast<const IntRange*>(self.base())->each(); }
void fill_int_range(Class& k) {
  define_checked<IntRange>(k, "begin", &int_range_begin);
  define_checked<IntRange>(k, "end", &int_range_end);
  define_checked<IntRange>(k, "each", &int_range_each);
}

void int_range_next(VMInterface& vm, const NativeCall& call) {
  auto* it = static_cast<IntRangeIter*>(call.self.base());
  int value = 0;
  if (it && it->next(&value)) return_pair(vm, call.self, Any(value));
  else return_pair(vm, null_value(), null_value());
}
void fill_int_range_iter(Class& k) { define_raw(k, "block_next", &int_range_next); }

// ---------------------------------------------------------------- Values

void prebind_values(Class& k) {
  k.set_flag(kClassFinal);
  k.add_superclass(class_of_type<Iterator>());
}
// Walks the list without changing it: the item is the head and the next state is the tail, unlike
// the iterators above, which move a position of their own.
void values_next(VMInterface& vm, const NativeCall& call) {
  const Values* v = as_values(call.self);
  if (!v) return return_pair(vm, null_value(), null_value());
  // An undefined tail is not passed on as the state; 0 stands in its place, and the head is still
  // delivered.
  if (v->tail().is_undefined()) return return_pair(vm, Any(0), v->head());
  return_pair(vm, v->tail(), v->head());
}
// as_values is used untested, so self must be a Values; the type given at registration covers
// that. In values_eq the other operand is tested as well, and one that is not a Values compares
// unequal.
AnyRef values_at(const Any& self, int i) { return as_values(self)->at(i); }
int values_size(const Any& self) { return as_values(self)->size(); }
bool values_eq(const Any& self, const Any& other) {
  const Values* b = as_values(other);
  return b && as_values(self)->op_eq(*b);
}
AnyRef values_to_s(const Any& self) { return as_values(self)->to_s(); }
void fill_values(Class& k) {
  define_raw(k, "block_next", &values_next);
  define_checked<Values, Int>(k, "op_at", &values_at);
  define_checked<Values>(k, "size", &values_size);
  define_checked<Values, Values>(k, "op_eq", &values_eq);
  define_checked<Values>(k, "to_s", &values_to_s);
}

}  // namespace

// Records binders and leaves the filling for later: BINDER_A sets flags, superclasses and
// constructors, and the numbered stages add members when a lookup first needs them or bind_all
// asks for them. The static initialiser lets the block run once per process, however often this is
// called.
void register_value_bindings() {
  static const bool registered = [] {
    set_class_binder<Any>(BINDER_0, "Any", &fill_any);
    set_class_binder<Null>(BINDER_A, "Null", &prebind_null);
    set_class_binder<Null>(BINDER_0, "Null", +[](Class&) { run_boot_piece("Null"); });
    set_class_binder<Undefined>(BINDER_A, "Undefined", &prebind_final);
    set_class_binder<Bool>(BINDER_0, "Bool", +[](Class&) { run_boot_piece("Bool"); });
    set_class_binder<Int>(BINDER_A, "Int", &prebind_int);
    set_class_binder<Int>(BINDER_0, "Int", &fill_int);
    set_class_binder<Int>(BINDER_1, "Int", +[](Class&) { run_boot_piece("Int"); });
    set_class_binder<Float>(BINDER_A, "Float", &prebind_final);
    set_class_binder<Float>(BINDER_0, "Float", &fill_float);
    set_class_binder<Float>(BINDER_1, "Float", +[](Class&) { run_boot_piece("Float"); });
    set_class_binder<String>(BINDER_A, "String", &prebind_string);
    set_class_binder<String>(BINDER_0, "String", &fill_string);
    set_class_binder<String>(BINDER_1, "String", &fill_string_late);
    set_class_binder<StringEachIter>(BINDER_A, "StringEachIter", &prebind_iterator_child);
    set_class_binder<StringEachIter>(BINDER_0, "StringEachIter",
                                     +[](Class& k) { define_raw(k, "block_next", &string_each_next); });
    set_class_binder<InternedStringIter>(BINDER_A, "InternedStringIter", &prebind_iterator_child);
    set_class_binder<InternedStringIter>(BINDER_0, "InternedStringIter",
                                         +[](Class& k) { define_raw(k, "block_next", &interned_string_next); });
    set_class_binder<ChRange>(BINDER_A, "ChRange", &prebind_ch_range);
    set_class_binder<ChRange>(BINDER_0, "ChRange", &fill_ch_range);
    set_class_binder<ChRangeIter>(BINDER_A, "ChRangeIter", &prebind_iterator_child);
    set_class_binder<ChRangeIter>(BINDER_0, "ChRangeIter", &fill_ch_range_iter);
    set_class_binder<Range>(BINDER_A, "Range", &prebind_range);
    set_class_binder<Range>(BINDER_0, "Range", &fill_range);
    set_class_binder<IntRange>(BINDER_A, "IntRange", &prebind_int_range);
    set_class_binder<IntRange>(BINDER_0, "IntRange", &fill_int_range);
    set_class_binder<FloatRange>(BINDER_A, "FloatRange", &prebind_float_range);
    // No members of its own: an empty lazy binder lets lookups reach the prebind.
    set_class_binder<FloatRange>(BINDER_0, "FloatRange", +[](Class&) {});
    set_class_binder<IntRangeIter>(BINDER_A, "IntRangeIter", &prebind_iterator_child);
    set_class_binder<IntRangeIter>(BINDER_0, "IntRangeIter", &fill_int_range_iter);
    set_class_binder<Values>(BINDER_A, "Values", &prebind_values);
    set_class_binder<Values>(BINDER_0, "Values", &fill_values);
    return true;
  }();
  (void)registered;
}

namespace {

// Whether `a OP b` of two Strings still runs `function`: the operator's
// dispatcher picks the member keyed by the argument's class, so both the
// dispatcher and that member must still be the built-in ones. Answered once
// per member-cache stamp.
template <class Function>
bool string_operator_is_builtin(OperatorName op, Function function, std::uint32_t& stamp, bool& answer) {
  ScriptEnvironment* env = environment();
  if (!env) return false;
  // Redefining a member advances the stamp, so an equal stamp means the stored answer still holds
  // and both lookups can be skipped.
  if (stamp != env->member_cache.stamp()) {
    const Any name = operator_name(op);
    const Any string_class(class_of_type<String>());
    // Without a second key this finds the dispatcher; the next line, with String as the second
    // key, finds the member that a String argument would select.
    AnyRef dispatcher = string_class.member(name);
    AnyRef method = string_class.member(name, string_class);
    const auto* forwarder = dynamic_cast<const DualDispatchMethod*>(dispatcher.base());
    const auto* native = dynamic_cast<const NativeMethod*>(method.object());
    // The forwarder must carry this operator's own name, or it would dispatch to another
    // operator's members. runs is given the bytes of the function pointer, hence the address of
    // function and its size.
    answer = forwarder && raw_equal(forwarder->name(), name) && native && native->runs(&function, sizeof function);
    // Read again and not taken from before the lookups: they can run binders, whose definitions
    // advance the stamp. If it goes from 7 to 9 meanwhile, storing 7 would make the next call
    // repeat the work.
    stamp = env->member_cache.stamp();
  }
  return answer;
}

}  // namespace

bool string_eq_is_builtin() {
  ScriptEnvironment* env = environment();
  if (!env) return false;
  return string_operator_is_builtin(OP_NAME_EQ, &string_eq, env->builtin_string_eq_stamp, env->builtin_string_eq);
}

// The two operators keep separate stamps and answers, because a script can replace op_cat and
// leave op_cat_assign built in, or the reverse.
bool string_cat_is_builtin(bool assign) {
  ScriptEnvironment* env = environment();
  if (!env) return false;
  if (assign) {
    return string_operator_is_builtin(OP_NAME_CAT_ASSIGN, &string_cat, env->builtin_string_cat_assign_stamp,
                                      env->builtin_string_cat_assign);
  }
  return string_operator_is_builtin(OP_NAME_CAT, &string_cat, env->builtin_string_cat_stamp, env->builtin_string_cat);
}

}  // namespace moss
