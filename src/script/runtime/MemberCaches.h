#pragma once
// The three stamped caches of an environment: member lookups, class tests and
// resolved constructor slots. Advancing a stamp invalidates every entry.

#include <cstdint>

#include "script/runtime/values/Any.h"

namespace moss {

class MemberCache {
 public:
  static constexpr int kSize = 128;
  AnyRef lookup(const Any& target, const Any& primary, const Any& secondary, int* accessibility) {
    const std::uint32_t index = index_of(target, primary, secondary);
    if (const Entry* e = hit(index, target, primary, secondary, accessibility)) return e->result;
    return miss(index, target, primary, secondary, accessibility);
  }
  // The same member uncounted, for the interpreter's hot paths: a cached
  // result lives while its entry does, an uncacheable one while the objects
  // it came from keep it; a caller that runs code meanwhile must count it.
  Any find(const Any& target, const Any& primary, const Any& secondary, int* accessibility) {
    const std::uint32_t index = index_of(target, primary, secondary);
    if (const Entry* e = hit(index, target, primary, secondary, accessibility)) return e->result;
    AnyRef found = miss(index, target, primary, secondary, accessibility);
    return found;
  }
  void advance() { ++stamp_; }
  // Changes whenever a member anywhere may have changed.
  std::uint32_t stamp() const { return stamp_; }
  void clear();
  std::uint32_t hits() const { return hits_; }
  std::uint32_t misses() const { return misses_; }

 private:
  struct Entry {
    std::uint32_t stamp = 0;
    int accessibility = 0;
    AnyRef target, primary, secondary, result;
  };
  static std::uint32_t index_of(const Any& target, const Any& primary, const Any& secondary) {
    const std::uint32_t s = secondary.payload32(), p = primary.payload32(), c = target.payload32();
    return (((s >> 16) + (p >> 16) + (c >> 16)) ^ ((s >> 8) + (p >> 8) + (c >> 8)) ^ (s + p + c)) &
           static_cast<std::uint32_t>(kSize - 1);
  }
  const Entry* hit(std::uint32_t index, const Any& target, const Any& primary, const Any& secondary,
                   int* accessibility) {
    const Entry& e = entries_[index];
    if (e.stamp != stamp_ || !raw_equal(e.target, target) || !raw_equal(e.primary, primary) ||
        !raw_equal(e.secondary, secondary)) {
      return nullptr;
    }
    ++hits_;
    if (accessibility) *accessibility = e.accessibility;
    return &e;
  }
  AnyRef miss(std::uint32_t index, const Any& target, const Any& primary, const Any& secondary, int* accessibility);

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
