/*
 * Makes Element values, and as_element gets one back from a script value by dynamic_cast, with
 * null for a value of another type.
 */
#include "script/runtime/peg/PegElement.h"

#include "script/runtime/Allocator.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/peg/PegCombinators.h"

namespace moss::peg {

Element* Element::first_element() const { return as_element(first_); }

void Element::set_body(const Any& body) {
  if (kind_ != ELEMENT_DECL) return;
  // Converted before anything is stored, so a body that gives no element leaves the declaration
  // open for another call.
  AnyRef converted = elem(body);
  if (!as_element(converted)) return;
  first_ = converted;
  kind_ = ELEMENT_ONCE;
}

void Element::visit_members(int delta) {
  Base::visit_members(delta);
  first_.visit(delta);
  second_.visit(delta);
}

AnyRef make_element(int kind, const Any& first, const Any& second, int count, bool inverted) {
  return AnyRef::adopt(new_object<Element>(kind, first, second, count, inverted), class_of_type<Element>());
}

Element* as_element(const Any& value) { return dynamic_cast<Element*>(value.base()); }

}  // namespace moss::peg
