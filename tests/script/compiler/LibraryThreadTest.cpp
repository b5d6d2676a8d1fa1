// Script threads over the host thread library: the callable runs on its own
// interpreter and the starting thread sees its effects after join.
#include "script/compiler/LibraryFixture.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/interp/Thread.h"
#include "script/runtime/interp/ScriptCall.h"

namespace moss {
namespace {

class LibraryThread : public test::LibraryFixture {};

TEST_F(LibraryThread, ThreadRunsItsCallableAndJoins) {
  AnyRef code = compile(make_string("box: [0]; return box, || { Thread::sleep(0.001); box[0] = 7; println(\"ran\") }"));
  ASSERT_TRUE(as_code(code));
  ScriptVM& vm = ScriptVM::current();
  ScriptCall call(vm, 2);
  call.invoke(code);
  AnyRef box = call.result(0);
  AnyRef callable = call.result(1);
  call.finish();
  AnyRef thread = AnyRef::adopt(new_object<Thread>(), class_of_type<Thread>());
  static_cast<Thread*>(thread.base())->start(callable);
  static_cast<Thread*>(thread.base())->join();
  EXPECT_EQ(streams_.out, "ran\n");
  EXPECT_EQ(box.to_s().string_size(), 3);
  EXPECT_EQ(std::string(string_view_of(box.to_s())), "[7]");
  EXPECT_EQ(environment()->threads.thread_count, 1);
}

// The thread cannot even enter while this thread holds the interpreter lock:
// only clean-up's wait lets it run, and clean-up returns after it ended.
TEST_F(LibraryThread, CleanUpWaitsForARunningScriptThread) {
  {
    AnyRef callable = compile(make_string("return || { Thread::sleep(0.05); println(\"ended\") }")).call();
    AnyRef thread = AnyRef::adopt(new_object<Thread>(), class_of_type<Thread>());
    static_cast<Thread*>(thread.base())->start(callable);
  }
  // Nothing but the running thread holds its Thread object now.
  environment()->registry.full_collection();
  uninitialize_environment();
  EXPECT_EQ(streams_.out, "ended\n");
}

TEST_F(LibraryThread, YieldGivesTheLockToAThreadWaitingToEnter) {
  AnyRef code = compile(make_string(
      "box: [0]; t: Thread(); t.start(|| { box[0] = 1 }); "
      "while (box[0] == 0) Thread::yield(); t.join; return box[0]"));
  ASSERT_TRUE(as_code(code));
  EXPECT_EQ(code.call().ivalue(), 1);
}

TEST_F(LibraryThread, ARestartedThreadRunsAgainAfterTheFirstRun) {
  AnyRef code = compile(make_string(
      "box: [0]; t: Thread(); t.start(|| { Thread::sleep(0.01); box[0] += 1 }); "
      "t.start(|| { box[0] += 10 }); t.join; return box[0]"));
  ASSERT_TRUE(as_code(code));
  EXPECT_EQ(code.call().ivalue(), 11);
}

// The base thread library has no threads: an entry runs at once on the
// starting thread. This one also counts the yields asked of it.
class CountingThreadLib : public ThreadLib {
 public:
  void yield() override { ++yields; }
  int yields = 0;
};

TEST_F(LibraryThread, WithoutHostThreadsStartRunsTheCallableAtOnce) {
  uninitialize_environment();
  CountingThreadLib threads;
  EnvSettings settings = host_settings();
  settings.std_stream_lib = &streams_;
  settings.thread_lib = &threads;
  initialize_environment(settings);
  EXPECT_EQ(run("t: Thread(); t.start(|| print(\"ran \")); println(\"after\"); t.join; Thread::yield()"),
            "ran after\n");
  EXPECT_EQ(threads.yields, 0);
  EXPECT_EQ(environment()->threads.thread_count, 1);
  uninitialize_environment();
}

TEST_F(LibraryThread, MutexBlockRunsOnceWithTheLockHeld) {
  AnyRef mutex = AnyRef::adopt(new_object<Mutex>(), class_of_type<Mutex>());
  AnyRef code = compile(make_string("return |m| { n: 0; m { n += 1 } m { n += 1 } return n }"));
  ASSERT_TRUE(as_code(code));
  AnyRef function = code.call();
  EXPECT_EQ(function.call(mutex).ivalue(), 2);
}

}  // namespace
}  // namespace moss
