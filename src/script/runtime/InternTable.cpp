/*
 * Keeps one value per distinct text in a chained hash table, so equal texts yield the same value.
 * A lookup walks one bucket's chain and, on a miss, appends a node holding a counted reference to
 * the new value. The bucket array appears on the first intern and doubles as the table fills;
 * clearing frees the nodes but keeps the array.
 */
#include "script/runtime/InternTable.h"

#include <cstring>
#include <new>
#include <utility>

#include "script/runtime/Allocator.h"
#include "script/runtime/values/String.h"

namespace moss {

InternTable::InternTable() = default;

InternTable::~InternTable() {
  clear();
  // The size still matches the array, since clear leaves bucket_count_ alone.
  object_free(buckets_, static_cast<std::size_t>(bucket_count_) * sizeof(Node*));
}

const char* InternTable::Node::text() const {
  if (value.tag() == TAG_STRING) return static_cast<const String*>(value.object())->data();
  return value.string_data();
}

Any InternTable::intern_value(const char* bytes, int size) {
  if (bucket_count_ == 0) grow();
  const std::uint32_t h = string_hash(bytes, size);
  // The mask picks a bucket only because the count is a power of two: grow starts at 4 and
  // doubles.
  Node** link = &buckets_[h & static_cast<std::uint32_t>(bucket_count_ - 1)];
  for (Node* n = *link; n; n = n->next) {
    if (n->hash == h && n->size == size && std::memcmp(n->text(), bytes, static_cast<std::size_t>(size)) == 0) {
      return n->value;
    }
  }
  AnyRef value;
  if (size <= kSmallStringMax) {
    value = make_small_string(bytes, size);
  } else {
    value = String::make(bytes, size, true);
  }
  Node* node = new (object_alloc(sizeof(Node))) Node{h, size, std::move(value), nullptr};
  // Re-find the tail: allocation may have run a collection, but collections
  // never touch this table, so the chain is unchanged.
  while (*link) link = &(*link)->next;
  *link = node;
  ++count_;
  // With 4 buckets, the third text gives 0.75 and stays; the fourth gives 1.0 and grows to 8.
  // Growing relinks nodes without moving them, so `node` is still valid below.
  if (static_cast<double>(count_) / bucket_count_ > 0.8) grow();
  return node->value;
}

void InternTable::grow() {
  const int new_count = bucket_count_ == 0 ? 4 : bucket_count_ * 2;
  auto** fresh = static_cast<Node**>(object_alloc(static_cast<std::size_t>(new_count) * sizeof(Node*)));
  for (int i = 0; i < new_count; ++i) fresh[i] = nullptr;
  for (int b = 0; b < bucket_count_; ++b) {
    Node* n = buckets_[b];
    while (n) {
      Node* next = n->next;
      // Pushing at the head may reverse a chain's order, which lookups don't depend on.
      Node*& head = fresh[n->hash & static_cast<std::uint32_t>(new_count - 1)];
      n->next = head;
      head = n;
      n = next;
    }
  }
  object_free(buckets_, static_cast<std::size_t>(bucket_count_) * sizeof(Node*));
  buckets_ = fresh;
  bucket_count_ = new_count;
}

void InternTable::clear() {
  for (int b = 0; b < bucket_count_; ++b) {
    Node* n = buckets_[b];
    while (n) {
      Node* next = n->next;
      n->~Node();
      object_free(n, sizeof(Node));
      n = next;
    }
    buckets_[b] = nullptr;
  }
  count_ = 0;
}

std::vector<AnyRef> InternTable::snapshot() const {
  std::vector<AnyRef> all;
  all.reserve(static_cast<std::size_t>(count_));
  for_each([&all](const AnyRef& value) { all.push_back(value); });
  return all;
}

}  // namespace moss
