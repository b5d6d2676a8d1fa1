#pragma once
// The register file of one interpreter: one block of address space reserved
// up front and committed as it is used, so that it never moves. The loop,
// native callees and argument references all hold raw pointers into it
// across calls that may run script code and grow it.

#include <cstddef>

#include "script/runtime/values/Any.h"

namespace moss {

class RegisterStore {
 public:
  // 2M registers (32 MB of address space, committed only as used): deeper
  // than the call-frame and nesting limits can reach; the interpreter checks
  // `near_end` at every call and scope entry so the end is never met.
  static constexpr int kReservedSlots = 1 << 21;
  // Room kept free past the last checked entry: one frame's arguments,
  // variables and register margin fit many times over.
  static constexpr int kHeadroom = 1 << 16;

  RegisterStore();
  ~RegisterStore();
  RegisterStore(const RegisterStore&) = delete;
  RegisterStore& operator=(const RegisterStore&) = delete;

  Any* slots() const { return slots_; }
  int committed() const { return committed_; }
  // Makes slots [0, count) usable (zero bits: null). Aborts past the
  // reservation, which the `near_end` checks keep out of reach.
  void commit(int count);
  static bool near_end(int index) { return index > kReservedSlots - kHeadroom; }

 private:
  Any* slots_ = nullptr;
  int committed_ = 0;
};

}  // namespace moss
