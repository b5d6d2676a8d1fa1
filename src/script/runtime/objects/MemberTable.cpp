/*
 * Stores key pairs in chained buckets that double as the table fills. An empty table owns no
 * buckets until the first add. Growing relinks the existing nodes, so node pointers stay valid,
 * but the order of iteration can change.
 */
#include "script/runtime/objects/MemberTable.h"

#include <new>

#include "script/runtime/Allocator.h"

namespace moss {

MemberTable::~MemberTable() {
  for (int b = 0; b < bucket_count_; ++b) {
    Node* n = buckets_[b];
    while (n) {
      Node* next = n->next;
      n->~Node();
      object_free(n, sizeof(Node));
      n = next;
    }
  }
  object_free(buckets_, static_cast<std::size_t>(bucket_count_) * sizeof(Node*));
}

std::uint32_t MemberTable::bucket_of(const Any& primary, const Any& secondary) const {
  // The mask needs a power-of-two bucket count, which grow() keeps, and never zero. With 8
  // buckets, payloads 40 and 1 give (5 ^ 1) & 7 = 4.
  return ((primary.payload32() >> 3) ^ secondary.payload32()) & static_cast<std::uint32_t>(bucket_count_ - 1);
}

MemberTable::Node* MemberTable::find(const Any& primary, const Any& secondary) const {
  if (bucket_count_ == 0) return nullptr;
  for (Node* n = buckets_[bucket_of(primary, secondary)]; n; n = n->next)
    if (raw_equal(n->primary, primary) && raw_equal(n->secondary, secondary)) return n;
  return nullptr;
}

MemberTable::Node* MemberTable::add(const Any& primary, const Any& secondary, int index, int accessibility) {
  if (bucket_count_ == 0) grow();
  Node* node = new (object_alloc(sizeof(Node)))
      Node{primary, secondary, static_cast<std::uint16_t>(index), static_cast<std::uint16_t>(accessibility & 3), nullptr};
  Node*& head = buckets_[bucket_of(primary, secondary)];
  node->next = head;
  head = node;
  ++count_;
  // With 4 buckets, 3 nodes give 0.75 and stay; the fourth gives 1.0 and doubles the table to 8.
  if (static_cast<double>(count_) / bucket_count_ > 0.8) grow();
  return node;
}

void MemberTable::grow() {
  const int old_count = bucket_count_;
  Node** old = buckets_;
  const int new_count = old_count == 0 ? 4 : old_count * 2;
  buckets_ = static_cast<Node**>(object_alloc(static_cast<std::size_t>(new_count) * sizeof(Node*)));
  // bucket_of masks with this count, so it must be the new one before any node is relinked.
  bucket_count_ = new_count;
  for (int i = 0; i < new_count; ++i) buckets_[i] = nullptr;
  for (int b = 0; b < old_count; ++b) {
    Node* n = old[b];
    while (n) {
      // Linking the node into its new chain overwrites next, so the rest of the old chain is saved
      // first.
      Node* next = n->next;
      Node*& head = buckets_[bucket_of(n->primary, n->secondary)];
      n->next = head;
      head = n;
      n = next;
    }
  }
  object_free(old, static_cast<std::size_t>(old_count) * sizeof(Node*));
}

void MemberTable::visit(int delta) const {
  for_each([delta](const Node& n) {
    n.primary.visit(delta);
    n.secondary.visit(delta);
  });
}

}  // namespace moss
