#include "script/runtime/interp/ValueAdjust.h"

#include "script/runtime/values/Values.h"

namespace moss {

void adjust_values(Any* slots, int have, int want) {
  if (have == want || want == 0) return;
  if (have == 0) {
    for (int i = 0; i < want; ++i) slots[i] = undefined_value();
    return;
  }
  if (want < have) {
    // Positions want-1 .. have-1 become one chain at want-1; the last value is
    // the tail (itself when it already is a chain).
    const Any& last = slots[have - 1];
    AnyRef chain = as_values(last) ? AnyRef(last) : make_values(last);
    for (int i = have - 2; i >= want - 1; --i) chain = make_values(slots[i], chain);
    // Uncounted like every register; the collector counts registers.
    slots[want - 1] = chain;
    return;
  }
  // want > have: spread a trailing chain over the missing positions.
  Values* chain = as_values(slots[have - 1]);
  int i = have;
  if (chain) {
    AnyRef rest = slots[have - 1];
    i = have - 1;
    while (i < want) {
      Values* node = as_values(rest);
      if (!node) break;
      if (i == want - 1 && !node->tail().is_undefined()) {
        slots[i++] = rest;  // the rest of the chain goes whole into the last slot
        break;
      }
      slots[i++] = node->head();
      rest = node->tail();
    }
  }
  for (; i < want; ++i) slots[i] = undefined_value();
}

}  // namespace moss
