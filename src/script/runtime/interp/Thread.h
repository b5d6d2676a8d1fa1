#pragma once
// A script thread: runs a callable on a new interpreter over the host thread
// library, sharing the starting thread's environment. Script threads take
// turns on the interpreter-wide lock; blocking calls give it up meanwhile.

#include "script/runtime/objects/Base.h"

namespace moss {

class ScriptEnvironment;

class Thread : public Base {
 public:
  Thread();
  ~Thread() override;
  // Runs callable on the new thread; the running thread keeps this object
  // alive until it ends.
  // Started or waited for from inside its own run, it raises a
  // RuntimeError instead (the wait would never end).
  void start(const Any& callable);
  // False when it raised instead of waiting.
  bool join();
  void visit_members(int delta) override;

  // Class functions: give other script threads a chance; sleep for a time
  // (negative and non-finite times sleep not at all).
  static void yield();
  static void sleep(float seconds);

 private:
  static void entry(void* argument);
  // Whether this thread's entry is running on the calling host thread.
  bool runs_here() const;

  AnyRef callable_;
  void* handle_ = nullptr;
  ScriptEnvironment* environment_ = nullptr;
  bool started_ = false;
  // The entry this one runs inside on the same host thread (see runs_here).
  Thread* outer_ = nullptr;
};

class Mutex : public Base {
 public:
  Mutex();
  ~Mutex() override;
  void lock();
  void unlock();

 private:
  void* handle_ = nullptr;
};

void register_thread_bindings();

}  // namespace moss
