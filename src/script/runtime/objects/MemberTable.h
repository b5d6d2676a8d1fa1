#pragma once
// The member hash of a class: (primary key, secondary key) pairs, compared by
// raw equality, mapped to an index in the class's member value vector (so
// the index order is the definition order) and an accessibility.

#include <cstdint>

#include "script/runtime/values/Any.h"

namespace moss {

class MemberTable {
 public:
  struct Node {
    AnyRef primary;
    AnyRef secondary;
    std::uint16_t index;
    std::uint16_t accessibility;
    Node* next;
  };

  MemberTable() = default;
  MemberTable(const MemberTable&) = delete;
  MemberTable& operator=(const MemberTable&) = delete;
  ~MemberTable();

  Node* find(const Any& primary, const Any& secondary) const;
  // Adds a node; the caller has checked that the pair is absent.
  Node* add(const Any& primary, const Any& secondary, int index, int accessibility);
  int size() const { return count_; }
  int bucket_count() const { return bucket_count_; }
  // The chain of bucket b; null for an empty bucket or one past the end.
  const Node* bucket(int b) const { return b >= 0 && b < bucket_count_ ? buckets_[b] : nullptr; }
  void visit(int delta) const;

  // Calls fn(node) for every node, bucket by bucket.
  template <class Fn>
  void for_each(Fn&& fn) const {
    for (int b = 0; b < bucket_count_; ++b)
      for (Node* n = buckets_[b]; n; n = n->next) fn(*n);
  }

 private:
  std::uint32_t bucket_of(const Any& primary, const Any& secondary) const;
  void grow();

  Node** buckets_ = nullptr;
  int bucket_count_ = 0;
  int count_ = 0;
};

}  // namespace moss
