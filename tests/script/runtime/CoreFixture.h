/*
 * Runs each test inside a freshly initialised script environment whose current VM is a recorder.
 * Calls form a stack: setup_call opens an entry, the push methods fill it, the callee reads its
 * arguments and answers through the same top entry, and cleanup_call drops it. Errors sit outside
 * that stack in one pending slot, so they outlive the call that raised them until take_error
 * empties the slot.
 */
#pragma once
// A script environment per test with a stand-in interpreter that records
// the raised error, so core tests do not depend on the real interpreter.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "script/runtime/Allocator.h"
#include "script/runtime/CollectionListener.h"
#include "script/runtime/Environment.h"
#include "script/runtime/Messages.h"
#include "script/runtime/interp/VMInterface.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/values/String.h"

namespace moss::test {

class RecordingVM : public CollectionListener, public VMInterface {
 public:
  struct Call {
    AnyRef self;
    std::vector<AnyRef> args;
    std::vector<std::pair<AnyRef, AnyRef>> named;
    std::vector<AnyRef> results;
    // Set by return_value and return_void alike, so a void answer differs from no answer even
    // though both leave results empty.
    bool answered = false;
  };

  bool has_pending_exception() const override { return pending_; }
  void raise_error(ErrorKind kind, const Any& message) override {
    // The first error wins: a second raise before take_error changes neither kind nor message.
    if (pending_) return;
    pending_ = true;
    kind_ = kind;
    message_ = std::string(string_view_of(message));
  }

  // The accessors from here on read the innermost call and need one to be open, since back() on an
  // empty vector is undefined.
  int ordered_arg_count() const override { return static_cast<int>(calls_.back().args.size()); }
  int named_arg_count() const override { return static_cast<int>(calls_.back().named.size()); }
  const Any& arg(int i) const override { return calls_.back().args[static_cast<std::size_t>(i)]; }
  const Any& named_arg_name(int i) const override { return calls_.back().named[static_cast<std::size_t>(i)].first; }
  const Any& named_arg_value(int i) const override { return calls_.back().named[static_cast<std::size_t>(i)].second; }
  const Any& call_self() const override { return calls_.back().self; }
  void set_call_self(const Any& self) override { calls_.back().self = self; }
  bool call_answered() const override { return calls_.back().answered; }
  void return_value(const Any& value) override {
    // Appends, so two calls give result(0) and result(1).
    calls_.back().results.emplace_back(value);
    calls_.back().answered = true;
  }
  void return_void() override { calls_.back().answered = true; }

  void setup_call(int, const Any& self) override {
    calls_.emplace_back();
    calls_.back().self = self;
  }
  void push_arg(const Any& value) override { calls_.back().args.emplace_back(value); }
  void push_named_arg(const Any& name, const Any& value) override {
    calls_.back().named.emplace_back(to_interned(name), value);
  }
  AnyRef result(int i) override {
    const auto& r = calls_.back().results;
    // After return_void, result(0) is undefined_value(). A negative index also lands there,
    // because the cast makes it huge. Read results before cleanup_call discards them.
    return static_cast<std::size_t>(i) < r.size() ? r[static_cast<std::size_t>(i)] : AnyRef(undefined_value());
  }
  void cleanup_call() override { calls_.pop_back(); }

  // The pending error's message, cleared; empty when none.
  std::string take_error(ErrorKind* kind = nullptr) {
    // With nothing pending, the caller's kind is left untouched.
    if (!pending_) return {};
    pending_ = false;
    if (kind) *kind = kind_;
    return std::move(message_);
  }

 private:
  std::vector<Call> calls_;
  bool pending_ = false;
  ErrorKind kind_ = ErrorKind::RuntimeError;
  std::string message_;
};

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    initialize_environment();
    registerScriptMessages();
    vm_value_ = AnyRef::adopt(new_object<RecordingVM>(), class_of_type<RecordingVM>());
    set_current_vm(vm_value_);
  }
  void TearDown() override {
    // The fixture member outlives TearDown, so it is reset here while the environment still
    // exists.
    vm_value_ = null_value();
    uninitialize_environment();
  }

  // The cast relies on SetUp having stored a RecordingVM; it is not valid after TearDown.
  RecordingVM& vm() { return *static_cast<RecordingVM*>(vm_value_.base()); }
  std::string take_error(ErrorKind* kind = nullptr) { return vm().take_error(kind); }

  // The catalogue text of a key with its placeholders filled, as raised.
  static std::string message(const char* key, std::initializer_list<MessageArg> args = {}) {
    return message_text(key, args);
  }

  static AnyRef str(const char* text) { return make_string(text); }
  static std::string text(const Any& value) { return std::string(string_view_of(value)); }

  AnyRef vm_value_;
};

}  // namespace moss::test
