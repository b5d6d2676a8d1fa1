#pragma once
// The bookkeeping records of the interpreter: one CallFrame per active call,
// one ScopeEntry per open scope, one HandlerFrame per running try statement.
// Values in them are uncounted copies like registers; the interpreter counts
// them around collections.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "script/runtime/code/CodeRecords.h"
#include "script/runtime/values/Any.h"

namespace moss {

class Code;
class InstanceVariables;
class ScopeFrame;

// Call states.
enum CallState : int {
  CALL_PENDING = 0,    // nobody accepted the call yet
  CALL_ENTERED = 1,    // a script function was entered
  CALL_RETURNED = 2,   // a call made from this frame has returned
};

struct CallFrame {
  const std::uint8_t* return_pc = nullptr;  // the caller continues here
  const std::uint8_t* resume_pc = nullptr;  // this frame continues here
  int ordered = 0;                          // ordered arguments (0 once bound)
  int named = 0;                            // named argument pairs
  int wanted = 0;                           // results the caller wants
  int pushed = 0;                           // results pushed so far
  bool yieldable = false;
  // The function's own scope has no entry on the scope stack yet: its
  // variables are registers from argument_index on, and an entry is made
  // only when something needs the scope as an object (a closure, a class
  // body, a debug hook, the context of a native). Most calls never do.
  bool scope_pending = false;
  InstanceVariables* instance_variables = nullptr;
  int scope_depth = 0;                      // scope entries open when the call began
  int state = CALL_PENDING;
  int destination = 0;                      // caller register of the first result
  int argument_index = 0;                   // variable-array index of argument 0
  int caller_base = 0;                      // variable-array index of the caller's base
  Any function;                             // null for native callees
  // In the order a function object keeps them, so that a direct entry
  // copies both at once.
  const FunctionRecord* record = nullptr;
  Code* code = nullptr;                     // the running function's Code
  Any outer;                                // captured scope of the function, or null
  // `outer` as a scope frame, when the call was entered directly and the
  // function's outer scope is one: reading an outer variable then skips the
  // type test. Null otherwise (the general lookup runs).
  ScopeFrame* outer_scope = nullptr;
  Any self;
  // The slots beside this one in the interpreter's list, fixed when the slot
  // is made: a direct call takes the slot above its caller's and a return
  // finds its caller below, without indexing the list.
  CallFrame* below = nullptr;
  CallFrame* above = nullptr;

  // Pairs of fields a call sets together, written as one word each: the
  // call path fills a frame at every call.
  void start_results(int wanted_count) {
    store_pair(&wanted, static_cast<std::uint32_t>(wanted_count), 0);
  }
  void set_scope_depth_and_state(int depth, int call_state) {
    store_pair(&scope_depth, static_cast<std::uint32_t>(depth), static_cast<std::uint32_t>(call_state));
  }
  void set_entry_flags(bool can_yield, bool pending_scope) {
    const std::uint16_t both = static_cast<std::uint16_t>(can_yield | (pending_scope << 8));
    std::memcpy(&yieldable, &both, sizeof both);
  }

  // Clears the call's state; the slot keeps its place in the list.
  void clear() {
    CallFrame* const keep_below = below;
    CallFrame* const keep_above = above;
    *this = CallFrame();
    below = keep_below;
    above = keep_above;
  }

 private:
  // Two adjacent ints, `low` first, in one store.
  static void store_pair(int* first, std::uint32_t low, std::uint32_t high) {
    const std::uint64_t word = low | (static_cast<std::uint64_t>(high) << 32);
    std::memcpy(first, &word, sizeof word);
  }
};
static_assert(std::endian::native == std::endian::little, "frame field pairs are stored low word first");
static_assert(offsetof(CallFrame, pushed) == offsetof(CallFrame, wanted) + 4 &&
              offsetof(CallFrame, state) == offsetof(CallFrame, scope_depth) + 4 &&
              offsetof(CallFrame, scope_pending) == offsetof(CallFrame, yieldable) + 1);

enum ScopeEntryKind : std::uint8_t { SCOPE_PLAIN = 0, SCOPE_CAPTURED = 1, SCOPE_CLASS_BODY = 2 };

// Aligned to 64 bytes, which pads it to that size: the loop takes the scope
// count at every variable access, call and return, and a power-of-two size
// makes that a shift instead of a division. Padding that is no member is
// never written nor copied.
struct alignas(64) ScopeEntry {
  ScopeEntry() = default;
  // A plain scope's entry, written field by field where it is placed: a
  // whole entry built aside and copied in would be read back in pieces
  // that straddle the stores that wrote it.
  ScopeEntry(const ScopeRecord* scope_record, Code* scope_code, int first, int variables)
      : record(scope_record), code(scope_code), first_index(first), count(variables) {}

  // The scope object: a ScopeFrame made when the scope is first captured (or
  // reused while it stays plain), or the class of a class body. Counted.
  AnyRef object;
  const ScopeRecord* record = nullptr;
  Code* code = nullptr;
  int first_index = 0;  // variable-array index of the first variable
  int count = 0;
  std::uint8_t kind = SCOPE_PLAIN;
};
static_assert(sizeof(ScopeEntry) == 64);

// The open scopes, innermost last. A vector that keeps its count as an int:
// calls, returns and variable accesses read the count, and a stored count
// costs one load where the vector's own is a subtraction and a shift.
class ScopeStack {
 public:
  int size() const { return size_; }
  bool empty() const { return size_ == 0; }
  ScopeEntry& operator[](int i) { return entries_[static_cast<std::size_t>(i)]; }
  const ScopeEntry& operator[](int i) const { return entries_[static_cast<std::size_t>(i)]; }
  ScopeEntry& back() { return entries_.back(); }
  const ScopeEntry& back() const { return entries_.back(); }
  void push_back(ScopeEntry&& entry) {
    entries_.push_back(std::move(entry));
    ++size_;
  }
  // A plain scope's entry made in place.
  void push_plain(const ScopeRecord* record, Code* code, int first_index, int count) {
    entries_.emplace_back(record, code, first_index, count);
    ++size_;
  }
  void pop_back() {
    entries_.pop_back();
    --size_;
  }
  // Puts an entry at `index`, moving the ones from there up.
  void insert_at(int index, ScopeEntry&& entry) {
    entries_.insert(entries_.begin() + index, std::move(entry));
    ++size_;
  }
  std::vector<ScopeEntry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<ScopeEntry>::const_iterator end() const { return entries_.end(); }

 private:
  std::vector<ScopeEntry> entries_;
  int size_ = 0;
};

struct HandlerFrame {
  const HandlerRecord* record = nullptr;  // null for the loop's entry snapshot
  int stack_depth = 0;
  int frame_depth = 0;
  int scope_depth = 0;
  int base_index = 0;
};

}  // namespace moss
