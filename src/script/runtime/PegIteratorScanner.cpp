/*
 * Feeds a scan from any value that answers "each" by pulling items one at a time with
 * "block_next", each call giving the next iterator and a value.
 */
#include "script/runtime/PegIteratorScanner.h"

#include "script/runtime/Environment.h"
#include "script/runtime/Errors.h"
#include "script/runtime/String.h"
#include "script/runtime/VMInterface.h"

namespace moss::peg {

IteratorScanner::IteratorScanner(const Any& input) : iterator_(input.call_method(make_interned("each"))) {}

int IteratorScanner::read_into(AnyRef* place, int max) {
  VMInterface* vm = current_vm_interface();
  int count = 0;
  AnyRef name = make_interned("block_next");
  while (count < max && vm && iterator_.is_true() && !error_pending()) {
    vm->setup_call(2, iterator_);
    iterator_.invoke_member(*vm, name);
    // Both results are taken before cleanup_call closes the call they belong to.
    AnyRef next = vm->result(0);
    AnyRef value = vm->result(1);
    vm->cleanup_call();
    iterator_ = next;
    // An undefined value ends the input there.
    if (!next.is_true() || value.is_undefined()) {
      // A null iterator keeps later reads from calling again, so they return 0.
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
