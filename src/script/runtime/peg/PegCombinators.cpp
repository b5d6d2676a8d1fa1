/*
 * Builds parsing-expression elements out of script values and out of other elements. Each
 * combinator first passes its operands through elem, so plain Strings, ranges and functions work
 * wherever an element does, and gives null when a conversion fails. Repetition has no counted form
 * of its own: repeat and repeat_range chain copies of one shared body with concat.
 */
#include "script/runtime/peg/PegCombinators.h"

#include "script/runtime/Errors.h"
#include "script/runtime/code/ScriptFunction.h"
#include "script/runtime/peg/PegElement.h"
#include "script/runtime/values/ChRange.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/values/Range.h"
#include "script/runtime/values/String.h"

namespace moss::peg {
namespace {

// Makes one character element per character and joins them from the left: "abc" becomes a then b,
// and concat turns that with c into a then (b then c). `keep` holds the text so that `bytes` stays
// valid while elements are made.
AnyRef string_element(const Any& text) {
  AnyRef keep = text;
  const char* bytes = keep.string_data();
  const int size = keep.string_size();
  if (size == 0) return make_element(ELEMENT_EMPTY);
  AnyRef result;
  for (int i = 0; i < size;) {
    int n = first_char_size(bytes + i, size - i);
    // Taking at least one byte keeps the loop moving when no character size is found.
    if (n <= 0) n = 1;
    AnyRef ch = make_element(ELEMENT_CHAR, make_string(bytes + i, n));
    result = result.is_null() ? ch : concat(result, ch);
    i += n;
  }
  return result;
}

// An inverted element must stay apart, because the merged set is made without the flag and would
// lose the inversion.
bool mergeable(const Element& e) {
  return !e.inverted() && (e.kind() == ELEMENT_CHAR || e.kind() == ELEMENT_SET);
}

void add_to_set(Map& set, const Element& e) {
  if (e.kind() == ELEMENT_CHAR) {
    set.insert(e.first(), Any(true));
    return;
  }
  const Map* members = as_map(e.first());
  if (!members) return;
  // Only keys whose value is true count as members of a set.
  for (MapTable::Node* node = members->table().first(); node; node = MapTable::next(node))
    if (node->value.is_true()) set.insert(node->key, Any(true));
}

}  // namespace

AnyRef elem(const Any& value) {
  if (as_element(value)) return value;
  if (Base* object = value.base()) {
    if (dynamic_cast<IntRange*>(object)) return make_element(ELEMENT_INT_RANGE, value);
    if (dynamic_cast<FloatRange*>(object)) return make_element(ELEMENT_FLOAT_RANGE, value);
    if (dynamic_cast<ChRange*>(object)) return make_element(ELEMENT_CH_RANGE, value);
    if (dynamic_cast<Fun*>(object)) return make_element(ELEMENT_FUN, value);
  }
  if (value.is_string()) return string_element(value);
  // Callers test the result with as_element and stop on null.
  raise_error(ErrorKind::RuntimeError, "MRE1026");
  return null_value();
}

AnyRef concat(const Any& a, const Any& b) {
  AnyRef first = elem(a);
  AnyRef second = elem(b);
  const Element* left = as_element(first);
  if (!left || !as_element(second)) return null_value();
  if (left->kind() == ELEMENT_SEQUENCE)
    return make_element(ELEMENT_SEQUENCE, left->first(), make_element(ELEMENT_SEQUENCE, left->second(), second));
  return make_element(ELEMENT_SEQUENCE, first, second);
}

AnyRef alternative(const Any& a, const Any& b) {
  AnyRef first = elem(a);
  AnyRef second = elem(b);
  const Element* left = as_element(first);
  const Element* right = as_element(second);
  if (!left || !right) return null_value();
  if (mergeable(*left) && mergeable(*right)) {
    // The members go into a new set, so sets already used in other patterns keep their contents.
    AnyRef set = make_set();
    add_to_set(*as_map(set), *left);
    add_to_set(*as_map(set), *right);
    return make_element(ELEMENT_SET, set);
  }
  return make_element(ELEMENT_ALTERNATIVE, first, second);
}

// The starting element counts as one repetition, so the loops add one fewer than asked. With n = 3
// the loop runs twice and gives x, x, then one or more x; with n = -3 it also runs twice and gives
// three optional x.
AnyRef repeat(const Any& x, int n, bool lazy) {
  AnyRef body = elem(x);
  if (!as_element(body)) return null_value();
  const int flag = lazy ? 1 : 0;
  if (n == 0) return make_element(ELEMENT_MANY, body, null_value(), flag);
  if (n >= 1) {
    // x, x, ..., then one or more: at least n times.
    AnyRef result = make_element(ELEMENT_SOME, body, null_value(), flag);
    for (int i = 1; i < n; ++i) result = concat(body, result);
    return result;
  }
  // One shared optional element, chained: at most -n times.
  AnyRef option = make_element(ELEMENT_OPTION, body, null_value(), flag);
  AnyRef result = option;
  for (int i = -1; i > n; --i) result = concat(option, result);
  return result;
}

// With begin() 2 and end() 5, upper is 4, so two copies are required and two optional: x, x, then
// at most two more. With begin() 3 and end() 4 nothing is optional and the tail is the empty
// element. A negative lower end counts as 0. A value that is no IntRange gives null without
// raising an error here.
AnyRef repeat_range(const Any& x, const Any& range, bool lazy) {
  const auto* r = dynamic_cast<const IntRange*>(range.base());
  if (!r) return null_value();
  const std::int64_t lower = r->begin();
  const std::int64_t upper = r->end() - 1;
  AnyRef body = elem(x);
  if (!as_element(body)) return null_value();
  // The optional tail first, then the required copies in front of it.
  const std::int64_t required = lower > 0 ? lower : 0;
  const std::int64_t optional = upper - required;
  AnyRef result = optional >= 1 ? repeat(body, static_cast<int>(-optional), lazy) : make_element(ELEMENT_EMPTY);
  for (std::int64_t i = 0; i < required; ++i) result = concat(body, result);
  return result;
}

// The operands are shared with the original, whose flag stays as it was. Inverting twice brings
// the flag back.
AnyRef invert(const Any& x) {
  AnyRef converted = elem(x);
  const Element* e = as_element(converted);
  if (!e) return null_value();
  return make_element(e->kind(), e->first(), e->second(), e->count(), !e->inverted());
}

}  // namespace moss::peg
