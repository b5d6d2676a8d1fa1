/*
 * Turns a tree of pattern elements into a state graph and caches one graph per element. matcher_of
 * looks in the environment's cache and constructs a Matcher on a miss; the constructor lets build
 * walk the tree, adding states and transitions between two given ends. States are named by index,
 * because states_ grows during the walk.
 */
#include "script/runtime/PegMatcher.h"

#include "script/runtime/ClassRegistry.h"
#include "script/runtime/Environment.h"
#include "script/runtime/Map.h"
#include "script/runtime/PegElement.h"
#include "script/runtime/String.h"

namespace moss::peg {

Matcher::Matcher(const Any& element) : empty_step_(make_element(ELEMENT_EMPTY_STEP)), element_(element) {
  new_state();
  new_state();
  if (Element* e = as_element(element_)) build(kStart, e, kFinal, 0);
}

int Matcher::new_state(int kind, const Any& name) {
  states_.emplace_back();
  states_.back().kind = kind;
  states_.back().capture_name = name;
  return static_cast<int>(states_.size()) - 1;
}

void Matcher::add(int from, int to, Element* element) {
  if (!element) element = as_element(empty_step_);
  states_[static_cast<std::size_t>(from)].transitions.push_back(Transition{element, to});
}

void Matcher::build(int from, Element* x, int to, int depth) {
  // A sequence's second part is walked in this loop, so that long texts
  // (right-nested sequences) cost no stack.
  while (x && x->kind() == ELEMENT_SEQUENCE) {
    const int middle = new_state();
    // For a, b, c this gives from -a-> m1 -b-> m2, and c then leads from m2 to the caller's end
    // state.
    build(from, x->first_element(), middle, depth + 1);
    from = middle;
    x = as_element(x->second());
  }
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
      const bool may_skip = x->kind() == ELEMENT_MANY;
      const int loop = new_state();
      const int back = new_state();
      // Lazy and greedy differ only in transition order: greedy lists the loop before the exit.
      // Without may_skip the start has no direct exit, so the body must match at least once.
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
      // The outer name is pushed before the body is built, so nested captures follow it in
      // capture_names_; a repeated name is kept twice.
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

// Transitions hold bare Element pointers that are not visited here; they rely on empty_step_ and
// element_ keeping the elements alive.
void Matcher::visit_members(int delta) {
  Base::visit_members(delta);
  empty_step_.visit(delta);
  element_.visit(delta);
  for (const MatchState& s : states_) s.capture_name.visit(delta);
  for (const AnyRef& name : capture_names_) name.visit(delta);
}

Matcher* matcher_of(const Any& element) {
  if (!as_element(element)) return nullptr;
  ScriptEnvironment* env = environment();
  Map* cache = env ? as_map(env->matcher_cache) : nullptr;
  if (!cache) return nullptr;
  AnyRef found = cache->find_value(element);
  if (auto* m = dynamic_cast<Matcher*>(found.base())) return m;
  AnyRef made = AnyRef::adopt(new_object<Matcher>(element), class_of_type<Matcher>());
  cache->insert(element, made);
  // The bare pointer owns no count; after made goes, the cache entry is what keeps the matcher.
  return static_cast<Matcher*>(made.base());
}

}  // namespace moss::peg
