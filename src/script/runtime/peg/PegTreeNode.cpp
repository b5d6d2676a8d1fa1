/*
 * Creates parse-tree nodes, recovers them from script values and gives bounds-checked access to
 * their children.
 */
#include "script/runtime/peg/PegTreeNode.h"

#include "script/runtime/Allocator.h"

namespace moss::peg {

AnyRef TreeNode::child(int i) const { return i >= 0 && i < size() ? at(i) : AnyRef(); }

void TreeNode::shorten(int n) {
  if (n < 0) n = 0;
  // downsize is given the number to drop: 5 children shortened to 2 pass 3.
  if (size() > n) values().downsize(size() - n);
}

AnyRef make_tree_node(const Any& tag, int lineno) {
  auto* node = new_object<TreeNode>();
  AnyRef value = AnyRef::adopt(node);
  node->set_tag(tag);
  node->set_lineno(lineno);
  return value;
}

TreeNode* as_tree_node(const Any& value) {
  return value.tag() == TAG_TREE_NODE ? static_cast<TreeNode*>(value.object()) : nullptr;
}

}  // namespace moss::peg
