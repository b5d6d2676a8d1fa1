#pragma once
// One Moss environment for a whole fuzzing process. Setting one up (classes,
// libraries, the boot source) costs far more than most inputs take to run,
// so it is made once and what an input can change is put back after it:
//   - the interpreter's registers, call stack and pending exception
//     (ScriptVM::reset, take_exception, the jump budget, the call depth);
//   - what the input allocated: unreferenced objects go in the collector's
//     own batches, and a full collection (cycles, finalizers) runs whenever
//     the object table has grown well past its size after set-up;
//   - the members of the shared classes (the global object, "lib", "cpp",
//     the builtin classes and every class reachable from them at set-up):
//     when an input defined or replaced a member there, the next
//     input gets a fresh environment, so every input starts from the boot
//     state. Classes an input makes itself do not count.
// What this cannot see, and so may carry over to later inputs in the same
// process until the periodic fresh set-up every kInputsPerSetUp inputs:
// message texts replaced through the text map (assign_text_map,
// append_text_map), instance state of shared objects (streams, the math
// library's generator), strings added to the intern table and patterns added
// to the matcher cache. They change message texts, numbers drawn and memory
// use, not whether a later input crashes through a fault of its own.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "script/runtime/Environment.h"
#include "script/runtime/Messages.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/objects/Class.h"

namespace moss::fuzzing {

// Jumps an input's code may take; a caught exception and each level of a
// nested print or comparison count as one too (ScriptVM::set_jump_budget).
// Faults show within the first few hundred jumps: a short run reaches every
// instruction, handler and native that a long one does, and what a longer
// run adds is more turns of the same loop, each the dear kind the fuzzer
// keeps (a turn through a handler makes an exception with its message and
// backtrace). The collector is reached all the same: its passes run by
// allocation and by the environment's collections across inputs, not by the
// length of one. With 250 jumps (and nested prints counted) a minute of
// `moss_code` from an empty working corpus ran 4,200-6,500 inputs a second of
// processor time where 1,000 jumps ran 320-3,600, and reached more branches.
inline constexpr int kJumpBudget = 250;
// Calls an input's code may nest, far below the interpreter's own bound,
// for the fuzz targets only. Calls take no jumps, and every collection during
// the recursion visits every live frame's registers, every error raised deep
// down writes a line of backtrace per frame, and a handler at each level can
// raise again: with 500 levels such generated inputs took a fifth of a second
// each, and collections took two fifths of the target's time. Faults of
// nesting (register and value stacks growing under running code, the depth
// error itself) show at this depth as well: the register store first grows
// within a few frames.
inline constexpr int kCallDepthLimit = 64;

// The classes every input shares (the roots, the builtin classes and every
// class among their members) and a fingerprint of their members, to see
// whether an input defined or replaced one of them.
class SharedClasses {
 public:
  // Every shared class with its members bound. Classes bind their members on
  // first use; bound here, an input that merely uses a builtin class changes
  // nothing shared. Binding can add classes, so until no new one shows.
  static std::vector<AnyRef> bindAll() {
    std::vector<AnyRef> classes;
    std::size_t bound = 0;
    for (;;) {
      classes = reachable();
      if (classes.size() == bound) return classes;
      bound = classes.size();
      for (const AnyRef& c : classes) as_class(c)->bind_all();
    }
  }

  // The roots, the builtin classes and every class among their members, transitively.
  static std::vector<AnyRef> reachable() {
    std::vector<AnyRef> found;
    auto add = [&found](const Any& value) {
      Class* c = as_class(value);
      if (c == nullptr) return;
      for (const AnyRef& known : found)
        if (as_class(known) == c) return;
      found.emplace_back(value);
    };
    for (const AnyRef* root : {&global(), &lib_object(), &builtin(), &cpp()}) add(*root);
    for (Class* c : environment()->class_table)
      if (c != nullptr) add(Any(c));
    for (std::size_t i = 0; i < found.size(); ++i) {
      const Class* c = as_class(found[i]);
      for (int m = 0; m < c->member_count(); ++m) add(c->member_at(m));
    }
    return found;
  }

  // Members of each class: their count and the identity of every value.
  // (Superclasses are left out: the error classes gain theirs when first raised.)
  static std::uint64_t fingerprint(const std::vector<AnyRef>& classes) {
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](std::uint64_t value) { hash = (hash ^ value) * 1099511628211ull; };
    for (const AnyRef& value : classes) {
      const Class* c = as_class(value);
      mix(static_cast<std::uint64_t>(c->member_count()));
      for (int m = 0; m < c->member_count(); ++m) {
        mix(c->member_at(m).tag());
        mix(c->member_at(m).raw_payload());
      }
    }
    return hash;
  }
};

class SharedEnvironment {
 public:
  // Fresh environments at least this often bound whatever slips past the checks.
  static constexpr int kInputsPerSetUp = 1024;
  // Growth of the object table past its set-up size that calls for a full collection.
  static constexpr int kCollectAfterGrowth = 8192;

  // Before an input: an environment in its boot state is current.
  static void begin() {
    if (environment() == nullptr) setUp(instance());
  }

  // After an input: the interpreter and the heap are back where they were,
  // or the environment is made again.
  static void end() {
    State& state = instance();
    ScriptVM& vm = ScriptVM::current();
    vm.take_exception();
    vm.reset();
    vm.set_branch_budget(-1);
    vm.set_call_depth_limit(kCallDepthLimit);
    // Unreferenced objects are freed in the allocator's own batches: each
    // pass visits every register the interpreter ever grew, too dear per input.
    ObjectRegistry& registry = environment()->registry;
    if (registry.object_count() > state.objectsAfterSetUp + kCollectAfterGrowth) registry.full_collection();
    // Any definition anywhere moves the stamp; only then is it worth
    // looking at the shared classes themselves.
    const std::uint32_t stamp = environment()->member_cache.stamp();
    const bool sharedChanged = stamp != state.stamp && SharedClasses::fingerprint(state.shared) != state.fingerprint;
    state.stamp = stamp;
    if (sharedChanged || ++state.inputs >= kInputsPerSetUp) {
      state.shared.clear();
      uninitialize_environment();
      setUp(state);
    }
  }

 private:
  struct State {
    std::vector<AnyRef> shared;  // held, so none is freed while compared
    std::uint64_t fingerprint = 0;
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
    state.shared = SharedClasses::bindAll();
    state.fingerprint = SharedClasses::fingerprint(state.shared);
    environment()->registry.full_collection();
    state.stamp = environment()->member_cache.stamp();
    state.objectsAfterSetUp = environment()->registry.object_count();
    state.inputs = 0;
    ScriptVM::current().set_call_depth_limit(kCallDepthLimit);
  }
};

}  // namespace moss::fuzzing

// Options put first, so that the same option given on the command line wins:
//   - libFuzzer checks for leaks after every input that allocated more than it
//     freed, scanning the whole heap each time; with one environment for the
//     process, caches and pools that grow for good make that most inputs, and
//     the scans take most of the time. LeakSanitizer still reports unreachable
//     memory when the process ends (after every periodic fresh set-up has
//     released its environment).
//   - The entropic input scheduler does bookkeeping for every coverage
//     feature an input touches; a Moss input touches thousands (lexer,
//     compiler, interpreter, collector), and that bookkeeping took more time
//     than running the inputs: without it a target runs two to three times
//     as many inputs, picked by the plain coverage-driven schedule.
// A target adds its own options (its LLVMFuzzerInitialize calls this).
namespace moss::fuzzing {

inline void PutFirstOptions(int* argc, char*** argv, std::initializer_list<const char*> own = {}) {
  static std::vector<std::string> options;
  static std::vector<char*> arguments;
  options = {"-detect_leaks=0", "-entropic=0"};
  options.insert(options.end(), own.begin(), own.end());
  arguments.assign(*argv, *argv + *argc);
  const auto first = static_cast<std::ptrdiff_t>(arguments.empty() ? 0 : 1);
  for (std::size_t i = 0; i < options.size(); ++i)
    arguments.insert(arguments.begin() + first + static_cast<std::ptrdiff_t>(i), options[i].data());
  arguments.push_back(nullptr);
  *argc = static_cast<int>(arguments.size()) - 1;
  *argv = arguments.data();
}

}  // namespace moss::fuzzing
