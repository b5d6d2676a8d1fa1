/*
 * Holds a call's arguments as an Array of ordered values and a Map of named ones. Either may be
 * null until something is added to it, so readers treat a null container as empty and the adding
 * methods create it first. Missing arguments read as undefined, which keeps them apart from an
 * argument passed as null.
 */
#include "script/runtime/values/Arguments.h"

#include <string>

#include "script/runtime/Allocator.h"
#include "script/runtime/Errors.h"
#include "script/runtime/values/Array.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/values/String.h"

namespace moss {

// A value of the wrong type is replaced by null, so later casts either find the right container or
// nothing. A container passed in is shared, not copied: later additions show up in the caller's
// object too.
Arguments::Arguments(const Any& ordered, const Any& named)
    : ordered_(as_array(ordered) ? ordered : null_value()), named_(as_map(named) ? named : null_value()) {}

const Array* Arguments::ordered_array() const { return as_array(ordered_); }
const Map* Arguments::named_map() const { return as_map(named_); }

int Arguments::size() const {
  const Array* a = ordered_array();
  return a ? a->size() : 0;
}

AnyRef Arguments::at(int i) const {
  const Array* a = ordered_array();
  return a && i >= 0 && i < a->size() ? a->at(i) : AnyRef(undefined_value());
}

AnyRef Arguments::named_value(const Any& key) const {
  const Map* m = named_map();
  return m ? m->find_value(key) : AnyRef(undefined_value());
}

void Arguments::push_ordered(const Any& value) {
  if (!ordered_array()) ordered_ = make_array();
  as_array(ordered_)->push_back(value);
}

void Arguments::set_named(const Any& key, const Any& value) {
  if (!named_map()) named_ = make_map();
  as_map(named_)->insert(key, value);
}

// Ordered values are labelled by index and named ones by key: 1 and 2 with x as 3 give "(0:1, 1:2,
// x:3)". The closing bracket is added even when printing stopped early.
AnyRef Arguments::to_s() const {
  std::string text = "(";
  const char* separator = "";
  // false when printing failed (too deep a nesting): the text ends there.
  auto append = [&](const std::string& label, const Any& value) {
    AnyRef s = value.to_s();
    if (error_pending()) return false;
    text += separator;
    text += label;
    text += ':';
    text += string_view_of(s);
    separator = ", ";
    return true;
  };
  bool going = true;
  if (const Array* a = ordered_array()) {
    // The size is read again on each round, since to_s may run script code that changes the array.
    for (int i = 0; going && i < a->size(); ++i) going = append(std::to_string(i), a->at(i));
  }
  if (const Map* m = named_map()) {
    for (const MapTable::Node* node = m->table().first(); going && node; node = MapTable::next(node)) {
      AnyRef key = node->key.to_s();
      // A key that failed to print ends the loop before its value is tried.
      going = !error_pending() && append(std::string(string_view_of(key)), node->value);
    }
  }
  text += ')';
  return make_string(text);
}

void Arguments::visit_members(int delta) {
  Base::visit_members(delta);
  ordered_.visit(delta);
  named_.visit(delta);
}

AnyRef make_arguments(const Any* values, int ordered, int named) {
  Arguments* pack = new_object<Arguments>(null_value(), null_value());
  // The handle takes ownership before any value is added, so the pack is already counted while its
  // containers are allocated.
  AnyRef value = AnyRef::adopt(pack, class_of_type<Arguments>());
  for (int i = 0; i < ordered; ++i) pack->push_ordered(values[i]);
  // Named arguments follow the ordered ones as key and value pairs: with 2 ordered and 1 named,
  // the key is values[2] and its value values[3]. The caller must supply ordered + 2 * named
  // entries.
  for (int i = 0; i < named; ++i) pack->set_named(values[ordered + 2 * i], values[ordered + 2 * i + 1]);
  return value;
}

Arguments* as_arguments(const Any& value) {
  // Plain objects of every class share one tag, so the tag alone is not enough and the cast checks
  // the real type.
  return value.is_object() ? dynamic_cast<Arguments*>(value.base()) : nullptr;
}

}  // namespace moss
