#pragma once
// Runs parsing-expression patterns over an input: "match" searches forward
// for the next match, "parse" matches at the current position only. Each
// pattern runs as a depth-first search over its matcher's state graph with
// an explicit stack; successful nested runs are remembered by position and
// matcher, and named captures and a tree of TreeNode values are recorded.

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "script/runtime/Allocator.h"
#include "script/runtime/objects/Base.h"
#include "script/runtime/peg/PegScanner.h"

namespace moss::peg {

class Element;
class Matcher;
class TreeNode;

class Executor : public Base {
 public:
  // Nested runs (elements matched as a unit, lookarounds, leaves, nodes)
  // deeper than this fail, so a deeply recursive grammar cannot exhaust the
  // native stack.
  static constexpr int kMaxNesting = 1000;

  Executor() = default;
  ~Executor() override;

  // New input: a Stream, a String (read through a StringStream) or any
  // value with "each". Clears captures, tree, errors, positions and memo.
  void reset(const Any& input);

  bool match(const Any& pattern);
  bool parse(const Any& pattern);

  // "" names the whole match; other keys name captures. Null for a name no
  // capture has, and for a capture still open or never reached.
  AnyRef op_at(const Any& key);
  AnyRef op_call(const Any& key);
  AnyRef captures();
  AnyRef captures_values();
  AnyRef prefix();
  AnyRef prefix_values();
  AnyRef suffix();
  AnyRef suffix_values();
  const AnyRef& errors() const { return errors_; }

  AnyRef read();
  AnyRef peek(int n = 0);
  bool bos() const;
  bool eos();
  const AnyRef& tree() const { return tree_; }
  int match_begin() const { return match_begin_; }
  int match_end() const { return match_end_; }

  Scanner& scanner() { return *scanner_; }

  // One run of a matcher at the current position.
  bool match_element(Matcher& matcher);
  // One transition's element at the current position.
  bool test_element(const Element& element);

  void visit_members(int delta) override;

 private:
  // Marks an operation of the executor in progress. Scripts it calls may
  // reset the executor; the scanner they replace is kept until the
  // outermost operation has returned, since that one may still be reading it.
  class Busy;

  struct Entry {
    int state;
    int tree_length;
    int line;
    int position;
  };
  struct Capture {
    AnyRef name;
    int begin = -1;
    int end = -1;  // -1 while open
  };
  struct MemoKey {
    int position;
    const Matcher* matcher;
    bool operator==(const MemoKey& other) const { return position == other.position && matcher == other.matcher; }
  };
  struct MemoHash {
    std::size_t operator()(const MemoKey& k) const {
      return std::hash<const void*>()(k.matcher) ^ (static_cast<std::size_t>(k.position) * 0x9E3779B97F4A7C15ull);
    }
  };
  struct MemoEntry {
    int line;
    int position;
    AnyRef items;  // Array of the tree items the run added
  };
  using Visited = std::unordered_set<std::uint64_t, std::hash<std::uint64_t>, std::equal_to<std::uint64_t>,
                                     ScriptAllocator<std::uint64_t>>;

  TreeNode& root() const;
  void restore(int position, int line);
  void push(std::size_t base, const Entry& entry);
  Capture* find_capture(const Any& name);
  void open_capture_record(const Any& name);
  // Runs the matcher of an element's first parameter.
  bool run_nested(const Element& element);
  bool back_reference(const Element& element);
  bool make_node(const Element& element);
  AnyRef stretch(const Any& key, bool as_text);
  AnyRef gather(bool as_text);

  std::vector<Entry, ScriptAllocator<Entry>> stack_;
  std::vector<Capture, ScriptAllocator<Capture>> captures_;
  AnyRef tree_;
  AnyRef errors_;
  ScannerPtr scanner_;
  std::vector<ScannerPtr, ScriptAllocator<ScannerPtr>> retired_;  // only while busy
  int busy_ = 0;
  int prefix_begin_ = 0;
  int match_begin_ = 0;
  int match_end_ = 0;
  int empty_match_at_ = -1;  // where the last match was empty, else -1
  std::unordered_map<MemoKey, MemoEntry, MemoHash, std::equal_to<MemoKey>,
                     ScriptAllocator<std::pair<const MemoKey, MemoEntry>>>
      memo_;
  // (state, position) pairs a run has expanded, one set per nesting level;
  // expanding a pair once per run keeps every run finite (zero-width loops
  // included) and its cost within states × positions.
  std::deque<Visited, ScriptAllocator<Visited>> visited_;  // a deque keeps outer levels in place
  int nesting_ = 0;
};

// A new executor over the input.
AnyRef make_executor(const Any& input);
Executor* as_executor(const Any& value);

}  // namespace moss::peg
