#pragma once
// A parse-tree node (tag 11): ordered children with a tag value and the line
// the node was made on. The executor's tree root is one, and "node" elements
// gather the items their element added into a new one.

#include "script/runtime/RefCountingBase.h"
#include "script/runtime/ValueVector.h"

namespace moss::peg {

class TreeNode : public RefCountingBase {
 public:
  TreeNode() : RefCountingBase(TAG_TREE_NODE) {}

  int size() const { return children_.size(); }
  ValueVector& children() { return children_; }
  const ValueVector& children() const { return children_; }
  // Child i, null past the end.
  AnyRef child(int i) const;
  void push_back(const Any& value) { children_.push_back(value); }
  // Drops the children from index n on (nothing when there are fewer).
  void shorten(int n);

  const AnyRef& tag() const { return tag_; }
  void set_tag(const Any& tag) { tag_ = tag; }
  int lineno() const { return lineno_; }
  void set_lineno(int line) { lineno_ = line; }

  void visit_members(int delta) override {
    children_.visit(delta);
    tag_.visit(delta);
  }

 private:
  ValueVector children_;
  AnyRef tag_;
  int lineno_ = 0;
};

AnyRef make_tree_node(const Any& tag = null_value(), int lineno = 0);
// The TreeNode of a tag-11 value, null otherwise.
TreeNode* as_tree_node(const Any& value);

}  // namespace moss::peg
