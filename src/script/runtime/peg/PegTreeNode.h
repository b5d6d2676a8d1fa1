#pragma once
// A parse-tree node (tag 11): an Array of children with a tag value and the
// line the node was made on. The executor's tree root is one, and "node"
// elements gather the items their element added into a new one.

#include "script/runtime/values/Array.h"

namespace moss::peg {

class TreeNode : public Array {
 public:
  TreeNode() : Array(TAG_TREE_NODE) {}

  // Child i, null past the end.
  AnyRef child(int i) const;
  // Drops the children from index n on (nothing when there are fewer).
  void shorten(int n);

  const AnyRef& tag() const { return tag_; }
  void set_tag(const Any& tag) { tag_ = tag; }
  int lineno() const { return lineno_; }
  void set_lineno(int line) { lineno_ = line; }

  void visit_members(int delta) override {
    Array::visit_members(delta);
    tag_.visit(delta);
  }

 private:
  AnyRef tag_;
  int lineno_ = 0;
};

AnyRef make_tree_node(const Any& tag = null_value(), int lineno = 0);
// The TreeNode of a tag-11 value, null otherwise.
TreeNode* as_tree_node(const Any& value);

}  // namespace moss::peg
