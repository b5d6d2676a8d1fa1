#pragma once
// Input values taken from any iterable value, one "block_next" step each.

#include "script/runtime/peg/PegScanner.h"

namespace moss::peg {

// Steps "block_next" on the iterator the input's "each" gave.
class IteratorScanner : public Scanner {
 public:
  explicit IteratorScanner(const Any& input);
  void visit(int delta) const override;

 protected:
  int read_into(AnyRef* place, int max) override;

 private:
  AnyRef iterator_;
};

}  // namespace moss::peg
