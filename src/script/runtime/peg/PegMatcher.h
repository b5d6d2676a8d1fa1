#pragma once
// An element compiled into a small state graph: transitions carry the
// simple elements, and the shape of the graph encodes sequences,
// alternatives, repetitions, options and captures. State 0 is the start,
// state 1 the final state. Matchers are made once per element and kept in
// the environment's matcher cache.

#include <vector>

#include "script/runtime/Allocator.h"
#include "script/runtime/objects/Base.h"

namespace moss::peg {

class Element;

enum StateKind : int { STATE_PLAIN = 0, STATE_CAPTURE_BEGIN = 1, STATE_CAPTURE_END = 2 };

struct Transition {
  Element* element;  // held through the matcher's element tree
  int target;
};

struct MatchState {
  // In the order added: the first added has priority.
  std::vector<Transition, ScriptAllocator<Transition>> transitions;
  int kind = STATE_PLAIN;
  AnyRef capture_name;
};

class Matcher : public Base {
 public:
  static constexpr int kStart = 0;
  static constexpr int kFinal = 1;
  // Elements nested deeper than this (a sequence and its parts count as one
  // level) make a matcher that never matches, so building stays within the
  // stack.
  static constexpr int kMaxNesting = 400;

  explicit Matcher(const Any& element);

  const AnyRef& element() const { return element_; }
  int state_count() const { return static_cast<int>(states_.size()); }
  const MatchState& state(int i) const { return states_[static_cast<std::size_t>(i)]; }
  // Interned capture names, in the order the captures were built.
  const std::vector<AnyRef, ScriptAllocator<AnyRef>>& capture_names() const { return capture_names_; }

  void visit_members(int delta) override;

 private:
  int new_state(int kind = STATE_PLAIN, const Any& name = null_value());
  void add(int from, int to, Element* element = nullptr);
  void build(int from, Element* x, int to, int depth);
  void build_sequence(int from, Element* sequence, int to, int depth);

  AnyRef empty_step_;
  AnyRef element_;
  std::vector<MatchState, ScriptAllocator<MatchState>> states_;
  std::vector<AnyRef, ScriptAllocator<AnyRef>> capture_names_;
};

// The cached matcher of an element (made on first use); null for a value
// that is no element.
Matcher* matcher_of(const Any& element);
// The cached matcher of a pattern value, converted as an element; null (with
// the conversion's error raised) for a value that is no pattern.
Matcher* pattern_matcher(const Any& pattern);

}  // namespace moss::peg
