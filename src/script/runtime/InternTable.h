#pragma once
// One interned String per distinct text, for the life of the environment:
// member names and map keys compare by identity because of it.

#include <cstdint>
#include <vector>

#include "script/runtime/values/Any.h"

namespace moss {

class InternTable {
 public:
  // A chain walk compares the kept hash and size first: the String's text
  // is read only for a likely match.
  struct Node {
    std::uint32_t hash;
    int size;
    AnyRef value;
    Node* next;
    // The bytes of `value` itself (inside the node for an inline text).
    const char* text() const;
  };

  InternTable();
  ~InternTable();
  InternTable(const InternTable&) = delete;
  InternTable& operator=(const InternTable&) = delete;

  AnyRef intern(const char* bytes, int size) { return intern_value(bytes, size); }
  // The same, uncounted: the table keeps the String.
  Any intern_value(const char* bytes, int size);
  int size() const { return count_; }
  int bucket_count() const { return bucket_count_; }
  // Releases every String; the table stays usable.
  void clear();
  // A snapshot of every interned String; safe to hold while more are interned.
  std::vector<AnyRef> snapshot() const;
  // Calls visit with every interned String, bucket by bucket along each chain.
  template <class Visit>
  void for_each(Visit visit) const {
    for (int b = 0; b < bucket_count_; ++b)
      for (const Node* n = buckets_[b]; n; n = n->next) visit(n->value);
  }

 private:
  void grow();

  Node** buckets_ = nullptr;
  int bucket_count_ = 0;
  int count_ = 0;
};

}  // namespace moss
