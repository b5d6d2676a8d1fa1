#pragma once
// Idle interpreters of an environment, kept for reuse: a fiber takes one the
// first time it runs and gives it back when it ends, so that short-lived
// fibers do not each build a register file, a stack and frame records.

#include "script/runtime/values/Any.h"

namespace moss {

class ScriptVMPool {
 public:
  // An open pool starts empty; a closed one drops what it held.
  void open();
  void close();

  // The interpreter given back last, or a new one when none is idle.
  AnyRef take();
  // Resets `vm` (a ScriptVM) and keeps it for a later take.
  void give_back(const AnyRef& vm);
  int idle_count() const;

 private:
  AnyRef idle_;  // Array of ScriptVM values, the most recently given back last
};

}  // namespace moss
