#pragma once
// One Moss environment for a whole fuzzing process. Setting one up (classes,
// libraries, the boot source) costs far more than most inputs take to run,
// so it is made once and what an input can change is put back after it:
//   - the interpreter's registers, call stack and pending exception
//     (ScriptVM::reset, take_exception, the jump budget);
//   - what the input allocated: everything unreferenced is freed after each
//     input, and a full collection (cycles, finalizers) runs whenever the
//     object table has grown well past its size after set-up;
//   - the members of shared classes (globals, "lib", builtin classes): any
//     definition, overwrite or new superclass advances the member-cache stamp,
//     and an input that moved it gets a fresh environment after it, so the
//     next input starts from the boot state again.
// What this cannot see, and so may carry over to later inputs in the same
// process until the periodic fresh set-up every kInputsPerSetUp inputs:
// message texts replaced through the text map (assign_text_map,
// append_text_map), strings added to the intern table and patterns added to
// the matcher cache. None of these decides whether a later input crashes
// through a fault of its own; they only change message texts and memory use.

#include <cstdint>

#include "script/runtime/Class.h"
#include "script/runtime/Environment.h"
#include "script/runtime/Messages.h"
#include "script/runtime/ScriptVM.h"

namespace moss::fuzzing {

class SharedEnvironment {
 public:
  // Fresh environments at least this often bound whatever slips past the checks.
  static constexpr int kInputsPerSetUp = 1024;
  // Growth of the object table past its set-up size that calls for a full collection.
  static constexpr int kCollectAfterGrowth = 8192;

  // Before an input: an environment in its boot state is current.
  static void begin() {
    State& state = instance();
    if (environment() == nullptr) setUp(state);
    state.stamp = environment()->member_cache.stamp();
  }

  // After an input: the interpreter and the heap are back where they were,
  // or the environment is made again.
  static void end() {
    State& state = instance();
    ScriptVM& vm = ScriptVM::current();
    vm.take_exception();
    vm.reset();
    vm.set_branch_budget(-1);
    ObjectRegistry& registry = environment()->registry;
    registry.free_unreferenced();
    if (registry.object_count() > state.objectsAfterSetUp + kCollectAfterGrowth) registry.full_collection();
    if (environment()->member_cache.stamp() != state.stamp || ++state.inputs >= kInputsPerSetUp) {
      uninitialize_environment();
      setUp(state);
    }
  }

 private:
  struct State {
    std::uint32_t stamp = 0;
    int objectsAfterSetUp = 0;
    int inputs = 0;
  };
  static State& instance() {
    static State state;
    return state;
  }
  static void setUp(State& state) {
    initialize_environment();
    registerScriptMessages();
    // Classes bind their members on first use, which moves the stamp: bound
    // here, an input that merely uses a builtin class changes nothing.
    as_class(cpp())->bind_all();
    for (std::size_t i = 0; i < environment()->class_table.size(); ++i)
      if (Class* c = environment()->class_table[i]) c->bind_all();
    environment()->registry.full_collection();
    state.objectsAfterSetUp = environment()->registry.object_count();
    state.inputs = 0;
  }
};

}  // namespace moss::fuzzing
