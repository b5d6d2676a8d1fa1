// Script threads over the host thread library: the callable runs on its own
// interpreter and the starting thread sees its effects after join.
#include "script/compiler/LibraryFixture.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/interp/Thread.h"
#include "script/runtime/interp/ScriptCall.h"
#include "script/runtime/HostLibraries.h"

#include <atomic>
#include <stdexcept>
#include <string>
#include <system_error>

namespace moss {
namespace {

class LibraryThread : public test::LibraryFixture {
 protected:
  // The environment made again over another thread library.
  void useThreadLib(ThreadLib& threads) {
    uninitialize_environment();
    EnvSettings settings = host_settings();
    settings.std_stream_lib = &streams_;
    settings.thread_lib = &threads;
    initialize_environment(settings);
  }
};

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
  CountingThreadLib threads;
  useThreadLib(threads);
  EXPECT_EQ(run("t: Thread(); t.start(|| print(\"ran \")); println(\"after\"); t.join; Thread::yield()"),
            "ran after\n");
  EXPECT_EQ(threads.yields, 0);
  EXPECT_EQ(environment()->threads.thread_count, 1);
  uninitialize_environment();
}

// A run that waits for itself (directly, or by a restart, which first waits
// for the previous run) would never end: it raises in the script, with host
// threads and without them, and the starting thread goes on.
TEST_F(LibraryThread, ARunThatWaitsForItselfRaisesInTheScript) {
  const struct {
    const char* name;
    const char* inside;
  } cases[] = {{"join", "t.join"}, {"restart", "t.start(|| { box[0] = \"restarted\" })"}};
  for (const bool host_threads : {true, false}) {
    CountingThreadLib base_threads;
    if (!host_threads) useThreadLib(base_threads);
    for (const auto& c : cases) {
      const std::string source = std::string("box: [\"\"]; t: Thread(); t.start(|| { try { ") + c.inside +
                                 " } catch (e) { box[0] = e.class.to_s ~ \": \" ~ e.message } }); t.join; return box[0]";
      AnyRef code = compile(make_string(source.c_str()));
      ASSERT_TRUE(as_code(code)) << c.name;
      AnyRef result = code.call();
      ASSERT_TRUE(result.is_string()) << c.name << (host_threads ? " with" : " without") << " host threads";
      const std::string text(string_view_of(result));
      EXPECT_NE(text.find("RuntimeError"), std::string::npos) << c.name << ": " << text;
      EXPECT_NE(text.find(std::string("Thread::") + (c.name == std::string("join") ? "join" : "start")), std::string::npos)
          << text;
      EXPECT_EQ(environment()->threads.thread_count, 1) << c.name;
    }
    if (!host_threads) uninitialize_environment();
  }
}

// What a host call throws inside a thread's function ends that run at the
// thread's edge; the starting script goes on.
class ThrowingSleepThreadLib : public ThreadLib {
 public:
  void sleep(float) override { throw std::runtime_error("the host could not sleep"); }
};

TEST_F(LibraryThread, WhatAThreadsFunctionThrowsEndsItsRunOnly) {
  ThrowingSleepThreadLib threads;
  useThreadLib(threads);
  EXPECT_EQ(run("t: Thread(); t.start(|| { Thread::sleep(0.01); println(\"not reached\") }); println(\"after\"); "
                "t.join; println(\"joined\")"),
            "after\njoined\n");
  EXPECT_EQ(environment()->threads.thread_count, 1);
  uninitialize_environment();
}

// The host library's own guard: a thread asked to wait for itself returns.
// The new thread waits until start_thread has written its handle, or it
// could read the handle before it holds the thread and return without
// meeting the guard; a join the guard let through would throw.
TEST(PosixThreads, AThreadAskedToJoinItselfReturns) {
  PosixThreadLib threads;
  struct Run {
    PosixThreadLib* threads;
    void* handle;
    std::atomic<bool> handleWritten{false};
    bool returned = false;
    std::string thrown;
  } run{&threads, threads.new_thread(), {}, false, {}};
  threads.start_thread(run.handle, +[](void* argument) {
    auto* r = static_cast<Run*>(argument);
    r->handleWritten.wait(false);
    try {
      r->threads->join_thread(r->handle);
      r->returned = true;
    } catch (const std::system_error& error) {
      r->thrown = error.what();
    }
  }, &run);
  run.handleWritten = true;
  run.handleWritten.notify_one();
  threads.join_thread(run.handle);
  EXPECT_TRUE(run.returned);
  EXPECT_EQ(run.thrown, "");
  threads.delete_thread(run.handle);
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
