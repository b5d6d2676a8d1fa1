#include "script/runtime/interp/Thread.h"

#include <cmath>
#include <exception>
#include <string>

#include "script/runtime/Environment.h"
#include "script/runtime/Errors.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/library/BootSource.h"
#include "script/runtime/library/BuiltinBinding.h"

namespace moss {

namespace {

ThreadLib& thread_lib() { return *environment()->libs.thread_lib; }

// The script thread whose entry this host thread runs, innermost first (a
// host library without threads runs an entry inside its starter's).
thread_local Thread* running_here = nullptr;

// Waiting for the thread that waits would never end: said to the script.
void raise_self_wait(const char* member) {
  const std::string message = std::string("Thread::") + member + ": a thread cannot wait for its own run to end";
  raise_error_text(ErrorKind::RuntimeError, message.c_str());
}

// Runs a blocking host call without the interpreter-wide lock, held again
// afterwards even when the call throws.
template <class Call>
void without_interpreter_lock(Call call) {
  struct Relock {
    ~Relock() { lock_interpreters(); }
  };
  unlock_interpreters();
  Relock relock;
  call();
}

}  // namespace

Thread::Thread() : handle_(thread_lib().new_thread()) {}

Thread::~Thread() {
  if (ScriptEnvironment* env = environment()) env->libs.thread_lib->delete_thread(handle_);
}

bool Thread::runs_here() const {
  for (const Thread* t = running_here; t != nullptr; t = t->outer_)
    if (t == this) return true;
  return false;
}

void Thread::start(const Any& callable) {
  // One run at a time: a restart first waits for the previous run to end,
  // which a run cannot do for itself.
  if (runs_here()) {
    raise_self_wait("start");
    return;
  }
  if (started_ && !join()) return;
  started_ = true;
  callable_ = callable;
  environment_ = environment();
  add_ref();  // released by the thread as it ends
  // Counted from here, so that clean-up also waits for a thread that has not
  // yet reached its entry.
  ++environment_->threads.entering_count;
  thread_lib().start_thread(handle_, &Thread::entry, this);
}

void Thread::entry(void* argument) {
  auto* thread = static_cast<Thread*>(argument);
  ScriptEnvironment* previous_environment = environment();
  set_environment(thread->environment_);
  lock_interpreters();
  ThreadRegistry& threads = thread->environment_->threads;
  --threads.entering_count;
  ++threads.thread_count;
  // Without host threads the entry runs on the starting thread: keep its interpreter.
  AnyRef previous_vm = current_vm();
  set_current_vm(environment_hooks().make_vm());
  thread->outer_ = running_here;
  running_here = thread;
  // The thread's edge: what its function raises or a host call throws ends
  // the run, never the process.
  try {
    AnyRef callable = thread->callable_;
    callable.call();
    ScriptVM::current().take_exception();
  } catch (const std::exception&) {
  }
  running_here = thread->outer_;
  thread->outer_ = nullptr;
  thread->callable_ = null_value();
  set_current_vm(previous_vm);
  --threads.thread_count;
  thread->release();
  unlock_interpreters();
  set_environment(previous_environment);
}

bool Thread::join() {
  if (runs_here()) {
    raise_self_wait("join");
    return false;
  }
  void* handle = handle_;
  bool joined = true;
  without_interpreter_lock([handle, &joined] {
    try {
      thread_lib().join_thread(handle);
    } catch (const std::exception&) {
      joined = false;
    }
  });
  if (!joined) raise_error_text(ErrorKind::RuntimeError, "Thread::join: the host could not wait for the thread");
  return joined;
}

void Thread::yield() {
  const ThreadRegistry& threads = environment()->threads;
  if (threads.thread_count <= 1 && threads.entering_count == 0) return;
  without_interpreter_lock([] { thread_lib().yield(); });
}

void Thread::sleep(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0f) return;
  without_interpreter_lock([seconds] { thread_lib().sleep(seconds); });
}

void Thread::visit_members(int delta) {
  Base::visit_members(delta);
  callable_.visit(delta);
}

Mutex::Mutex() : handle_(thread_lib().new_mutex()) {}

Mutex::~Mutex() {
  if (ScriptEnvironment* env = environment()) env->libs.thread_lib->delete_mutex(handle_);
}

void Mutex::lock() {
  void* handle = handle_;
  without_interpreter_lock([handle] { thread_lib().lock_mutex(handle); });
}

void Mutex::unlock() { thread_lib().unlock_mutex(handle_); }

namespace {

void thread_new(VMInterface& vm, const NativeCall&) {
  vm.return_value(AnyRef::adopt(new_object<Thread>(), class_of_type<Thread>()));
}
void mutex_new(VMInterface& vm, const NativeCall&) {
  vm.return_value(AnyRef::adopt(new_object<Mutex>(), class_of_type<Mutex>()));
}
void thread_start(const Any& self, const Any& callable) { static_cast<Thread*>(self.base())->start(callable); }
void thread_join(const Any& self) { static_cast<Thread*>(self.base())->join(); }
void thread_yield() { Thread::yield(); }
void thread_sleep(float seconds) { Thread::sleep(seconds); }
void mutex_lock(const Any& self) { static_cast<Mutex*>(self.base())->lock(); }
void mutex_unlock(const Any& self) { static_cast<Mutex*>(self.base())->unlock(); }

}  // namespace

void register_thread_bindings() {
  static const bool registered = [] {
    set_class_binder<Thread>(BINDER_A, "Thread", +[](Class& k) { k.set_constructor(make_raw_function(&thread_new)); });
    set_class_binder<Thread>(BINDER_0, "Thread", +[](Class& k) {
      define_checked<Thread, Any>(k, "start", &thread_start);
      define_checked<Thread>(k, "join", &thread_join);
      define_native(k, "yield", &thread_yield);
      define_native(k, "sleep", &thread_sleep);
    });
    set_class_binder<Mutex>(BINDER_A, "Mutex", +[](Class& k) { k.set_constructor(make_raw_function(&mutex_new)); });
    set_class_binder<Mutex>(BINDER_0, "Mutex", +[](Class& k) {
      define_checked<Mutex>(k, "lock", &mutex_lock);
      define_checked<Mutex>(k, "unlock", &mutex_unlock);
    });
    set_class_binder<Mutex>(BINDER_1, "Mutex", +[](Class&) { run_boot_piece("Mutex"); });
    return true;
  }();
  (void)registered;
}

}  // namespace moss
