/*
 * Checks the environment's pool of idle interpreters, which hands out the one given back last and
 * makes a new one when it has none. An interpreter must come back without the frames, scopes or
 * pending exception of its last use.
 */
#include "../InterpreterFixture.h"
#include "script/runtime/Environment.h"
#include "script/runtime/interp/ScriptVMPool.h"

namespace moss {
namespace {

class ScriptVMPoolTest : public test::InterpreterTest {
 protected:
  ScriptVMPool& pool() { return environment()->vm_pool; }
};

TEST_F(ScriptVMPoolTest, TakingFromAnEmptyPoolTwiceAnswersTwoDistinctNewInterpreters) {
  ASSERT_EQ(pool().idle_count(), 0);
  AnyRef first = pool().take();
  AnyRef second = pool().take();
  ASSERT_NE(ScriptVM::of(first), nullptr);
  ASSERT_NE(ScriptVM::of(second), nullptr);
  EXPECT_NE(ScriptVM::of(first), ScriptVM::of(second));
  // Nor may the pool hand out the interpreter the fixture itself is using.
  EXPECT_NE(ScriptVM::of(first), &vm());
  EXPECT_EQ(pool().idle_count(), 0);
}

TEST_F(ScriptVMPoolTest, TheLastGivenBackIsTakenFirstAndComesBackReset) {
  AnyRef first = pool().take();
  AnyRef second = pool().take();
  // This reference stays usable because `first` keeps the interpreter alive throughout the test.
  ScriptVM& used = *ScriptVM::of(first);
  // A call set up and never dropped, as a native that failed half-way leaves it.
  used.setup_call(1, undefined_value());
  used.raise_error(ErrorKind::RuntimeError, make_string("left behind"));
  // The base frame and that of the call just set up.
  ASSERT_EQ(used.frame_count(), 2);

  pool().give_back(first);
  pool().give_back(second);
  EXPECT_EQ(pool().idle_count(), 2);
  EXPECT_TRUE(raw_equal(pool().take(), second));
  EXPECT_TRUE(raw_equal(pool().take(), first));
  EXPECT_EQ(pool().idle_count(), 0);
  EXPECT_EQ(used.frame_count(), 1);
  EXPECT_FALSE(used.has_pending_exception());
  EXPECT_EQ(used.scope_count(), 0);
}

TEST_F(ScriptVMPoolTest, AClosedPoolStillTakesInterpretersBack) {
  AnyRef vm_value = pool().take();
  pool().close();
  // Closing empties the pool but doesn't disable it.
  EXPECT_EQ(pool().idle_count(), 0);
  pool().give_back(vm_value);
  EXPECT_EQ(pool().idle_count(), 1);
  EXPECT_TRUE(raw_equal(pool().take(), vm_value));
}

}  // namespace
}  // namespace moss
