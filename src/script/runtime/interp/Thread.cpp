#include "script/runtime/interp/Thread.h"

#include <cmath>

#include "script/runtime/Environment.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/library/BootSource.h"
#include "script/runtime/library/BuiltinBinding.h"

namespace moss {

namespace {

ThreadLib& thread_lib() { return *environment()->libs.thread_lib; }

// Runs a blocking host call without the interpreter-wide lock.
template <class Call>
void without_interpreter_lock(Call call) {
  unlock_interpreters();
  call();
  lock_interpreters();
}

}  // namespace

Thread::Thread() : handle_(thread_lib().new_thread()) {}

Thread::~Thread() {
  if (ScriptEnvironment* env = environment()) env->libs.thread_lib->delete_thread(handle_);
}

void Thread::start(const Any& callable) {
  // One run at a time: a restart first waits for the previous run to end.
  if (started_) join();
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
  {
    AnyRef callable = thread->callable_;
    callable.call();
    ScriptVM::current().take_exception();
  }
  thread->callable_ = null_value();
  set_current_vm(previous_vm);
  --threads.thread_count;
  thread->release();
  unlock_interpreters();
  set_environment(previous_environment);
}

void Thread::join() {
  void* handle = handle_;
  without_interpreter_lock([handle] { thread_lib().join_thread(handle); });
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
