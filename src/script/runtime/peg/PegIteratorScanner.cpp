/*
 * Feeds a Scanner from an iterable: each "block_next" call gives the iterator for the next step
 * and one value, and a null iterator_ means the input is over.
 */
#include "script/runtime/peg/PegIteratorScanner.h"

#include "script/runtime/Environment.h"
#include "script/runtime/Errors.h"
#include "script/runtime/values/String.h"
#include "script/runtime/interp/VMInterface.h"
#include "script/runtime/interp/ScriptCall.h"

namespace moss::peg {

IteratorScanner::IteratorScanner(const Any& input) : iterator_(input.call_method(make_interned("each"))) {}

int IteratorScanner::read_into(AnyRef* place, int max) {
  VMInterface* vm = current_vm_interface();
  int count = 0;
  AnyRef name = make_interned("block_next");
  while (count < max && vm && iterator_.is_true() && !error_pending()) {
    ScriptCall call(*vm, 2, iterator_);
    call.invoke_member(iterator_, name);
    AnyRef next = call.result(0);
    AnyRef value = call.result(1);
    call.finish();
    iterator_ = next;
    // An undefined value ends the input there.
    if (!next.is_true() || value.is_undefined()) {
      // Later calls then return 0 at once and never step an ended iterator again; values placed
      // before the end still count.
      iterator_ = null_value();
      break;
    }
    place[count++] = value;
  }
  return count;
}

void IteratorScanner::visit(int delta) const {
  Scanner::visit(delta);
  iterator_.visit(delta);
}

}  // namespace moss::peg
