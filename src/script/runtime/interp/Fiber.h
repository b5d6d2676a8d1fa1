#pragma once
// A function whose calls resume it where it last yielded. A started fiber
// owns a pooled interpreter of its own; the caller's interpreter becomes its
// parent while it runs.

#include "script/runtime/code/ScriptFunction.h"

namespace moss {

class ScriptVM;

class Fiber final : public Fun {
 public:
  Fiber(const Any& outer, const Any& code, const FunctionRecord* record, const Any& self);
  ~Fiber() override;

  bool is_alive() const { return alive_; }
  // The fiber's own interpreter while it is started, else null.
  ScriptVM* vm() const { return vm_object_; }
  // Has yielded and not ended.
  bool is_suspended() const;
  bool is_running() const { return running_; }

  // Calls resume; "block_first" and "block_next" resume as an iterator step.
  void call(VMInterface& vm) override;
  void resume(VMInterface& vm, bool as_iterator);
  // Unwinds a suspended fiber through its catch and finally parts and ends it.
  void halt();
  // Halts, then makes the fiber startable again.
  void reset();
  void finalize() override { halt(); }
  void visit_members(int delta) override;

 private:
  friend class ScriptVM;
  void release_vm();

  void take_vm();
  void set_alive(bool alive);

  AnyRef vm_;
  // vm_'s interpreter, kept so that a resume needs no type test.
  ScriptVM* vm_object_ = nullptr;
  bool alive_ = true;
  bool running_ = false;
};

Fiber* as_fiber(const Any& value);

}  // namespace moss
