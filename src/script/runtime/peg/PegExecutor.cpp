/*
 * Runs patterns over a scanner and keeps the captures, tree items and match bounds that scripts
 * ask for afterwards. match and parse get a matcher for the pattern and hand it to match_element,
 * which pops states from a stack and asks test_element about each transition. Elements that wrap
 * another element come back to match_element through run_nested, one level deeper. All levels
 * share the scanner position, the root node, stack_ and captures_, so a failed run puts position
 * and root length back. reset must come first, since it makes the scanner and the root.
 */
#include "script/runtime/peg/PegExecutor.h"

#include <algorithm>

#include "script/runtime/Errors.h"
#include "script/runtime/library/Stream.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/peg/PegElement.h"
#include "script/runtime/peg/PegIteratorScanner.h"
#include "script/runtime/peg/PegMatcher.h"
#include "script/runtime/peg/PegStreamScanner.h"
#include "script/runtime/peg/PegTreeNode.h"
#include "script/runtime/values/Array.h"
#include "script/runtime/values/ChRange.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/values/Range.h"
#include "script/runtime/values/String.h"

namespace moss::peg {
namespace {

// Keeps the nesting count of the executor's runs.
class NestingGuard {
 public:
  explicit NestingGuard(int& nesting) : nesting_(nesting) { ++nesting_; }
  ~NestingGuard() { --nesting_; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;

 private:
  int& nesting_;
};

constexpr std::size_t kLargeVisitedSet = 1024;

// State fills the high 32 bits and position the low 32: state 2 at position 5 gives
// 0x0000000200000005. Going through uint32_t keeps a negative value from spreading its sign into
// the other half.
std::uint64_t visit_key(int state, int position) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(state)) << 32) | static_cast<std::uint32_t>(position);
}

}  // namespace

class Executor::Busy {
 public:
  explicit Busy(Executor& executor) : executor_(executor) { ++executor_.busy_; }
  ~Busy() {
    // An inner operation, such as a read made by a script predicate, ends with the count still
    // above zero and leaves the old scanners alive.
    if (--executor_.busy_ == 0) executor_.retired_.clear();
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  Executor& executor_;
};

Executor::~Executor() = default;

void Executor::reset(const Any& input) {
  // Built in a local, because an IteratorScanner calls the input's "each" while it is made, and
  // the executor keeps its old scanner during that call.
  ScannerPtr next;
  if (as_stream(input)) next = make_scanner<StreamScanner>(input);
  else if (input.is_string()) next = make_scanner<StreamScanner>(make_string_stream(input));
  else next = make_scanner<IteratorScanner>(input);
  // test_element holds a reference to the scanner across script calls; without this move the
  // assignment below would leave it dangling.
  if (busy_ > 0 && scanner_) retired_.push_back(std::move(scanner_));
  scanner_ = std::move(next);
  captures_.clear();
  tree_ = make_tree_node();
  errors_ = null_value();
  prefix_begin_ = match_begin_ = match_end_ = 0;
  empty_match_at_ = -1;
  // Entries are keyed by position and matcher alone, so old ones would answer for the new input.
  memo_.clear();
}

// Dereferences without a test: reset must have made the node.
TreeNode& Executor::root() const { return *as_tree_node(tree_); }

void Executor::restore(int position, int line) {
  scanner_->set_position(position);
  scanner_->set_line(line);
}

// Tries the pattern at the current position and, after each failure, reads one value and tries
// again. With "abc" read from 0 and a pattern for "c", the tries at 0 and 1 fail, so the prefix
// runs from 0 to 2 and the match from 2 to 3.
bool Executor::match(const Any& pattern) {
  Busy busy(*this);
  Matcher* matcher = pattern_matcher(pattern);
  if (!matcher) return false;
  prefix_begin_ = match_begin_ = scanner_->position();
  // An empty match found again where the last one was would hold a search
  // loop (scan, split, gsub) in place for ever: the search moves on.
  const int refused_at = empty_match_at_ == match_begin_ ? match_begin_ : -1;
  for (;;) {
    const int tree_length = root().size();
    if (match_element(*matcher)) {
      // After an empty match at 4, another empty one at 4 is refused and its tree items dropped,
      // while a match from 4 to 6 is accepted.
      if (scanner_->position() != refused_at) break;
      root().shorten(tree_length);
    }
    // The end is tested after the try, so a pattern that consumes nothing can still match at the
    // very end.
    if (error_pending() || scanner_->at_end()) return false;
    scanner_->read();
    match_begin_ = scanner_->position();
  }
  match_end_ = scanner_->position();
  empty_match_at_ = match_end_ == match_begin_ ? match_end_ : -1;
  return true;
}

// Leaves the match and prefix bounds alone, so the "" key, prefix and suffix still describe the
// last search; parse shows its result in the captures, the tree and the position.
bool Executor::parse(const Any& pattern) {
  Busy busy(*this);
  Matcher* matcher = pattern_matcher(pattern);
  return matcher && match_element(*matcher);
}

// Looks only at the top entries that share this position, and never below base. Tree length is not
// compared, so the entry already waiting wins.
void Executor::push(std::size_t base, const Entry& entry) {
  // The same state at the same position is already waiting: skip it.
  for (std::size_t i = stack_.size(); i > base; --i) {
    const Entry& e = stack_[i - 1];
    if (e.position != entry.position) break;
    if (e.state == entry.state) return;
  }
  stack_.push_back(entry);
}

bool Executor::match_element(Matcher& matcher) {
  const int start_position = scanner_->position();
  const int start_line = scanner_->line();
  // A remembered success is replayed: the scanner jumps to the recorded end and the items are
  // added to the root again. No element is tested, so script predicates are not called again and
  // captures stay as they are. Failures are not remembered and run afresh.
  const auto memo = memo_.find(MemoKey{start_position, &matcher});
  if (memo != memo_.end()) {
    restore(memo->second.position, memo->second.line);
    if (const Array* items = as_array(memo->second.items))
      for (int i = 0; i < items->size(); ++i) root().push_back(items->at(i));
    return true;
  }
  // Bounds from an earlier try are wiped, so these names read as null until the run closes them
  // again.
  for (const AnyRef& name : matcher.capture_names()) open_capture_record(name);
  // With 1000 runs active the next one fails here, before it has touched the stack, the position
  // or the root, and its caller sees an ordinary mismatch.
  if (nesting_ >= kMaxNesting) return false;
  NestingGuard guard(nesting_);
  if (static_cast<int>(visited_.size()) < nesting_) visited_.resize(static_cast<std::size_t>(nesting_));
  Visited& visited = visited_[static_cast<std::size_t>(nesting_ - 1)];
  // Clearing costs the bucket count: a set grown by a long run is dropped
  // rather than cleared for every short run after it.
  if (visited.bucket_count() > kLargeVisitedSet) visited = Visited();
  else visited.clear();

  // Entries below base belong to outer runs waiting for this one; the loop, push and the resize
  // after the loop all stop there.
  const std::size_t base = stack_.size();
  const int tree_start = root().size();
  stack_.push_back(Entry{Matcher::kStart, tree_start, start_line, start_position});
  bool matched = false;
  int best_line = start_line;
  int best_position = 0;
  while (stack_.size() > base && !error_pending()) {
    // Copied, since the entry is popped and nested runs push onto the same vector, which may
    // reallocate.
    const Entry entry = stack_.back();
    stack_.pop_back();
    if (entry.state == Matcher::kFinal) {
      // Drop items that later-tested transitions left in the root.
      root().shorten(entry.tree_length);
      // Only a final state at least as far as the best so far moves the end: with 5 recorded, one
      // at 3 does not.
      if (entry.position >= best_position) {
        best_line = entry.line;
        best_position = entry.position;
      }
      matched = true;
    }
    // The first path to expand a state at a position wins; a later one is dropped even if it
    // carries a different tree length.
    if (!visited.insert(visit_key(entry.state, entry.position)).second) continue;
    const MatchState& state = matcher.state(entry.state);
    bool any = false;
    // Newest first, so the first-added transition is pushed last and
    // explored first.
    for (auto t = state.transitions.rbegin(); t != state.transitions.rend(); ++t) {
      // Every transition starts from the entry's own position and root length, whatever the test
      // before it read or added.
      restore(entry.position, entry.line);
      root().shorten(entry.tree_length);
      if (!test_element(*t->element)) continue;
      any = true;
      push(base, Entry{t->target, root().size(), scanner_->line(), scanner_->position()});
    }
    if (!any) {
      // Once a final state has been seen, the first dead end stops the search and the waiting
      // alternatives go untried. Before that, a dead end falls back to the next entry on the
      // stack.
      if (matched) break;
      continue;
    }
    // Reached only when some transition passed, so a capture state that is a dead end leaves the
    // bounds alone.
    if (state.kind == STATE_CAPTURE_BEGIN) {
      if (Capture* c = find_capture(state.capture_name)) {
        c->begin = entry.position;
        c->end = -1;
      }
    } else if (state.kind == STATE_CAPTURE_END) {
      if (Capture* c = find_capture(state.capture_name)) c->end = entry.position;
    }
  }
  // Without this, the outer run would pop the leftover states and look them up in its own matcher.
  stack_.resize(base);

  if (!matched || error_pending()) {
    root().shorten(tree_start);
    restore(start_position, start_line);
    return false;
  }
  AnyRef items;  // null when the run added nothing to the tree
  if (root().size() > tree_start) {
    items = make_array();
    // With 2 items in the root before the run and 5 now, items 2 to 4 are copied for the memo and
    // also stay in the root.
    for (int i = tree_start; i < root().size(); ++i) as_array(items)->push_back(root().at(i));
  }
  memo_.insert_or_assign(MemoKey{start_position, &matcher}, MemoEntry{best_line, best_position, items});
  restore(best_position, best_line);
  return true;
}

// A parameter that gives no matcher counts as a failed run, so an inverted element around it
// succeeds.
bool Executor::run_nested(const Element& element) {
  Matcher* matcher = matcher_of(element.first());
  return matcher && match_element(*matcher);
}

// An unknown, open or empty capture counts as a mismatch: a plain reference fails and an inverted
// one succeeds without reading. A capture from 4 to 4 is such an empty one.
bool Executor::back_reference(const Element& element) {
  const bool inverted = element.inverted();
  const Capture* c = find_capture(to_interned(element.first()));
  if (!c || c->begin < 0 || c->end < 0 || c->end - c->begin < 1) return inverted;
  return scanner_->equal_run(c->begin, c->end) != inverted;
}

bool Executor::make_node(const Element& element) {
  const bool inverted = element.inverted();
  // The count is clamped into the root, whatever its sign.
  const int length = root().size();
  const int gathered = std::clamp(element.count(), 0, length);
  // Fixed before the nested run, which appends to the root. With 5 items and a count of 2, first
  // is 3: the last two items and whatever the run adds become children, and the node takes index
  // 3. A count of 9 gathers all five, a negative one none.
  const int first = length - gathered;
  if (!run_nested(element)) return inverted;
  AnyRef tag = element.second().is_null() ? make_interned("null") : to_interned(element.second().to_s());
  AnyRef node = make_tree_node(tag, scanner_->line());
  // Fetched after the nested run, since a script called there may have reset the executor and
  // replaced the root.
  TreeNode& root_node = root();
  for (int i = first; i < root_node.size(); ++i) as_tree_node(node)->push_back(root_node.at(i));
  root_node.shorten(first);
  root_node.push_back(node);
  return !inverted;
}

// Tells whether a transition may be followed. A failed test may leave input consumed, as
// match_element restores position and root itself. Kinds that read a value fail at the end of
// input even when inverted, because an inverted set, for instance, still has to consume one value.
bool Executor::test_element(const Element& element) {
  const bool inverted = element.inverted();
  Scanner& in = *scanner_;
  switch (element.kind()) {
    case ELEMENT_EMPTY_STEP:
      return true;
    case ELEMENT_ANY:
      if (in.at_end()) return false;
      in.read();
      return !inverted;
    case ELEMENT_BOS:
      return (in.position() == 0) != inverted;
    case ELEMENT_EOS:
      return in.at_end() != inverted;
    case ELEMENT_BOL:
      return in.at_line_start() != inverted;
    case ELEMENT_EOL:
      // Away from a line end, an inverted EOL succeeds and consumes nothing.
      if (!in.at_line_end()) return inverted;
      in.skip_line_end();
      return !inverted;
    case ELEMENT_BACK_REF:
      return back_reference(element);
    case ELEMENT_CHAR: {
      if (in.at_end()) return false;
      return raw_equal(in.read(), element.first()) != inverted;
    }
    case ELEMENT_PRED: {
      if (in.at_end()) return false;
      AnyRef v = in.read();
      return element.first().call(v).is_true() != inverted;
    }
    case ELEMENT_FUN: {
      if (in.at_end()) return false;
      // The function gets the executor itself and does any reading on its own; an undefined result
      // counts as true.
      AnyRef r = element.first().call(self_value());
      return (r.is_true() || r.is_undefined()) != inverted;
    }
    case ELEMENT_INT_RANGE: {
      if (in.at_end()) return false;
      AnyRef v = in.read();
      const auto* range = dynamic_cast<const IntRange*>(element.first().base());
      // A value of another type is a mismatch, not an error, so a string fails a plain range and
      // passes an inverted one.
      if (!v.is_int() || !range) return inverted;
      return range->contains(v.ivalue()) != inverted;
    }
    case ELEMENT_FLOAT_RANGE: {
      if (in.at_end()) return false;
      AnyRef v = in.read();
      const auto* range = dynamic_cast<const FloatRange*>(element.first().base());
      if (!v.is_float() || !range) return inverted;
      return range->contains(v.fvalue()) != inverted;
    }
    case ELEMENT_CH_RANGE: {
      if (in.at_end()) return false;
      AnyRef v = in.read();
      const auto* range = dynamic_cast<const ChRange*>(element.first().base());
      if (v.tag() != TAG_SMALL_STRING || !range) return inverted;
      return range->contains(v) != inverted;
    }
    case ELEMENT_SET: {
      if (in.at_end()) return false;
      AnyRef v = in.read();
      const Map* set = as_map(element.first());
      return (set && set->find_value(v).is_true()) != inverted;
    }
    case ELEMENT_ONCE:
      return run_nested(element) != inverted;
    case ELEMENT_LOOKAHEAD:
    case ELEMENT_LOOKBEHIND: {
      const int position = in.position();
      const int line = in.line();
      // At position 5 with count 2 the run starts at 3, at position 1 it starts at 0, and a
      // negative count moves nothing. The run need not end where the lookbehind stood.
      if (element.kind() == ELEMENT_LOOKBEHIND) in.set_position(std::max(0, position - std::max(0, element.count())));
      const bool success = run_nested(element);
      restore(position, line);
      return success != inverted;
    }
    case ELEMENT_LEAF: {
      const int begin = in.position();
      if (!run_nested(element)) return inverted;
      Scanner& now = *scanner_;  // the nested run may have reset the input
      // Items the nested run added itself stay in the root, ahead of this leaf.
      root().push_back(element.count() == 0 ? now.text(begin, now.position()) : now.values(begin, now.position()));
      return !inverted;
    }
    case ELEMENT_NODE:
      return make_node(element);
    case ELEMENT_ERROR:
      // The errors value is never set, so nothing is recorded.
      return !inverted;
    // Kinds without a case, such as SEQUENCE, MANY or DECL, fail here whatever their inverted
    // flag.
    default:
      return false;
  }
}

Executor::Capture* Executor::find_capture(const Any& name) {
  for (Capture& c : captures_)
    if (raw_equal(c.name, name)) return &c;
  return nullptr;
}

void Executor::open_capture_record(const Any& name) {
  if (Capture* c = find_capture(name)) {
    c->begin = c->end = -1;
    return;
  }
  captures_.push_back(Capture{name, -1, -1});
}

AnyRef Executor::stretch(const Any& key, bool as_text) {
  Busy busy(*this);
  int begin = match_begin_;
  int end = match_end_;
  if (!(key.is_string() && key.string_size() == 0)) {
    const Capture* c = find_capture(to_interned(key));
    if (!c || c->begin < 0 || c->end < 0) return null_value();
    begin = c->begin;
    end = c->end;
  }
  return as_text ? scanner_->text(begin, end) : scanner_->values(begin, end);
}

AnyRef Executor::op_at(const Any& key) { return stretch(key, true); }
AnyRef Executor::op_call(const Any& key) { return stretch(key, false); }

AnyRef Executor::gather(bool as_text) {
  AnyRef result = make_map();
  Map* map = as_map(result);
  map->insert(empty_string(), stretch(empty_string(), as_text));
  // An open or unreached capture is entered with null, not left out.
  for (const Capture& c : captures_) map->insert(c.name, stretch(c.name, as_text));
  return result;
}

AnyRef Executor::captures() { return gather(true); }
AnyRef Executor::captures_values() { return gather(false); }
AnyRef Executor::prefix() {
  Busy busy(*this);
  return scanner_->text(prefix_begin_, match_begin_);
}
AnyRef Executor::prefix_values() {
  Busy busy(*this);
  return scanner_->values(prefix_begin_, match_begin_);
}
AnyRef Executor::suffix() {
  Busy busy(*this);
  // Counted from match_end_, not from the scanner's position, so values read after the match are
  // still included.
  return scanner_->text_to_end(match_end_);
}
AnyRef Executor::suffix_values() {
  Busy busy(*this);
  return scanner_->values_to_end(match_end_);
}

AnyRef Executor::read() {
  Busy busy(*this);
  return scanner_->read();
}
AnyRef Executor::peek(int n) {
  Busy busy(*this);
  return scanner_->peek(n);
}
bool Executor::bos() const { return scanner_->position() == 0; }
bool Executor::eos() {
  Busy busy(*this);
  return scanner_->at_end();
}

void Executor::visit_members(int delta) {
  Base::visit_members(delta);
  for (const Capture& c : captures_) c.name.visit(delta);
  tree_.visit(delta);
  errors_.visit(delta);
  // Null until the first reset.
  if (scanner_) scanner_->visit(delta);
  for (const auto& [key, entry] : memo_) entry.items.visit(delta);
}

AnyRef make_executor(const Any& input) {
  AnyRef executor = AnyRef::adopt(new_object<Executor>(), class_of_type<Executor>());
  static_cast<Executor*>(executor.base())->reset(input);
  return executor;
}

Executor* as_executor(const Any& value) { return dynamic_cast<Executor*>(value.base()); }

}  // namespace moss::peg
