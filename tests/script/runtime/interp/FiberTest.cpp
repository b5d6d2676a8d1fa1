#include "../InterpreterFixture.h"
#include "script/runtime/Environment.h"
#include "script/runtime/ObjectRegistry.h"
#include "script/runtime/interp/Fiber.h"
#include "script/runtime/interp/ScriptCall.h"

namespace moss {
namespace {

using test::InstructionAssembler;

class FiberTest : public test::InterpreterTest {
 protected:
  // The top level answers a fiber that yields 1 and 2 and then returns.
  AnyRef make_counting_fiber() {
    InstructionAssembler a;
    a.emit(OP_MAKE_FUN, {0, 1, "after"})
        .label("body")
        .emit(OP_LOAD_INT, {0, 1})
        .emit(OP_PUSH, {0})
        .emit(OP_YIELD, {0, 0, 1})
        .emit(OP_LOAD_INT, {0, 2})
        .emit(OP_PUSH, {0})
        .emit(OP_YIELD, {0, 0, 1})
        .emit(OP_RETURN, {0})
        .label("after")
        .emit(OP_PUSH, {0})
        .emit(OP_RETURN, {1});
    return make_fiber(a);
  }
};

TEST_F(FiberTest, YieldsEachValueThenEnds) {
  AnyRef fiber = make_counting_fiber();
  ASSERT_TRUE(as_fiber(fiber)) << exception_text();
  EXPECT_EQ(call(fiber, 1)[0].ivalue(), 1);
  EXPECT_TRUE(as_fiber(fiber)->is_alive());
  EXPECT_EQ(call(fiber, 1)[0].ivalue(), 2);
  EXPECT_TRUE(call(fiber, 1)[0].is_undefined());
  EXPECT_FALSE(as_fiber(fiber)->is_alive());
  EXPECT_TRUE(call(fiber, 1)[0].is_undefined());
  EXPECT_TRUE(exception_.is_null()) << exception_text();

  as_fiber(fiber)->reset();
  EXPECT_EQ(call(fiber, 1)[0].ivalue(), 1);
}

TEST_F(FiberTest, AsAnIteratorAnswersItselfUntilItEnds) {
  AnyRef fiber = make_counting_fiber();
  {
    ScriptCall first(vm(), 2, fiber);
    as_fiber(fiber)->resume(vm(), true);
    EXPECT_TRUE(raw_equal(first.result(0), fiber));
    EXPECT_EQ(first.result(1).ivalue(), 1);
  }
  call(fiber, 1);  // yields 2
  ScriptCall last(vm(), 2);
  as_fiber(fiber)->resume(vm(), true);
  EXPECT_TRUE(last.result(0).is_null());
}

TEST_F(FiberTest, HaltEndsASuspendedFiber) {
  AnyRef fiber = make_counting_fiber();
  call(fiber, 1);
  as_fiber(fiber)->halt();
  EXPECT_FALSE(as_fiber(fiber)->is_alive());
  EXPECT_TRUE(vm().take_exception().is_null());
}

TEST_F(FiberTest, BorrowsAPooledInterpreterWhileStarted) {
  ScriptVMPool& pool = environment()->vm_pool;
  AnyRef fiber = make_counting_fiber();
  Fiber* counting = as_fiber(fiber);
  EXPECT_EQ(counting->vm(), nullptr);
  call(fiber, 1);
  ScriptVM* borrowed = counting->vm();
  ASSERT_NE(borrowed, nullptr);
  EXPECT_NE(borrowed, &vm());
  call(fiber, 1);
  EXPECT_EQ(counting->vm(), borrowed);
  const int idle = pool.idle_count();
  call(fiber, 1);  // returns
  EXPECT_EQ(counting->vm(), nullptr);
  EXPECT_EQ(pool.idle_count(), idle + 1);

  // The next fiber to start reuses it; halting gives it back again.
  AnyRef other = make_counting_fiber();
  call(other, 1);
  EXPECT_EQ(as_fiber(other)->vm(), borrowed);
  EXPECT_EQ(pool.idle_count(), idle);
  as_fiber(other)->halt();
  EXPECT_EQ(as_fiber(other)->vm(), nullptr);
  EXPECT_EQ(pool.idle_count(), idle + 1);
}

// A pooled interpreter comes back with every register its fiber wrote
// cleared, the highest one its last frame could reach included: nothing a
// finished fiber held stays alive in the pool.
TEST_F(FiberTest, AnInterpreterGivenBackHoldsNoValueItsFiberLeft) {
  InstructionAssembler a;
  a.emit(OP_MAKE_FUN, {0, 1, "after"})
      .label("body")
      .emit(OP_MAKE_ARRAY, {0})
      .emit(OP_MAKE_ARRAY, {64})
      .emit(OP_MAKE_ARRAY, {127})
      .emit(OP_PUSH, {0})
      .emit(OP_YIELD, {0, 0, 1})
      .emit(OP_RETURN, {0})
      .label("after")
      .emit(OP_PUSH, {0})
      .emit(OP_RETURN, {1});
  AnyRef fiber = make_fiber(a);
  ASSERT_TRUE(as_fiber(fiber)) << exception_text();
  EXPECT_EQ(call(fiber, 1)[0].tag(), TAG_ARRAY);
  ScriptVM* borrowed = as_fiber(fiber)->vm();
  ASSERT_NE(borrowed, nullptr);
  const int top = borrowed->base_index() + 127;
  EXPECT_EQ(borrowed->variable_at(top).tag(), TAG_ARRAY);
  call(fiber, 1);  // returns: the interpreter goes back to the pool
  ASSERT_EQ(as_fiber(fiber)->vm(), nullptr);
  for (int i = 0; i <= top + ScriptVM::kRegisterMargin; ++i) EXPECT_TRUE(borrowed->variable_at(i).is_null()) << i;
}

TEST_F(FiberTest, AFullCollectionHaltsASuspendedFiberThatNothingReferences) {
  ScriptVMPool& pool = environment()->vm_pool;
  {
    AnyRef fiber = make_counting_fiber();
    for (int i = 0; i < 3; ++i) call(fiber, 1);
    ASSERT_FALSE(as_fiber(fiber)->is_alive());
    // Reset after the end: startable, and so halted when dropped, again.
    as_fiber(fiber)->reset();
    call(fiber, 1);
    ASSERT_TRUE(as_fiber(fiber)->is_suspended());
  }
  const int idle = pool.idle_count();
  vm().reset();  // its registers still hold copies of the fiber
  full_gc();
  EXPECT_EQ(pool.idle_count(), idle + 1);
}

}  // namespace
}  // namespace moss
