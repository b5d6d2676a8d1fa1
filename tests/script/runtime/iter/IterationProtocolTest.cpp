/*
 * Checks the iteration protocol from the native side, and with it fibers and the debugging switch.
 * An iterator answers "block_first" and "block_next" with two results, the iterator to go on with,
 * or null at the end, and the step's value; "block_break" tells it that the loop was left early. A
 * counting iterator registered as a native class records the breaks that ForEach and ZipIter send
 * it.
 */
#include "../InterpreterFixture.h"
#include "script/runtime/Allocator.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/interp/DebugState.h"
#include "script/runtime/interp/Fiber.h"
#include "script/runtime/iter/ForEach.h"
#include "script/runtime/objects/NativeAdapters.h"
#include "script/runtime/values/Values.h"
#include "script/runtime/iter/ZipIter.h"
#include "script/runtime/interp/ScriptCall.h"

namespace moss {

// An iterator of `steps` steps that counts the "block_break" it receives.
class CountingIterator : public Base {
 public:
  explicit CountingIterator(int steps) : steps_(steps) {}
  // Doesn't start over: both steps advance the same count, so an iterator serves one loop only.
  void block_first(VMInterface& vm) { step(vm); }
  void block_next(VMInterface& vm) { step(vm); }
  void block_break(VMInterface& vm) {
    ++breaks;
    vm.return_void();
  }
  int breaks = 0;

 private:
  void step(VMInterface& vm) {
    // With 3 steps the calls answer self with 0, 1 and 2, then null with 3. Both results are read
    // before the count moves on.
    const Any results[2] = {taken_ < steps_ ? self_value() : null_value(), Any(taken_)};
    ++taken_;
    // The cast is unchecked: these methods may only be called with a ScriptVM.
    static_cast<ScriptVM&>(vm).return_values(results, 2);
  }
  int steps_;
  int taken_ = 0;
};

namespace {

using test::InstructionAssembler;

template <class Fn>
void define_step(Class& klass, const char* name, Fn method) {
  // The member pointer is passed as raw bytes with its size. The descriptor is made from the same
  // Fn, so that the call reads those bytes as the right type.
  klass.define_native_method(name, native_descriptor<adapter::VMMethod<Fn>>(), &method, sizeof method);
}

class IterationProtocolTest : public test::InterpreterTest {
 protected:
  void SetUp() override {
    // Must come first: the class looked up next belongs to the environment the fixture sets up.
    InterpreterTest::SetUp();
    Class* klass = class_of_type<CountingIterator>();
    define_step(*klass, "block_first", &CountingIterator::block_first);
    define_step(*klass, "block_next", &CountingIterator::block_next);
    define_step(*klass, "block_break", &CountingIterator::block_break);
  }

  AnyRef counting(int steps) {
    return AnyRef::adopt(new_object<CountingIterator>(steps), class_of_type<CountingIterator>());
  }
  // Unchecked, so only for values made by counting().
  static CountingIterator& of(const Any& v) { return *static_cast<CountingIterator*>(v.base()); }
};

TEST_F(IterationProtocolTest, LoopDriverStepsUntilTheIteratorEnds) {
  AnyRef iterator = counting(3);
  int steps = 0;
  {
    // The inner block ends the loop object before the checks, since its destructor is what would
    // send the break.
    ForEach loop(iterator, 1);
    while (loop.next()) EXPECT_EQ(loop.value(0).ivalue(), steps++);
  }
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(of(iterator).breaks, 0);  // it ended by itself
}

TEST_F(IterationProtocolTest, LeavingALoopEarlySendsBlockBreakOnce) {
  AnyRef iterator = counting(5);
  {
    ForEach loop(iterator, 1);
    ASSERT_TRUE(loop.next());
    ASSERT_TRUE(loop.next());
  }
  // Two of five steps were taken, so leaving the block had to send the break.
  EXPECT_EQ(of(iterator).breaks, 1);
  EXPECT_TRUE(vm().take_exception().is_null());

  // An iterator without "block_break": nothing happens, nothing is raised.
  {
    ForEach loop(Any(7), 1);
  }
  EXPECT_TRUE(vm().take_exception().is_null());
}

TEST_F(IterationProtocolTest, ZipStopsWithTheShortestIterator) {
  AnyRef a = counting(3), b = counting(2);
  AnyRef list = make_array();
  as_array(list)->push_back(a);
  as_array(list)->push_back(b);
  AnyRef zip = make_zip_iter(list);
  ZipIter* z = static_cast<ZipIter*>(zip.base());

  auto step = [&](bool first) {
    // The step methods are called directly, so this object provides the call that their two
    // results are returned to. The results are copied into references before it goes.
    ScriptCall step_call(vm(), 2, zip);
    if (first) z->block_first(vm());
    else z->block_next(vm());
    AnyRef next = step_call.result(0);
    AnyRef values = step_call.result(1);
    return std::make_pair(next, values);
  };
  auto [i1, v1] = step(true);
  EXPECT_TRUE(raw_equal(i1, zip));
  ASSERT_TRUE(as_values(v1));
  EXPECT_EQ(as_values(v1)->at(0).ivalue(), 0);
  EXPECT_EQ(as_values(v1)->at(1).ivalue(), 0);
  auto [i2, v2] = step(false);
  EXPECT_TRUE(raw_equal(i2, zip));
  // The first list element still has a step, its value 2, but the second ended after 0 and 1. The
  // zip then answers null for both results, not a partial row.
  auto [i3, v3] = step(false);
  EXPECT_TRUE(i3.is_null());
  EXPECT_TRUE(v3.is_null());
  EXPECT_TRUE(vm().take_exception().is_null());

  // Breaking a zip passes the break on to every element once.
  AnyRef c = counting(4), d = counting(4);
  AnyRef more = make_array();
  as_array(more)->push_back(c);
  as_array(more)->push_back(d);
  AnyRef zip2 = make_zip_iter(more);
  {
    ScriptCall break_call(vm(), 0);
    // Neither element was stepped before: the break reaches them all the same.
    static_cast<ZipIter*>(zip2.base())->block_break(vm());
  }
  EXPECT_EQ(of(c).breaks, 1);
  EXPECT_EQ(of(d).breaks, 1);
}

TEST_F(IterationProtocolTest, FiberResumedFromItsOwnBodyRaises) {
  // The fiber calls itself: the inner call must fail, not reenter.
  InstructionAssembler a;
  // OP_LOAD_CALLEE puts what is being run into r0, and the body calls that.
  a.emit(OP_MAKE_FUN, {0, 1, "after"})
      .label("body")
      .emit(OP_LOAD_CALLEE, {0})
      .emit(OP_CALL, {0, 1, 0, 0, 1, 0, 0, 0})
      .emit(OP_RETURN, {0})
      .label("after")
      .emit(OP_PUSH, {0})
      .emit(OP_RETURN, {1});
  AnyRef fiber = make_fiber(a);
  ASSERT_TRUE(as_fiber(fiber));
  call(fiber, 1);
  EXPECT_TRUE(exception_.is(exception_class(ErrorKind::RuntimeError))) << exception_text();
  // The failed inner call also ended the fiber, and it isn't left marked as running.
  EXPECT_FALSE(as_fiber(fiber)->is_alive());
  EXPECT_FALSE(as_fiber(fiber)->is_running());
}

TEST_F(IterationProtocolTest, UnbalancedDisableKeepsDebuggingOff) {
  debug::Debug& d = debug::state();
  // One disable too many must not count against the next enable. A plain counter would go to -1
  // here and only back to 0 there, leaving debugging off.
  d.disable();
  EXPECT_FALSE(d.is_enabled());
  d.enable();
  EXPECT_TRUE(d.is_enabled());
  d.disable();
  EXPECT_FALSE(d.is_enabled());
}

}  // namespace
}  // namespace moss
