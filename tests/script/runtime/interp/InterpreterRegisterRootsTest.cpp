// What a collection counts among the interpreter's registers: garbage that
// only a dead register names is freed, what a running call can still read
// is kept.
#include "../InterpreterFixture.h"
#include "script/runtime/ObjectRegistry.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/objects/NativeAdapters.h"

namespace moss {
namespace {

using test::InstructionAssembler;

int g_destroyed = 0;
std::vector<AnyRef> g_kept;

// Counts its destruction.
struct Watched : Base {
  ~Watched() override { ++g_destroyed; }
};

AnyRef make_watched() { return AnyRef::adopt(new_object<Watched>(), class_of_type<Watched>()); }

// Registers kept objects until an automatic collection is due, so that the
// script's next allocation runs it.
void make_collection_due() {
#if defined(MOSS_GC_STRESS) && MOSS_GC_STRESS
  // Every allocation collects there: the script's next one runs it.
  return;
#endif
  ObjectRegistry& registry = environment()->registry;
  for (int made = 0; !registry.collection_due() && made < (1 << 20); ++made) g_kept.push_back(make_array());
}

int destroyed_count() { return g_destroyed; }

// Frees the listed unreferenced objects now, as a due batch would.
int free_listed_and_count() {
  environment()->registry.free_unreferenced();
  return g_destroyed;
}

template <class Fn>
AnyRef native(Fn fn) {
  return make_native_method(native_descriptor<adapter::Free<Fn>>(), &fn, sizeof fn);
}

class InterpreterRegisterRootsTest : public test::InterpreterTest {
 protected:
  void SetUp() override {
    InterpreterTest::SetUp();
    g_destroyed = 0;
  }
  void TearDown() override {
    g_kept.clear();
    InterpreterTest::TearDown();
  }

  // Values 0..3 of the unit: the four natives above.
  test::UnitSpec natives_spec() {
    test::UnitSpec spec;
    spec.values = {native(&make_watched), native(&make_collection_due), native(&destroyed_count),
                   native(&free_listed_and_count)};
    return spec;
  }

  // Appends: make a collection due, allocate (the collection runs with the
  // running function on top), then push how many Watched died and return.
  static void collect_and_answer(InstructionAssembler& a, int free_register) {
    const int r = free_register;
    a.emit(OP_LOAD_VALUE, {r, 1})
        .emit(OP_CALL, {r, 0, r, 0, r + 1, 0, 0, 0})
        .emit(OP_MAKE_ARRAY, {r})
        .emit(OP_LOAD_VALUE, {r, 2})
        .emit(OP_CALL, {r, 1, r, 0, r + 1, 0, 0, 0})
        .emit(OP_PUSH, {r})
        .emit(OP_RETURN, {1});
  }

  // Runs the code with the natives and one function whose body starts at
  // label "body"; the number of Watched that died.
  int run_and_count(const InstructionAssembler& a) {
    test::UnitSpec spec = natives_spec();
    FunctionRecord f;
    f.pc = a.offset_of("body");
    f.kind = FUNCTION_FUN;
    spec.functions = {f};
    std::vector<AnyRef> results = run(a, 1, std::move(spec));
    EXPECT_TRUE(exception_.is_null()) << exception_text();
    return results[0].is_int() ? results[0].ivalue() : -1;
  }
};

TEST_F(InterpreterRegisterRootsTest, WhatAReturnedCallLeftAboveTheRunningFunctionIsFreed) {
  // The called function keeps a Watched in its register 20, far above any
  // register of the top level, and returns without clearing it.
  InstructionAssembler a;
  a.emit(OP_MAKE_FUN, {1, 1, "after"})
      .label("body")
      .emit(OP_LOAD_VALUE, {21, 0})
      .emit(OP_CALL, {20, 1, 21, 0, 22, 0, 0, 0})
      .emit(OP_RETURN, {0})
      .label("after")
      .emit(OP_CALL, {1, 0, 1, 0, 2, 0, 0, 0});
  collect_and_answer(a, 1);
  EXPECT_EQ(run_and_count(a), 1);
}

TEST_F(InterpreterRegisterRootsTest, TheDestinationOfACallInProgressNoLongerHoldsWhatItHeld) {
  // The top level's temporary register 2 holds a Watched, then receives the
  // result of a call during which a collection runs.
  InstructionAssembler a;
  a.emit(OP_MAKE_FUN, {1, 1, "after"}).label("body");
  collect_and_answer(a, 1);
  a.label("after")
      .emit(OP_LOAD_VALUE, {3, 0})
      .emit(OP_CALL, {2, 1, 3, 0, 4, 0, 0, 0})
      .emit(OP_CALL, {2, 1, 1, 0, 4, 0, 0, 0})
      .emit(OP_PUSH, {2})
      .emit(OP_RETURN, {1});
  EXPECT_EQ(run_and_count(a), 1);
}

TEST_F(InterpreterRegisterRootsTest, AVariableThatReceivesACallsResultKeepsItsValueDuringTheCall) {
  // As above, but into the top level's variable: a closure could read it
  // while the call runs.
  InstructionAssembler a;
  a.emit(OP_MAKE_FUN, {1, 1, "after"}).label("body");
  collect_and_answer(a, 1);
  a.label("after")
      .emit(OP_LOAD_VALUE, {3, 0})
      .emit(OP_CALL, {-1, 1, 3, 0, 4, 0, 0, 0})
      .emit(OP_CALL, {-1, 1, 1, 0, 4, 0, 0, 0})
      .emit(OP_PUSH, {-1})
      .emit(OP_RETURN, {1});
  EXPECT_EQ(run_and_count(a), 0);
}

TEST_F(InterpreterRegisterRootsTest, TheRunningFunctionsOwnRegistersKeepWhatTheyHold) {
  // A Watched in the top level's highest register lives through the
  // collection; so do the ones in a caller's registers below a call.
  InstructionAssembler a;
  a.emit(OP_MAKE_FUN, {1, 1, "after"}).label("body");
  collect_and_answer(a, 1);
  a.label("after")
      .emit(OP_LOAD_VALUE, {9, 0})
      .emit(OP_CALL, {8, 1, 9, 0, 10, 0, 0, 0})
      .emit(OP_CALL, {2, 1, 1, 0, 3, 0, 0, 0})
      .emit(OP_COPY, {3, 8})
      .emit(OP_PUSH, {2})
      .emit(OP_RETURN, {1});
  EXPECT_EQ(run_and_count(a), 0);
}

TEST_F(InterpreterRegisterRootsTest, AClosureOnlyARegisterHeldIsFreedWithItsScopeByTheNextBatch) {
  // A block variable holds a Watched; a closure made in the block keeps the
  // block's scope object, which keeps the Watched once the block ends. The
  // closure's register is then overwritten: the new function counts as an
  // unreferenced object like any value only a register held, so the next
  // batch frees it, its scope and the Watched, with no cycle pass.
  for (const bool captured_before : {false, true}) {
    SCOPED_TRACE(captured_before);
#if defined(MOSS_GC_STRESS) && MOSS_GC_STRESS
    // There the second function's allocation runs a full collection, which
    // drops the list while the first function is still in its register: it
    // waits for the sweeping passes, keeping the scope.
    if (captured_before) continue;
#endif
    g_destroyed = 0;
    InstructionAssembler a;
    a.emit(OP_SCOPE_BEGIN, {0})
        .emit(OP_LOAD_VALUE, {1, 0})
        .emit(OP_CALL, {-1, 1, 1, 0, 2, 0, 0, 0});
    // A first closure captures the block already: the second shares its scope.
    if (captured_before) a.emit(OP_MAKE_FUN, {0, 1, "second"});
    a.label("second")
        .emit(OP_MAKE_FUN, {0, 1, "after"})
        .label("body")
        .emit(OP_RETURN, {0})
        .label("after")
        .emit(OP_SCOPE_END)  // x's register is now r0, the closure's r1
        .emit(OP_LOAD_INT, {0, 0})
        .emit(OP_LOAD_INT, {1, 0})
        .emit(OP_LOAD_VALUE, {4, 3})
        .emit(OP_CALL, {4, 1, 4, 0, 5, 0, 0, 0})
        .emit(OP_PUSH, {4})
        .emit(OP_RETURN, {1});
    test::UnitSpec spec = natives_spec();
    ScopeRecord block;
    block.flags = kScopeCaptured;
    block.first_identifier = static_cast<std::uint16_t>(id(spec, "x"));
    block.variable_count = 1;
    spec.scopes = {block};
    FunctionRecord f;
    f.pc = a.offset_of("body");
    f.kind = FUNCTION_FUN;
    f.flags = kScopeCaptured;
    spec.functions = {f};
    std::vector<AnyRef> results = run(a, 1, std::move(spec));
    ASSERT_TRUE(exception_.is_null()) << exception_text();
    EXPECT_EQ(results[0].is_int() ? results[0].ivalue() : -1, 1);
  }
}

}  // namespace
}  // namespace moss
