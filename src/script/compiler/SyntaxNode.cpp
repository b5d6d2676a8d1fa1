/*
 * Builds tree nodes and keeps each height current as children are attached. Later growth of a
 * child does not reach its parent, so subtrees must be finished first.
 */
#include "script/compiler/SyntaxNode.h"

namespace moss {

SyntaxNode::SyntaxNode(NodeKind kind, int line, std::vector<Child> children)
    : kind_(kind), line_(line), children_(std::move(children)) {
  for (const auto& child : children_) grow(child);
}

// A child of height 3 lifts this node to 4. Replacing a tall child never lowers the height.
void SyntaxNode::grow(const Child& child) {
  if (child.isNode() && child.node()->height() >= height_) height_ = child.node()->height() + 1;
}

void SyntaxNode::append(Child child) {
  grow(child);
  children_.push_back(std::move(child));
}

const Child& SyntaxNode::at(std::size_t index) const {
  static const Child kAbsent;
  return index < children_.size() ? children_[index] : kAbsent;
}

void SyntaxNode::set(std::size_t index, Child child) {
  // The gap up to index fills with absent children.
  if (index >= children_.size()) children_.resize(index + 1);
  grow(child);
  children_[index] = std::move(child);
}

NodePtr makeNode(NodeKind kind, int line, std::vector<Child> children) {
  return std::make_shared<SyntaxNode>(kind, line, std::move(children));
}

NodePtr makeList(std::vector<Child> children) { return makeNode(NODE_LIST, 0, std::move(children)); }

}  // namespace moss
