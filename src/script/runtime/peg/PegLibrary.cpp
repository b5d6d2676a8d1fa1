/*
 * Offers patterns to scripts: operators that combine them, members for the Element, TreeNode and
 * Executor classes, and the "peg" object with ready-made elements and functions that build new
 * ones. register_peg_library attaches binders to the class symbols, and a binder fills its class
 * when it is bound. install_peg_library makes the operator class a superclass of the classes that
 * can stand as patterns and defines "peg" among the builtins. Operands are converted to elements
 * on the way in, and a function built on with_element returns null when that fails.
 */
#include "script/runtime/peg/PegLibrary.h"

#include <string>

#include "script/runtime/Environment.h"
#include "script/runtime/Errors.h"
#include "script/runtime/code/ScriptFunction.h"
#include "script/runtime/iter/ForEach.h"
#include "script/runtime/objects/NativeAdapters.h"
#include "script/runtime/peg/PegCombinators.h"
#include "script/runtime/peg/PegElement.h"
#include "script/runtime/peg/PegExecutor.h"
#include "script/runtime/peg/PegTreeNode.h"
#include "script/runtime/values/Array.h"
#include "script/runtime/values/ChRange.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/values/Range.h"
#include "script/runtime/values/String.h"

namespace moss::peg {

// Marker types of the two classes that have no native type of their own.
struct PegOperator;
struct PegLibrary;

namespace {

// Adapts a plain function to the BindBase interface, so that a class can be filled by a function
// and needs no binder type of its own.
class FillBinder : public BindBase {
 public:
  using Fill = void (*)(Class&);
  explicit FillBinder(Fill fill) : fill_(fill) {}
  void bind(Class& klass) override { fill_(klass); }

 private:
  Fill fill_;
};

// Fill is a template argument so that each fill function gets a static binder of its own; with an
// ordinary parameter, one static per type would keep the first function it was given. The binder
// must be static because the class symbol receives its address.
template <class T, void (*Fill)(Class&)>
void set_binder(int slot, const char* name) {
  static FillBinder binder(Fill);
  class_symbol<T>().set_binder(&binder, slot, name);
}

// A member that reads its own arguments (any number, named ones too).
using RawNative = void (*)(VMInterface& vm, const NativeCall& call);
void run_raw(VMInterface& vm, const NativeCall& call) {
  RawNative f;
  // define_raw handed over the bytes of the function pointer, so they are copied back into a
  // pointer; memcpy asks for no particular alignment of the source.
  std::memcpy(&f, call.function, sizeof f);
  f(vm, call);
}
void define_raw(Class& k, const char* name, RawNative native) {
  // One descriptor serves all raw members, since they differ only in the stored pointer that
  // run_raw calls.
  static const NativeDescriptor descriptor{&run_raw, nullptr, 0, true};
  k.define_native_method(make_interned(name), descriptor, &native, sizeof native);
}

// A member taking self as a value first, under the operand's class as its
// secondary key (void: none).
template <class Key, class Fn>
void define_operator(Class& k, const char* name, Fn function) {
  // The key lets one name carry several definitions: op_mod under Int leads to op_mod_int, and
  // under IntRange to op_mod_range. Without distinct keys the two would be defined under the same
  // name with nothing to tell them apart.
  Any key = undefined_value();
  if constexpr (!std::is_void_v<Key>) key = Any(class_of_type<Key>());
  k.define_native_method(make_interned(name), native_descriptor<adapter::ValueFree<Fn>>(), &function, sizeof function,
                         key);
}

template <class Fn>
NativeMethod* define_free(Class& k, const char* name, Fn function) {
  return k.define_native_method(name, native_descriptor<adapter::Free<Fn>>(), &function, sizeof function);
}

// ---------------------------------------------------------------- PegOperator

AnyRef op_shr(const Any& self, const Any& x) { return concat(self, x); }
AnyRef op_or(const Any& self, const Any& x) { return alternative(self, x); }
AnyRef op_mod_int(const Any& self, int n) { return repeat(self, n); }
AnyRef op_mod_range(const Any& self, const Any& r) { return repeat_range(self, r); }
AnyRef op_div_int(const Any& self, int n) { return repeat(self, n, true); }
AnyRef op_div_range(const Any& self, const Any& r) { return repeat_range(self, r, true); }
// Wraps a repeat in a run of its own. match_element gives such a run a single end position, so a
// repeat that took three values is not tried again with two when what follows it fails. The test
// hands on null when the repeat gave no element.
AnyRef once_around(const AnyRef& x) { return as_element(x) ? make_element(ELEMENT_ONCE, x) : AnyRef(); }
AnyRef op_mul_int(const Any& self, int n) { return once_around(repeat(self, n)); }
AnyRef op_mul_range(const Any& self, const Any& r) { return once_around(repeat_range(self, r)); }
AnyRef op_com(const Any& self) { return invert(self); }

template <class Key>
void define_pattern_operators(Class& k) {
  define_operator<Key>(k, "op_shr", &op_shr);
  define_operator<Key>(k, "op_or", &op_or);
}

void prebind_operator(Class& k) { k.clear_flag(kClassNative); }

// The class of the right operand picks the member. Joining with op_shr and op_or is defined for
// the four classes that can stand as patterns, the same four that install_peg_library puts under
// this class; the repeats take an Int or an IntRange. A new pattern class has to be added in both
// places.
void fill_operator(Class& k) {
  define_pattern_operators<Element>(k);
  define_pattern_operators<String>(k);
  define_pattern_operators<ChRange>(k);
  define_pattern_operators<Fun>(k);
  define_operator<Int>(k, "op_mod", &op_mod_int);
  define_operator<IntRange>(k, "op_mod", &op_mod_range);
  define_operator<Int>(k, "op_div", &op_div_int);
  define_operator<IntRange>(k, "op_div", &op_div_range);
  define_operator<Int>(k, "op_mul", &op_mul_int);
  define_operator<IntRange>(k, "op_mul", &op_mul_range);
  define_operator<void>(k, "op_com", &op_com);
}

// ---------------------------------------------------------------- Element

void element_set_body(const Any& self, const Any& body) {
  // A self that is no element is ignored, and set_body itself ignores an element that is not an
  // open declaration.
  if (Element* e = as_element(self)) e->set_body(body);
}

void fill_element(Class& k) { define_operator<void>(k, "set_body", &element_set_body); }

// ---------------------------------------------------------------- TreeNode

AnyRef node_tag(const Any& self) { return as_tree_node(self)->tag(); }
// Like the other tag and line functions here, dereferences self without a test. It relies on
// define_node_member, whose descriptor has self checked first, and must not be defined through
// define_operator.
void node_set_tag(const Any& self, const Any& tag) { as_tree_node(self)->set_tag(tag); }
int node_lineno(const Any& self) { return as_tree_node(self)->lineno(); }
void node_set_lineno(const Any& self, int line) { as_tree_node(self)->set_lineno(line); }
// Trees folded by "splice_node" can be as deep as their input is long:
// deeper levels print as "...".
constexpr int kMaxTextDepth = 200;

// Prints a node as its children in brackets and another value by its to_s, without tags: a node
// holding "a" and a node of "b" and "c" gives [a, [b, c]]. The outermost node has depth 0, so a
// node at depth 200 becomes "..." and the native recursion stays bounded. A plain value at that
// depth is still printed.
void append_node_text(std::string& text, const Any& value, int depth) {
  const TreeNode* node = as_tree_node(value);
  if (!node) {
    text += string_view_of(value.to_s());
    return;
  }
  if (depth >= kMaxTextDepth) {
    text += "...";
    return;
  }
  text += "[";
  for (int i = 0; i < node->size(); ++i) {
    if (i > 0) text += ", ";
    append_node_text(text, node->child(i), depth + 1);
  }
  text += "]";
}

AnyRef node_to_s(const Any& self) {
  std::string text;
  append_node_text(text, self, 0);
  return make_string(text);
}

void prebind_tree_node(Class& k) {
  k.set_flag(kClassFinal);
  // Nodes answer to Array's members through this superclass, next to those that fill_tree_node
  // defines.
  k.add_superclass(class_of_type<Array>());
}

// Self is checked to be a tree node; Params check the parameters.
template <class... Params, class Fn>
void define_node_member(Class& k, const char* name, Fn function) {
  k.define_native_method(make_interned(name), native_descriptor<adapter::ValueFree<Fn>, TreeNode, Params...>(),
                         &function, sizeof function);
}

void fill_tree_node(Class& k) {
  define_node_member(k, "tag", &node_tag);
  define_node_member<Any>(k, "set_tag", &node_set_tag);
  define_node_member(k, "lineno", &node_lineno);
  define_node_member<Int>(k, "set_lineno", &node_set_lineno);
  define_node_member(k, "to_s", &node_to_s);
}

// ---------------------------------------------------------------- Executor

AnyRef new_executor(const Any& input) { return make_executor(input); }

void prebind_executor(Class& k) {
  auto f = &new_executor;
  AnyRef ctor = make_native_method(native_descriptor<adapter::Free<decltype(f)>>(), &f, sizeof f);
  // The default lets an executor be made without an argument: make_executor still runs reset, on
  // an empty string, so the scanner and the root exist from the start.
  static_cast<NativeMethod*>(ctor.object())->param(1, "stream_or_iterator", empty_string());
  k.set_constructor(ctor);
}

void fill_executor(Class& k) {
  define_native(k, "reset", &Executor::reset);
  define_native(k, "match", &Executor::match);
  define_native(k, "parse", &Executor::parse);
  define_native(k, "op_at", &Executor::op_at);
  define_native(k, "op_call", &Executor::op_call);
  define_native(k, "captures", &Executor::captures);
  define_native(k, "captures_values", &Executor::captures_values);
  define_native(k, "prefix", &Executor::prefix);
  define_native(k, "prefix_values", &Executor::prefix_values);
  define_native(k, "suffix", &Executor::suffix);
  define_native(k, "suffix_values", &Executor::suffix_values);
  define_native(k, "errors", &Executor::errors);
  define_native(k, "read", &Executor::read);
  define_native(k, "peek", &Executor::peek)->param(1, "n", Any(0));
  define_native(k, "bos", &Executor::bos);
  define_native(k, "eos", &Executor::eos);
  define_native(k, "tree", &Executor::tree);
}

// ---------------------------------------------------------------- the library object

AnyRef ch_range(char first, char last) { return elem(make_ch_range(make_char(first), make_char(last), 0)); }

AnyRef set_of(const Any& iterable) {
  // Members become keys with the value true, so duplicates collapse into one, and test_element
  // decides by a single lookup whose result must be true.
  AnyRef set = make_set();
  ForEach each(iterable, 1);
  while (each.next()) as_map(set)->insert(each.value(0), Any(true));
  return make_element(ELEMENT_SET, set);
}
AnyRef back_ref(const Any& name) { return make_element(ELEMENT_BACK_REF, name); }
// Converts x and wraps the result in the given kind. When elem gives no element the answer is
// null, so no wrapper is ever made around a missing element.
AnyRef with_element(int kind, const Any& x, const Any& second = null_value(), int count = 0) {
  AnyRef e = elem(x);
  return as_element(e) ? make_element(kind, e, second, count) : AnyRef();
}
AnyRef lookahead(const Any& x) { return with_element(ELEMENT_LOOKAHEAD, x); }
AnyRef lookbehind(const Any& x, int n) { return with_element(ELEMENT_LOOKBEHIND, x, null_value(), n); }
AnyRef leaf(const Any& x) { return with_element(ELEMENT_LEAF, x); }
AnyRef leafs(const Any& x) { return with_element(ELEMENT_LEAF, x, null_value(), 1); }
// Matches x between two y without consuming either. For ",a," at position 1, with y a comma and x
// an "a", the lookbehind tries y at 0, x takes position 1, the lookahead tries y at 2, and the
// match ends at 2. The step back is one value, which suits a y one value wide.
AnyRef bound(const Any& x, const Any& y) { return concat(concat(lookbehind(y, 1), x), lookahead(y)); }
AnyRef pred(const Any& f) { return make_element(ELEMENT_PRED, f); }
AnyRef error_element(const Any& f) { return make_element(ELEMENT_ERROR, f); }
AnyRef decl() { return make_element(ELEMENT_DECL); }

// The name and element of "name: x", "(name, x)" (name kept only when it is
// a String) and "(x)" argument shapes, from ordered argument `first` on.
struct NamedElement {
  AnyRef name;
  AnyRef element;
  // False when the arguments fit none of the shapes; name and element are then both null.
  bool shaped = true;
};
NamedElement named_element(VMInterface& vm, int first, bool name_required) {
  NamedElement out;
  // Arguments before first have been used by the caller. splice_node passes 1, so for (2, "n", x)
  // ordered is 2, the name is "n" and the element x. A mix of named and remaining ordered
  // arguments fits no shape.
  const int ordered = vm.ordered_arg_count() - first;
  if (ordered == 0 && vm.named_arg_count() == 1) {
    out.name = vm.named_arg_name(0);
    out.element = vm.named_arg_value(0);
  } else if (ordered == 2 && vm.named_arg_count() == 0) {
    if (vm.arg(first).is_string()) out.name = vm.arg(first);
    out.element = vm.arg(first + 1);
  } else if (ordered == 1 && vm.named_arg_count() == 0 && !name_required) {
    out.element = vm.arg(first);
  } else {
    out.shaped = false;
  }
  return out;
}

void node_function(VMInterface& vm, const NativeCall&) {
  NamedElement n = named_element(vm, 0, false);
  // With count 0 the node gathers only the items its own run adds.
  vm.return_value(n.shaped ? with_element(ELEMENT_NODE, n.element, n.name, 0) : AnyRef());
}

void splice_node_function(VMInterface& vm, const NativeCall&) {
  if (vm.ordered_arg_count() < 1) return vm.return_value(null_value());
  // The number of items already in the root that the node takes in ahead of its own, which folds a
  // list to the left: with "a" in the root, a count of 1 and a run that adds "b", make_node
  // replaces "a" by one node holding both.
  const int count = vm.arg(0).to_i();
  NamedElement n = named_element(vm, 1, false);
  vm.return_value(n.shaped ? with_element(ELEMENT_NODE, n.element, n.name, count) : AnyRef());
}

void cap_function(VMInterface& vm, const NativeCall&) {
  // A capture needs its name, so the single-argument shape that node accepts is refused here.
  NamedElement n = named_element(vm, 0, true);
  if (!n.shaped) {
    raise_error(ErrorKind::ArgumentError, "MRE1027");
    // raise_error comes back to this function, so the call still needs a result and must not go on
    // with the unshaped arguments.
    return vm.return_value(null_value());
  }
  vm.return_value(with_element(ELEMENT_CAPTURE, n.element, n.name));
}

void fill_library(Class& k) {
  k.define("any", make_element(ELEMENT_ANY));
  k.define("bos", make_element(ELEMENT_BOS));
  k.define("eos", make_element(ELEMENT_EOS));
  k.define("bol", make_element(ELEMENT_BOL));
  k.define("eol", make_element(ELEMENT_EOL));
  k.define("empty", make_element(ELEMENT_EMPTY));
  // Kept in a local, like alpha, because word is built from the same elements: a letter, a digit
  // or an underscore.
  AnyRef degit = ch_range('0', '9');
  AnyRef alpha = alternative(ch_range('a', 'z'), ch_range('A', 'Z'));
  k.define("degit", degit);
  k.define("lalpha", ch_range('a', 'z'));
  k.define("ualpha", ch_range('A', 'Z'));
  k.define("alpha", alpha);
  k.define("word", alternative(alternative(alpha, degit), make_char('_')));
  // Starts at 1, so the zero character is left out.
  k.define("ascii", ch_range('\x01', '\x7F'));
  define_free(k, "set", &set_of);
  define_free(k, "back_ref", &back_ref);
  define_free(k, "lookahead", &lookahead);
  define_free(k, "lookbehind", &lookbehind);
  define_free(k, "leaf", &leaf);
  define_free(k, "leafs", &leafs);
  define_raw(k, "node", &node_function);
  define_raw(k, "splice_node", &splice_node_function);
  define_raw(k, "cap", &cap_function);
  define_free(k, "bound", &bound);
  define_free(k, "pred", &pred);
  define_free(k, "error", &error_element);
  define_free(k, "decl", &decl);
  k.define("Executor", Any(class_of_type<Executor>()));
}

}  // namespace

void register_peg_library() {
  // The initializer of a local static runs once, so calling the function again registers nothing
  // twice.
  static const bool registered = [] {
    // A class with a prebind function has two binders, each in its own slot.
    set_binder<PegOperator, &prebind_operator>(BINDER_A, "PegOperator");
    set_binder<PegOperator, &fill_operator>(BINDER_0, "PegOperator");
    set_binder<Element, &fill_element>(BINDER_0, "peg::Element");
    set_binder<TreeNode, &prebind_tree_node>(BINDER_A, "peg::TreeNode");
    set_binder<TreeNode, &fill_tree_node>(BINDER_0, "peg::TreeNode");
    set_binder<Executor, &prebind_executor>(BINDER_A, "peg::Executor");
    set_binder<Executor, &fill_executor>(BINDER_0, "peg::Executor");
    set_binder<PegLibrary, &fill_library>(BINDER_0, "Peg");
    return true;
  }();
  (void)registered;
}

void install_peg_library() {
  Class* operators = class_of_type<PegOperator>();
  // With the operators inherited, a plain string, character range or function can be the left
  // operand too, so op_or works on a string that has not been made an element; the functions
  // behind the operators receive it unconverted.
  for (Class* c : {class_of_type<Element>(), class_of_type<String>(), class_of_type<ChRange>(), class_of_type<Fun>()})
    c->add_superclass(operators);
  // The library object is a singleton from the start, so that a send to it
  // finds its own members even before anything has touched the class.
  Class* library = class_of_type<PegLibrary>();
  library->clear_flag(kClassNative);
  library->make_singleton();
  // When builtin() is no class, "peg" is not defined, though the library class has been set up by
  // then.
  if (Class* b = as_class(builtin())) b->define("peg", Any(library));
}

}  // namespace moss::peg
