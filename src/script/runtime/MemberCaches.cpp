/*
 * Fills and checks three direct-indexed caches whose entries count only while their stamp equals
 * the cache's own. Advancing the stamp outdates entries at once but leaves their references held
 * until they are overwritten or cleared. Cached values are compared by raw identity, and a miss in
 * the member or class cache asks the class or object itself, then stores the answer.
 */
#include "script/runtime/MemberCaches.h"

#include "script/runtime/objects/Class.h"

namespace moss {

AnyRef MemberCache::miss(std::uint32_t index, const Any& target, const Any& primary, const Any& secondary,
                      int* accessibility) {
  ++misses_;
  int found_accessibility = KIND_PUBLIC;
  bool do_not_cache = false;
  // Counted, so the target outlives whatever the lookup runs.
  AnyRef keep_target = target;
  AnyRef result = keep_target.object()->lookup_member(primary, secondary, true, &found_accessibility, &do_not_cache);
  if (accessibility) *accessibility = found_accessibility;
  // The set stays untouched, so the next such lookup misses again; the accessibility has already
  // been reported.
  if (do_not_cache) return result;
  // The lookup may have run binders that advanced the stamp; the entry
  // still describes the table as it is now. It takes the set's first free
  // way; in a full set the others move down one way, the oldest leaving.
  Entry* set = &entries_[index];
  int way = 0;
  while (way < kWays - 1 && set[way].stamp == stamp_) ++way;
  if (set[way].stamp == stamp_) {
    // From the top down, so each way is copied before it is overwritten: 2 to 3, 1 to 2, 0 to 1.
    for (int i = kWays - 1; i > 0; --i) set[i] = set[i - 1];
    way = 0;
  }
  Entry& slot = set[way];
  slot.stamp = stamp_;
  slot.accessibility = found_accessibility;
  slot.target = target;
  slot.primary = primary;
  slot.secondary = secondary;
  slot.result = result;
  return result;
}

void MemberCache::clear() {
  for (Entry& e : entries_) e = Entry{};
  ++stamp_;
}

bool IsCache::is(Class* klass, Class* target) {
  // The shifts differ because equal ones would cancel for a class tested against itself, putting
  // every such test on entry 0.
  const std::uint32_t index =
      ((Any(target).payload32() >> 2) ^ (Any(klass).payload32() >> 3)) & static_cast<std::uint32_t>(kSize - 1);
  Entry& e = entries_[index];
  if (e.stamp == stamp_ && raw_equal(e.klass, Any(klass)) && raw_equal(e.target, Any(target))) return e.result;
  AnyRef keep_class = Any(klass), keep_target = Any(target);
  const bool result = klass->is_inherited(target);
  Entry& slot = entries_[index];
  // Stamped after is_inherited returns, with the stamp current by then.
  slot.stamp = stamp_;
  slot.klass = keep_class;
  slot.target = keep_target;
  slot.result = result;
  return result;
}

void IsCache::clear() {
  for (Entry& e : entries_) e = Entry{};
  ++stamp_;
}

bool ConstructorCache::resolved(const Class* klass, int slot) const {
  // Slots 0, 1 and 2 mix in 0, 5 and 10; as 5 is odd, 32 successive slots of a class get distinct
  // entries. record must compute the same index.
  const std::uint32_t index = ((Any(klass).payload32() >> 3) ^ static_cast<std::uint32_t>(slot * 5)) &
                              static_cast<std::uint32_t>(kSize - 1);
  const Entry& e = entries_[index];
  return e.stamp == stamp_ && e.slot == slot && raw_equal(e.klass, Any(klass));
}

void ConstructorCache::record(Class* klass, int slot) {
  const std::uint32_t index = ((Any(klass).payload32() >> 3) ^ static_cast<std::uint32_t>(slot * 5)) &
                              static_cast<std::uint32_t>(kSize - 1);
  // Replaces any other pair here, which then reads as unresolved.
  Entry& e = entries_[index];
  e.stamp = stamp_;
  e.slot = slot;
  e.klass = Any(klass);
}

void ConstructorCache::clear() {
  for (Entry& e : entries_) e = Entry{};
  ++stamp_;
}

}  // namespace moss
