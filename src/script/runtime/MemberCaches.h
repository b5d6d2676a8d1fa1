#pragma once
// The three stamped caches of an environment: member lookups, class tests and
// resolved constructor slots. Advancing a stamp invalidates every entry.

#include <cstdint>

#include "script/runtime/Any.h"

namespace moss {

class MemberCache {
 public:
  static constexpr int kSize = 128;
  AnyRef lookup(const Any& target, const Any& primary, const Any& secondary, int* accessibility);
  void advance() { ++stamp_; }
  void clear();
  std::uint32_t hits() const { return hits_; }
  std::uint32_t misses() const { return misses_; }

 private:
  struct Entry {
    std::uint32_t stamp = 0;
    int accessibility = 0;
    AnyRef target, primary, secondary, result;
  };
  Entry entries_[kSize];
  std::uint32_t stamp_ = 1;
  std::uint32_t hits_ = 0, misses_ = 0;
};

class IsCache {
 public:
  static constexpr int kSize = 32;
  bool is(Class* klass, Class* target);
  void advance() { ++stamp_; }
  void clear();

 private:
  struct Entry {
    std::uint32_t stamp = 0;
    AnyRef klass, target;
    bool result = false;
  };
  Entry entries_[kSize];
  std::uint32_t stamp_ = 1;
};

class ConstructorCache {
 public:
  static constexpr int kSize = 32;
  // Whether (class, slot) was resolved since the last stamp change.
  bool resolved(const Class* klass, int slot) const;
  void record(Class* klass, int slot);
  void advance() { ++stamp_; }
  void clear();

 private:
  struct Entry {
    std::uint32_t stamp = 0;
    int slot = 0;
    AnyRef klass;
  };
  Entry entries_[kSize];
  std::uint32_t stamp_ = 1;
};

}  // namespace moss
