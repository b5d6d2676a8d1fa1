#pragma once
// One parsing-expression element: a kind, two parameters, a count or flag
// and the inverted flag. Elements are immutable once made, except that a
// declaration (kind DECL) is completed once by set_body.

#include "script/runtime/objects/Base.h"

namespace moss::peg {

enum ElementKind : int {
  ELEMENT_EMPTY_STEP = 0,  // the engine's own empty transitions
  ELEMENT_ANY = 1,
  ELEMENT_BOS = 2,
  ELEMENT_EOS = 3,
  ELEMENT_BOL = 4,
  ELEMENT_EOL = 5,
  ELEMENT_BACK_REF = 6,    // capture name
  ELEMENT_CHAR = 7,        // one-character String
  ELEMENT_PRED = 8,        // function of one value
  ELEMENT_FUN = 9,         // function of the executor
  ELEMENT_INT_RANGE = 10,
  ELEMENT_FLOAT_RANGE = 11,
  ELEMENT_CH_RANGE = 12,
  ELEMENT_SET = 13,
  ELEMENT_ONCE = 14,       // element matched as one unit (its own run)
  ELEMENT_LOOKAHEAD = 15,
  ELEMENT_LOOKBEHIND = 16, // element, count = values back
  ELEMENT_LEAF = 17,       // element, count 0 text / 1 values
  ELEMENT_NODE = 18,       // element, name, count = items gathered before
  ELEMENT_ERROR = 19,
  ELEMENT_SEQUENCE = 20,
  ELEMENT_ALTERNATIVE = 21,
  ELEMENT_MANY = 22,       // zero or more; count = lazy flag
  ELEMENT_SOME = 23,       // one or more; count = lazy flag
  ELEMENT_OPTION = 24,     // zero or one; count = lazy flag
  ELEMENT_EMPTY = 25,
  ELEMENT_CAPTURE = 26,    // element, name
  ELEMENT_DECL = 27,
};

class Element : public Base {
 public:
  Element(int kind, const Any& first, const Any& second, int count, bool inverted)
      : kind_(kind), first_(first), second_(second), count_(count), inverted_(inverted) {}

  int kind() const { return kind_; }
  const AnyRef& first() const { return first_; }
  const AnyRef& second() const { return second_; }
  int count() const { return count_; }
  bool inverted() const { return inverted_; }
  // The element of first(), null when it holds no element.
  Element* first_element() const;

  // Completes a declaration (kind DECL becomes ONCE around the body); other
  // elements are left alone.
  void set_body(const Any& body);

  void visit_members(int delta) override;

 private:
  int kind_;
  AnyRef first_;
  AnyRef second_;
  int count_;
  bool inverted_;
};

AnyRef make_element(int kind, const Any& first = null_value(), const Any& second = null_value(), int count = 0,
                    bool inverted = false);
// The Element of a value, null for other values.
Element* as_element(const Any& value);

}  // namespace moss::peg
