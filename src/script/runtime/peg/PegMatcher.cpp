/*
 * Turns an element tree into numbered states joined by transitions, recursing over the tree. Each
 * build call is handed two existing states and links them so that getting from the first to the
 * second means the element matched. Because earlier transitions win, the order of the add and
 * build calls inside a case decides what is tried first. The lookups at the end go through the
 * environment's cache.
 */
#include "script/runtime/peg/PegMatcher.h"

#include "script/runtime/Environment.h"
#include "script/runtime/peg/PegElement.h"
#include "script/runtime/values/String.h"

namespace moss::peg {

// The two new_state calls must come first: they create indices 0 and 1, which kStart and kFinal
// name. A value that is no element leaves the start without transitions.
Matcher::Matcher(const Any& element) : empty_step_(make_element(ELEMENT_EMPTY_STEP)), element_(element) {
  new_state();
  new_state();
  if (Element* e = as_element(element_)) build(kStart, e, kFinal, 0);
}

// Callers keep the index, not a reference, because growing the vector can move the states.
int Matcher::new_state(int kind, const Any& name) {
  states_.emplace_back();
  states_.back().kind = kind;
  states_.back().capture_name = name;
  return static_cast<int>(states_.size()) - 1;
}

void Matcher::add(int from, int to, Element* element) {
  // The shared empty step is owned by empty_step_, so the plain pointer in the transition stays
  // valid as long as the matcher.
  if (!element) element = as_element(empty_step_);
  states_[static_cast<std::size_t>(from)].transitions.push_back(Transition{element, to});
}

void Matcher::build(int from, Element* x, int to, int depth) {
  if (x && x->kind() == ELEMENT_SEQUENCE) return build_sequence(from, x, to, depth);
  if (!x || depth > kMaxNesting) return;  // no transition: this path never matches
  Element* body = x->first_element();
  const bool lazy = x->count() != 0;
  switch (x->kind()) {
    case ELEMENT_ALTERNATIVE: {
      const int middle = new_state();
      build(from, body, to, depth + 1);
      add(from, middle);
      build(middle, as_element(x->second()), to, depth + 1);
      return;
    }
    case ELEMENT_MANY:
    case ELEMENT_SOME: {
      // Only "many" gets a direct step from the entry to the exit; "some" has to pass through the
      // body once before it reaches the state with the way out.
      const bool may_skip = x->kind() == ELEMENT_MANY;
      const int loop = new_state();
      const int back = new_state();
      // Lazy adds the exit before the loop, greedy the loop before the exit. Two greedy rounds run
      // from, loop, back, loop, back, to.
      if (lazy) {
        if (may_skip) add(from, to);
        add(from, loop);
        add(back, to);
        add(back, loop);
      } else {
        add(from, loop);
        if (may_skip) add(from, to);
        add(back, loop);
        add(back, to);
      }
      build(loop, body, back, depth + 1);
      return;
    }
    case ELEMENT_OPTION:
      if (lazy) {
        add(from, to);
        build(from, body, to, depth + 1);
      } else {
        build(from, body, to, depth + 1);
        add(from, to);
      }
      return;
    case ELEMENT_EMPTY:
      add(from, to);
      return;
    case ELEMENT_CAPTURE: {
      AnyRef name = to_interned(x->second());
      const int begin = new_state(STATE_CAPTURE_BEGIN, name);
      const int end = new_state(STATE_CAPTURE_END, name);
      // Recorded before the body is built, so an outer capture precedes those nested in it; a name
      // used twice is listed twice.
      capture_names_.push_back(name);
      add(from, begin);
      build(begin, body, end, depth + 1);
      add(end, to);
      return;
    }
    default:
      add(from, to, x);
      return;
  }
}

void Matcher::build_sequence(int from, Element* sequence, int to, int depth) {
  // Long texts nest sequences as deep as they are long, on either side:
  // the parts are listed in order with a stack of their own, so building
  // costs no native stack per part.
  std::vector<Element*, ScriptAllocator<Element*>> pending{sequence};
  std::vector<Element*, ScriptAllocator<Element*>> parts;
  while (!pending.empty()) {
    Element* x = pending.back();
    pending.pop_back();
    if (x && x->kind() == ELEMENT_SEQUENCE) {
      // The second half is pushed first so that the first half is popped first: ((a b) c) comes
      // out as a, b, c. A null part is kept, and since build adds nothing for it, the whole
      // sequence cannot match.
      pending.push_back(as_element(x->second()));
      pending.push_back(x->first_element());
    } else {
      parts.push_back(x);
    }
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Only the last part leads to the given exit, so n parts need n - 1 states between them.
    const int next = i + 1 == parts.size() ? to : new_state();
    build(from, parts[i], next, depth + 1);
    from = next;
  }
}

// Transition pointers own no count and are left out; only the counted handles are visited.
void Matcher::visit_members(int delta) {
  Base::visit_members(delta);
  empty_step_.visit(delta);
  element_.visit(delta);
  for (const MatchState& s : states_) s.capture_name.visit(delta);
  for (const AnyRef& name : capture_names_) name.visit(delta);
}

Matcher* matcher_of(const Any& element) {
  ScriptEnvironment* env = environment();
  return env ? env->matcher_cache.lookup(element) : nullptr;
}

Matcher* pattern_matcher(const Any& pattern) {
  ScriptEnvironment* env = environment();
  return env ? env->matcher_cache.lookup_pattern(pattern) : nullptr;
}

}  // namespace moss::peg
