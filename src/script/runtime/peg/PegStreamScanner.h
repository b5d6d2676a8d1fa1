#pragma once
// Input values read from a Stream as one-character Strings.

#include "script/runtime/peg/PegScanner.h"

namespace moss::peg {

// Reads one character at a time by the character-code library.
class StreamScanner : public Scanner {
 public:
  explicit StreamScanner(const Any& stream) : stream_(stream) {}
  void visit(int delta) const override;

 protected:
  int read_into(AnyRef* place, int max) override;

 private:
  AnyRef stream_;
};

}  // namespace moss::peg
