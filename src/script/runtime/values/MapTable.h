#pragma once
// The hash inside a Map: chained buckets keyed by raw equality, every node
// also linked in insertion order. A node erased while an iterator stands on
// it stays in the order list, marked erased, until the last iterator lets go;
// so iterating while erasing never touches freed memory. A node fits a
// 64-byte pool block: Maps fill and empty without the C heap.

#include <cstdint>

#include "script/runtime/values/Any.h"

namespace moss {

class MapTable {
 public:
  struct Node {
    AnyRef key;
    AnyRef value;
    Node* bucket_next;
    Node* order_next;
    Node* order_prev;
    int holders;    // iterators positioned on this node
    bool erased;    // out of the buckets; its key and value are released
    bool orphaned;  // the table is gone; the last holder frees the node
  };

  MapTable() = default;
  MapTable(const MapTable&) = delete;
  MapTable& operator=(const MapTable&) = delete;
  ~MapTable() { destroy(); }

  // `key` must already be normalised (see Map::normalize_key). The caller
  // keeps key and value alive across the node's allocation, which may
  // collect: a counted handle, an interpreter register (counted during every
  // collection) or, for String keys, the intern table all do.
  void insert(const Any& key, const Any& value);
  Node* find(const Any& key) const {
    if (bucket_count_ == 0) return nullptr;
    for (Node* n = buckets_[hash(key) & static_cast<std::uint32_t>(bucket_count_ - 1)]; n; n = n->bucket_next)
      if (raw_equal(n->key, key)) return n;
    return nullptr;
  }
  bool erase(const Any& key);
  void clear();
  void destroy();

  int size() const { return count_; }
  int bucket_count() const { return bucket_count_; }
  // The oldest live node, and the live node after n (erased nodes skipped).
  Node* first() const { return skip_erased(first_); }
  static Node* next(const Node* n) { return skip_erased(n->order_next); }
  void visit(int delta) const;

  // Iterator support: an iterator holds the node it will visit next. The
  // table is only touched when the node is not orphaned.
  static void hold(Node* node);
  static void let_go(MapTable* table, Node* node);

  static std::uint32_t hash(const Any& key) {
    const std::uint32_t payload = key.payload32();
    return static_cast<std::uint32_t>(key.tag()) ^ (payload >> 3) ^ payload;
  }

 private:
  static Node* skip_erased(Node* n) {
    while (n && n->erased) n = n->order_next;
    return n;
  }
  // count / buckets > 0.8, exactly: the bucket count is a power of two.
  bool over_load() const { return std::int64_t{count_} * 5 > std::int64_t{bucket_count_} * 4; }
  void grow();
  void unlink_order(Node* node);
  static void free_node(Node* node);

  Node** buckets_ = nullptr;
  Node* first_ = nullptr;
  Node* last_ = nullptr;
  int bucket_count_ = 0;
  int count_ = 0;
  // Bumped by every change of the buckets or the node set: an insert that
  // allocated (and so may have run a finalizer) knows whether to look again.
  std::uint32_t changes_ = 0;
};

}  // namespace moss
