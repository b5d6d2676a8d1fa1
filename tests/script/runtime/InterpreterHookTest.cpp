/*
 * Runs hand-assembled units with debug hooks installed and checks which hook kinds fire and in
 * what order. The native hook function appends each kind to a global list, which is cleared before
 * each test and compared with the expected sequence after the run. The last test uses no hook: it
 * suspends a fiber and collects garbage to see that values in the fiber's registers survive.
 */
#include "InterpreterFixture.h"
#include "script/runtime/DebugState.h"
#include "script/runtime/Fiber.h"
#include "script/runtime/NativeAdapters.h"
#include "script/runtime/ObjectRegistry.h"

namespace moss {
namespace {

using test::InstructionAssembler;

std::vector<int> g_hook_kinds;

int record_hook(const Any& info) {
  if (debug::HookInfo* i = debug::as_hook_info(info)) g_hook_kinds.push_back(i->kind);
  return 0;
}

class InterpreterHookTest : public test::InterpreterTest {
 protected:
  void SetUp() override {
    InterpreterTest::SetUp();
    g_hook_kinds.clear();
    // The pointer needs a variable of its own because the call below takes its address and size.
    auto fn = &record_hook;
    hook_ = make_native_method(native_descriptor<adapter::Free<decltype(fn)>>(), &fn, sizeof fn);
  }
  void TearDown() override {
    // Hooks and the fixture's own reference are dropped while the environment still exists, since
    // the base TearDown uninitializes it.
    for (int i = 0; i < debug::kHookCount; ++i) debug::state().set_hook(i, null_value());
    hook_ = null_value();
    InterpreterTest::TearDown();
  }

  // The top level calls a function that returns at once.
  AnyRef calling_unit() {
    InstructionAssembler a;
    // Register 0 receives the function made from record 1; record 0 is the top level that build
    // puts in front. The label makes execution jump over the body, which runs only when called.
    a.emit(OP_MAKE_FUN, {0, 1, "after"})
        .label("body")
        .emit(OP_RETURN, {0})
        .label("after")
        .emit(OP_CALL, {0, 0, 0, 0, 1, 0, 0, 0})
        .emit(OP_RETURN, {0});
    test::UnitSpec spec;
    FunctionRecord f;
    f.pc = a.offset_of("body");
    f.kind = FUNCTION_METHOD;
    spec.functions = {f};
    return build(a, spec);
  }

  AnyRef hook_;
};

TEST_F(InterpreterHookTest, CallAndReturnHooksSeeEveryFrame) {
  debug::state().set_hook(debug::HOOK_CALL, hook_);
  debug::state().set_hook(debug::HOOK_RETURN, hook_);
  call(calling_unit(), 0);
  ASSERT_TRUE(exception_.is_null()) << exception_text();
  // Two frames are entered, the top level and then the function it calls, and they return in
  // reverse order. That makes two calls followed by two returns.
  const std::vector<int> expected = {debug::HOOK_CALL, debug::HOOK_CALL, debug::HOOK_RETURN, debug::HOOK_RETURN};
  EXPECT_EQ(g_hook_kinds, expected);
}

// `return value` of a call that wants one result takes a shortcut past the
// value stack; with a return hook set it must still report the return and
// hand the value over.
TEST_F(InterpreterHookTest, AReturnedValueStillReachesTheReturnHook) {
  InstructionAssembler a;
  a.emit(OP_MAKE_FUN, {0, 1, "after"})
      .label("body")
      .emit(OP_LOAD_INT, {0, 7})
      .emit(OP_PUSH, {0})
      .emit(OP_RETURN, {1})
      .label("after")
      .emit(OP_CALL, {1, 1, 0, 0, 2, 0, 0, 0})
      .emit(OP_PUSH, {1})
      .emit(OP_RETURN, {1});
  test::UnitSpec spec;
  FunctionRecord f;
  f.pc = a.offset_of("body");
  f.kind = FUNCTION_METHOD;
  spec.functions = {f};
  AnyRef unit = build(a, spec);
  // The same unit runs without and then with the hook, so the result 7 is checked on both paths.
  // Passing null removes the hook.
  for (const bool hooked : {false, true}) {
    g_hook_kinds.clear();
    debug::state().set_hook(debug::HOOK_RETURN, hooked ? Any(hook_) : null_value());
    const std::vector<AnyRef> results = call(unit, 1);
    ASSERT_TRUE(exception_.is_null()) << exception_text();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].is_int() && results[0].ivalue() == 7) << "hooked " << hooked;
    // With the hook set there are two reports, one from the inner function and one from the top
    // level that passes the value on.
    const std::vector<int> expected =
        hooked ? std::vector<int>{debug::HOOK_RETURN, debug::HOOK_RETURN} : std::vector<int>{};
    EXPECT_EQ(g_hook_kinds, expected) << "hooked " << hooked;
  }
}

TEST_F(InterpreterHookTest, NoHookMeansNoCalls) {
  call(calling_unit(), 0);
  EXPECT_TRUE(g_hook_kinds.empty());
}

TEST_F(InterpreterHookTest, ThrowHookSeesTheException) {
  debug::state().set_hook(debug::HOOK_THROW, hook_);
  InstructionAssembler a;
  // The thrown value is the plain integer 1, yet what arrives outside is an exception object of
  // the RuntimeError class.
  a.emit(OP_LOAD_INT, {0, 1}).emit(OP_PUSH, {0}).emit(OP_THROW);
  run(a, 0);
  EXPECT_EQ(g_hook_kinds, std::vector<int>{debug::HOOK_THROW});
  EXPECT_TRUE(exception_.is(exception_class(ErrorKind::RuntimeError)));
}

TEST_F(InterpreterHookTest, CollectionKeepsWhatRegistersOfASuspendedFiberHold) {
  // The fiber keeps a new Array in a register across a yield.
  InstructionAssembler a;
  a.emit(OP_MAKE_FUN, {0, 1, "after"})
      .label("body")
      .emit(OP_MAKE_ARRAY, {1})
      .emit(OP_LOAD_INT, {2, 77})
      .emit(OP_ARRAY_APPEND, {1, 2})
      .emit(OP_PUSH, {2})
      .emit(OP_YIELD, {0, 0, 1})
      .emit(OP_PUSH, {1})
      .emit(OP_YIELD, {0, 0, 1})
      .emit(OP_RETURN, {0})
      .label("after")
      .emit(OP_PUSH, {0})
      .emit(OP_RETURN, {1});
  // Runs the top level once, which only creates the fiber; its body starts with the first call
  // below.
  AnyRef fiber = make_fiber(a);
  // The first resume yields 77 from register 2. The Array stays in register 1 and has not been
  // handed out, so during the collections the suspended fiber is what keeps it alive.
  EXPECT_EQ(call(fiber, 1)[0].ivalue(), 77);
  full_gc();
  full_gc();
  // The second resume continues after the first yield and hands out the Array, whose element must
  // still be intact.
  AnyRef array = call(fiber, 1)[0];
  ASSERT_TRUE(as_array(array)) << exception_text();
  EXPECT_EQ(as_array(array)->at(0).ivalue(), 77);
}

}  // namespace
}  // namespace moss
