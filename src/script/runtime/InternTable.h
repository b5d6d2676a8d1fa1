#pragma once
// One interned String per distinct text, for the life of the environment:
// member names and map keys compare by identity because of it.

#include <cstdint>
#include <vector>

#include "script/runtime/values/Any.h"

namespace moss {

class InternTable {
 public:
  struct Node {
    const char* text;  // the bytes of `value` itself
    int size;
    AnyRef value;
    Node* next;
  };

  InternTable();
  ~InternTable();
  InternTable(const InternTable&) = delete;
  InternTable& operator=(const InternTable&) = delete;

  AnyRef intern(const char* bytes, int size);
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
