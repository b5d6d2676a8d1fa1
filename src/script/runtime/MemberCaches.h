#pragma once
// The three stamped caches of an environment: member lookups, class tests and
// resolved constructor slots. Advancing a stamp invalidates every entry.

#include <cstdint>

#include "script/runtime/values/Any.h"

namespace moss {

// Four ways per set: members whose keys hash alike (addresses decide the
// hash, so any run may meet a few) share their set instead of each lookup's
// miss evicting the other, which made a loop of a dozen sends miss on every
// second run.
class MemberCache {
 public:
  static constexpr int kSize = 128;
  static constexpr int kWays = 4;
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
    // Multiplied so that every bit of the three words reaches the index:
    // short names are Strings held in the value itself ("x" and "vy" differ
    // only in their low bytes) and objects' addresses share their high ones.
    const std::uint32_t s = secondary.payload32(), p = primary.payload32(), c = target.payload32();
    const std::uint32_t h = c * 0x9E3779B1u + p * 0x85EBCA77u + s * 0xC2B2AE3Du;
    return (h >> 25) & static_cast<std::uint32_t>(kSize - kWays);
  }
  bool holds(const Entry& e, const Any& target, const Any& primary, const Any& secondary) const {
    return e.stamp == stamp_ && raw_equal(e.target, target) && raw_equal(e.primary, primary) &&
           raw_equal(e.secondary, secondary);
  }
  const Entry* hit(std::uint32_t index, const Any& target, const Any& primary, const Any& secondary,
                   int* accessibility) {
    for (int way = 0; way < kWays; ++way) {
      const Entry& e = entries_[index + static_cast<std::uint32_t>(way)];
      if (!holds(e, target, primary, secondary)) continue;
      ++hits_;
      if (accessibility) *accessibility = e.accessibility;
      return &e;
    }
    return nullptr;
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
