#include "script/runtime/values/MapTable.h"

#include <new>
#include <utility>

#include "script/runtime/Allocator.h"
#include "script/runtime/Environment.h"

namespace moss {
namespace {

// Nodes take the allocator's inline pool path directly: maps fill and
// empty by the thousand.
void* allocate_node() {
  if (ScriptEnvironment* env = environment()) return env->allocator.allocate(sizeof(MapTable::Node));
  return object_alloc(sizeof(MapTable::Node));
}

void free_node_memory(void* node) {
  if (ScriptEnvironment* env = environment()) env->allocator.free(node, sizeof(MapTable::Node));
  else object_free(node, sizeof(MapTable::Node));
}

}  // namespace

static_assert(sizeof(MapTable::Node) <= 64, "map nodes must come from the small-block pools");

void MapTable::insert(const Any& key, const Any& value) {
  if (bucket_count_ == 0) grow();
  // One hash and one walk: the search ends on the link a new node goes to.
  const std::uint32_t key_hash = hash(key);
  Node** link = &buckets_[key_hash & static_cast<std::uint32_t>(bucket_count_ - 1)];
  for (Node* n; (n = *link) != nullptr; link = &n->bucket_next) {
    if (raw_equal(n->key, key)) {
      n->value = value;
      return;
    }
  }
  // The allocation may collect; key and value are the caller's to keep
  // alive until then (see the declaration).
  const std::uint32_t seen = changes_;
  void* memory = allocate_node();
  if (changes_ != seen) {
    // A finalizer run by that collection changed the table: search again.
    link = &buckets_[key_hash & static_cast<std::uint32_t>(bucket_count_ - 1)];
    for (Node* n; (n = *link) != nullptr; link = &n->bucket_next) {
      if (raw_equal(n->key, key)) {
        free_node_memory(memory);
        n->value = value;
        return;
      }
    }
  }
  Node* node = new (memory) Node{AnyRef(key), AnyRef(value), nullptr, nullptr, last_, 0, false, false};
  *link = node;
  if (last_) last_->order_next = node;
  else first_ = node;
  last_ = node;
  ++count_;
  ++changes_;
  if (over_load()) grow();
}

void MapTable::grow() {
  const int old_count = bucket_count_;
  const int new_count = old_count == 0 ? 4 : old_count * 2;
  const std::uint32_t seen = changes_;
  auto** fresh = static_cast<Node**>(object_alloc(static_cast<std::size_t>(new_count) * sizeof(Node*)));
  if (changes_ != seen && bucket_count_ != old_count) {
    // A finalizer run by the allocation's collection grew the table already.
    object_free(fresh, static_cast<std::size_t>(new_count) * sizeof(Node*));
    return;
  }
  // Doubling splits each chain in two by the hash's next bit; both halves
  // keep their order, and every new slot is written exactly once.
  if (old_count == 0) {
    for (int i = 0; i < new_count; ++i) fresh[i] = nullptr;
  } else {
    const auto high_bit = static_cast<std::uint32_t>(old_count);
    for (int i = 0; i < old_count; ++i) {
      Node* low = nullptr;
      Node* high = nullptr;
      Node* n = buckets_[i];
      if (n && !n->bucket_next) {
        // Most chains under the load limit hold one node or none.
        (hash(n->key) & high_bit ? high : low) = n;
      } else if (n) {
        Node** low_tail = &low;
        Node** high_tail = &high;
        for (; n; n = n->bucket_next) {
          if (hash(n->key) & high_bit) {
            *high_tail = n;
            high_tail = &n->bucket_next;
          } else {
            *low_tail = n;
            low_tail = &n->bucket_next;
          }
        }
        *low_tail = nullptr;
        *high_tail = nullptr;
      }
      fresh[i] = low;
      fresh[i + old_count] = high;
    }
  }
  object_free(buckets_, static_cast<std::size_t>(old_count) * sizeof(Node*));
  buckets_ = fresh;
  bucket_count_ = new_count;
  ++changes_;
}

void MapTable::unlink_order(Node* node) {
  if (node->order_prev) node->order_prev->order_next = node->order_next;
  else first_ = node->order_next;
  if (node->order_next) node->order_next->order_prev = node->order_prev;
  else last_ = node->order_prev;
}

bool MapTable::erase(const Any& key) {
  if (bucket_count_ == 0) return false;
  Node** link = &buckets_[hash(key) & static_cast<std::uint32_t>(bucket_count_ - 1)];
  while (*link && !raw_equal((*link)->key, key)) link = &(*link)->bucket_next;
  Node* node = *link;
  if (!node) return false;
  *link = node->bucket_next;
  --count_;
  ++changes_;
  node->erased = true;
  node->key = null_value();
  node->value = null_value();
  // An iterator standing on the node keeps it in the order list until it
  // moves on; then let_go unlinks and frees it.
  if (node->holders == 0) {
    unlink_order(node);
    free_node(node);
  }
  return true;
}

void MapTable::clear() {
  Node* n = first_;
  while (n) {
    Node* next = n->order_next;
    if (!n->erased) {
      n->erased = true;
      n->key = null_value();
      n->value = null_value();
    }
    if (n->holders == 0) {
      unlink_order(n);
      free_node(n);
    }
    n = next;
  }
  for (int i = 0; i < bucket_count_; ++i) buckets_[i] = nullptr;
  count_ = 0;
  ++changes_;
}

void MapTable::destroy() {
  Node* n = first_;
  while (n) {
    Node* next = n->order_next;
    if (n->holders > 0) {
      // Orphaned: the iterator frees it when it lets go.
      n->erased = true;
      n->key = null_value();
      n->value = null_value();
      n->orphaned = true;
      n->order_next = nullptr;
      n->order_prev = nullptr;
    } else {
      free_node(n);
    }
    n = next;
  }
  first_ = last_ = nullptr;
  object_free(buckets_, static_cast<std::size_t>(bucket_count_) * sizeof(Node*));
  buckets_ = nullptr;
  bucket_count_ = 0;
  count_ = 0;
  ++changes_;
}

void MapTable::visit(int delta) const {
  for (Node* n = first_; n; n = n->order_next) {
    n->key.visit(delta);
    n->value.visit(delta);
  }
}

void MapTable::hold(Node* node) {
  if (node) ++node->holders;
}

void MapTable::let_go(MapTable* table, Node* node) {
  if (!node) return;
  if (--node->holders > 0 || !node->erased) return;
  if (!node->orphaned) table->unlink_order(node);
  free_node(node);
}

void MapTable::free_node(Node* node) {
  node->~Node();
  free_node_memory(node);
}

}  // namespace moss
